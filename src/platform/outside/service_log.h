#pragma once
// services.db: what the simulated outside services did, readable with sqlite3. WAL; rows are
// queued during the frame and written in one transaction at its end.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace lumora {

class ServiceLog {
 public:
  using Value = std::variant<std::monostate, int64_t, double, std::string>;
  using Row = std::vector<Value>;

  // nullptr and a message when the file cannot be opened.
  static std::unique_ptr<ServiceLog> Open(const std::filesystem::path& file, std::string& error);
  static std::unique_ptr<ServiceLog> OpenInMemory();
  ~ServiceLog();
  ServiceLog(const ServiceLog&) = delete;
  ServiceLog& operator=(const ServiceLog&) = delete;

  // Runs a CREATE TABLE IF NOT EXISTS at once.
  void Define(std::string_view createSql);
  // Queues an INSERT with ?-parameters bound from values, in order.
  void Record(std::string_view insertSql, Row values);
  // Writes what was queued in one transaction (once per frame, and at quit).
  void Flush();
  size_t queued() const;
  // Reads back, flushing first (tests and tools).
  std::vector<Row> Query(std::string_view selectSql);

  struct Impl;

 private:
  explicit ServiceLog(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace lumora
