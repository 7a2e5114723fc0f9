#pragma once
// Runs a check in a child process that has no right to read files of mode 0000: as itself, or, when
// the tests run as root (who reads everything), as the user "nobody". The check returns what went
// wrong, empty when nothing did.
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <optional>
#include <string>

// What the check returned; nothing when the child could not give up root.
inline std::optional<std::string> RunUnprivileged(const std::function<std::string()>& check) {
  constexpr uid_t nobody = 65534;
  constexpr int cannotDrop = 77;
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) return "no pipe";
  const pid_t child = ::fork();
  if (child < 0) return "no child process";
  if (child == 0) {
    ::close(pipeFds[0]);
    if (::geteuid() == 0 && (::setgid(nobody) != 0 || ::setuid(nobody) != 0)) ::_exit(cannotDrop);
    const std::string fault = check();
    for (std::size_t done = 0; done < fault.size();) {
      const ssize_t n = ::write(pipeFds[1], fault.data() + done, fault.size() - done);
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
    ::_exit(0);
  }
  ::close(pipeFds[1]);
  std::string fault;
  char buffer[256];
  for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;)
    fault.append(buffer, static_cast<std::size_t>(n));
  ::close(pipeFds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (WIFEXITED(status) && WEXITSTATUS(status) == cannotDrop) return std::nullopt;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "the check ended abnormally";
  return fault;
}
