// What a Save of the stored settings costs on this machine, beside rewriting a whole 200-key
// text file with write + fsync + rename, and what opening a 200-key store costs. Figures in
// microseconds. Everything is written to a temporary folder that is removed at the end.
#include <fcntl.h>
#include <fmt/format.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/store/stored_settings.h"

namespace {

using lumora::StoredSettings;
using lumora::StoreOptions;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Used for the store and for the text file alike, so both hold the same number of entries.
constexpr int KEYS = 200;

double Micros(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::micro>(to - from).count();
}

// Takes its own copy, as sorting reorders it, and needs at least one figure. For 10000 figures the
// median is the one at index 5000 and p99 the one at 0.99 * 9999, cut down to 9899.
void Report(const std::string& label, std::vector<double> us) {
  std::sort(us.begin(), us.end());
  double median = us[us.size() / 2];
  double p99 = us[static_cast<size_t>(0.99 * static_cast<double>(us.size() - 1))];
  std::printf("%-70s median %8.1f us   p99 %8.1f us   max %9.1f us\n", label.c_str(), median, p99, us.back());
}

// Padded to three digits, so Key(7) is "key_007" and all keys below 1000 are equally long.
std::string Key(int i) { return fmt::format("key_{:03}", i); }

// The write-ahead log and shared memory files belong to the database and must go with it. Removing
// a file that isn't there is no error.
void RemoveStore(const fs::path& file) {
  for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(file.string() + suffix);
}

// Fills and saves the store before handing it over, so the first timed Save doesn't carry the
// initial values. Ends the program if the store can't be opened.
std::unique_ptr<StoredSettings> OpenFilled(const fs::path& file, StoreOptions options) {
  auto opened = StoredSettings::Open(file, options);
  if (!opened.store) {
    std::fprintf(stderr, "store_bench: %s\n", opened.message.c_str());
    std::exit(1);
  }
  for (int i = 0; i < KEYS; ++i) opened.store->SetInt(Key(i), i);
  opened.store->Save();
  // A member isn't moved implicitly on return, and a unique_ptr can't be copied.
  return std::move(opened.store);
}

// Each Save follows changedKeys fresh values; only the Save is timed.
std::vector<double> TimeSaves(const fs::path& file, StoreOptions options, int saves, int changedKeys) {
  RemoveStore(file);
  auto store = OpenFilled(file, options);
  std::vector<double> us;
  us.reserve(static_cast<size_t>(saves));
  for (int n = 0; n < saves; ++n) {
    // Steps of 7 share no factor with 200, so 200 saves start at each key once: n = 28 starts at
    // key 196, n = 29 at key 3. The values never repeat what a key holds, as k stays below 1000
    // and the first round writes k + 1 over k.
    for (int k = 0; k < changedKeys; ++k) store->SetInt(Key((n * 7 + k) % KEYS), n * 1000 + k + 1);
    auto start = Clock::now();
    if (!store->Save()) {
      std::fprintf(stderr, "store_bench: a Save failed\n");
      std::exit(1);
    }
    us.push_back(Micros(start, Clock::now()));
  }
  return us;
}

// Writes beside the target and renames over it, so a reader sees the old text or the new, never a
// part. A short write counts as failure.
bool WriteWhole(const fs::path& file, const std::string& text) {
  std::string temporary = file.string() + ".tmp";
  int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) && ::fsync(fd) == 0;
  // close stands first so that the descriptor is released even when the write or fsync failed.
  ok = ::close(fd) == 0 && ok;
  return ok && ::rename(temporary.c_str(), file.c_str()) == 0;
}

// One value changes, the whole file is formatted and replaced; all of it is timed.
std::vector<double> TimeFileRewrites(const fs::path& file, int rewrites) {
  std::vector<int> values(KEYS);
  for (int i = 0; i < KEYS; ++i) values[static_cast<size_t>(i)] = i;
  std::vector<double> us;
  us.reserve(static_cast<size_t>(rewrites));
  for (int n = 0; n < rewrites; ++n) {
    auto start = Clock::now();
    values[static_cast<size_t>((n * 7) % KEYS)] = n;
    std::string text;
    for (int i = 0; i < KEYS; ++i) text += fmt::format("{}={}\n", Key(i), values[static_cast<size_t>(i)]);
    if (!WriteWhole(file, text)) {
      std::fprintf(stderr, "store_bench: rewriting %s failed\n", file.c_str());
      std::exit(1);
    }
    us.push_back(Micros(start, Clock::now()));
  }
  return us;
}

void TimeOpens(const fs::path& file, int opens) {
  RemoveStore(file);
  // Filled and closed at once, so the timed opens find a finished store on disk.
  OpenFilled(file, {}).reset();
  std::vector<double> open, close;
  for (int i = 0; i < opens; ++i) {
    auto start = Clock::now();
    auto opened = StoredSettings::Open(file);
    auto opened_at = Clock::now();
    if (opened.status != StoredSettings::OpenStatus::Opened) {
      std::fprintf(stderr, "store_bench: %s\n", opened.message.c_str());
      std::exit(1);
    }
    // Destroying the store closes it, and it must be closed before the next round opens the same
    // file.
    opened.store.reset();
    close.push_back(Micros(opened_at, Clock::now()));
    open.push_back(Micros(start, opened_at));
  }
  Report(fmt::format("open a {}-key store (with its integrity check), {} opens", KEYS, opens), open);
  Report(fmt::format("close it (final checkpoint), {} closes", opens), close);
}

}  // namespace

int main() {
  // mkdtemp replaces the X's in place, so the string must be writable, and it holds the real
  // folder name only after the call.
  std::string pattern = (fs::temp_directory_path() / "lumora-store-bench-XXXXXX").string();
  if (!mkdtemp(pattern.data())) {
    std::perror("store_bench: mkdtemp");
    return 1;
  }
  fs::path dir = pattern;
  fs::path store = dir / "settings.db";
  std::printf("store_bench: %d keys in the store, data in %s\n\n", KEYS, dir.c_str());

  for (bool full : {false, true}) {
    StoreOptions options{.synchronousFull = full};
    const char* sync = full ? "WAL, synchronous=FULL" : "WAL, synchronous=NORMAL (the store's own)";
    Report(fmt::format("Save, 1 changed key, {}, 10000 saves", sync), TimeSaves(store, options, 10000, 1));
    // A tenth of the saves, as each one here changes every key.
    Report(fmt::format("Save, 200 changed keys, {}, 1000 saves", sync), TimeSaves(store, options, 1000, KEYS));
  }
  Report("rewrite a 200-key text file, write+fsync+rename, 10000 times", TimeFileRewrites(dir / "settings.txt", 10000));
  std::printf("\n");
  // An odd number, so the median is the true middle one, at index 50.
  TimeOpens(store, 101);

  // With an error code remove_all doesn't throw, so a folder that can't be removed doesn't spoil a
  // finished run.
  std::error_code ec;
  fs::remove_all(dir, ec);
  return 0;
}
