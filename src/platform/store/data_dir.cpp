/*
 * Works out the folder that holds the game's data and takes an exclusive lock in it.
 * DefaultDataDir builds the path from the environment, with HomeDir as the fallback. Acquire
 * creates the folder, opens the lock file through OpenLockFile and tries flock once without
 * waiting. The open descriptor is the lock, so the returned object must live as long as the folder
 * is in use.
 */
#include "platform/store/data_dir.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <pwd.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <vector>

namespace lumora {
namespace {

namespace fs = std::filesystem;

fs::path HomeDir() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  long size = sysconf(_SC_GETPW_R_SIZE_MAX);
  // sysconf gives -1 when the system states no limit, so a fixed size stands in.
  std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
  passwd entry{};
  passwd* found = nullptr;
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir)
    return found->pw_dir;
  // With no home known, DefaultDataDir yields the relative path .local/share/lumora.
  return {};
}

int OpenLockFile(const fs::path& file) {
  int fd;
  do {
    fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  } while (fd < 0 && errno == EINTR);
  // A lock file that is already there can be locked through a read-only descriptor too.
  if (fd < 0 && (errno == EACCES || errno == EROFS)) {
    // If the read-only try fails too, the caller's message should give the first error, not the
    // second.
    int saved = errno;
    fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) errno = saved;
  }
  return fd;
}

}  // namespace

fs::path DefaultDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && fs::path(xdg).is_absolute())
    return fs::path(xdg) / "lumora";
  return HomeDir() / ".local" / "share" / "lumora";
}

DataDirLock::Result DataDirLock::Acquire(const fs::path& dir) {
  auto failed = [](std::string message) { return Result{nullptr, Status::Failed, std::move(message)}; };

  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) return failed(fmt::format("cannot create the data dir {}: {}", dir.string(), ec.message()));
  if (!fs::is_directory(dir, ec)) return failed(fmt::format("the data dir {} is not a directory", dir.string()));

  fs::path file = dir / "lumora.lock";
  int fd = OpenLockFile(file);
  if (fd < 0)
    return failed(fmt::format("cannot create the lock file {}: {} (is the data dir writable?)", file.string(),
                              std::strerror(errno)));

  int rc;
  do {
    rc = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (rc != 0 && errno == EINTR);
  if (rc != 0) {
    // Copied before close, which may overwrite errno.
    int error = errno;
    ::close(fd);
    if (error == EWOULDBLOCK)
      return {nullptr, Status::HeldByAnother,
              fmt::format("another Lumora is already running with data dir {}", dir.string())};
    return failed(fmt::format("cannot lock {}: {}", file.string(), std::strerror(error)));
  }
  return {std::unique_ptr<DataDirLock>(new DataDirLock(fd)), Status::Acquired, {}};
}

// Closing the descriptor releases the lock. The file stays: removing it would let a second
// game lock a new file while the first still holds the old one.
DataDirLock::~DataDirLock() { ::close(fd_); }

}  // namespace lumora
