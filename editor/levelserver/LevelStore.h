#pragma once
// The level server's storage: one SQLite table of items keyed by kind (tile or segment)
// and name, kept in the order they were first added. Every statement binds its values;
// no name or text ever becomes part of SQL or of a path.

#include <optional>
#include <string>
#include <utility>
#include <vector>

struct sqlite3;

namespace levelserver {

class LevelStore {
 public:
  enum class Outcome { Success, NotFound, NameInUse, Failed };

  // Opens (or makes) the database at the path; ":memory:" keeps it in memory.
  explicit LevelStore(const std::string& path);
  ~LevelStore();
  LevelStore(const LevelStore&) = delete;
  LevelStore& operator=(const LevelStore&) = delete;

  bool IsOpen() const { return db_ != nullptr; }

  // Adds the item, or replaces the text of the item of that kind and name.
  Outcome Add(bool isTile, const std::string& name, const std::string& text);
  Outcome Rename(bool isTile, const std::string& oldName, const std::string& newName);
  Outcome Delete(bool isTile, const std::string& name);
  // Every item of the kind as (name, text), in the order first added; nullopt on failure.
  std::optional<std::vector<std::pair<std::string, std::string>>> All(bool isTile);

 private:
  sqlite3* db_ = nullptr;
};

}  // namespace levelserver
