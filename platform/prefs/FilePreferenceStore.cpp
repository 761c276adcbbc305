#include "platform/prefs/FilePreferenceStore.h"

#include <sqlite3.h>

#include <filesystem>
#include <system_error>

#include "platform/core/Console.h"
#include "platform/files/Files.h"

namespace engine {

namespace {

enum Kind { kInt = 0, kFloat = 1, kText = 2 };

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " kind INTEGER NOT NULL,"
    " value NOT NULL)";

// A prepared statement that finalises itself.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) {
    if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK)
      stmt_ = nullptr;
  }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  sqlite3_stmt* get() const { return stmt_; }
  explicit operator bool() const { return stmt_ != nullptr; }

 private:
  sqlite3_stmt* stmt_ = nullptr;
};

bool Exec(sqlite3* db, const char* sql) {
  return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

std::string LastError(sqlite3* db) {
  return db ? sqlite3_errmsg(db) : "no database";
}

}  // namespace

FilePreferenceStore::FilePreferenceStore(std::string path) : path_(std::move(path)) {
  if (Open() && Load())
    return;
  const int code = db_ ? sqlite3_errcode(db_) & 0xFF : SQLITE_CANTOPEN;
  Close();
  values_.DeleteAll();
  if (code != SQLITE_NOTADB && code != SQLITE_CORRUPT) {
    // Not our file to judge (no permission, a folder in the way): leave it be.
    Console::Error("FilePreferenceStore: cannot open " + path_ + " (" + sqlite3_errstr(code) +
                   "): preferences will not be saved");
    return;
  }
  // Not a store we can read: keep the file for whoever wants to look at it, and
  // start afresh so the game can go on saving.
  std::error_code ec;
  if (std::filesystem::exists(path_, ec)) {
    const std::string aside = path_ + ".corrupt";
    std::filesystem::rename(path_, aside, ec);
    for (const char* suffix : {"-wal", "-shm", "-journal"})
      std::filesystem::remove(path_ + suffix, ec);
    Console::Error("FilePreferenceStore: " + path_ + " is not a readable store; moved to " + aside);
  }
  if (!Open())
    Console::Error("FilePreferenceStore: cannot open " + path_ + ": preferences will not be saved");
}

std::string FilePreferenceStore::DefaultPath() {
  return Files::Join(Files::PersistentDataPath(), "PlayerPrefs.db");
}

FilePreferenceStore::~FilePreferenceStore() {
  Close();
}

bool FilePreferenceStore::Open() {
  std::error_code ec;
  const auto folder = std::filesystem::path(path_).parent_path();
  if (!folder.empty())
    std::filesystem::create_directories(folder, ec);
  if (sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
      SQLITE_OK)
    return false;
  sqlite3_busy_timeout(db_, 2000);
  // A write-ahead log keeps the last committed state whole if the process dies in
  // the middle of a save; FULL makes each save durable before Save returns.
  return Exec(db_, "PRAGMA journal_mode=WAL") && Exec(db_, "PRAGMA synchronous=FULL") &&
         Exec(db_, kSchema);
}

void FilePreferenceStore::Close() {
  if (db_)
    sqlite3_close_v2(db_);
  db_ = nullptr;
}

bool FilePreferenceStore::Load() {
  Statement select(db_, "SELECT key, kind, value FROM prefs");
  if (!select)
    return false;
  int rc = SQLITE_OK;
  while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
    const auto* keyText = sqlite3_column_text(select.get(), 0);
    if (!keyText)
      continue;
    const std::string key(reinterpret_cast<const char*>(keyText),
                          static_cast<std::size_t>(sqlite3_column_bytes(select.get(), 0)));
    switch (sqlite3_column_int(select.get(), 1)) {
      case kInt:
        values_.SetInt(key, sqlite3_column_int(select.get(), 2));
        break;
      case kFloat:
        values_.SetFloat(key, static_cast<float>(sqlite3_column_double(select.get(), 2)));
        break;
      case kText: {
        const auto* text = sqlite3_column_text(select.get(), 2);
        values_.SetString(
            key, text ? std::string(reinterpret_cast<const char*>(text),
                                    static_cast<std::size_t>(sqlite3_column_bytes(select.get(), 2)))
                      : std::string());
        break;
      }
      default:
        Console::Warning("FilePreferenceStore: skipped \"" + key + "\" of an unknown kind");
        break;
    }
  }
  return rc == SQLITE_DONE;
}

void FilePreferenceStore::Changed(const std::string& key) {
  deleted_.erase(key);
  changed_.insert(key);
}

void FilePreferenceStore::SetInt(const std::string& key, int value) {
  values_.SetInt(key, value);
  Changed(key);
}

int FilePreferenceStore::GetInt(const std::string& key, int defaultValue) const {
  return values_.GetInt(key, defaultValue);
}

void FilePreferenceStore::SetFloat(const std::string& key, float value) {
  values_.SetFloat(key, value);
  Changed(key);
}

float FilePreferenceStore::GetFloat(const std::string& key, float defaultValue) const {
  return values_.GetFloat(key, defaultValue);
}

void FilePreferenceStore::SetString(const std::string& key, const std::string& value) {
  values_.SetString(key, value);
  Changed(key);
}

std::string FilePreferenceStore::GetString(const std::string& key,
                                           const std::string& defaultValue) const {
  return values_.GetString(key, defaultValue);
}

bool FilePreferenceStore::HasKey(const std::string& key) const {
  return values_.HasKey(key);
}

void FilePreferenceStore::DeleteKey(const std::string& key) {
  values_.DeleteKey(key);
  changed_.erase(key);
  deleted_.insert(key);
}

void FilePreferenceStore::DeleteAll() {
  values_.DeleteAll();
  changed_.clear();
  deleted_.clear();
  clearAll_ = true;
}

bool FilePreferenceStore::Save() {
  if (!db_) {
    Console::Error("FilePreferenceStore: cannot save to " + path_);
    return false;
  }
  if (!HasUnsavedChanges())
    return true;
  auto fail = [this](const char* stage) {
    Console::Error("FilePreferenceStore: save to " + path_ + " failed at " + stage + ": " +
                   LastError(db_));
    Exec(db_, "ROLLBACK");
    return false;
  };
  if (!Exec(db_, "BEGIN IMMEDIATE"))
    return fail("begin");
  if (clearAll_ && !Exec(db_, "DELETE FROM prefs"))
    return fail("clear");
  {
    Statement remove(db_, "DELETE FROM prefs WHERE key = ?1");
    if (!remove)
      return fail("prepare delete");
    for (const auto& key : deleted_) {
      sqlite3_reset(remove.get());
      sqlite3_bind_text(remove.get(), 1, key.data(), static_cast<int>(key.size()),
                        SQLITE_TRANSIENT);
      if (sqlite3_step(remove.get()) != SQLITE_DONE)
        return fail("delete");
    }
    Statement upsert(db_, "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)");
    if (!upsert)
      return fail("prepare write");
    const auto& all = values_.Values();
    for (const auto& key : changed_) {
      auto it = all.find(key);
      if (it == all.end())
        continue;
      sqlite3_reset(upsert.get());
      sqlite3_bind_text(upsert.get(), 1, key.data(), static_cast<int>(key.size()),
                        SQLITE_TRANSIENT);
      if (const int* i = std::get_if<int>(&it->second)) {
        sqlite3_bind_int(upsert.get(), 2, kInt);
        sqlite3_bind_int(upsert.get(), 3, *i);
      } else if (const float* f = std::get_if<float>(&it->second)) {
        sqlite3_bind_int(upsert.get(), 2, kFloat);
        sqlite3_bind_double(upsert.get(), 3, static_cast<double>(*f));
      } else {
        const auto& s = std::get<std::string>(it->second);
        sqlite3_bind_int(upsert.get(), 2, kText);
        sqlite3_bind_text(upsert.get(), 3, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
      }
      if (sqlite3_step(upsert.get()) != SQLITE_DONE)
        return fail("write");
    }
  }
  if (!Exec(db_, "COMMIT"))
    return fail("commit");
  changed_.clear();
  deleted_.clear();
  clearAll_ = false;
  return true;
}

}  // namespace engine
