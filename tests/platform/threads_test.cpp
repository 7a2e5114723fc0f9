/*
 * Checks that SetBelowNormalPriority weakens the calling thread alone, to one nice step past the
 * process value and no further than 19. One test compares a worker's value read from inside and
 * outside; the other forks a child at 19 and judges its exit status.
 */
#include "platform/pThreads.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <thread>

namespace {

TEST(ThreadPriority, ALoweredThreadRunsOneStepBelowTheProcess) {
  const int process = ProcessNiceValue();
  // The step counts from the process value, so three calls from 0 still give 1.
  for (int times : {1, 3}) {
    SCOPED_TRACE(times);
    int seenInside = 0, seenOutside = 0;
    // The worker sets lowered once its id is stored, then stays alive until read, because the
    // outside query needs a living thread.
    std::atomic<bool> lowered{false}, read{false};
    std::atomic<int> id{0};
    std::thread worker([&] {
      for (int i = 0; i < times; ++i) SetBelowNormalPriority();
      id = SystemThreadId();
      seenInside = ThreadNiceValue(id);
      lowered = true;
      while (!read) std::this_thread::yield();
    });
    while (!lowered) std::this_thread::yield();
    seenOutside = ThreadNiceValue(id);
    read = true;
    worker.join();
    EXPECT_EQ(seenInside, std::min(process + 1, 19));
    EXPECT_EQ(seenOutside, seenInside);
  }
  // The process and its other threads keep theirs.
  EXPECT_EQ(ProcessNiceValue(), process);
  EXPECT_EQ(ThreadNiceValue(SystemThreadId()), process);
}

TEST(ThreadPriority, AProcessAtTheLowestPriorityKeepsItsThreadsThere) {
  // In a child, so that this test program keeps its own priority.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::setpriority(PRIO_PROCESS, 0, 19);
    int nice = -100;
    std::thread worker([&] {
      SetBelowNormalPriority();
      nice = ThreadNiceValue(SystemThreadId());
    });
    worker.join();
    ::_exit(nice == 19 && ProcessNiceValue() == 19 ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

}  // namespace
