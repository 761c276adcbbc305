#include "editor/levelserver/LevelStore.h"

#include <sqlite3.h>

namespace levelserver {

namespace {

// One prepared statement, finalised however the call ends.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) {
    if (sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr) != SQLITE_OK) {
      statement_ = nullptr;
    }
  }
  ~Statement() { sqlite3_finalize(statement_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  bool Ok() const { return statement_ != nullptr; }
  Statement& Bind(int index, int value) {
    sqlite3_bind_int(statement_, index, value);
    return *this;
  }
  Statement& Bind(int index, const std::string& value) {
    sqlite3_bind_text(statement_, index, value.data(), static_cast<int>(value.size()),
                      SQLITE_TRANSIENT);
    return *this;
  }
  int Step() { return sqlite3_step(statement_); }
  std::string Text(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    return text == nullptr
               ? std::string()
               : std::string(text,
                             static_cast<std::size_t>(sqlite3_column_bytes(statement_, column)));
  }

 private:
  sqlite3_stmt* statement_ = nullptr;
};

int Kind(bool isTile) {
  return isTile ? 1 : 0;
}

}  // namespace

LevelStore::LevelStore(const std::string& path) {
  if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
      SQLITE_OK) {
    sqlite3_close(db_);
    db_ = nullptr;
    return;
  }
  const char* schema =
      "CREATE TABLE IF NOT EXISTS levels ("
      " seq INTEGER PRIMARY KEY AUTOINCREMENT,"
      " t INTEGER NOT NULL, n TEXT NOT NULL, d TEXT NOT NULL, UNIQUE (t, n))";
  if (sqlite3_exec(db_, schema, nullptr, nullptr, nullptr) != SQLITE_OK) {
    sqlite3_close(db_);
    db_ = nullptr;
  }
}

LevelStore::~LevelStore() {
  sqlite3_close(db_);
}

LevelStore::Outcome LevelStore::Add(bool isTile, const std::string& name, const std::string& text) {
  Statement add(db_,
                "INSERT INTO levels (t, n, d) VALUES (?1, ?2, ?3)"
                " ON CONFLICT (t, n) DO UPDATE SET d = excluded.d");
  if (!add.Ok()) {
    return Outcome::Failed;
  }
  add.Bind(1, Kind(isTile)).Bind(2, name).Bind(3, text);
  return add.Step() == SQLITE_DONE ? Outcome::Success : Outcome::Failed;
}

LevelStore::Outcome LevelStore::Rename(bool isTile, const std::string& oldName,
                                       const std::string& newName) {
  Statement taken(db_, "SELECT 1 FROM levels WHERE t = ?1 AND n = ?2");
  if (!taken.Ok()) {
    return Outcome::Failed;
  }
  taken.Bind(1, Kind(isTile)).Bind(2, newName);
  const int found = taken.Step();
  if (found == SQLITE_ROW) {
    return Outcome::NameInUse;
  }
  if (found != SQLITE_DONE) {
    return Outcome::Failed;
  }
  Statement rename(db_, "UPDATE levels SET n = ?3 WHERE t = ?1 AND n = ?2");
  if (!rename.Ok()) {
    return Outcome::Failed;
  }
  rename.Bind(1, Kind(isTile)).Bind(2, oldName).Bind(3, newName);
  if (rename.Step() != SQLITE_DONE) {
    return Outcome::Failed;
  }
  return sqlite3_changes(db_) == 0 ? Outcome::NotFound : Outcome::Success;
}

LevelStore::Outcome LevelStore::Delete(bool isTile, const std::string& name) {
  Statement remove(db_, "DELETE FROM levels WHERE t = ?1 AND n = ?2");
  if (!remove.Ok()) {
    return Outcome::Failed;
  }
  remove.Bind(1, Kind(isTile)).Bind(2, name);
  if (remove.Step() != SQLITE_DONE) {
    return Outcome::Failed;
  }
  return sqlite3_changes(db_) == 0 ? Outcome::NotFound : Outcome::Success;
}

std::optional<std::vector<std::pair<std::string, std::string>>> LevelStore::All(bool isTile) {
  Statement all(db_, "SELECT n, d FROM levels WHERE t = ?1 ORDER BY seq");
  if (!all.Ok()) {
    return std::nullopt;
  }
  all.Bind(1, Kind(isTile));
  std::vector<std::pair<std::string, std::string>> items;
  int step = 0;
  while ((step = all.Step()) == SQLITE_ROW) {
    items.emplace_back(all.Text(0), all.Text(1));
  }
  if (step != SQLITE_DONE) {
    return std::nullopt;
  }
  return items;
}

}  // namespace levelserver
