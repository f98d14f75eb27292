#include "platform/render/png_file.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <stb_image_write.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace lumora {
namespace {

namespace fs = std::filesystem;

// Every byte, through short writes and interruptions.
bool WriteAll(int fd, std::span<const unsigned char> bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    bytes = bytes.subspan(static_cast<size_t>(n));
  }
  return true;
}

std::string Failed(const fs::path& path, int error) {
  return fmt::format("could not write {}: {}", path.string(), std::strerror(error));
}

// A device or a pipe: there is no file to leave half-written, and nothing to rename over. A
// FIFO with no reader fails at once instead of waiting.
bool WriteInPlace(const fs::path& path, std::span<const unsigned char> png, std::string& error) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    error = Failed(path, errno);
    return false;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  bool ok = WriteAll(fd, png);
  int fault = errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    fault = errno;
  }
  if (!ok) error = Failed(path, fault);
  return ok;
}

}  // namespace

bool WritePngFile(const fs::path& path, int width, int height, std::span<const unsigned char> rgb, std::string& error) {
  std::vector<unsigned char> png;
  auto append = [](void* context, void* data, int size) {
    auto* out = static_cast<std::vector<unsigned char>*>(context);
    auto* bytes = static_cast<const unsigned char*>(data);
    out->insert(out->end(), bytes, bytes + size);
  };
  if (!stbi_write_png_to_func(append, &png, width, height, 3, rgb.data(), width * 3)) {
    error = fmt::format("could not make a PNG for {}", path.string());
    return false;
  }

  // A link is followed, so the temporary file lies on the same file system as the file it
  // replaces and the link stays a link.
  std::error_code ec;
  fs::path target = fs::is_symlink(path, ec) ? fs::weakly_canonical(path, ec) : path;
  if (ec) target = path;
  struct stat info {};
  if (::stat(target.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) return WriteInPlace(target, png, error);

  fs::path temporary;
  int fd = -1;
  for (int n = 0; fd < 0; ++n) {
    temporary = target;
    temporary += fmt::format(".{}-{}.tmp", ::getpid(), n);
    fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && (errno != EEXIST || n == 99)) {
      error = Failed(path, errno);
      return false;
    }
  }
  bool ok = WriteAll(fd, png) && ::fsync(fd) == 0;
  int fault = errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    fault = errno;
  }
  if (ok && ::rename(temporary.c_str(), target.c_str()) != 0) {
    ok = false;
    fault = errno;
  }
  if (!ok) {
    ::unlink(temporary.c_str());
    error = Failed(path, fault);
  }
  return ok;
}

}  // namespace lumora
