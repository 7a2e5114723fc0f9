#pragma once
// Tests that race processes against each other: this test program started again once per job, the
// job handed over in an environment variable, and every child waited for.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

// The exit status of each child (127 when it could not be started, -1 when it could not be
// forked or waited for), in the order of the jobs.
inline std::vector<int> RunSelfPerJob(const char* variable, const std::vector<std::string>& jobs,
                                      const std::vector<std::string>& arguments = {}) {
  std::vector<pid_t> children;
  for (const std::string& job : jobs) {
    const pid_t child = ::fork();
    if (child == 0) {
      ::setenv(variable, job.c_str(), 1);
      std::vector<char*> argv{const_cast<char*>("child")};
      for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
      argv.push_back(nullptr);
      ::execv("/proc/self/exe", argv.data());
      ::_exit(127);
    }
    children.push_back(child);
  }
  std::vector<int> statuses;
  for (const pid_t child : children) {
    int status = 0;
    if (child <= 0 || ::waitpid(child, &status, 0) != child)
      statuses.push_back(-1);
    else
      statuses.push_back(WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
  }
  return statuses;
}
