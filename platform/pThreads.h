#pragma once
// Thread priorities as the system's scheduler sees them. "One step below normal" is, on Linux, a
// nice value one above the process's, set on the thread itself.

// The calling thread's id as the scheduler knows it (not std::thread::id).
int SystemThreadId();

// Runs the calling thread one step below normal. Repeating it changes nothing, and a process that
// is already at the lowest priority keeps its threads there.
void SetBelowNormalPriority();

// The nice value of a thread of this process by its system id; the process's is its first thread's.
int ThreadNiceValue(int systemThreadId);
int ProcessNiceValue();
