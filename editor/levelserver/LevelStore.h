#pragma once
// The level server's storage: one SQLite table of items keyed by kind (tile or segment)
// and name, kept in the order they were first added. Every item carries a revision that
// each write raises, so a writer can say which copy its change was made from. Every
// statement binds its values; no name or text ever becomes part of SQL or of a path.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace levelserver {

class LevelStore {
 public:
  // Stale: the writer's copy is not the stored one (another writer saved since).
  enum class Outcome { Success, NotFound, NameInUse, Stale, Failed };

  struct Item {
    std::string name;
    std::string text;
    std::int64_t revision = 0;
  };

  // Opens (or makes) the database at the path; ":memory:" keeps it in memory.
  explicit LevelStore(const std::string& path);
  ~LevelStore();
  LevelStore(const LevelStore&) = delete;
  LevelStore& operator=(const LevelStore&) = delete;

  bool IsOpen() const { return db_ != nullptr; }

  // Adds the item, or replaces the text of the item of that kind and name. With a base
  // revision the write goes through only when the stored item still has it (0: when no
  // item of the name is stored); `revision` then holds the item's revision, the new one
  // after a success, the stored one when the write was stale.
  Outcome Add(bool isTile, const std::string& name, const std::string& text,
              std::optional<std::int64_t> baseRevision, std::int64_t& revision);
  Outcome Rename(bool isTile, const std::string& oldName, const std::string& newName);
  Outcome Delete(bool isTile, const std::string& name);
  // Every item of the kind, in the order first added; nullopt on failure.
  std::optional<std::vector<Item>> All(bool isTile);
  // Whether no item of either kind is stored; nullopt on failure.
  std::optional<bool> IsEmpty();

 private:
  // The stored revision of the item (0 when there is none); nullopt on failure.
  std::optional<std::int64_t> RevisionOf(bool isTile, const std::string& name);
  bool Exec(const char* sql);

  sqlite3* db_ = nullptr;
};

}  // namespace levelserver
