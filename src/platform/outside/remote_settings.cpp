#include "platform/outside/remote_settings.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <nlohmann/json.hpp>

namespace lumora {
namespace {

using nlohmann::json;

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

// Reads at most limit + 1 bytes, so a file that grew after its size was checked still shows
// as too large.
bool ReadUpTo(int fd, size_t limit, std::string& text) {
  char buffer[65536];
  while (text.size() <= limit) {
    ssize_t n = ::read(fd, buffer, std::min(sizeof buffer, limit + 1 - text.size()));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) break;
    text.append(buffer, static_cast<size_t>(n));
  }
  return true;
}

}  // namespace

RemoteSettings RemoteSettings::Read(const std::filesystem::path& file) {
  RemoteSettings read;
  auto unused = [&read](std::string why) {
    read.problem = std::move(why);
    return read;
  };
  if (file.empty()) return read;

  // The descriptor is checked, not the name, so nothing can be swapped in between; no wait
  // for a writer when it is a FIFO.
  FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (fd.get() < 0) {
    if (errno == ENOENT) return read;  // no remote settings: the defaults
    return unused(fmt::format("cannot be opened ({})", std::strerror(errno)));
  }
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0) return unused(fmt::format("cannot be read ({})", std::strerror(errno)));
  if (!S_ISREG(info.st_mode)) return unused("is not a regular file");
  if (static_cast<uintmax_t>(info.st_size) > MAX_BYTES) return unused("is larger than 1 MiB");
  std::string text;
  if (!ReadUpTo(fd.get(), MAX_BYTES, text)) return unused(fmt::format("cannot be read ({})", std::strerror(errno)));
  if (text.size() > MAX_BYTES) return unused("is larger than 1 MiB");

  // nlohmann's parser does not recurse, but a value nested without end would overflow the
  // stack later (its text is made recursively): a level past the limit is dropped as it
  // opens, and the file is not used.
  bool tooDeep = false;
  json::parser_callback_t limitDepth = [&tooDeep](int depth, json::parse_event_t event, json&) {
    bool opens = event == json::parse_event_t::object_start || event == json::parse_event_t::array_start;
    if (!opens || depth < MAX_DEPTH) return true;
    tooDeep = true;
    return false;
  };
  json settings;
  try {
    settings = json::parse(text, limitDepth);
  } catch (const json::exception& e) {
    std::string why = e.what();  // "[json.exception.parse_error.101] parse error at line 1, ..."
    if (size_t end = why.find("] "); why.starts_with("[json.exception") && end != std::string::npos)
      why.erase(0, end + 2);
    return unused(fmt::format("is not valid JSON ({})", why));
  }
  if (tooDeep) return unused(fmt::format("nests deeper than {} levels", MAX_DEPTH));
  if (!settings.is_object()) return unused("is not a JSON object");
  for (const auto& [key, value] : settings.items()) {
    if (value.is_string())
      read.values.emplace(key, value.get<std::string>());
    else if (!value.is_null())
      read.values.emplace(key, value.dump(-1, ' ', false, json::error_handler_t::replace));
  }
  return read;
}

}  // namespace lumora
