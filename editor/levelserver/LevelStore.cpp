/*
 * Keeps tiles and segments as rows of one SQLite table, keyed by kind and name, each with its text
 * and a revision that grows by one with every add over it. The constructor opens the file and
 * brings the table up to date; if a step of that fails, db_ is left null. The operations prepare a
 * Statement, check Ok, bind, step, and turn SQLite's result codes into an Outcome or an empty
 * optional. There is no lock in here: LevelServer holds its storeLock_ around the reads and
 * writes, which the row counts of Rename and Delete rely on.
 */
#include "editor/levelserver/LevelStore.h"

#include <sqlite3.h>

#include <cstdint>

namespace levelserver {

namespace {

// One prepared statement, finalised however the call ends.
class Statement {
 public:
  // A failed prepare leaves the pointer null, so callers test Ok before they bind or step.
  Statement(sqlite3* db, const char* sql) {
    if (sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr) != SQLITE_OK) {
      statement_ = nullptr;
    }
  }
  // Finalising a null statement does nothing, so a failed prepare needs no case of its own.
  ~Statement() { sqlite3_finalize(statement_); }
  // A copy would finalise the same statement a second time.
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  bool Ok() const { return statement_ != nullptr; }
  // Parameters count from 1, while the columns read below count from 0. Returning the statement
  // lets the binds be chained.
  Statement& Bind(int index, int value) {
    sqlite3_bind_int(statement_, index, value);
    return *this;
  }
  Statement& Bind(int index, std::int64_t value) {
    sqlite3_bind_int64(statement_, index, value);
    return *this;
  }
  Statement& Bind(int index, const std::string& value) {
    // The length is passed in bytes rather than found by a terminator, and SQLITE_TRANSIENT makes
    // SQLite copy the text, so the string need not outlive the call.
    sqlite3_bind_text(statement_, index, value.data(), static_cast<int>(value.size()),
                      SQLITE_TRANSIENT);
    return *this;
  }
  int Step() { return sqlite3_step(statement_); }
  std::int64_t Integer(int column) const { return sqlite3_column_int64(statement_, column); }
  std::string Text(int column) const {
    // The text is fetched before its size, so that the byte count belongs to the UTF-8 form just
    // returned. A NULL column reads as an empty string.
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
    // SQLite usually hands out a handle even when opening fails, and it still has to be closed.
    sqlite3_close(db_);
    db_ = nullptr;
    return;
  }
  // seq records the order of first insertion, which All returns. UNIQUE (t, n) lets a tile and a
  // segment share a name, and is the constraint Add's ON CONFLICT depends on.
  const char* schema =
      "CREATE TABLE IF NOT EXISTS levels ("
      " seq INTEGER PRIMARY KEY AUTOINCREMENT,"
      " t INTEGER NOT NULL, n TEXT NOT NULL, d TEXT NOT NULL, r INTEGER NOT NULL DEFAULT 1,"
      " UNIQUE (t, n))";
  if (!Exec(schema)) {
    sqlite3_close(db_);
    db_ = nullptr;
    return;
  }
  // A store made before items had revisions gets the column, every item at revision 1.
  Statement columns(db_, "SELECT 1 FROM pragma_table_info('levels') WHERE name = 'r'");
  if (!columns.Ok() || (columns.Step() != SQLITE_ROW &&
                        !Exec("ALTER TABLE levels ADD COLUMN r INTEGER NOT NULL DEFAULT 1"))) {
    sqlite3_close(db_);
    db_ = nullptr;
  }
}

bool LevelStore::Exec(const char* sql) {
  return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

LevelStore::~LevelStore() {
  sqlite3_close(db_);
}

// Stored rows start at revision 1, which leaves 0 free to mean "no such item"; an empty optional
// means the read itself failed.
std::optional<std::int64_t> LevelStore::RevisionOf(bool isTile, const std::string& name) {
  Statement stored(db_, "SELECT r FROM levels WHERE t = ?1 AND n = ?2");
  if (!stored.Ok()) {
    return std::nullopt;
  }
  stored.Bind(1, Kind(isTile)).Bind(2, name);
  const int step = stored.Step();
  if (step == SQLITE_ROW) {
    return stored.Integer(0);
  }
  return step == SQLITE_DONE ? std::optional<std::int64_t>(0) : std::nullopt;
}

LevelStore::Outcome LevelStore::Add(bool isTile, const std::string& name, const std::string& text,
                                    std::optional<std::int64_t> baseRevision,
                                    std::int64_t& revision) {
  // The check and the write in one transaction, so a second process on the same file
  // cannot slip a write between them.
  if (!Exec("BEGIN IMMEDIATE")) {
    return Outcome::Failed;
  }
  // Every return after BEGIN goes through here: a transaction left open would make the next Add's
  // BEGIN fail.
  const auto finish = [this](Outcome outcome) {
    Exec(outcome == Outcome::Success ? "COMMIT" : "ROLLBACK");
    return outcome;
  };
  const std::optional<std::int64_t> stored = RevisionOf(isTile, name);
  if (!stored) {
    return finish(Outcome::Failed);
  }
  // Set before the comparison so that a stale answer carries the stored revision: base 3 against
  // stored 5 returns Stale with 5. A base of 0 passes only while the item does not exist, and no
  // base skips the check.
  revision = *stored;
  if (baseRevision && *baseRevision != *stored) {
    return finish(Outcome::Stale);
  }
  // Replacing an item updates its row in place, so it keeps its seq and its position in All; a new
  // item goes to the end.
  Statement add(db_,
                "INSERT INTO levels (t, n, d, r) VALUES (?1, ?2, ?3, ?4)"
                " ON CONFLICT (t, n) DO UPDATE SET d = excluded.d, r = excluded.r");
  if (!add.Ok()) {
    return finish(Outcome::Failed);
  }
  add.Bind(1, Kind(isTile)).Bind(2, name).Bind(3, text).Bind(4, *stored + 1);
  if (add.Step() != SQLITE_DONE) {
    return finish(Outcome::Failed);
  }
  revision = *stored + 1;
  return finish(Outcome::Success);
}

LevelStore::Outcome LevelStore::Rename(bool isTile, const std::string& oldName,
                                       const std::string& newName) {
  // Looking first lets a taken name be told apart from other failures, which a broken UNIQUE
  // constraint in the UPDATE would not. An existing item renamed to its own name also gets
  // NameInUse.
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
  // Only the name changes; text, revision and position stay.
  Statement rename(db_, "UPDATE levels SET n = ?3 WHERE t = ?1 AND n = ?2");
  if (!rename.Ok()) {
    return Outcome::Failed;
  }
  rename.Bind(1, Kind(isTile)).Bind(2, oldName).Bind(3, newName);
  if (rename.Step() != SQLITE_DONE) {
    return Outcome::Failed;
  }
  // An UPDATE that matches no row still ends in SQLITE_DONE, so only the change count shows that
  // the old name was not there.
  return sqlite3_changes(db_) == 0 ? Outcome::NotFound : Outcome::Success;
}

// The revision goes with the row: the same name added again starts at 1, at the end of the order.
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

std::optional<std::vector<LevelStore::Item>> LevelStore::All(bool isTile) {
  Statement all(db_, "SELECT n, d, r FROM levels WHERE t = ?1 ORDER BY seq");
  if (!all.Ok()) {
    return std::nullopt;
  }
  all.Bind(1, Kind(isTile));
  std::vector<Item> items;
  int step = 0;
  while ((step = all.Step()) == SQLITE_ROW) {
    items.push_back({all.Text(0), all.Text(1), all.Integer(2)});
  }
  // The loop also ends on an error; the rows read so far are then dropped rather than passed off
  // as the whole list.
  if (step != SQLITE_DONE) {
    return std::nullopt;
  }
  return items;
}

// One row of either kind settles it. A failed read is kept apart from "empty", so SeedIfEmpty does
// not fill a store it could not read.
std::optional<bool> LevelStore::IsEmpty() {
  Statement any(db_, "SELECT 1 FROM levels LIMIT 1");
  if (!any.Ok()) {
    return std::nullopt;
  }
  const int step = any.Step();
  if (step != SQLITE_ROW && step != SQLITE_DONE) {
    return std::nullopt;
  }
  return step == SQLITE_DONE;
}

}  // namespace levelserver
