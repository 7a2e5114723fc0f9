#pragma once
// Runs one of the built programs as a separate process, in a folder and with environment values of
// the test's choosing, and captures what it prints.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/pFiles.h"

struct tProgramRun {
  int Status = -1;  // the exit code; -1 when the program did not exit by itself
  std::string Out, Err;
};

// argv[0] is name, which need not be the program's path; env entries are "NAME=value".
inline tProgramRun RunProgram(const std::filesystem::path& program, const std::string& name,
                              const std::filesystem::path& folder, const std::vector<std::string>& env = {}) {
  const std::filesystem::path outPath = folder / ".run-out", errPath = folder / ".run-err";
  const pid_t child = ::fork();
  if (child == 0) {
    const int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (out < 0 || err < 0 || ::dup2(out, 1) < 0 || ::dup2(err, 2) < 0 || ::chdir(folder.c_str()) != 0)
      ::_exit(126);
    for (const std::string& e : env) ::putenv(const_cast<char*>(e.c_str()));
    char* argv[] = {const_cast<char*>(name.c_str()), nullptr};
    ::execv(program.c_str(), argv);
    ::_exit(127);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  tProgramRun run{WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFileBytes(outPath).value_or(""),
                  ReadFileBytes(errPath).value_or("")};
  std::filesystem::remove(outPath);
  std::filesystem::remove(errPath);
  return run;
}
