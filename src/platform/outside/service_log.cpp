/*
 * Queues INSERTs in memory and writes them to SQLite in one transaction per flush. Record finds or
 * adds the SQL text in the statements map and queues a pointer to that entry with the row's
 * values; Flush has WriteQueue prepare, bind and run them, then empties the queue whether or not
 * that worked. Query flushes first, so it also sees rows that were still waiting. Without a
 * database, Define and Record return at once and the queue stays empty.
 */
#include "platform/outside/service_log.h"

#include <fmt/format.h>

#include <map>

#include "platform/engine/log.h"
#include "platform/store/sqlite_handles.h"

namespace lumora {
namespace {

using sqlite::Db;
using sqlite::Prepare;
using sqlite::Stmt;

// SQLite numbers parameters from 1, so values[0] goes to the first ?. Stops at the first failure
// and returns its code.
int Bind(sqlite3_stmt* stmt, const ServiceLog::Row& values) {
  for (size_t i = 0; i < values.size(); ++i) {
    int index = static_cast<int>(i) + 1;
    const ServiceLog::Value& v = values[i];
    int rc = SQLITE_OK;
    if (const int64_t* n = std::get_if<int64_t>(&v)) {
      rc = sqlite3_bind_int64(stmt, index, *n);
    } else if (const double* d = std::get_if<double>(&v)) {
      rc = sqlite3_bind_double(stmt, index, *d);
    } else if (const std::string* s = std::get_if<std::string>(&v)) {
      // The row outlives the step: the queue is cleared only after the statement is reset.
      rc = sqlite3_bind_text(stmt, index, s->data(), static_cast<int>(s->size()), SQLITE_STATIC);
    } else {
      rc = sqlite3_bind_null(stmt, index);
    }
    if (rc != SQLITE_OK) return rc;
  }
  return SQLITE_OK;
}

ServiceLog::Value Column(sqlite3_stmt* stmt, int i) {
  switch (sqlite3_column_type(stmt, i)) {
    case SQLITE_INTEGER: return static_cast<int64_t>(sqlite3_column_int64(stmt, i));
    case SQLITE_FLOAT: return sqlite3_column_double(stmt, i);
    case SQLITE_NULL: return std::monostate{};
    default: {
      // Text lands here too. The pointer is fetched before the size, the order SQLite recommends,
      // and the explicit size keeps embedded zero bytes. A zero-length blob comes back as null and
      // becomes an empty string.
      const void* bytes = sqlite3_column_blob(stmt, i);
      int size = sqlite3_column_bytes(stmt, i);
      return bytes ? std::string(static_cast<const char*>(bytes), static_cast<size_t>(size)) : std::string();
    }
  }
}

}  // namespace

struct ServiceLog::Impl {
  Db db;  // first: closed after every statement is finalized
  // By SQL text, prepared at first use.
  std::map<std::string, Stmt, std::less<>> statements;
  struct Queued {
    std::pair<const std::string, Stmt>* statement;  // a node of statements: never moves
    Row values;
  };
  // Holds pointers into statements, so no entry of that map may be erased while rows wait here.
  std::vector<Queued> queue;
  Stmt begin, commit, rollback;

  void SayOnce(std::string_view what, int rc) {
    LogOnce(fmt::format("services.db {}", what),
            fmt::format("services.db: {} failed: {}", what, db ? sqlite3_errmsg(db.get()) : sqlite3_errstr(rc)));
  }

  // The reset makes the statement ready for its next run. It reports a failed step's code again,
  // so sqlite3_errcode still names the failure afterwards.
  bool Run(sqlite3_stmt* stmt) {
    int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    return rc == SQLITE_DONE;
  }

  void WriteQueue() {
    // Without an open transaction each INSERT would commit on its own, so a failed BEGIN ends the
    // batch.
    if (!begin || !Run(begin.get())) {
      SayOnce("writing the service records", sqlite3_errcode(db.get()));
      return;
    }
    for (Queued& q : queue) {
      auto& [sql, stmt] = *q.statement;
      // Prepared at the first flush that needs it, then reused. A failure skips this row and the
      // loop goes on.
      if (!stmt && Prepare(db.get(), sql, stmt) != SQLITE_OK) {
        SayOnce(sql, sqlite3_errcode(db.get()));
        continue;
      }
      if (Bind(stmt.get(), q.values) != SQLITE_OK || !Run(stmt.get())) SayOnce(sql, sqlite3_errcode(db.get()));
      // Bound text points into q.values, which Flush frees afterwards; the kept statement must not
      // hold on to those pointers.
      sqlite3_clear_bindings(stmt.get());
    }
    if (!Run(commit.get())) {
      SayOnce("writing the service records", sqlite3_errcode(db.get()));
      // A COMMIT that fails as busy leaves the transaction open, and the next BEGIN would then
      // fail. When SQLite has already rolled back, autocommit is on again and ROLLBACK would be an
      // error.
      if (!sqlite3_get_autocommit(db.get())) Run(rollback.get());
    }
  }
};

namespace {

std::unique_ptr<ServiceLog::Impl> Connect(const char* file, bool wal, std::string& error) {
  auto impl = std::make_unique<ServiceLog::Impl>();
  sqlite3* raw = nullptr;
  int rc = sqlite3_open_v2(file, &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  // SQLite can hand back a handle even when opening fails; taking it at once gets it closed on
  // each path.
  impl->db.reset(raw);
  if (rc == SQLITE_OK) {
    sqlite3_extended_result_codes(raw, 1);
    // Waits up to about 250 ms for another connection's lock before reporting busy.
    sqlite3_busy_timeout(raw, 250);
    if (wal) rc = sqlite3_exec(raw, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
  }
  for (auto [stmt, sql] :
       {std::pair{&impl->begin, "BEGIN"}, std::pair{&impl->commit, "COMMIT"}, std::pair{&impl->rollback, "ROLLBACK"}}) {
    // Skipped once rc holds an error, so the check below reports the first one.
    if (rc == SQLITE_OK) rc = Prepare(raw, sql, *stmt);
  }
  if (rc != SQLITE_OK) {
    error = fmt::format("cannot open {}: {}", file, raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc));
    return nullptr;
  }
  return impl;
}

}  // namespace

ServiceLog::ServiceLog(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

ServiceLog::~ServiceLog() { Flush(); }

std::unique_ptr<ServiceLog> ServiceLog::Open(const std::filesystem::path& file, std::string& error) {
  std::unique_ptr<Impl> impl = Connect(file.c_str(), true, error);
  if (!impl) return nullptr;
  return std::unique_ptr<ServiceLog>(new ServiceLog(std::move(impl)));
}

std::unique_ptr<ServiceLog> ServiceLog::OpenInMemory() {
  std::string error;
  std::unique_ptr<Impl> impl = Connect(":memory:", false, error);
  if (!impl) {
    // Only memory exhaustion gets here: keep a log that records nothing.
    LogOnce("services.db memory", error);
    // Its db stays null, which is what Define, Record and Query test for.
    impl = std::make_unique<Impl>();
  }
  return std::unique_ptr<ServiceLog>(new ServiceLog(std::move(impl)));
}

void ServiceLog::Define(std::string_view createSql) {
  if (!impl_->db) return;
  std::string sql(createSql);
  if (sqlite3_exec(impl_->db.get(), sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
    impl_->SayOnce(sql, sqlite3_errcode(impl_->db.get()));
}

void ServiceLog::Record(std::string_view insertSql, Row values) {
  if (!impl_->db) return;
  auto it = impl_->statements.find(insertSql);
  // The entry starts with a null statement, so faulty SQL is reported at the flush, not here.
  if (it == impl_->statements.end()) it = impl_->statements.emplace(std::string(insertSql), nullptr).first;
  impl_->queue.push_back({&*it, std::move(values)});
}

void ServiceLog::Flush() {
  if (impl_->queue.empty()) return;
  impl_->WriteQueue();
  // A batch that could not be written is dropped: the records are a trace, and a full disk
  // must not make the queue grow for the rest of the run.
  impl_->queue.clear();
}

size_t ServiceLog::queued() const { return impl_->queue.size(); }

std::vector<ServiceLog::Row> ServiceLog::Query(std::string_view selectSql) {
  std::vector<Row> rows;
  if (!impl_->db) return rows;
  Flush();
  Stmt stmt;
  if (Prepare(impl_->db.get(), selectSql, stmt) != SQLITE_OK) {
    impl_->SayOnce(selectSql, sqlite3_errcode(impl_->db.get()));
    return rows;
  }
  int columns = sqlite3_column_count(stmt.get());
  int rc;
  while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
    Row& row = rows.emplace_back();
    for (int i = 0; i < columns; ++i) row.push_back(Column(stmt.get(), i));
  }
  // Rows read before the error are still returned.
  if (rc != SQLITE_DONE) impl_->SayOnce(selectSql, rc);
  return rows;
}

}  // namespace lumora
