/*
 * Forks a child that sends its output to two temporary files and becomes zenprobe, waits for its
 * end, then reads and removes the files.
 */
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "runner.h"

tProbeResult RunProbe(const std::vector<std::string>& args, const std::vector<std::string>& env) {
  auto dir = std::filesystem::temp_directory_path();
  // Calls from one process share these file names, so they must run one after another.
  std::string tag = std::to_string(::getpid());
  auto outPath = dir / ("zenprobe-out-" + tag), errPath = dir / ("zenprobe-err-" + tag);
  pid_t child = ::fork();
  if (child == 0) {
    int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(out, 1);
    ::dup2(err, 2);
    // putenv keeps the pointer, not a copy; the strings outlive the exec.
    for (const std::string& e : env) ::putenv(const_cast<char*>(e.c_str()));
    std::vector<char*> argv{const_cast<char*>(ZENPROBE)};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(ZENPROBE, argv.data());
    ::_exit(127);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  auto slurp = [](const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  };
  // A child ended by a signal gives -1, which no exit status can equal.
  tProbeResult result{WIFEXITED(status) ? WEXITSTATUS(status) : -1, slurp(outPath), slurp(errPath)};
  std::filesystem::remove(outPath);
  std::filesystem::remove(errPath);
  return result;
}
