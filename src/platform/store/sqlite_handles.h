#pragma once
// Owning handles for SQLite connections and statements. Private to the platform's .cpp
// files that speak SQLite (the store and the service log); never included from a header.
#include <sqlite3.h>

#include <memory>
#include <string_view>

namespace lumora::sqlite {

struct CloseDb {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct FinalizeStmt {
  void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
};
using Db = std::unique_ptr<sqlite3, CloseDb>;
using Stmt = std::unique_ptr<sqlite3_stmt, FinalizeStmt>;

inline int Prepare(sqlite3* db, std::string_view sql, Stmt& out) {
  sqlite3_stmt* raw = nullptr;
  int rc = sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &raw, nullptr);
  out.reset(raw);
  return rc;
}

}  // namespace lumora::sqlite
