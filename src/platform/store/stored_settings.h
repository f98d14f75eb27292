#pragma once
// StoredSettings: the game's persistent string-keyed ints and strings, on SQLite.
// - One file, table settings(key TEXT PRIMARY KEY NOT NULL, value NOT NULL): INTEGER values
//   for ints, TEXT for strings; WAL journal; the file carries the Lumora marker.
// - A Set is visible to Get at once; Save makes every change so far durable in one
//   transaction. A killed process loses at most what was set since the last Save.
// - Types only are checked here: a value of the wrong type reads as the default.
// - Checkpoints never run inside a Save: a passive one runs on a worker once the log grows
//   past a few hundred pages, a full one at quiet moments (CheckpointNow).
#include <climits>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace lumora {

struct StoreOptions {
  bool synchronousFull = false;  // benchmarks compare against the default (NORMAL)
  bool readOnly = false;         // --dump-save: nothing is created, set aside or written
};

// The values a stored int may take, and what one outside them reads as: the default (a value
// that means nothing, such as a negative pile) or the nearest end (a capacity above the
// largest keeps the player's progress).
struct StoredRange {
  enum class Outside { Default, Clamp };
  int min = INT_MIN;
  int max = INT_MAX;
  Outside outside = Outside::Clamp;
};

class StoredSettings {
 public:
  enum class OpenStatus {
    Opened,    // an existing good store
    Created,   // no store was there: a fresh one
    SetAside,  // damaged or foreign: moved to settings.db.broken-<time>, a fresh one made
    Failed,    // any other error (permission, disk full, busy): nothing was moved
  };
  struct OpenResult {
    std::unique_ptr<StoredSettings> store;  // empty when Failed
    OpenStatus status = OpenStatus::Failed;
    std::string message;                 // one clear line for SetAside and Failed
    std::filesystem::path setAsidePath;  // for SetAside
  };
  using Value = std::variant<int64_t, std::string>;
  struct Entry {
    std::string key;
    Value value;
  };

  static OpenResult Open(const std::filesystem::path& file, StoreOptions options = {});
  static std::unique_ptr<StoredSettings> OpenInMemory();
  ~StoredSettings();
  StoredSettings(const StoredSettings&) = delete;
  StoredSettings& operator=(const StoredSettings&) = delete;

  int GetInt(std::string_view key, int defaultValue = 0) const;
  // GetInt within a range: a value outside it reads as the range says, said once in the log.
  int GetInt(std::string_view key, int defaultValue, StoredRange range) const;
  void SetInt(std::string_view key, int value);
  std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
  void SetString(std::string_view key, std::string_view value);
  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);

  // Writes every change since the last Save in one transaction. On failure the changes are
  // kept for the next Save, the fault is said once in the log, and false is returned.
  bool Save();
  // A full checkpoint, for quiet moments (scene change, focus loss, quit).
  void CheckpointNow();

  // A move of value between stored places (a pile into the inventory, gold into a pad, gold
  // into an upgrade): while it lives every Save is held, and it saves once as it ends, so what
  // the move set becomes durable together or not at all. Moves nest; the outermost saves.
  class Move {
   public:
    explicit Move(StoredSettings& settings);
    ~Move();
    Move(const Move&) = delete;
    Move& operator=(const Move&) = delete;

   private:
    StoredSettings& settings_;
  };
  [[nodiscard]] Move BeginMove() { return Move(*this); }
  bool inMove() const;

  // Called after each committed Save with what it wrote (sorted by key) and the keys it
  // deleted; for tools that trace the saves of a run.
  using CommitObserver =
      std::function<void(const std::vector<Entry>& written, const std::vector<std::string>& deleted)>;
  void SetCommitObserver(CommitObserver observer);

  size_t pendingChanges() const;
  std::vector<Entry> Entries() const;  // sorted by key

  struct Impl;

 private:
  explicit StoredSettings(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace lumora
