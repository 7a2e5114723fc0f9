#include "platform/pThreads.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace {

// The weakest nice value that an unprivileged thread can take.
constexpr int LowestNice = 19;

}  // namespace

int SystemThreadId() {
  return static_cast<int>(::syscall(SYS_gettid));
}

int ThreadNiceValue(int systemThreadId) {
  // -1 is a nice value too: only errno tells a failure, and then the thread counts as normal.
  errno = 0;
  const int nice = ::getpriority(PRIO_PROCESS, static_cast<id_t>(systemThreadId));
  return errno == 0 ? nice : 0;
}

int ProcessNiceValue() {
  return ThreadNiceValue(static_cast<int>(::getpid()));
}

void SetBelowNormalPriority() {
  // Raising a nice value needs no privilege; a failure leaves the thread at normal priority, which
  // costs the main thread some time and nothing else.
  const int nice = std::min(ProcessNiceValue() + 1, LowestNice);
  ::setpriority(PRIO_PROCESS, static_cast<id_t>(SystemThreadId()), nice);
}
