/*
 * Starts the game as a child process with stdout and stderr on pipes, then collects its output and
 * exit status. Both ways of running share one fork-and-exec helper: a blocking call that polls,
 * drains and reaps until the child ends or time runs out, and an object that leaves the child
 * running while the test reads lines, sends signals and waits. That object records whether the
 * child was reaped, so its destructor kills and waits just for one that was not.
 */
#include "e2e/process.h"

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <thread>

namespace lumora::e2e {
namespace {

pid_t Spawn(const std::string& binary, const std::vector<std::string>& args, int& outFd, int& errFd,
            std::optional<uid_t> asUser) {
  int out[2], err[2];
  // O_CLOEXEC closes the original pipe ends at exec; the copies dup2 puts on 1 and 2 lack the
  // flag, so they stay open in the game.
  if (pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  pid_t pid = fork();
  if (pid == 0) {
    dup2(out[1], 1);
    dup2(err[1], 2);
    if (asUser) {
      gid_t gid = static_cast<gid_t>(*asUser);
      // Groups and gid change before the uid: once the process has given up root, it may no longer
      // change them.
      if (setgroups(0, nullptr) != 0 || setresgid(gid, gid, gid) != 0 || setresuid(*asUser, *asUser, *asUser) != 0)
        _exit(126);
    }
    std::vector<char*> argv;
    std::string program = binary;
    argv.push_back(program.data());
    std::vector<std::string> copy = args;
    for (auto& a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);
    setenv("ALSOFT_DRIVERS", "null", 1);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  // The parent drops its write ends, or its reads would not see end of file after the game exits.
  close(out[1]);
  close(err[1]);
  outFd = out[0];
  errFd = err[0];
  return pid;
}

// Stops at end of file or on an error, so with a non-blocking descriptor it returns as soon as the
// pipe is empty.
void DrainInto(int fd, std::string& into) {
  char buf[4096];
  ssize_t n;
  while ((n = read(fd, buf, sizeof buf)) > 0) into.append(buf, static_cast<size_t>(n));
}

}  // namespace

std::string GameBinary() { return LUMORA_BINARY; }

Finished RunGame(const std::vector<std::string>& args, std::chrono::seconds timeout, std::optional<uid_t> asUser,
                 const std::string& binary) {
  auto start = std::chrono::steady_clock::now();
  int outFd, errFd;
  pid_t pid = Spawn(binary, args, outFd, errFd, asUser);
  Finished f;
  fcntl(outFd, F_SETFL, O_NONBLOCK);
  fcntl(errFd, F_SETFL, O_NONBLOCK);
  int status = 0;
  bool done = false;
  while (!done) {
    pollfd fds[2] = {{outFd, POLLIN, 0}, {errFd, POLLIN, 0}};
    // Waits at most 50 ms, so a silent game still gets its exit and timeout checked. Draining both
    // pipes each round keeps the game from blocking on a full one.
    poll(fds, 2, 50);
    DrainInto(outFd, f.out);
    DrainInto(errFd, f.err);
    if (waitpid(pid, &status, WNOHANG) == pid) done = true;
    if (!done && std::chrono::steady_clock::now() - start > timeout) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      done = true;
      status = -1;
    }
  }
  // The game may have written between the last drain and its exit; this picks up the rest.
  DrainInto(outFd, f.out);
  DrainInto(errFd, f.err);
  close(outFd);
  close(errFd);
  f.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  f.exitCode = status != -1 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return f;
}

Running::Running(const std::vector<std::string>& args) {
  pid_ = Spawn(GameBinary(), args, outFd_, errFd_, std::nullopt);
}

Running::~Running() {
  if (!reaped_) {
    kill(pid_, SIGKILL);
    waitpid(pid_, &status_, 0);
  }
  close(outFd_);
  close(errFd_);
}

std::optional<std::string> Running::ReadLine(std::chrono::milliseconds timeout) {
  auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    // One read may bring several lines or part of one: after "a\nb" arrives, this returns "a" and
    // keeps "b" for the next call.
    if (auto nl = buffer_.find('\n'); nl != std::string::npos) {
      std::string line = buffer_.substr(0, nl);
      buffer_.erase(0, nl + 1);
      return line;
    }
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return std::nullopt;
    pollfd fd{outFd_, POLLIN, 0};
    if (poll(&fd, 1, static_cast<int>(left.count())) <= 0) continue;
    char buf[4096];
    ssize_t n = read(outFd_, buf, sizeof buf);
    if (n <= 0) return std::nullopt;
    buffer_.append(buf, static_cast<size_t>(n));
  }
}

void Running::Signal(int signal) { kill(pid_, signal); }

int Running::Wait(std::chrono::seconds timeout) {
  auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!reaped_) {
    if (waitpid(pid_, &status_, WNOHANG) == pid_) {
      reaped_ = true;
      break;
    }
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid_, SIGKILL);
      waitpid(pid_, &status_, 0);
      reaped_ = true;
      // Marks a timeout, apart from the -9 that a game killed by SIGKILL gives below.
      return -1000;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return WIFEXITED(status_) ? WEXITSTATUS(status_) : -WTERMSIG(status_);
}

std::string Running::Stderr() {
  std::string err;
  // Non-blocking, so a test can ask while the game still runs. The text is consumed: a second call
  // returns just what came since.
  fcntl(errFd_, F_SETFL, O_NONBLOCK);
  DrainInto(errFd_, err);
  return err;
}

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "lumora-e2e-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
  // mkdtemp makes the directory with mode 0700; this lets a game run as another user enter it.
  chmod(path_.c_str(), 0755);
}

TempDir::~TempDir() {
  std::error_code ec;
  // Restores the owner's rights first, so a directory a test made read-only can still be emptied.
  // Errors go to ec because a destructor must not throw.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
  std::filesystem::remove_all(path_, ec);
}

std::string CopyOfGameBinary(const TempDir& dir) {
  namespace fs = std::filesystem;
  std::string copy = dir / "lumora";
  fs::copy_file(GameBinary(), copy, fs::copy_options::overwrite_existing);
  fs::permissions(copy, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read |
                            fs::perms::others_exec);
  return copy;
}

}  // namespace lumora::e2e
