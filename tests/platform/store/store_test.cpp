// The stored settings on SQLite and the data-dir lock, against real files: damaged stores,
// read-only folders (as an unprivileged user, even when the tests run as root), killed
// writers and lock holders, and the background checkpoint.
#include <fcntl.h>
#include <fmt/format.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <thread>

#include "platform/engine/clock.h"
#include "platform/engine/log.h"
#include "platform/outside/service_log.h"
#include "platform/store/data_dir.h"
#include "platform/store/stored_settings.h"
#include "support/temp_dir.h"

namespace lumora {
namespace {

namespace fs = std::filesystem;
using Status = StoredSettings::OpenStatus;

// These tests drive StoredSettings and DataDirLock through their public calls and judge them by
// what is left on disk: file names, bytes, sizes and the log's header. A typical store test builds
// a store with MakeGoodStore, harms it or its folder, takes a Snapshot, opens it and compares
// status, message and files. Work that changes the whole process, such as its user, file-size
// limit or stderr, or that ends in a kill, runs in a forked child; RunInChild passes failed checks
// back over a pipe, because gtest in the parent cannot see them. A child's changes to files do
// remain, so the parent can inspect them after the wait.
constexpr uid_t NOBODY = 65534;
// The page arithmetic below relies on the store using pages of this size. With index 1, FlipPage
// touches bytes 4096 to 8191; if the store's page size changed, the damage cases would hit other
// pages than their labels say.
constexpr size_t PAGE = 4096;

// ---- files ----------------------------------------------------------------------------------

std::string ReadFile(const fs::path& file) {
  // A file that is missing or cannot be read gives an empty string, the same as an empty file.
  // Callers that must tell these apart check existence separately, or read only while the
  // permissions allow it.
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteFile(const fs::path& file, std::string_view bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The same seed gives the same bytes each time, so a test can generate the content again to
// compare it instead of keeping a copy.
std::string RandomBytes(size_t n, unsigned seed) {
  std::mt19937 gen(seed);
  std::string bytes(n, '\0');
  for (char& c : bytes) c = static_cast<char>(gen() & 0xff);
  return bytes;
}

// Every file of a folder with its bytes.
std::map<std::string, std::string> Snapshot(const fs::path& dir) {
  // Keyed by bare file name, so comparing two snapshots catches added, removed and renamed files
  // as well as changed bytes. A folder that cannot be listed gives an empty map instead of an
  // exception.
  std::map<std::string, std::string> files;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(dir, ec)) files[entry.path().filename()] = ReadFile(entry.path());
  return files;
}

// Log files moved along with a broken store carry the same marker in their names, so they are
// counted here too. An empty result means nothing at all was set aside.
std::vector<std::string> BrokenFiles(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& [name, bytes] : Snapshot(dir))
    if (name.find(".broken-") != std::string::npos) names.push_back(name);
  return names;
}

// A missing file counts as 0 bytes. Polling loops can therefore ask before a log exists, but a
// result of 0 does not prove that the file is there.
uintmax_t SizeOf(const fs::path& file) {
  std::error_code ec;
  uintmax_t size = fs::file_size(file, ec);
  return ec ? 0 : size;
}

// settings.db.broken-YYYYMMDD-HHMMSS
bool IsSetAsideName(const std::string& name) {
  // The 15 characters after the prefix are 8 digits, a hyphen at index 8 and 6 digits, as in
  // 20261223-024306. A name with a counter such as -2 at its end is 17 long there and is refused,
  // so this fits only folders where a single store was set aside.
  const std::string prefix = "settings.db.broken-";
  if (!name.starts_with(prefix) || name.size() != prefix.size() + 15) return false;
  for (size_t i = 0; i < 15; ++i) {
    char c = name[prefix.size() + i];
    // The cast matters because isdigit is undefined for negative values, which a plain char above
    // 127 can be.
    if (i == 8 ? c != '-' : !std::isdigit(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

// The checkpoint sequence number of a write-ahead log: a big-endian u32 at offset 12 of its
// header, counted up each time the log is started again after a checkpoint.
uint32_t WalCheckpointSequence(const fs::path& wal) {
  // Zeroed first, so a log that is missing or shorter than its header gives 0 for the bytes that
  // were not read.
  unsigned char header[16] = {};
  std::ifstream(wal, std::ios::binary).read(reinterpret_cast<char*>(header), sizeof header);
  // Each high byte is widened before its shift; as a plain int, 0x80 shifted by 24 would reach the
  // sign bit. Bytes 00 00 01 02 give 258.
  return uint32_t{header[12]} << 24 | uint32_t{header[13]} << 16 | uint32_t{header[14]} << 8 | header[15];
}

// The suffix is added to the whole file name, not as a path component: settings.db becomes
// settings.db-wal in the same folder, which is where SQLite keeps its log.
fs::path Sidecar(const fs::path& file, const char* suffix) { return fs::path(file.string() + suffix); }

using test::TempDir;

// ---- child processes ------------------------------------------------------------------------

// What a child process checked; gtest's own macros would be lost in the child.
struct ChildChecks {
  std::string failures;
  // A failed check does not stop the body, so one run can report several failures, one per line.
  // An empty string means that every check passed.
  void Expect(bool ok, std::string_view what) {
    if (!ok) failures += std::string(what) + "\n";
  }
};

// Runs body in a forked child and returns the checks that failed there. With unprivileged
// the child drops to uid/gid 65534 when we are root, so file permissions apply to it.
std::string RunInChild(const std::function<void(ChildChecks&)>& body, bool unprivileged = false) {
  // Failures travel as text through this pipe and the exit code only says whether they were
  // delivered whole. The caller therefore gets an empty string only when the body passed and the
  // child also ended normally.
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return "pipe failed";
  pid_t pid = fork();
  if (pid == 0) {
    close(pipeFds[0]);
    ChildChecks checks;
    if (unprivileged && geteuid() == 0) {
      // The order is fixed: groups first, then gid, then uid, because a process that has given up
      // root may no longer change its groups. Setting the real, effective and saved ids together
      // leaves no way back to root.
      bool dropped = setgroups(0, nullptr) == 0 && setresgid(NOBODY, NOBODY, NOBODY) == 0 &&
                     setresuid(NOBODY, NOBODY, NOBODY) == 0;
      checks.Expect(dropped && geteuid() == NOBODY, "could not drop to uid 65534");
    }
    // The body is skipped when the drop failed. Root ignores permission bits, so its checks would
    // then fail for a reason that has nothing to do with the store.
    if (checks.failures.empty()) {
      try {
        body(checks);
      } catch (const std::exception& e) {
        // An exception must not leave the child's branch: it would unwind into the parent's copied
        // test stack and run the rest of the suite a second time.
        checks.Expect(false, std::string("exception: ") + e.what());
      }
    }
    const std::string& out = checks.failures;
    ssize_t written = write(pipeFds[1], out.data(), out.size());
    // _exit skips atexit handlers, the destructors of the parent's copied objects and the flushing
    // of inherited stdio buffers, all of which belong to the parent.
    _exit(written == static_cast<ssize_t>(out.size()) ? 0 : 1);
  }
  // The parent must drop its own write end, or the read loop below would never see end of file.
  close(pipeFds[1]);
  std::string failures;
  char buffer[512];
  // Reading to the end comes before waitpid. A child with more text than the pipe holds would
  // block in write while the parent waited for it to exit, and neither would go on.
  for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;) failures.append(buffer, static_cast<size_t>(n));
  close(pipeFds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) failures += "the child process ended abnormally\n";
  return failures;
}

// Hands a folder to uid/gid 65534 when we are root (no-op otherwise).
void GiveToUnprivileged(const fs::path& dir) {
  if (geteuid() != 0) return;
  ASSERT_EQ(chown(dir.c_str(), NOBODY, NOBODY), 0);
}

// Runs body on an open store in a child that is then SIGKILLed: the store is never closed,
// its log stays behind as a killed game leaves it.
void KillWhileOpen(const fs::path& file, const std::function<void(StoredSettings&)>& body) {
  pid_t pid = fork();
  if (pid == 0) {
    auto opened = StoredSettings::Open(file);
    // If the open fails, the body is skipped but the child still dies by SIGKILL, so the failure
    // shows up only in what the caller later finds on disk.
    if (opened.store) body(*opened.store);
    // SIGKILL cannot be caught, so no destructor runs and nothing gets the chance to fold the log
    // into the main file.
    raise(SIGKILL);
    _exit(1);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  // Insisting on SIGKILL also catches a body that crashed or exited by itself, since that would
  // leave a different state from the one the caller needs.
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
}

// ---- stores ---------------------------------------------------------------------------------

std::string Key(int i) { return "key_" + std::to_string(i); }

// A saved store of 200 ints and 200 strings, closed: a root page over several leaves, all in
// the main file.
void MakeGoodStore(const fs::path& file) {
  // The store closes when opened goes out of scope at the end of this function. Callers may then
  // cut or flip the main file directly, with no log holding newer copies of its pages.
  auto opened = StoredSettings::Open(file);
  ASSERT_TRUE(opened.store) << opened.message;
  for (int i = 0; i < 200; ++i) {
    opened.store->SetInt(Key(i), i);
    // The 40-character texts give the table its bulk, so it spreads over several pages. The letter
    // repeats every 26 entries: text_27 is forty times b.
    opened.store->SetString("text_" + std::to_string(i), std::string(40, static_cast<char>('a' + i % 26)));
  }
  opened.store->SetString("LAST_DATE", "639335905860000000");
  ASSERT_TRUE(opened.store->Save());
}

// Runs sql on the file as another program would.
void RunSql(const fs::path& file, const std::string& sql) {
  // ServiceLog serves here as a plain SQLite connection that goes around StoredSettings, so it can
  // make tables and values that StoredSettings itself would not write. It closes on return, before
  // the caller takes its snapshot.
  std::string error;
  auto other = ServiceLog::Open(file, error);
  ASSERT_TRUE(other) << error;
  other->Define(sql);
}

// The index counts from 0, so index 1 is what SQLite calls page 2. The first page with the file
// header stays intact unless index 0 is given, and the file keeps its size, so only the content
// can give the damage away.
void FlipPage(const fs::path& file, size_t pageIndex) {
  std::string bytes = ReadFile(file);
  ASSERT_GE(bytes.size(), (pageIndex + 1) * PAGE);
  // Inverting every bit guarantees that each byte of the page really changes, whatever it held;
  // overwriting with a constant could leave some as they were.
  for (size_t i = pageIndex * PAGE; i < (pageIndex + 1) * PAGE; ++i) bytes[i] = static_cast<char>(bytes[i] ^ 0xff);
  WriteFile(file, bytes);
}

void Truncate(const fs::path& file, uintmax_t size) { fs::resize_file(file, size); }

// ---- values ---------------------------------------------------------------------------------

struct ValueCase {
  const char* label;
  std::function<void(StoredSettings&)> write;
  int expectedInt;           // GetInt("k", 42)
  std::string expectedText;  // GetString("k", "none")
  bool present;
};

// The defaults 42 and none are never written by a case, so a result equal to one of them shows
// that the read fell back. A stored value of the wrong type still counts as present: an int under
// k gives none as text while HasKey is true.
TEST(StoredSettingsValues, ReadBackByTypeWithDefaultsForTheWrongType) {
  const std::vector<ValueCase> cases = {
      {"never set", [](StoredSettings&) {}, 42, "none", false},
      {"an int", [](StoredSettings& s) { s.SetInt("k", 7); }, 7, "none", true},
      {"-1 is a value like any other", [](StoredSettings& s) { s.SetInt("k", -1); }, -1, "none", true},
      {"0", [](StoredSettings& s) { s.SetInt("k", 0); }, 0, "none", true},
      {"the largest int", [](StoredSettings& s) { s.SetInt("k", INT_MAX); }, INT_MAX, "none", true},
      {"the smallest int", [](StoredSettings& s) { s.SetInt("k", INT_MIN); }, INT_MIN, "none", true},
      {"a string", [](StoredSettings& s) { s.SetString("k", "ONBOARDING"); }, 42, "ONBOARDING", true},
      {"a string of digits is still a string", [](StoredSettings& s) { s.SetString("k", "12"); }, 42, "12", true},
      {"an empty string", [](StoredSettings& s) { s.SetString("k", ""); }, 42, "", true},
      {"an int replaced by a string", [](StoredSettings& s) { s.SetInt("k", 3), s.SetString("k", "x"); }, 42, "x",
       true},
      {"a string replaced by an int", [](StoredSettings& s) { s.SetString("k", "x"), s.SetInt("k", 3); }, 3, "none",
       true},
      {"deleted", [](StoredSettings& s) { s.SetInt("k", 3), s.DeleteKey("k"); }, 42, "none", false},
      {"deleted then set again", [](StoredSettings& s) { s.SetInt("k", 3), s.DeleteKey("k"), s.SetInt("k", 4); }, 4,
       "none", true},
  };
  for (const ValueCase& c : cases) {
    SCOPED_TRACE(c.label);
    auto store = StoredSettings::OpenInMemory();
    c.write(*store);
    // Visible at once, before any Save, and the same after it.
    for (int round = 0; round < 2; ++round) {
      EXPECT_EQ(store->GetInt("k", 42), c.expectedInt);
      EXPECT_EQ(store->GetString("k", "none"), c.expectedText);
      EXPECT_EQ(store->HasKey("k"), c.present);
      // The second round saves with nothing pending, as does the first round of the case that sets
      // nothing. That still has to count as success.
      EXPECT_TRUE(store->Save());
      EXPECT_EQ(store->pendingChanges(), 0u);
    }
  }
}

// The default 5 lies inside the range and differs from both of its ends, so the result shows which
// rule applied. With 101 stored, clamping would give 100 and the other rule gives 5.
TEST(StoredSettingsValues, ARangeReadKeepsWhatFitsAndReadsTheRestAsItsOwnerAsks) {
  struct Case {
    const char* label;
    std::function<void(StoredSettings&)> write;
    StoredRange range;
    int expected;  // GetInt("k", 5, range)
    bool said;     // a line in the log
  };
  const StoredRange clamp{0, 100}, orDefault{0, 100, StoredRange::Outside::Default};
  const std::vector<Case> cases = {
      {"inside", [](StoredSettings& s) { s.SetInt("k", 40); }, clamp, 40, false},
      {"both ends are inside", [](StoredSettings& s) { s.SetInt("k", 100); }, clamp, 100, false},
      {"never set", [](StoredSettings&) {}, clamp, 5, false},
      {"text", [](StoredSettings& s) { s.SetString("k", "lots"); }, clamp, 5, false},
      {"above, clamped", [](StoredSettings& s) { s.SetInt("k", INT_MAX); }, clamp, 100, true},
      {"below, clamped", [](StoredSettings& s) { s.SetInt("k", INT_MIN); }, clamp, 0, true},
      {"above, the default", [](StoredSettings& s) { s.SetInt("k", 101); }, orDefault, 5, true},
      {"below, the default", [](StoredSettings& s) { s.SetInt("k", -1); }, orDefault, 5, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // The cases all use the key k and expect their own log line, so what has already been said
    // must be forgotten between them.
    ResetLogOnce();
    auto store = StoredSettings::OpenInMemory();
    c.write(*store);
    testing::internal::CaptureStderr();
    EXPECT_EQ(store->GetInt("k", 5, c.range), c.expected);
    // The same read again must give the same value without another line; the count below is 1
    // after two reads, not 2.
    EXPECT_EQ(store->GetInt("k", 5, c.range), c.expected);
    std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), c.said ? 1 : 0) << log;
  }
}

TEST(StoredSettingsValues, AMoveCommitsEverythingItSetInOneSaveAtItsEnd) {
  auto store = StoredSettings::OpenInMemory();
  std::vector<std::vector<std::string>> commits;
  // The observer is called with what each commit wrote and deleted. Both go into one list,
  // deletions marked with a leading hyphen, so a single comparison covers content, grouping and
  // order.
  store->SetCommitObserver(
      [&commits](const std::vector<StoredSettings::Entry>& written, const std::vector<std::string>& deleted) {
        std::vector<std::string> keys;
        for (const auto& e : written) keys.push_back(e.key);
        for (const auto& k : deleted) keys.push_back("-" + k);
        commits.push_back(keys);
      });
  store->SetInt("before", 1);
  {
    auto move = store->BeginMove();
    EXPECT_TRUE(store->inMove());
    store->SetInt("pile", 0);
    // Save inside a move returns true although nothing has been committed, so callers cannot take
    // that result as proof that the values are on disk.
    EXPECT_TRUE(store->Save()) << "held, not failed";
    {
      auto inner = store->BeginMove();
      store->SetInt("inventory", 30);
      // This key was set before the move and never saved. It still appears as a deletion in the
      // commit, and its earlier value 1 does not.
      store->DeleteKey("before");
    }
    EXPECT_TRUE(commits.empty()) << "nested moves save with the outermost";
    EXPECT_EQ(store->GetInt("inventory"), 30) << "a held value is visible at once";
  }
  EXPECT_FALSE(store->inMove());
  ASSERT_EQ(commits.size(), 1u);
  // Written keys arrive in key order, not in the order they were set: inventory comes before pile
  // although pile was set first. The deletion is last because the observer above appends deletions
  // after writes.
  EXPECT_EQ(commits[0], (std::vector<std::string>{"inventory", "pile", "-before"}));
  EXPECT_EQ(store->pendingChanges(), 0u);
  { auto empty = store->BeginMove(); }
  EXPECT_EQ(commits.size(), 1u) << "a move that set nothing commits nothing";
}

class StoreFiles : public ::testing::Test {
 protected:
  // Messages that are logged only once would otherwise depend on which tests ran earlier in the
  // same process.
  void SetUp() override { ResetLogOnce(); }
  StoredSettings::OpenResult Open(StoreOptions options = {}) { return StoredSettings::Open(file, options); }

  TempDir dir;
  // Initialised from dir, so dir must stay declared above it.
  fs::path file = dir / "settings.db";
};

TEST_F(StoreFiles, SaveMakesChangesDurableAndOnlySaveDoes) {
  auto first = Open();
  ASSERT_EQ(first.status, Status::Created) << first.message;
  StoredSettings& store = *first.store;
  store.SetInt("Inventory_GOLD", 120);
  store.SetInt("PadA25", -1);
  store.SetInt("MAX", INT_MAX);
  store.SetInt("MIN", INT_MIN);
  store.SetString("LAST_DATE", "639335905860000000");
  store.SetInt("GONE", 5);
  ASSERT_TRUE(store.Save());
  store.DeleteKey("GONE");
  store.SetInt("Inventory_GOLD", 130);
  // Pending changes are counted per key, and a deletion counts like a new value: GONE and
  // Inventory_GOLD make 2.
  EXPECT_EQ(store.pendingChanges(), 2u);

  // A second reader of the file (as the dump tool would be) sees only what was saved.
  {
    // The reader opens while the writer is still open with unsaved changes, so it also shows that
    // the two can use the file side by side.
    auto reader = Open({.readOnly = true});
    ASSERT_EQ(reader.status, Status::Opened) << reader.message;
    EXPECT_EQ(reader.store->GetInt("Inventory_GOLD"), 120);
    EXPECT_TRUE(reader.store->HasKey("GONE"));
  }
  ASSERT_TRUE(store.Save());
  store.SetInt("UNSAVED", 1);
  // Closing does not save. UNSAVED is therefore missing from the expected entries below, even
  // though the store was destroyed in an orderly way.
  first.store.reset();  // as a killed game would: what was not saved is gone

  auto again = Open();
  ASSERT_EQ(again.status, Status::Opened) << again.message;
  // Entries come back sorted by key and integers as int64_t, so both the order and the exact value
  // types matter in this comparison.
  std::vector<std::pair<std::string, StoredSettings::Value>> expected = {
      {"Inventory_GOLD", int64_t{130}},
      {"LAST_DATE", std::string("639335905860000000")},
      {"MAX", int64_t{INT_MAX}},
      {"MIN", int64_t{INT_MIN}},
      {"PadA25", int64_t{-1}}};
  std::vector<std::pair<std::string, StoredSettings::Value>> entries;
  for (auto& e : again.store->Entries()) entries.emplace_back(e.key, e.value);
  EXPECT_EQ(entries, expected);
  EXPECT_EQ(again.store->GetInt("PadA25", 0), -1);
}

TEST_F(StoreFiles, ValuesWrittenByOtherHandsReadAsDefaults) {
  MakeGoodStore(file);
  {
    std::string error;
    auto other = ServiceLog::Open(file, error);
    ASSERT_TRUE(other) << error;
    const char* insert = "INSERT OR REPLACE INTO settings(key, value) VALUES(?, ?)";
    // 1 << 40 is 1099511627776, far outside an int. It has to be recognised as unfit, not cut down
    // to its low 32 bits, which would read as 0.
    other->Record(insert, {std::string("BIG"), int64_t{1} << 40});
    // The sum is made in 64 bits, giving 2147483648, the first value past the largest int; the
    // same sum in int would overflow.
    other->Record(insert, {std::string("JUST_OVER"), int64_t{INT_MAX} + 1});
    other->Record(insert, {std::string("REAL"), 2.5});
    other->Flush();
  }
  auto opened = Open();
  ASSERT_EQ(opened.status, Status::Opened) << opened.message;
  for (const char* key : {"BIG", "JUST_OVER", "REAL"}) {
    SCOPED_TRACE(key);
    // Being present and being readable are separate: HasKey is true for all three, while both
    // typed reads give their default.
    EXPECT_TRUE(opened.store->HasKey(key));
    EXPECT_EQ(opened.store->GetInt(key, 9), 9);
    EXPECT_EQ(opened.store->GetString(key, "d"), "d");
  }
  EXPECT_EQ(opened.store->GetInt(Key(7)), 7);
}

// ---- damaged and foreign stores ---------------------------------------------------------------

struct DamageCase {
  const char* label;
  std::function<void(const fs::path& file)> prepare;
  Status expected;
  // The default check is for a fresh store. MakeGoodStore writes key_7, so finding it would mean
  // that old content came through.
  std::function<void(const StoredSettings&)> holds = [](const StoredSettings& s) { EXPECT_FALSE(s.HasKey(Key(7))); };
};

// Key 8 is checked instead of key 7 because one of the cases using this function has changed key 7
// to 700.
void HoldsTheGoodStore(const StoredSettings& s) {
  EXPECT_EQ(s.GetInt(Key(8)), 8);
  EXPECT_EQ(s.GetString("LAST_DATE"), "639335905860000000");
}

// Each case runs the same course: prepare, snapshot, open, check status and content, check what
// was moved, then prove that the store now in place can save and reopen. A new kind of damage
// needs only a row here; its default content check expects an empty store.
TEST_F(StoreFiles, DamagedOrForeignStoresAreSetAsideAndGoodOnesNeverAre) {
  const std::vector<DamageCase> cases = {
      {"random bytes, with stray log files",
       [](const fs::path& f) {
         WriteFile(f, RandomBytes(5 * PAGE, 1));
         WriteFile(Sidecar(f, "-wal"), RandomBytes(PAGE, 2));
         WriteFile(Sidecar(f, "-shm"), RandomBytes(32768, 3));
       },
       Status::SetAside},
      {"a good store cut inside its first page", [](const fs::path& f) { MakeGoodStore(f), Truncate(f, 1000); },
       Status::SetAside},
      {"a good store cut to half", [](const fs::path& f) { MakeGoodStore(f), Truncate(f, SizeOf(f) / 2); },
       Status::SetAside},
      {"a good store with page 2 flipped", [](const fs::path& f) { MakeGoodStore(f), FlipPage(f, 1); },
       Status::SetAside},
      {"a good store with its last page flipped",
       [](const fs::path& f) { MakeGoodStore(f), FlipPage(f, SizeOf(f) / PAGE - 1); }, Status::SetAside},
      {"page 2 flipped beside the log of a killed game",
       [](const fs::path& f) {
         MakeGoodStore(f);
         KillWhileOpen(f, [](StoredSettings& s) { s.SetInt(Key(7), 700), s.Save(); });
         // The flip comes after the kill, so a valid log with a saved change lies beside a damaged
         // main file. The log must not hide the damage.
         FlipPage(f, 1);
       },
       Status::SetAside},
      {"another program's SQLite file",
       [](const fs::path& f) {
         std::string error;
         auto other = ServiceLog::Open(f, error);
         other->Define("CREATE TABLE scores(name TEXT, points INTEGER)");
         other->Record("INSERT INTO scores VALUES(?, ?)", {std::string("ann"), int64_t{3}});
       },
       Status::SetAside},
      {"a Lumora store whose table is gone",
       [](const fs::path& f) {
         MakeGoodStore(f);
         std::string error;
         ServiceLog::Open(f, error)->Define("DROP TABLE settings");
       },
       Status::SetAside},
      {"a Lumora store whose settings table has no key column",
       [](const fs::path& f) {
         MakeGoodStore(f);
         // Dropping the table leaves the file's version number as it was, so only the table's
         // columns can show that this store is unusable.
         RunSql(f, "DROP TABLE settings; CREATE TABLE settings(name TEXT PRIMARY KEY NOT NULL, value NOT NULL)");
       },
       Status::SetAside},
      {"a Lumora store whose key is no primary key",
       [](const fs::path& f) {
         MakeGoodStore(f);
         // The columns have the right names here, but without a primary key nothing stops the same
         // key from being stored twice.
         RunSql(f, "DROP TABLE settings; CREATE TABLE settings(key TEXT NOT NULL, value NOT NULL)");
       },
       Status::SetAside},
      {"an empty file", [](const fs::path& f) { WriteFile(f, ""); }, Status::Created},
      {"a good store", MakeGoodStore, Status::Opened, HoldsTheGoodStore},
      {"a good store with the log of a killed game",
       [](const fs::path& f) {
         MakeGoodStore(f);
         // This change was saved but the store never closed, so the reader must take the log into
         // account to find 700; the main file was closed with 7.
         KillWhileOpen(f, [](StoredSettings& s) { s.SetInt(Key(7), 700), s.Save(); });
       },
       Status::Opened,
       [](const StoredSettings& s) {
         HoldsTheGoodStore(s);
         EXPECT_EQ(s.GetInt(Key(7)), 700);
       }},
  };
  for (const DamageCase& c : cases) {
    SCOPED_TRACE(c.label);
    TempDir caseDir;
    fs::path f = caseDir / "settings.db";
    c.prepare(f);
    // Taken after prepare and before the open, so it includes any log files that the preparation
    // left behind.
    std::map<std::string, std::string> before = Snapshot(caseDir.path());

    auto opened = StoredSettings::Open(f);
    ASSERT_EQ(opened.status, c.expected) << opened.message;
    ASSERT_TRUE(opened.store);
    c.holds(*opened.store);

    if (c.expected == Status::SetAside) {
      EXPECT_TRUE(IsSetAsideName(opened.setAsidePath.filename())) << opened.setAsidePath;
      EXPECT_EQ(opened.setAsidePath.parent_path(), caseDir.path());
      EXPECT_NE(opened.message.find(opened.setAsidePath.string()), std::string::npos) << opened.message;
      EXPECT_EQ(opened.message.find('\n'), std::string::npos);
      // The damaged file is moved as it was, its log files along with it.
      EXPECT_EQ(ReadFile(opened.setAsidePath), before["settings.db"]);
      for (const char* suffix : {"-wal", "-shm"}) {
        if (before.contains(std::string("settings.db") + suffix)) {
          EXPECT_TRUE(fs::exists(Sidecar(opened.setAsidePath, suffix))) << suffix;
        }
      }
      // Only the log's bytes are compared. The -shm file is an index that SQLite may rewrite while
      // trying to open the store, so for that one its presence after the move is enough.
      if (before.contains("settings.db-wal")) {
        EXPECT_EQ(ReadFile(Sidecar(opened.setAsidePath, "-wal")), before["settings.db-wal"]);
      }
    } else {
      EXPECT_TRUE(BrokenFiles(caseDir.path()).empty());
    }

    // Whatever was there, the store now in place works.
    opened.store->SetInt("AFTER_OPEN", 5);
    ASSERT_TRUE(opened.store->Save());
    // The first store must be closed before the reopen, which then has to report Opened: neither a
    // new creation nor a second setting aside.
    opened.store.reset();
    auto reopened = StoredSettings::Open(f);
    EXPECT_EQ(reopened.status, Status::Opened) << reopened.message;
    ASSERT_TRUE(reopened.store);
    EXPECT_EQ(reopened.store->GetInt("AFTER_OPEN"), 5);
  }
}

TEST_F(StoreFiles, AStoreFromANewerLumoraIsRefusedAndLeftAsItIs) {
  struct Case {
    const char* label;
    int version;
    const char* change;  // what the newer version changed besides its number
  };
  // The second layout lacks a key column, which at the current version would get the store set
  // aside. Expecting Failed here shows that the version must be judged before the layout.
  for (Case c : {Case{"the same table", 2, ""},
                 Case{"a table laid out anew", 7, "ALTER TABLE settings RENAME COLUMN key TO name"}}) {
    SCOPED_TRACE(c.label);
    TempDir caseDir;
    fs::path f = caseDir / "settings.db";
    MakeGoodStore(f);
    RunSql(f, fmt::format("PRAGMA user_version={}; {}", c.version, c.change));
    std::map<std::string, std::string> before = Snapshot(caseDir.path());
    const std::vector<std::string> says = {f.string(), "a newer Lumora", fmt::format("store version {}", c.version),
                                           "this build reads version 1", "nothing was moved or changed"};
    for (StoreOptions options : {StoreOptions{}, StoreOptions{.readOnly = true}}) {
      auto opened = StoredSettings::Open(f, options);
      EXPECT_EQ(opened.status, Status::Failed) << opened.message;
      EXPECT_FALSE(opened.store);
      for (const std::string& part : says)
        EXPECT_NE(opened.message.find(part), std::string::npos) << part << " in: " << opened.message;
      EXPECT_EQ(opened.message.find('\n'), std::string::npos);
      // Comparing inside EXPECT_TRUE keeps the contents of whole database files out of the failure
      // message.
      EXPECT_TRUE(Snapshot(caseDir.path()) == before) << "the data dir changed";
    }
  }
}

// The snapshot holds names as well as bytes, so a log left behind after the close would fail this
// test just as a changed page would. The checkpoint has nothing to move and must not write either.
TEST_F(StoreFiles, OpeningAndClosingAGoodStoreChangesNothingOnDisk) {
  MakeGoodStore(file);
  std::map<std::string, std::string> before = Snapshot(dir.path());
  auto opened = Open();
  ASSERT_EQ(opened.status, Status::Opened);
  EXPECT_EQ(opened.store->GetInt(Key(199)), 199);
  opened.store->CheckpointNow();
  opened.store.reset();
  EXPECT_EQ(Snapshot(dir.path()), before);
}

TEST_F(StoreFiles, SetAsideNamesCarryTheLocalTimeAndNeverOverwrite) {
  // With the clock held still, the three stores are set aside within the same second, which forces
  // the -2 and -3 counters.
  Clock::SetFixedTicks(639'335'905'860'000'000);  // 2026-12-23 02:43:06 local
  std::vector<std::string> names;
  for (int i = 0; i < 3; ++i) {
    // Each round overwrites the fresh store left by the round before. The seeds 10, 11 and 12 make
    // the three contents differ, so the last check can tell whether the first file was replaced by
    // a later one.
    WriteFile(file, RandomBytes(2 * PAGE, 10 + i));
    auto opened = Open();
    ASSERT_EQ(opened.status, Status::SetAside) << opened.message;
    names.push_back(opened.setAsidePath.filename());
  }
  // The fixed time is shared by the whole process and would otherwise reach the tests that run
  // later.
  Clock::Reset();
  EXPECT_EQ(names,
            (std::vector<std::string>{"settings.db.broken-20261223-024306", "settings.db.broken-20261223-024306-2",
                                      "settings.db.broken-20261223-024306-3"}));
  EXPECT_EQ(ReadFile(dir / names[0]), RandomBytes(2 * PAGE, 10));
}

// ---- errors that are not damage -------------------------------------------------------------

struct DeniedCase {
  const char* label;
  std::function<void(const fs::path& file)> make;
  std::function<void(const fs::path& dir, const fs::path& file)> lockDown;
  const char* messageSays;
};

TEST_F(StoreFiles, PermissionErrorsFailAndMoveNothing) {
  // Without write permission on the folder nothing in it can be created or renamed, even when the
  // files themselves are writable. That blocks both a new log and the move of a damaged store.
  auto readOnlyDir = [](const fs::path& d, const fs::path&) { chmod(d.c_str(), 0555); };
  const std::vector<DeniedCase> cases = {
      {"a good store in a read-only data dir", MakeGoodStore, readOnlyDir, "read-only"},
      {"a damaged store in a read-only data dir", [](const fs::path& f) { WriteFile(f, RandomBytes(PAGE, 4)); },
       readOnlyDir, "could not be set aside"},
      {"a read-only store file", MakeGoodStore, [](const fs::path&, const fs::path& f) { chmod(f.c_str(), 0444); },
       "read-only"},
      {"an unreadable store file", MakeGoodStore, [](const fs::path&, const fs::path& f) { chmod(f.c_str(), 0); },
       "cannot be opened"},
      {"no store yet in a read-only data dir", [](const fs::path&) {}, readOnlyDir, "cannot be opened"},
  };
  for (const DeniedCase& c : cases) {
    SCOPED_TRACE(c.label);
    TempDir caseDir;
    // The folder must change owner before the child gives up root, because the child itself
    // creates the store in it and changes its mode.
    GiveToUnprivileged(caseDir.path());
    std::string failures = RunInChild(
        [&](ChildChecks& check) {
          fs::path f = caseDir / "settings.db";
          // The store is made after the drop, so it belongs to the unprivileged user and the mode
          // bits set below apply to it as owner.
          c.make(f);
          // The snapshot has to come before the lock-down, since a file with mode 0 would read as
          // empty.
          std::map<std::string, std::string> before = Snapshot(caseDir.path());
          c.lockDown(caseDir.path(), f);

          auto opened = StoredSettings::Open(f);
          check.Expect(opened.status == Status::Failed, "status is not Failed: " + opened.message);
          check.Expect(!opened.store, "a store was returned");
          check.Expect(opened.message.find(f.string()) != std::string::npos,
                       "message lacks the path: " + opened.message);
          check.Expect(opened.message.find(c.messageSays) != std::string::npos,
                       "message does not say '" + std::string(c.messageSays) + "': " + opened.message);
          check.Expect(opened.message.find('\n') == std::string::npos, "message is more than one line");

          chmod(caseDir.path().c_str(), 0755);
          // The mode must be restored before the second snapshot; otherwise an unreadable store
          // would read as empty and look changed.
          if (fs::exists(f)) chmod(f.c_str(), 0644);
          check.Expect(Snapshot(caseDir.path()) == before, "the data dir changed");
        },
        /*unprivileged=*/true);
    EXPECT_EQ(failures, "");
  }
}

TEST_F(StoreFiles, ReadOnlyModeNeverCreatesMovesOrWrites) {
  struct Case {
    const char* label;
    std::function<void(const fs::path&)> prepare;
    Status expected;
    // What key 7 should read as. MakeGoodStore gives 7; the case with a killed game's log expects
    // 700.
    int key7 = 7;
  };
  const std::vector<Case> cases = {
      {"a good store", MakeGoodStore, Status::Opened},
      {"a good store with the log of a killed game",
       [](const fs::path& f) {
         MakeGoodStore(f);
         KillWhileOpen(f, [](StoredSettings& s) { s.SetInt(Key(7), 700), s.Save(); });
       },
       Status::Opened, 700},
      {"no store", [](const fs::path&) {}, Status::Failed},
      {"a damaged store", [](const fs::path& f) { MakeGoodStore(f), FlipPage(f, 1); }, Status::Failed},
      {"another program's file",
       [](const fs::path& f) {
         std::string error;
         ServiceLog::Open(f, error)->Define("CREATE TABLE scores(name TEXT)");
       },
       Status::Failed},
  };
  // What a reader may not change: which files there are, and the bytes of all but the log's
  // shared-memory index.
  auto kept = [](const fs::path& d) {
    std::map<std::string, std::string> files = Snapshot(d);
    // Only the bytes are emptied and the entry stays, so a -shm file that appears or vanishes
    // still counts as a change.
    if (auto shm = files.find("settings.db-shm"); shm != files.end()) shm->second.clear();
    return files;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    TempDir caseDir;
    fs::path f = caseDir / "settings.db";
    c.prepare(f);
    std::map<std::string, std::string> before = kept(caseDir.path());

    auto opened = StoredSettings::Open(f, {.readOnly = true});
    EXPECT_EQ(opened.status, c.expected) << opened.message;
    if (opened.store) {
      EXPECT_EQ(opened.store->GetInt(Key(7)), c.key7);
      EXPECT_EQ(opened.store->GetInt(Key(9)), 9);
      // Setting a value on a read-only store works in memory and is visible to later reads. Save
      // then reports false, and the final comparison shows that nothing reached the files.
      opened.store->SetInt(Key(9), 900);
      EXPECT_EQ(opened.store->GetInt(Key(9)), 900);
      EXPECT_FALSE(opened.store->Save());
      opened.store->CheckpointNow();
      opened.store.reset();
    } else {
      EXPECT_NE(opened.message.find(f.string()), std::string::npos) << opened.message;
    }
    EXPECT_EQ(kept(caseDir.path()), before);
  }
}

TEST_F(StoreFiles, ReadOnlyModeFindsAStoreWhosePathHasOddCharacters) {
  // In a file URI, ? starts the query, # starts the fragment and % starts an escape. A path placed
  // in one without escaping would name some other file, and the open would miss the store.
  fs::path odd = dir / "my data 100% #1?x=y";
  fs::create_directory(odd);
  MakeGoodStore(odd / "settings.db");
  auto opened = StoredSettings::Open(odd / "settings.db", {.readOnly = true});
  ASSERT_EQ(opened.status, Status::Opened) << opened.message;
  EXPECT_EQ(opened.store->GetInt(Key(9)), 9);
}

TEST_F(StoreFiles, AFailedSaveKeepsItsChangesForTheNextAndSaysSoOnce) {
  fs::path errors = dir / "stderr.txt";
  std::string failures = RunInChild([&](ChildChecks& check) {
    // The child's stderr goes to a file because the parent counts its lines afterwards. Both the
    // redirection and the size limit hold for the whole process, so neither may be set in the test
    // runner.
    int fd = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(fd, STDERR_FILENO);
    ResetLogOnce();
    auto opened = StoredSettings::Open(file);
    StoredSettings& store = *opened.store;
    store.SetInt("Inventory_GOLD", 1);
    check.Expect(store.Save(), "first save failed");

    // The log cannot grow: the next save hits the file-size limit, as on a full disk.
    signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    rlimit capped = limit;
    // The limit is the log's present size, so a write that would make it longer fails. Only the
    // soft limit is lowered; the hard one stays, which is why it can be raised again below without
    // special rights.
    capped.rlim_cur = SizeOf(Sidecar(file, "-wal"));
    setrlimit(RLIMIT_FSIZE, &capped);
    // 64 KB cannot fit in the space the log already has, so the save has to grow the file and
    // meets the limit.
    store.SetString("BIG", std::string(64 * 1024, 'x'));
    store.SetInt("Inventory_GOLD", 2);
    check.Expect(!store.Save(), "save succeeded past the limit");
    // Two failures in a row must keep both changes pending, BIG and Inventory_GOLD, and must
    // produce one message between them.
    check.Expect(!store.Save(), "second save succeeded past the limit");
    check.Expect(store.pendingChanges() == 2, "the changes were dropped");
    check.Expect(store.GetInt("Inventory_GOLD") == 2, "the cache lost the change");

    setrlimit(RLIMIT_FSIZE, &limit);
    check.Expect(store.Save(), "save failed with room again");
    check.Expect(store.pendingChanges() == 0, "changes still pending");
    opened.store.reset();
    auto again = StoredSettings::Open(file);
    check.Expect(again.status == Status::Opened, "reopen: " + again.message);
    check.Expect(
        again.store && again.store->GetInt("Inventory_GOLD") == 2 && again.store->GetString("BIG").size() == 64 * 1024,
        "the retried save did not land");
  });
  EXPECT_EQ(failures, "");
  std::string said = ReadFile(errors);
  size_t lines = 0;
  // Moving one character past each match lets the search go on; without the step it would find the
  // same message forever.
  for (size_t at = 0; (at = said.find("could not save the stored settings", at)) != std::string::npos; ++at) ++lines;
  EXPECT_EQ(lines, 1u) << said;
}

TEST_F(StoreFiles, NoRoomOnTheDiskFailsTheOpenAndMovesNothing) {
  MakeGoodStore(file);
  std::map<std::string, std::string> before = Snapshot(dir.path());
  std::string failures = RunInChild([&](ChildChecks& check) {
    // Not a byte more may be written, as on a full disk: even the log's index cannot be made.
    signal(SIGXFSZ, SIG_IGN);
    rlimit none{};
    getrlimit(RLIMIT_FSIZE, &none);
    // A limit of 0 applies to regular files, not to pipes, so the child can still report its
    // failed checks.
    none.rlim_cur = 0;
    setrlimit(RLIMIT_FSIZE, &none);
    auto opened = StoredSettings::Open(file);
    check.Expect(opened.status == Status::Failed, "not Failed: " + opened.message);
    check.Expect(opened.message.find("may not grow") != std::string::npos, "message: " + opened.message);
  });
  // The child's checks cover the status and message; the comparison that follows shows that the
  // store itself was neither moved nor altered.
  EXPECT_EQ(failures, "");
  std::map<std::string, std::string> after = Snapshot(dir.path());
  after.erase("settings.db-wal");  // an empty log may be left where the index could not be made
  after.erase("settings.db-shm");
  EXPECT_EQ(after, before);
}

TEST_F(StoreFiles, AKilledWriterNeverDamagesTheStore) {
  int last = 0;
  for (int round = 0; round < 4; ++round) {
    SCOPED_TRACE(round);
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    pid_t pid = fork();
    if (pid == 0) {
      close(pipeFds[0]);
      auto opened = StoredSettings::Open(file);
      if (!opened.store) _exit(2);
      // Counting goes on from the stored value, so the number rises across rounds and a lost round
      // would show as a counter that fell back.
      for (int n = opened.store->GetInt("counter") + 1;; ++n) {
        opened.store->SetInt("counter", n);
        // Counter and echo are set in the same save, so after a kill they must agree. A difference
        // would mean that only part of a save was kept.
        opened.store->SetString("echo", std::to_string(n));
        opened.store->SetInt(Key(n % 200), n);
        if (!opened.store->Save()) _exit(3);
        // The number is reported only after Save has returned. What the parent reads is therefore
        // a lower bound for what must be on disk.
        if (write(pipeFds[1], &n, sizeof n) != sizeof n) _exit(4);
      }
    }
    close(pipeFds[1]);
    int reported = 0;
    // Waiting for the first report ensures that at least one save has finished before the kill,
    // however slowly the child starts.
    ASSERT_EQ(read(pipeFds[0], &reported, sizeof reported), static_cast<ssize_t>(sizeof reported));
    // The delays are 10, 50, 90 and 130 ms, so the kills land at different stages of the log's
    // growth.
    std::this_thread::sleep_for(std::chrono::milliseconds(10 + 40 * round));
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself: " << WEXITSTATUS(status);
    // Drains the reports still in the pipe to find the last one. It ends only because the parent
    // closed its write end and the child is dead.
    for (int n; read(pipeFds[0], &n, sizeof n) == sizeof n;) reported = n;
    close(pipeFds[0]);

    auto opened = Open();
    ASSERT_EQ(opened.status, Status::Opened) << opened.message;
    int counter = opened.store->GetInt("counter");
    // The counter may be one ahead of the report: if the kill falls between the save of 57 and its
    // report, the last number read is 56.
    EXPECT_GE(counter, reported) << "a save that returned was lost";
    EXPECT_GT(counter, last);
    EXPECT_EQ(opened.store->GetString("echo"), std::to_string(counter)) << "a save was half written";
    last = counter;
  }
}

// ---- checkpoints ----------------------------------------------------------------------------

TEST_F(StoreFiles, ALongLogIsCheckpointedInTheBackground) {
  auto opened = Open();
  ASSERT_EQ(opened.status, Status::Created);
  StoredSettings& store = *opened.store;
  // Saves go to the log first, so the main file growing past this size is the visible sign that a
  // checkpoint has run.
  uintmax_t mainAtStart = SizeOf(file);
  fs::path wal = Sidecar(file, "-wal");
  // In the log each page is stored with a 24-byte frame header, after one 32-byte file header. 350
  // frames therefore come to 32 + 350 * 4120 = 1442032 bytes.
  const uintmax_t walFrame = PAGE + 24;

  // New keys with long values, until the log passes the threshold or a checkpoint shows.
  int saves = 0;
  while (SizeOf(wal) < 32 + 350 * walFrame && SizeOf(file) == mainAtStart && saves < 5000) {
    // The keys are new in each save, so the table needs more pages and a checkpoint must make the
    // main file longer. Rewriting the same keys could leave its size unchanged.
    for (int i = 0; i < 10; ++i) store.SetString(fmt::format("k{:05}_{}", saves, i), std::string(300, 'a' + i % 26));
    ASSERT_TRUE(store.Save());
    ++saves;
  }
  // Well below SQLite's own automatic checkpoint (1000 pages), which is off anyway.
  EXPECT_LT(SizeOf(wal), 32 + 600 * walFrame);

  // No further Save and no CheckpointNow: only the worker can move pages into the file.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (SizeOf(file) == mainAtStart && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  ASSERT_GT(SizeOf(file), mainAtStart) << "no checkpoint after " << saves << " saves";

  // Once a checkpoint has taken all of it, the next Save starts the log again from its
  // beginning, which counts up the sequence number in the log's header.
  uint32_t sequence = WalCheckpointSequence(wal);
  deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  int more = 0;
  while (WalCheckpointSequence(wal) == sequence && std::chrono::steady_clock::now() < deadline) {
    // The value changes each time so that the save has something to write; a save without changes
    // would not start the log again.
    store.SetInt("counter", ++more);
    ASSERT_TRUE(store.Save());
    std::this_thread::sleep_for(std::chrono::milliseconds(2));  // about a game's pace of saves
  }
  EXPECT_NE(WalCheckpointSequence(wal), sequence) << "the log was not reused after " << more << " more saves";
}

TEST_F(StoreFiles, CheckpointNowEmptiesTheLog) {
  auto opened = Open();
  for (int i = 0; i < 200; ++i) opened.store->SetInt(Key(i), i);
  ASSERT_TRUE(opened.store->Save());
  // Without this check, the size of 0 expected after the checkpoint could just mean that nothing
  // had ever been logged.
  ASSERT_GT(SizeOf(Sidecar(file, "-wal")), 0u);
  opened.store->CheckpointNow();
  EXPECT_EQ(SizeOf(Sidecar(file, "-wal")), 0u);
  EXPECT_GT(SizeOf(file), PAGE);
  opened.store->SetInt(Key(1), 100);
  EXPECT_TRUE(opened.store->Save());
  opened.store.reset();
  // Existence is asked for directly, because SizeOf gives 0 for an empty log and a missing one
  // alike.
  EXPECT_FALSE(fs::exists(Sidecar(file, "-wal"))) << "a clean close leaves no log behind";
  EXPECT_EQ(Open().store->GetInt(Key(1)), 100);
}

// ---- the data dir -----------------------------------------------------------------------------

class EnvironmentVariable {
 public:
  explicit EnvironmentVariable(const char* name) : name_(name) {
    // The value is copied because a later setenv may invalidate the pointer from getenv. The
    // optional keeps a variable that was unset apart from one that was empty, so the destructor
    // can restore either. Only the name's pointer is kept, so it must outlive this object, as a
    // literal does.
    if (const char* v = std::getenv(name)) saved_ = v;
  }
  ~EnvironmentVariable() { saved_ ? setenv(name_, saved_->c_str(), 1) : unsetenv(name_); }
  void Set(const char* value) { value ? setenv(name_, value, 1) : unsetenv(name_); }

 private:
  const char* name_;
  std::optional<std::string> saved_;
};

TEST(DataDir, DefaultFollowsXdgDataHomeWhenAbsolute) {
  EnvironmentVariable xdg("XDG_DATA_HOME");
  EnvironmentVariable home("HOME");
  home.Set("/home/keeper");
  // An empty value and a relative path count the same as an unset variable: all three fall back to
  // the folder under HOME.
  const std::vector<std::pair<const char*, fs::path>> cases = {
      {"/data/xdg", "/data/xdg/lumora"},
      {"relative/xdg", "/home/keeper/.local/share/lumora"},
      {"", "/home/keeper/.local/share/lumora"},
      {nullptr, "/home/keeper/.local/share/lumora"},
  };
  for (const auto& [value, expected] : cases) {
    SCOPED_TRACE(value ? value : "(unset)");
    xdg.Set(value);
    EXPECT_EQ(DefaultDataDir(), expected);
  }
}

// Acquire in a child process; its status.
DataDirLock::Status AcquireElsewhere(const fs::path& dir, std::string* message = nullptr) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return DataDirLock::Status::Failed;
  pid_t pid = fork();
  if (pid == 0) {
    close(pipeFds[0]);
    auto result = DataDirLock::Acquire(dir);
    ssize_t n = write(pipeFds[1], result.message.data(), result.message.size());
    // The exit code carries the status, and 9 stands for a message that could not be written. The
    // result is still alive at this point, so a lock taken here is held until the process ends and
    // is then released by the system.
    _exit(n < 0 ? 9 : static_cast<int>(result.status));
  }
  close(pipeFds[1]);
  std::string said;
  char buffer[256];
  for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;) said.append(buffer, static_cast<size_t>(n));
  close(pipeFds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  if (message) *message = said;
  return static_cast<DataDirLock::Status>(WEXITSTATUS(status));
}

TEST(DataDir, ASecondGameIsRefusedUntilTheFirstIsGoneEvenWhenKilled) {
  TempDir base;
  // Neither deep nor lumora exists yet, so taking the lock also has to create the missing folders
  // above the data dir.
  fs::path dir = base / "deep" / "lumora";
  {
    auto held = DataDirLock::Acquire(dir);
    ASSERT_EQ(held.status, DataDirLock::Status::Acquired) << held.message;
    EXPECT_TRUE(fs::exists(dir / "lumora.lock"));
    std::string message;
    EXPECT_EQ(AcquireElsewhere(dir, &message), DataDirLock::Status::HeldByAnother);
    EXPECT_EQ(message, "another Lumora is already running with data dir " + dir.string());
  }
  // The holder above has left its scope by now. The child that takes the lock here ends before the
  // call returns, which leaves the folder free again for the next part.
  EXPECT_EQ(AcquireElsewhere(dir), DataDirLock::Status::Acquired);

  // A holder that is killed leaves no stale lock.
  int pipeFds[2];
  ASSERT_EQ(pipe(pipeFds), 0);
  pid_t holder = fork();
  if (holder == 0) {
    auto held = DataDirLock::Acquire(dir);
    char ok = held.status == DataDirLock::Status::Acquired ? 'y' : 'n';
    // The byte is sent only after Acquire has returned, so once the parent has read it the lock is
    // known to be held and the check there cannot run too early.
    if (write(pipeFds[1], &ok, 1) != 1) _exit(1);
    for (;;) pause();
  }
  char ok = 0;
  ASSERT_EQ(read(pipeFds[0], &ok, 1), 1);
  ASSERT_EQ(ok, 'y');
  EXPECT_EQ(DataDirLock::Acquire(dir).status, DataDirLock::Status::HeldByAnother);
  kill(holder, SIGKILL);
  // Waiting is part of the check: kill only sends the signal, and until the holder has really
  // ended it may still have the lock.
  waitpid(holder, nullptr, 0);
  close(pipeFds[0]);
  close(pipeFds[1]);
  EXPECT_EQ(DataDirLock::Acquire(dir).status, DataDirLock::Status::Acquired);
}

TEST(DataDir, ProgramsTheGameStartsDoNotInheritTheLock) {
  TempDir base;
  auto held = DataDirLock::Acquire(base.path());
  ASSERT_EQ(held.status, DataDirLock::Status::Acquired);
  // The pipe's write end closes on exec, so its end of file says the program has started.
  int started[2];
  ASSERT_EQ(pipe2(started, O_CLOEXEC), 0);
  pid_t program = fork();
  if (program == 0) {
    // The program has to outlive the checks below; 30 seconds leaves ample time, and it is killed
    // as soon as they are done.
    execl("/bin/sleep", "sleep", "30", static_cast<char*>(nullptr));
    _exit(127);
  }
  // The parent's copy of the write end would keep the pipe open, and the read below would then
  // never see end of file.
  close(started[1]);
  char byte;
  ASSERT_EQ(read(started[0], &byte, 1), 0);
  close(started[0]);

  // The lock is released while the started program still runs. Had that program inherited it, the
  // new Acquire would be refused.
  held.lock.reset();
  EXPECT_EQ(DataDirLock::Acquire(base.path()).status, DataDirLock::Status::Acquired);
  // Signal 0 delivers nothing and only asks whether the process exists.
  EXPECT_EQ(kill(program, 0), 0) << "the started program should still be running";
  kill(program, SIGKILL);
  waitpid(program, nullptr, 0);
}

TEST(DataDir, ADirThatCannotBeMadeOrLockedFails) {
  TempDir base;
  // A regular file stands where a folder is needed, so creating the path below it fails even for
  // root. This part can therefore run without dropping rights.
  WriteFile(base / "file", "x");
  auto belowFile = DataDirLock::Acquire(base / "file" / "lumora");
  EXPECT_EQ(belowFile.status, DataDirLock::Status::Failed);
  EXPECT_NE(belowFile.message.find("cannot create the data dir"), std::string::npos) << belowFile.message;

  // Ownership lets the unprivileged child change the folder's mode itself; with mode 0555 it then
  // cannot create the lock file in it.
  GiveToUnprivileged(base.path());
  std::string failures = RunInChild(
      [&](ChildChecks& check) {
        chmod(base.path().c_str(), 0555);
        auto readOnly = DataDirLock::Acquire(base.path());
        check.Expect(readOnly.status == DataDirLock::Status::Failed, "read-only dir: not Failed");
        check.Expect(readOnly.message.find("cannot create the lock file") != std::string::npos,
                     "read-only dir: " + readOnly.message);
        chmod(base.path().c_str(), 0755);
      },
      /*unprivileged=*/true);
  EXPECT_EQ(failures, "");
}

}  // namespace
}  // namespace lumora
