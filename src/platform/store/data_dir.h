#pragma once
// The data dir: where settings.db, services.db and remote-settings.json live, and the lock
// that keeps a second game off it.
#include <filesystem>
#include <memory>
#include <string>

namespace lumora {

// --data-dir, else $XDG_DATA_HOME/lumora, else ~/.local/share/lumora.
std::filesystem::path DefaultDataDir();

class DataDirLock {
 public:
  enum class Status { Acquired, HeldByAnother, Failed };
  struct Result {
    std::unique_ptr<DataDirLock> lock;  // set when Acquired
    Status status = Status::Failed;
    std::string message;  // one clear line otherwise
  };
  // Creates the dir if needed and takes lumora.lock in it (flock, not waiting). The lock
  // goes with the process, so a killed game never leaves a stale one.
  static Result Acquire(const std::filesystem::path& dir);
  ~DataDirLock();
  DataDirLock(const DataDirLock&) = delete;
  DataDirLock& operator=(const DataDirLock&) = delete;

 private:
  explicit DataDirLock(int fd) : fd_(fd) {}
  int fd_;
};

}  // namespace lumora
