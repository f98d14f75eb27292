#pragma once
// A piece of a test run in a forked child, so that what it does to its own process (a
// resource limit, a signal's disposition, a crash or a hang) stays there.
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <optional>
#include <string>

namespace lumora::test {

// Runs body in a child and returns what it returned, or nothing when the child did not end
// normally (killed by a signal: a crash, or an alarm it set itself).
inline std::optional<std::string> RunForked(const std::function<std::string()>& body) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return std::nullopt;
  pid_t pid = fork();
  if (pid == 0) {
    close(pipeFds[0]);
    std::string out = body();
    ssize_t written = write(pipeFds[1], out.data(), out.size());
    _exit(written == static_cast<ssize_t>(out.size()) ? 0 : 1);
  }
  close(pipeFds[1]);
  std::string out;
  char buffer[512];
  for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;) out.append(buffer, static_cast<size_t>(n));
  close(pipeFds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return out;
}

}  // namespace lumora::test
