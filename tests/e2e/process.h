#pragma once
// Runs the real game binary from a test: to completion, or in the background with its output
// read line by line.
#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace lumora::e2e {

std::string GameBinary();

struct Finished {
  int exitCode = -1;  // -1 when killed by a signal or timed out
  std::string out;
  std::string err;
  double seconds = 0;
};

// Runs argv[0] = the game (or binary) with args; optionally as another user (uid, gid) when
// root.
Finished RunGame(const std::vector<std::string>& args, std::chrono::seconds timeout = std::chrono::seconds(60),
                 std::optional<uid_t> asUser = std::nullopt, const std::string& binary = GameBinary());

class Running {
 public:
  explicit Running(const std::vector<std::string>& args);
  ~Running();
  Running(const Running&) = delete;
  Running& operator=(const Running&) = delete;

  // The next line of stdout, or nothing when the stream ended or the timeout passed.
  std::optional<std::string> ReadLine(std::chrono::milliseconds timeout = std::chrono::milliseconds(5000));
  void Signal(int signal);
  // Waits for the exit; returns the exit code, or -signal when killed.
  int Wait(std::chrono::seconds timeout = std::chrono::seconds(30));
  std::string Stderr();
  pid_t pid() const { return pid_; }

 private:
  pid_t pid_ = -1;
  int outFd_ = -1;
  int errFd_ = -1;
  std::string buffer_;
  bool reaped_ = false;
  int status_ = 0;
};

// A temporary directory removed with everything in it.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::string& path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

// A copy of the game binary in dir, which every user may read and run: a user a test runs the
// game as may not reach the build tree (a checkout in a private home directory).
std::string CopyOfGameBinary(const TempDir& dir);

}  // namespace lumora::e2e
