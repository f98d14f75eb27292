/*
 * Keeps settings in an in-memory cache and writes the changes to an SQLite file in one transaction
 * per Save. Open has TryOpen judge the file; a damaged or foreign one is renamed away and a fresh
 * store is made. After that, getters read just the cache, while setters and DeleteKey also note
 * which keys changed. Save writes those keys, tells the observer and clears the notes. Each commit
 * reports the log size to OnWalCommit, which wakes the Checkpointer thread to copy the log into
 * the file over its own connection.
 */
#include "platform/store/stored_settings.h"

#include <fmt/format.h>

#include <cctype>
#include <cerrno>
#include <condition_variable>
#include <limits>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <system_error>
#include <thread>
#include <utility>

#include "platform/engine/clock.h"
#include "platform/engine/log.h"
#include "platform/store/sqlite_handles.h"

namespace lumora {
namespace {

namespace fs = std::filesystem;

// "LUMR": marks a file as ours, so a foreign SQLite file put in our place is never adopted.
constexpr int32_t LUMORA_APPLICATION_ID = 0x4C554D52;
// Written to user_version in a fresh file. TryOpen refuses a higher number without moving the
// file; a lower one goes through the same layout checks as this one.
constexpr int SCHEMA_VERSION = 1;
// Log size after which the worker runs a passive checkpoint.
constexpr int CHECKPOINT_PAGES = 300;
// How long SQLite keeps retrying a lock held by another connection before a call on the main
// connection returns SQLITE_BUSY.
constexpr int BUSY_TIMEOUT_MS = 250;

using sqlite::Db;
using sqlite::Prepare;
using sqlite::Stmt;

// Runs a statement that returns no rows (or whose rows are not wanted) and readies it again.
int StepOnce(sqlite3_stmt* stmt) {
  int rc = sqlite3_step(stmt);
  while (rc == SQLITE_ROW) rc = sqlite3_step(stmt);
  // The reset ends the statement so that it can run again, but keeps its bound values. Its own
  // return code only repeats the step's error, so the step's code is the one returned.
  sqlite3_reset(stmt);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

// Every row's first column as text.
int QueryTexts(sqlite3* db, std::string_view sql, std::vector<std::string>& out) {
  Stmt stmt;
  int rc = Prepare(db, sql, stmt);
  if (rc != SQLITE_OK) return rc;
  while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
    const unsigned char* text = sqlite3_column_text(stmt.get(), 0);
    out.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
  }
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Leaves out untouched when there is no row, so callers set it first. The second step must reach
// the end: a query giving two rows returns SQLITE_ROW, which callers treat as a failure.
int QueryInt(sqlite3* db, std::string_view sql, int64_t& out) {
  Stmt stmt;
  int rc = Prepare(db, sql, stmt);
  if (rc != SQLITE_OK) return rc;
  rc = sqlite3_step(stmt.get());
  if (rc == SQLITE_ROW) {
    out = sqlite3_column_int64(stmt.get(), 0);
    rc = sqlite3_step(stmt.get());
  }
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Extended codes carry the primary code in their low byte: SQLITE_CORRUPT_INDEX is 779, and 779 &
// 0xff is 11, SQLITE_CORRUPT.
bool IsDamage(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Call it straight after the failure, before anything else runs on the connection, because
// sqlite3_errmsg describes the latest call. Without a connection the text comes from the code
// alone.
std::string FaultText(sqlite3* db, int rc) {
  const char* message = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  switch (rc & 0xff) {
    case SQLITE_READONLY: return fmt::format("the file or its folder is read-only ({})", message);
    case SQLITE_CANTOPEN:
      return fmt::format(
          "the file cannot be opened or created ({}); check that its folder exists and that it "
          "may be read and written",
          message);
    case SQLITE_PERM:
    case SQLITE_AUTH: return fmt::format("no permission ({})", message);
    case SQLITE_FULL: return "the disk is full";
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return fmt::format("the file is locked by another program ({})", message);
    case SQLITE_IOERR:
      // A write that finds no room comes back as an I/O error; the system's own error says why.
      switch (db ? sqlite3_system_errno(db) : 0) {
        case ENOSPC:
        case EDQUOT: return "the disk is full";
        case EFBIG: return "the file may not grow any larger (a file size limit)";
        default: return fmt::format("an input/output error ({})", message);
      }
    default: return message;
  }
}

// A value as it was read. Anything that is neither an int nor a string (a REAL or a BLOB
// written by hand) is kept so HasKey sees it, but reads as the default.
struct OtherValue {
  std::string shown;
  bool operator==(const OtherValue&) const = default;
};
using Cell = std::variant<int64_t, std::string, OtherValue>;

// "2026-12-23 02:43:06.123" -> "20261223-024306"
std::string FileTimestamp() {
  std::string t = Clock::Format(Clock::NowTicks());
  // The offsets skip the separators at 4, 7, 10, 13 and 16, and the fraction is dropped. Two calls
  // within one second therefore give the same text, which SetAsideFiles settles with a counter.
  return t.substr(0, 4) + t.substr(5, 2) + t.substr(8, 2) + "-" + t.substr(11, 2) + t.substr(14, 2) + t.substr(17, 2);
}

// A foreign file may come with a rollback journal; it is moved along like our log.
const char* const SIDECARS[] = {"-wal", "-shm", "-journal"};

fs::path WithSuffix(const fs::path& file, std::string_view suffix) {
  fs::path p = file;
  p += std::string(suffix);
  return p;
}

bool Exists(const fs::path& p) {
  std::error_code ec;
  // symlink_status does not follow links, so a dangling link still counts as present and its name
  // as taken. A path that cannot be examined counts as absent.
  return fs::symlink_status(p, ec).type() != fs::file_type::not_found && !ec;
}

// file:<path>?immutable=1, the path percent-encoded.
std::string ImmutableUri(const fs::path& file) {
  std::string uri = "file:";
  std::error_code ec;
  fs::path absolute = fs::absolute(file, ec);
  for (unsigned char c : (ec ? file : absolute).string()) {
    // A bare ? in the path would start the URI's query part, so it becomes %3F, and a space
    // becomes %20. Bytes of a UTF-8 name are escaped one at a time.
    if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~')
      uri += static_cast<char>(c);
    else
      uri += fmt::format("%{:02X}", c);
  }
  return uri + "?immutable=1";
}

// Moves the store and its log files to <file>.broken-<time>; the log files go first, so a
// log is never left behind to be replayed into the fresh store.
std::optional<fs::path> SetAsideFiles(const fs::path& file, std::string& error) {
  std::string stamp = FileTimestamp();
  fs::path target;
  // Tries .broken-<time>, then .broken-<time>-2 and so on. A name is free only if its three
  // sidecar names are free as well, so the moved files keep matching names and SQLite can still
  // pair them.
  for (int n = 1;; ++n) {
    target = WithSuffix(file, n == 1 ? ".broken-" + stamp : fmt::format(".broken-{}-{}", stamp, n));
    bool taken = Exists(target);
    for (const char* sidecar : SIDECARS) taken = taken || Exists(WithSuffix(target, sidecar));
    if (!taken) break;
  }
  for (const char* sidecar : SIDECARS) {
    fs::path from = WithSuffix(file, sidecar);
    if (!Exists(from)) continue;
    std::error_code ec;
    fs::rename(from, WithSuffix(target, sidecar), ec);
    if (ec) {
      error = fmt::format("cannot move {} aside: {}", from.string(), ec.message());
      return std::nullopt;
    }
  }
  std::error_code ec;
  fs::rename(file, target, ec);
  if (ec) {
    error = fmt::format("cannot move {} aside: {}", file.string(), ec.message());
    return std::nullopt;
  }
  return target;
}

// Runs passive checkpoints on its own connection, woken by the main connection's commits.
class Checkpointer {
 public:
  // The thread starts here but opens no connection until the first request, so a store that stays
  // below the threshold never gets a second one.
  explicit Checkpointer(std::string file) : file_(std::move(file)), thread_([this] { Run(); }) {}
  ~Checkpointer() {
    {
      // The flag is set under the mutex so that it cannot slip in between the worker's test and
      // its wait, which would lose the wake-up. The join then waits out a checkpoint already
      // running.
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
  }
  Checkpointer(const Checkpointer&) = delete;
  Checkpointer& operator=(const Checkpointer&) = delete;

  // Called inside a commit on the main thread: only signals.
  void Request() noexcept {
    // SQLite's C code calls this through the commit hook, and an exception must not unwind through
    // it. A lost request costs little, since a later commit past the threshold asks again.
    try {
      {
        std::lock_guard lock(mutex_);
        requested_ = true;
      }
      wake_.notify_one();
    } catch (...) {
    }
  }

  // Held while a checkpoint runs: a full checkpoint on the main connection takes it first,
  // since two checkpoints cannot run at once.
  std::unique_lock<std::mutex> Pause() { return std::unique_lock(running_); }

  // Hands a fault over once and makes room for the next one. Save calls it, so worker faults are
  // logged from the thread that saves.
  std::optional<std::string> TakeFault() {
    std::lock_guard lock(mutex_);
    return std::exchange(fault_, std::nullopt);
  }

 private:
  void Run() {
    // Lives on the worker's stack: only this thread uses the connection, and it is closed before
    // join returns in the destructor.
    Db db;
    std::unique_lock lock(mutex_);
    for (;;) {
      wake_.wait(lock, [this] { return stopping_ || requested_; });
      // Stopping wins over a waiting request; the store's destructor runs a full checkpoint of its
      // own right after.
      if (stopping_) break;
      // Cleared before the work starts, so a commit that lands during the checkpoint sets it again
      // and gets another pass.
      requested_ = false;
      // Released during the file work, otherwise a commit on the main thread would wait in Request
      // for the whole checkpoint.
      lock.unlock();
      std::optional<std::string> fault = Checkpoint(db);
      lock.lock();
      // The first fault is kept until it is taken; later ones are dropped meanwhile.
      if (fault && !fault_) fault_ = std::move(fault);
    }
  }

  std::optional<std::string> Checkpoint(Db& db) {
    std::lock_guard running(running_);
    if (!db) {
      sqlite3* raw = nullptr;
      int rc = sqlite3_open_v2(file_.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
      // SQLite usually hands back a connection even when opening fails. It has to be owned at
      // once, both to be closed and to supply the error text.
      db.reset(raw);
      if (rc != SQLITE_OK) {
        std::string fault = FaultText(db.get(), rc);
        db.reset();
        return fault;
      }
      // Closing this connection should not start a checkpoint; the main connection does the final
      // one.
      sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
      // A connection learns that the file is in WAL mode only by reading it; until then a
      // checkpoint does nothing.
      int64_t ignored = 0;
      if ((rc = QueryInt(db.get(), "PRAGMA application_id", ignored)) != SQLITE_OK) {
        std::string fault = FaultText(db.get(), rc);
        // Dropped so that the next request opens a new connection instead of using one that never
        // read the file.
        db.reset();
        return fault;
      }
    }
    int rc = sqlite3_wal_checkpoint_v2(db.get(), "main", SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    // Busy is no fault: another connection is in the way, and the next commit over the threshold
    // asks again.
    if (rc != SQLITE_OK && rc != SQLITE_BUSY) return FaultText(db.get(), rc);
    return std::nullopt;
  }

  std::string file_;
  // Guards requested_, stopping_ and fault_. It is held only briefly, unlike running_, which is
  // held for a whole checkpoint.
  std::mutex mutex_;
  std::condition_variable wake_;
  bool requested_ = false;
  bool stopping_ = false;
  std::optional<std::string> fault_;
  std::mutex running_;
  std::thread thread_;  // last: starts once everything above exists
};

// pages is the whole log's length, not this commit's share: 299 signals nothing, 300 signals, and
// so does each later commit while the log stays that long. The hook's return value would come back
// as the commit's result, so it is always SQLITE_OK.
int OnWalCommit(void* checkpointer, sqlite3*, const char*, int pages) {
  if (pages >= CHECKPOINT_PAGES) static_cast<Checkpointer*>(checkpointer)->Request();
  return SQLITE_OK;
}

StoredSettings::Entry EntryOf(const std::string& key, const Cell& cell) {
  if (const int64_t* i = std::get_if<int64_t>(&cell)) return {key, *i};
  if (const std::string* text = std::get_if<std::string>(&cell)) return {key, *text};
  // Reported as a string entry, so the reader of the list cannot tell it from real text.
  return {key, std::get<OtherValue>(cell).shown};
}

}  // namespace

// The cache is what reads see, saved or not. A key is never in both dirty and deleted: a dirty key
// is in the cache, and a deleted one is not. WriteChanges relies on this when it looks up dirty
// keys without checking the result.
struct StoredSettings::Impl {
  Db db;  // first: closed after every statement is finalized
  bool fileBacked = false;
  bool readOnly = false;
  std::map<std::string, Cell, std::less<>> cache;
  std::set<std::string, std::less<>> dirty;
  std::set<std::string, std::less<>> deleted;
  Stmt begin, commit, rollback, upsert, remove;
  std::unique_ptr<Checkpointer> checkpointer;
  // Counts nested Move objects; Save writes nothing while it is above zero.
  int openMoves = 0;
  CommitObserver observer;

  ~Impl() {
    // The worker must be gone first: two checkpoints cannot run at once, and the hook still holds
    // a raw pointer to this object until it is cleared below.
    checkpointer.reset();
    if (db && fileBacked && !readOnly) {
      sqlite3_wal_hook(db.get(), nullptr, nullptr);
      sqlite3_wal_checkpoint_v2(db.get(), "main", SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    }
  }

  // Takes the connection as an argument because TryOpen loads before it hands the connection to
  // db.
  int Load(sqlite3* from) {
    Stmt select;
    int rc = Prepare(from, "SELECT key, value FROM settings", select);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
      const unsigned char* key = sqlite3_column_text(select.get(), 0);
      if (!key) continue;
      Cell cell;
      switch (sqlite3_column_type(select.get(), 1)) {
        case SQLITE_INTEGER: cell = static_cast<int64_t>(sqlite3_column_int64(select.get(), 1)); break;
        case SQLITE_TEXT: {
          const unsigned char* text = sqlite3_column_text(select.get(), 1);
          // The length comes from SQLite, so text with a zero byte inside is kept whole. The text
          // is fetched before its byte count because fetching may convert the value and change its
          // length.
          cell = std::string(reinterpret_cast<const char*>(text), sqlite3_column_bytes(select.get(), 1));
          break;
        }
        default: {
          // SQLite converts the value to text here, so a stored 1.5 is shown as "1.5".
          const unsigned char* text = sqlite3_column_text(select.get(), 1);
          cell = OtherValue{text ? reinterpret_cast<const char*>(text) : ""};
          break;
        }
      }
      cache.insert_or_assign(reinterpret_cast<const char*>(key), std::move(cell));
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
  }

  // The statements are prepared once and reused by each save. The settings table must exist by
  // then, since SQLite resolves names while preparing.
  int PrepareWrites() {
    int rc = SQLITE_OK;
    for (auto [stmt, sql] : {std::pair{&begin, "BEGIN"}, std::pair{&commit, "COMMIT"}, std::pair{&rollback, "ROLLBACK"},
                             std::pair{&upsert,
                                       "INSERT INTO settings(key, value) VALUES(?1, ?2) "
                                       "ON CONFLICT(key) DO UPDATE SET value = excluded.value"},
                             std::pair{&remove, "DELETE FROM settings WHERE key = ?1"}}) {
      if ((rc = Prepare(db.get(), sql, *stmt)) != SQLITE_OK) return rc;
    }
    return rc;
  }

  // Returns at the first failure with the transaction possibly still open; Save rolls it back. The
  // dirty and deleted sets are not touched here, so a failed save can be tried again in full.
  int WriteChanges() {
    int rc = StepOnce(begin.get());
    if (rc != SQLITE_OK) return rc;
    for (const std::string& key : dirty) {
      const Cell& cell = cache.find(key)->second;
      // SQLITE_STATIC makes SQLite use the bytes in place without copying. That holds because the
      // strings belong to the sets and the cache, which do not change until the statement has run.
      sqlite3_bind_text(upsert.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
      if (const int64_t* i = std::get_if<int64_t>(&cell)) {
        sqlite3_bind_int64(upsert.get(), 2, *i);
      } else {
        const std::string& s =
            std::holds_alternative<std::string>(cell) ? std::get<std::string>(cell) : std::get<OtherValue>(cell).shown;
        sqlite3_bind_text(upsert.get(), 2, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
      }
      if ((rc = StepOnce(upsert.get())) != SQLITE_OK) return rc;
    }
    for (const std::string& key : deleted) {
      sqlite3_bind_text(remove.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
      if ((rc = StepOnce(remove.get())) != SQLITE_OK) return rc;
    }
    return StepOnce(commit.get());
  }

  // Setting a deleted key again takes back the pending delete; the upsert alone then brings the
  // row to its new value.
  void Mark(std::string_view key) {
    if (auto it = deleted.find(key); it != deleted.end()) deleted.erase(it);
    if (!dirty.contains(key)) dirty.emplace(key);
  }

  void Set(std::string_view key, Cell value) {
    auto it = cache.find(key);
    if (it != cache.end()) {
      // An equal value causes no write. The type counts too: the integer 5 and the text "5"
      // differ. Going from 5 to 6 and back to 5 leaves the key dirty, as the stored value is not
      // compared.
      if (it->second == value) return;
      it->second = std::move(value);
    } else {
      cache.emplace(std::string(key), std::move(value));
    }
    Mark(key);
  }
};

namespace {

// One attempt to open a store, without moving anything.
struct Attempt {
  enum class Kind { Opened, Created, Damaged, Failed };
  Kind kind = Kind::Failed;
  std::unique_ptr<StoredSettings::Impl> impl;
  std::string detail;  // what is wrong (Damaged) or what failed (Failed)
};

// Draws the line that decides whether a file may be moved: only damage codes give Damaged. A
// locked file, a full disk or missing permission gives Failed, and Open leaves such a file in
// place.
Attempt Judge(Db& db, int rc, const char* damagedWhy = nullptr) {
  if (IsDamage(rc))
    return {Attempt::Kind::Damaged, nullptr,
            damagedWhy ? damagedWhy : ((rc & 0xff) == SQLITE_NOTADB ? "not a database" : "the file is damaged")};
  return {Attempt::Kind::Failed, nullptr, FaultText(db.get(), rc)};
}

Attempt TryOpen(const fs::path& file, const StoreOptions& options) {
  int flags = SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE |
              (options.readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
  std::string name = file.string();
  // Asked before opening, because reading a WAL database can create the log and would hide whether
  // one was there.
  bool hadLog = Exists(WithSuffix(file, "-wal"));
  // A reader would leave an empty log and its index behind; with no log there is nothing
  // but the file itself to read, so it is read as immutable and nothing is created.
  if (options.readOnly && !hadLog) {
    name = ImmutableUri(file);
    flags |= SQLITE_OPEN_URI;
  }
  sqlite3* raw = nullptr;
  int rc = sqlite3_open_v2(name.c_str(), &raw, flags, nullptr);
  Db db(raw);
  if (rc != SQLITE_OK) return Judge(db, rc);
  sqlite3_extended_result_codes(db.get(), 1);
  // Until the store is judged good nothing is written back, not even a checkpoint at close.
  sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  // SQLite quietly opens a write-protected file read-only even when writing was asked for. Without
  // this test the problem would surface only later, at the first write.
  if (!options.readOnly && sqlite3_db_readonly(db.get(), "main") == 1)
    return {Attempt::Kind::Failed, nullptr, "the file is read-only; check its permissions"};
  sqlite3_busy_timeout(db.get(), BUSY_TIMEOUT_MS);

  // 1. Whose file is it?
  int64_t applicationId = 0;
  int64_t tables = 0;
  if ((rc = QueryInt(db.get(), "PRAGMA application_id", applicationId)) != SQLITE_OK) return Judge(db, rc);
  if ((rc = QueryInt(db.get(), "SELECT count(*) FROM sqlite_schema", tables)) != SQLITE_OK) return Judge(db, rc);
  // A file just created by the open has id 0 and no schema entries. One with id 0 but a table in
  // it belongs to someone else and is refused on the next line.
  bool fresh = applicationId == 0 && tables == 0;
  if (!fresh && applicationId != LUMORA_APPLICATION_ID) return {Attempt::Kind::Damaged, nullptr, "not a Lumora store"};

  // 2. Which version wrote it? A newer one may lay it out otherwise, so it is not judged.
  if (!fresh) {
    int64_t version = 0;
    if ((rc = QueryInt(db.get(), "PRAGMA user_version", version)) != SQLITE_OK) return Judge(db, rc);
    if (version > SCHEMA_VERSION) {
      // Reading it made an empty log and its index; the close takes them away again (a log
      // that was there already is left for the newer game to replay).
      if (!hadLog) sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
      return {Attempt::Kind::Failed, nullptr,
              fmt::format("it was written by a newer Lumora (store version {}) and this build reads version {}",
                          version, SCHEMA_VERSION)};
    }
  }

  // 3. Is it whole, and laid out as this version lays it out?
  if (!fresh) {
    std::vector<std::string> report;
    rc = QueryTexts(db.get(), "PRAGMA integrity_check", report);
    if (rc != SQLITE_OK) return Judge(db, rc, "the integrity check failed");
    // A sound database gives exactly one row, "ok"; otherwise the rows describe the problems
    // found.
    if (report.size() != 1 || report[0] != "ok") return {Attempt::Kind::Damaged, nullptr, "the integrity check failed"};
    int64_t settingsTables = 0;
    rc = QueryInt(db.get(), "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = 'settings'",
                  settingsTables);
    if (rc != SQLITE_OK) return Judge(db, rc);
    if (settingsTables != 1) return {Attempt::Kind::Damaged, nullptr, "no settings table"};
    int64_t laidOut = 0;
    // Yields 1 only for exactly two columns, key as the primary key and value outside it. With a
    // third column count(*) is 3, so the result is 0. Column types are not compared.
    rc = QueryInt(db.get(),
                  "SELECT count(*) = 2 AND sum((name = 'key' COLLATE NOCASE AND pk = 1) OR "
                  "(name = 'value' COLLATE NOCASE AND pk = 0)) = 2 FROM pragma_table_info('settings')",
                  laidOut);
    if (rc != SQLITE_OK) return Judge(db, rc);
    if (laidOut != 1) return {Attempt::Kind::Damaged, nullptr, "its settings table is not laid out as Lumora's"};
  }

  auto impl = std::make_unique<StoredSettings::Impl>();
  impl->fileBacked = true;
  impl->readOnly = options.readOnly;
  if (options.readOnly) {
    // A fresh file has no settings table to read, so the cache stays empty. The write statements
    // and the checkpointer are left out, and Save turns changes away.
    if (!fresh && (rc = impl->Load(db.get())) != SQLITE_OK) return Judge(db, rc);
    impl->db = std::move(db);
    return {Attempt::Kind::Opened, std::move(impl), {}};
  }

  // 4. Journal and durability; checkpoints are ours to run.
  std::vector<std::string> mode;
  if ((rc = QueryTexts(db.get(), "PRAGMA journal_mode=WAL", mode)) != SQLITE_OK) return Judge(db, rc);
  if (mode.empty() || mode[0] != "wal")
    return {Attempt::Kind::Failed, nullptr, "the file system does not allow a write-ahead log"};
  const char* pragmas = options.synchronousFull ? "PRAGMA synchronous=FULL; PRAGMA wal_autocheckpoint=0"
                                                : "PRAGMA synchronous=NORMAL; PRAGMA wal_autocheckpoint=0";
  if ((rc = Exec(db.get(), pragmas)) != SQLITE_OK) return Judge(db, rc);

  // 5. A fresh file gets the marker and the table in one transaction.
  if (fresh) {
    // Were the marker committed without the table, the next start would judge the file damaged.
    // With one transaction, an interrupted creation leaves a file that still counts as fresh.
    std::string create = fmt::format(
        "BEGIN IMMEDIATE;"
        "PRAGMA application_id={};"
        "PRAGMA user_version={};"
        "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID;"
        "COMMIT",
        LUMORA_APPLICATION_ID, SCHEMA_VERSION);
    if ((rc = Exec(db.get(), create.c_str())) != SQLITE_OK) {
      // sqlite3_exec stops at the first failing statement, which can leave the transaction open;
      // autocommit is off only in that case.
      if (!sqlite3_get_autocommit(db.get())) Exec(db.get(), "ROLLBACK");
      return Judge(db, rc);
    }
  } else if ((rc = impl->Load(db.get())) != SQLITE_OK) {
    return Judge(db, rc);
  }

  impl->db = std::move(db);
  if ((rc = impl->PrepareWrites()) != SQLITE_OK) return Judge(impl->db, rc);
  // The store has passed every check, so closing may fold the log into the file again.
  sqlite3_db_config(impl->db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  impl->checkpointer = std::make_unique<Checkpointer>(file.string());
  // Installed last, as it needs the checkpointer's address. Both belong to impl, whose destructor
  // clears the hook before closing the connection.
  sqlite3_wal_hook(impl->db.get(), OnWalCommit, impl->checkpointer.get());
  return {fresh ? Attempt::Kind::Created : Attempt::Kind::Opened, std::move(impl), {}};
}

}  // namespace

StoredSettings::StoredSettings(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Does not save: changes still pending are dropped, while commits already in the log are folded
// into the file by Impl's destructor.
StoredSettings::~StoredSettings() = default;

// Tries at most twice. Only a Damaged verdict on a writable open leads to moving files and to the
// second try; the other verdicts return at once.
StoredSettings::OpenResult StoredSettings::Open(const fs::path& file, StoreOptions options) {
  auto made = [](std::unique_ptr<Impl> impl) {
    return std::unique_ptr<StoredSettings>(new StoredSettings(std::move(impl)));
  };
  auto failed = [&](std::string why) {
    return OpenResult{
        nullptr,
        OpenStatus::Failed,
        fmt::format("cannot open the stored settings {}: {}; nothing was moved or changed", file.string(), why),
        {}};
  };

  Attempt first = TryOpen(file, options);
  switch (first.kind) {
    case Attempt::Kind::Opened: return {made(std::move(first.impl)), OpenStatus::Opened, {}, {}};
    case Attempt::Kind::Created: return {made(std::move(first.impl)), OpenStatus::Created, {}, {}};
    case Attempt::Kind::Failed: return failed(first.detail);
    case Attempt::Kind::Damaged: break;
  }
  if (options.readOnly) return failed(fmt::format("{} (opened read-only, so it was left as it is)", first.detail));

  std::string error;
  std::optional<fs::path> aside = SetAsideFiles(file, error);
  if (!aside) return failed(fmt::format("{}, and it could not be set aside ({})", first.detail, error));

  Attempt fresh = TryOpen(file, options);
  // The name was just vacated, so only Created is accepted. Opened would mean that another program
  // put a store there in between.
  if (fresh.kind != Attempt::Kind::Created) {
    return {nullptr, OpenStatus::Failed,
            fmt::format("the stored settings {} could not be used ({}) and were moved to {}, but a fresh store "
                        "could not be made: {}",
                        file.string(), first.detail, aside->string(), fresh.detail),
            *aside};
  }
  return {made(std::move(fresh.impl)), OpenStatus::SetAside,
          fmt::format("the stored settings {} could not be used ({}): they were moved to {} and a fresh store was "
                      "started",
                      file.string(), first.detail, aside->string()),
          *aside};
}

// fileBacked stays false and there is no checkpointer, so the log and checkpoint steps are skipped
// while Save and the observer work as usual.
std::unique_ptr<StoredSettings> StoredSettings::OpenInMemory() {
  sqlite3* raw = nullptr;
  int rc = sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  auto impl = std::make_unique<Impl>();
  impl->db.reset(raw);
  if (rc == SQLITE_OK)
    rc = Exec(impl->db.get(), "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID");
  if (rc == SQLITE_OK) rc = impl->PrepareWrites();
  // Only memory exhaustion gets here; the store still works as a cache whose Save fails.
  if (rc != SQLITE_OK)
    LogOnce("settings.memory", fmt::format("cannot make the in-memory settings: {}", sqlite3_errstr(rc)));
  return std::unique_ptr<StoredSettings>(new StoredSettings(std::move(impl)));
}

int StoredSettings::GetInt(std::string_view key, int defaultValue) const {
  auto it = impl_->cache.find(key);
  if (it == impl_->cache.end()) return defaultValue;
  const int64_t* value = std::get_if<int64_t>(&it->second);
  // Values are stored as 64 bits, so 3000000000 fits the file but not an int and reads as the
  // default.
  if (!value || *value < std::numeric_limits<int>::min() || *value > std::numeric_limits<int>::max())
    return defaultValue;
  return static_cast<int>(*value);
}

int StoredSettings::GetInt(std::string_view key, int defaultValue, StoredRange range) const {
  auto it = impl_->cache.find(key);
  if (it == impl_->cache.end()) return defaultValue;
  const int64_t* value = std::get_if<int64_t>(&it->second);
  if (!value) return defaultValue;
  if (*value >= range.min && *value <= range.max) return static_cast<int>(*value);
  // With a range of 0 to 100, a stored 150 reads as 100, or as the default if the range asks for
  // that. The cache and the file keep 150 until the key is set.
  int read = range.outside == StoredRange::Outside::Default ? defaultValue : *value < range.min ? range.min : range.max;
  LogOnce(fmt::format("settings.range.{}", key),
          fmt::format("the stored setting {} = {} is outside {}..{}; it reads as {}", key, *value, range.min, range.max,
                      read));
  return read;
}

void StoredSettings::SetInt(std::string_view key, int value) { impl_->Set(key, static_cast<int64_t>(value)); }

std::string StoredSettings::GetString(std::string_view key, std::string_view defaultValue) const {
  auto it = impl_->cache.find(key);
  if (it == impl_->cache.end()) return std::string(defaultValue);
  const std::string* value = std::get_if<std::string>(&it->second);
  return value ? *value : std::string(defaultValue);
}

void StoredSettings::SetString(std::string_view key, std::string_view value) { impl_->Set(key, std::string(value)); }

bool StoredSettings::HasKey(std::string_view key) const { return impl_->cache.contains(key); }

// A key that was set but never saved is listed for deletion too; its DELETE then matches no row.
void StoredSettings::DeleteKey(std::string_view key) {
  auto it = impl_->cache.find(key);
  if (it == impl_->cache.end()) return;
  impl_->cache.erase(it);
  if (auto d = impl_->dirty.find(key); d != impl_->dirty.end()) impl_->dirty.erase(d);
  impl_->deleted.emplace(key);
}

StoredSettings::Move::Move(StoredSettings& settings) : settings_(settings) { ++settings_.impl_->openMoves; }

StoredSettings::Move::~Move() {
  // Only the outermost move saves, so changes made in nested moves reach the file in one
  // transaction. The result is not passed on; after a failure the changes wait for the next Save.
  if (--settings_.impl_->openMoves == 0) settings_.Save();
}

bool StoredSettings::inMove() const { return impl_->openMoves > 0; }

void StoredSettings::SetCommitObserver(CommitObserver observer) { impl_->observer = std::move(observer); }

// True means nothing failed, not that everything is on disk: inside a move it returns true with
// changes still pending.
bool StoredSettings::Save() {
  Impl& s = *impl_;
  if (s.openMoves > 0) return true;  // the move saves as it ends
  if (s.checkpointer)
    if (std::optional<std::string> fault = s.checkpointer->TakeFault())
      LogOnce("settings.checkpoint", fmt::format("a background checkpoint of the stored settings failed: {}", *fault));
  // Tested before the read-only case, so a read-only store without changes saves successfully and
  // logs nothing.
  if (s.dirty.empty() && s.deleted.empty()) return true;
  if (s.readOnly) {
    LogOnce("settings.readonly", "the stored settings were opened read-only; changes are not saved");
    return false;
  }
  // Null when setting up the in-memory database failed before the statements were prepared.
  if (!s.begin) return false;
  int rc = s.WriteChanges();
  if (rc != SQLITE_OK) {
    // Fetched before the rollback, which would replace the connection's last error.
    std::string why = FaultText(s.db.get(), rc);
    // On some errors, such as a full disk, SQLite may already have rolled back by itself, and a
    // second ROLLBACK would fail.
    if (!sqlite3_get_autocommit(s.db.get())) StepOnce(s.rollback.get());
    LogOnce("settings.save",
            fmt::format("could not save the stored settings: {}; the changes are kept for the next save", why));
    return false;
  }
  // Runs only after the commit succeeded, and before the sets it is built from are cleared. An
  // observer must not change settings, because the clearing below would drop the marks it adds.
  if (s.observer) {
    std::vector<Entry> written;
    for (const std::string& key : s.dirty) written.push_back(EntryOf(key, s.cache.find(key)->second));
    s.observer(written, std::vector<std::string>(s.deleted.begin(), s.deleted.end()));
  }
  s.dirty.clear();
  s.deleted.clear();
  return true;
}

// Copies the log into the main file and cuts it to zero length. It writes no pending changes, so
// call Save first if they should be included.
void StoredSettings::CheckpointNow() {
  Impl& s = *impl_;
  if (!s.fileBacked || s.readOnly || !s.db) return;
  std::unique_lock<std::mutex> pause;
  // Waits for a running background checkpoint and keeps the worker from starting another until
  // this function returns.
  if (s.checkpointer) pause = s.checkpointer->Pause();
  int rc = sqlite3_wal_checkpoint_v2(s.db.get(), "main", SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
  if (rc != SQLITE_OK)
    LogOnce("settings.checkpointnow",
            fmt::format("could not checkpoint the stored settings: {}", FaultText(s.db.get(), rc)));
}

// Counts keys, not edits: setting one key three times counts once.
size_t StoredSettings::pendingChanges() const { return impl_->dirty.size() + impl_->deleted.size(); }

// In key order, as the map sorts them, with unsaved changes included.
std::vector<StoredSettings::Entry> StoredSettings::Entries() const {
  std::vector<Entry> entries;
  entries.reserve(impl_->cache.size());
  for (const auto& [key, cell] : impl_->cache) entries.push_back(EntryOf(key, cell));
  return entries;
}

}  // namespace lumora
