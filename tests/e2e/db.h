#pragma once
// Reads a store written by the game, with SQLite itself, from outside the game.
#include <sqlite3.h>

#include <optional>
#include <string>

namespace lumora::e2e {

class Db {
 public:
  explicit Db(const std::string& path, bool readOnly = true) {
    if (sqlite3_open_v2(path.c_str(), &db_, readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE, nullptr) !=
        SQLITE_OK) {
      sqlite3_close(db_);
      db_ = nullptr;
    }
  }
  ~Db() { sqlite3_close(db_); }
  Db(const Db&) = delete;
  Db& operator=(const Db&) = delete;

  bool ok() const { return db_ != nullptr; }
  // The first column of the first row, as text; nothing on error or no row.
  std::optional<std::string> Scalar(const std::string& sql) const {
    if (!db_) return std::nullopt;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) return std::nullopt;
    std::optional<std::string> value;
    if (sqlite3_step(st) == SQLITE_ROW && sqlite3_column_type(st, 0) != SQLITE_NULL)
      value = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    sqlite3_finalize(st);
    return value;
  }
  bool Exec(const std::string& sql) const {
    return db_ && sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
  }
  std::optional<long long> Setting(const std::string& key) const {
    auto v = Scalar("SELECT value FROM settings WHERE key='" + key + "'");
    if (!v) return std::nullopt;
    return std::stoll(*v);
  }

 private:
  sqlite3* db_ = nullptr;
};

}  // namespace lumora::e2e
