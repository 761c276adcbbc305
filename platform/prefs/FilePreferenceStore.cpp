#include "platform/prefs/FilePreferenceStore.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/core/Console.h"
#include "platform/files/Files.h"
#include "platform/prefs/PageScavenger.h"

namespace engine {

namespace {

enum Kind { kInt = 0, kFloat = 1, kText = 2 };

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " kind INTEGER NOT NULL,"
    " value NOT NULL)";
constexpr const char* kUpsert =
    "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)";

// Companion files SQLite keeps beside a database; a copy without them is not the
// same database (the write-ahead log may hold the last commits).
constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

// A database file starts with a header of this many bytes; anything shorter (an empty
// file, one byte) is no profile, however SQLite would open it.
constexpr std::size_t kFileHeader = 100;

// A prepared statement that finalises itself.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) {
    if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK) {
      sqlite3_finalize(stmt_);
      stmt_ = nullptr;
    }
  }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  sqlite3_stmt* get() const { return stmt_; }
  explicit operator bool() const { return stmt_ != nullptr; }

 private:
  sqlite3_stmt* stmt_ = nullptr;
};

// A connection that closes itself. A damaged file's connection closes without
// folding its log into the file, so the file and its log go aside as they were.
class Connection {
 public:
  Connection() = default;
  ~Connection() { Close(); }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  int Open(const std::string& name, int flags) {
    Close();
    const int rc = sqlite3_open_v2(name.c_str(), &db_, flags, nullptr);
    if (db_) {
      sqlite3_busy_timeout(db_, 2000);
      sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    }
    return rc;
  }
  sqlite3* get() const { return db_; }
  sqlite3* Release() {
    sqlite3* db = db_;
    db_ = nullptr;
    return db;
  }
  void Close() {
    if (db_)
      sqlite3_close_v2(db_);
    db_ = nullptr;
  }

 private:
  sqlite3* db_ = nullptr;
};

int Exec(sqlite3* db, const char* sql) {
  return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

std::string ErrorText(sqlite3* db, int code) {
  return db ? std::string(sqlite3_errmsg(db)) : std::string(sqlite3_errstr(code));
}

// The file itself is bad (as opposed to the device refusing to read or write it for
// now: no permission, read-only, full, busy, out of memory).
bool IsDamage(int code) {
  switch (code & 0xFF) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_ERROR:
    case SQLITE_SCHEMA:
    case SQLITE_MISMATCH:
    case SQLITE_FORMAT:
    case SQLITE_RANGE:
      return true;
    default:
      return false;
  }
}

// SQLite's full integrity check: page structure, cell layout, free list, and that every
// index matches its table (a flipped byte in a key passes the quick check, and reads as
// a junk key beside the real one gone missing).
int IntegrityCheck(sqlite3* db) {
  Statement check(db, "PRAGMA integrity_check(1)");
  if (!check)
    return sqlite3_errcode(db);
  const int rc = sqlite3_step(check.get());
  if (rc != SQLITE_ROW)
    return rc == SQLITE_DONE ? SQLITE_CORRUPT : rc;
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
  return text && std::string_view(text) == "ok" ? SQLITE_OK : SQLITE_CORRUPT;
}

std::string ColumnText(sqlite3_stmt* stmt, int column) {
  const auto* text = sqlite3_column_text(stmt, column);
  return text ? std::string(reinterpret_cast<const char*>(text),
                            static_cast<std::size_t>(sqlite3_column_bytes(stmt, column)))
              : std::string();
}

// Reads every row into `into`, as far as the file allows. Columns are taken by
// position, so a table whose columns were renamed still gives up its rows.
int ReadAll(sqlite3* db, MemoryPreferenceStore& into) {
  Statement select(db, "SELECT * FROM prefs");
  if (!select)
    return sqlite3_errcode(db);
  if (sqlite3_column_count(select.get()) != 3)
    return SQLITE_MISMATCH;
  int rc = SQLITE_OK;
  while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
    sqlite3_stmt* row = select.get();
    if (sqlite3_column_type(row, 0) == SQLITE_NULL)
      continue;
    const std::string key = ColumnText(row, 0);
    switch (sqlite3_column_int(row, 1)) {
      case kInt:
        into.SetInt(key, sqlite3_column_int(row, 2));
        break;
      case kFloat:
        into.SetFloat(key, static_cast<float>(sqlite3_column_double(row, 2)));
        break;
      case kText:
        into.SetString(key, ColumnText(row, 2));
        break;
      default:
        Console::Warning("FilePreferenceStore: skipped a value of an unknown kind");
        break;
    }
  }
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Opens `name`, checks it and reads it into `into`. Answers SQLITE_OK or the first
// failure; after a failure for which IsDamage holds, `into` still holds the rows
// that could be read, and `readWhole` (when given) says whether the table itself read
// to its end. With `forWriting` the file is made ready for saves.
int OpenAndRead(Connection& connection, const std::string& name, int flags, bool forWriting,
                MemoryPreferenceStore& into, bool* readWhole = nullptr) {
  int rc = connection.Open(name, flags);
  if (rc != SQLITE_OK)
    return rc;
  sqlite3* db = connection.get();
  const int check = IntegrityCheck(db);
  if (check != SQLITE_OK && !IsDamage(check))
    return check;
  if (forWriting && check == SQLITE_OK && (rc = Exec(db, kSchema)) != SQLITE_OK)
    return rc;
  const int read = ReadAll(db, into);
  if (readWhole)
    *readWhole = read == SQLITE_OK;
  if (check != SQLITE_OK)
    return check;
  if (read != SQLITE_OK)
    return read;
  if (!forWriting)
    return SQLITE_OK;
  if (sqlite3_db_readonly(db, "main") == 1)
    return SQLITE_READONLY;
  // A save must be able to write the rows the way Save writes them.
  if (!Statement(db, kUpsert))
    return sqlite3_errcode(db);
  // A write-ahead log keeps the last committed state whole if the process dies in
  // the middle of a save; FULL makes each save durable before Save returns.
  if ((rc = Exec(db, "PRAGMA journal_mode=WAL")) != SQLITE_OK ||
      (rc = Exec(db, "PRAGMA synchronous=FULL")) != SQLITE_OK)
    return rc;
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  return SQLITE_OK;
}

// A file name as an SQLite URI, so that options can follow it.
std::string FileUri(const std::string& path) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string uri = "file:";
  for (const unsigned char c : path) {
    if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
      uri += static_cast<char>(c);
    } else {
      uri += '%';
      uri += kHex[c >> 4];
      uri += kHex[c & 0xF];
    }
  }
  return uri;
}

// Reads a file that cannot be written. Without a log beside it the file is read as
// it lies, which needs no shared-memory file (a read-only folder has no room for
// one); with a log it is read through the log. A shared-memory file made here
// would carry the file's read-only mode and stop the saves once the file may be
// written again, so it goes when the reading is done.
void ReadWithoutWriting(const std::string& path, MemoryPreferenceStore& into) {
  const std::string asLying = FileUri(path) + "?immutable=1";
  constexpr int kAsLying = SQLITE_OPEN_READONLY | SQLITE_OPEN_URI;
  std::error_code ec;
  if (!std::filesystem::exists(path + "-wal", ec)) {
    Connection connection;
    OpenAndRead(connection, asLying, kAsLying, false, into);
    return;
  }
  const bool hadSharedMemory = std::filesystem::exists(path + "-shm", ec);
  {
    Connection connection;
    const int rc = OpenAndRead(connection, path, SQLITE_OPEN_READONLY, false, into);
    if (rc != SQLITE_OK && !IsDamage(rc)) {
      connection.Close();
      OpenAndRead(connection, asLying, kAsLying, false, into);
    }
  }
  if (!hadSharedMemory)
    std::filesystem::remove(path + "-shm", ec);
}

// Whether this process may write the file; opening it for writing otherwise would
// quietly open it read-only and leave read-only companion files behind.
bool MayWrite(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
  if (fd >= 0) {
    ::close(fd);
    return true;
  }
  return errno != EACCES && errno != EPERM && errno != EROFS;
}

// A file cut short in the middle of a page reads as if the rest of that page were
// zeros, which can pass for values: such a file is damaged, whatever SQLite says.
bool EndsInAPartialPage(const std::vector<std::uint8_t>& bytes, std::size_t& pageSize) {
  if (bytes.size() < kFileHeader)
    return false;
  pageSize = (static_cast<std::size_t>(bytes[16]) << 8) | bytes[17];
  if (pageSize == 1)
    pageSize = 65536;
  if (pageSize < 512 || (pageSize & (pageSize - 1)) != 0)
    return false;
  return bytes.size() % pageSize != 0;
}

// Reads a database image held in memory (the last good copy) after SQLite's integrity
// check; SQLITE_OK only when the check passes and every row reads.
int ReadImage(std::vector<std::uint8_t> bytes, MemoryPreferenceStore& into) {
  std::size_t pageSize = 0;
  if (bytes.size() < kFileHeader || EndsInAPartialPage(bytes, pageSize))
    return SQLITE_CORRUPT;
  bytes[18] = bytes[19] = 1;  // read it as a plain file, not through a log
  Connection connection;
  int rc = connection.Open(":memory:", SQLITE_OPEN_READWRITE);
  if (rc != SQLITE_OK)
    return rc;
  auto* copy = static_cast<unsigned char*>(sqlite3_malloc64(bytes.size()));
  if (!copy)
    return SQLITE_NOMEM;
  std::memcpy(copy, bytes.data(), bytes.size());
  const auto size = static_cast<sqlite3_int64>(bytes.size());
  if ((rc = sqlite3_deserialize(connection.get(), "main", copy, size, size,
                                SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_READONLY)) !=
      SQLITE_OK)
    return rc;
  if ((rc = IntegrityCheck(connection.get())) != SQLITE_OK)
    return rc;
  MemoryPreferenceStore read;
  if ((rc = ReadAll(connection.get(), read)) != SQLITE_OK)
    return rc;
  into = std::move(read);
  return SQLITE_OK;
}

bool Exists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::symlink_status(path, ec).type() != std::filesystem::file_type::not_found;
}

void RemoveWithCompanions(const std::string& path) {
  std::error_code ec;
  std::filesystem::remove(path, ec);
  for (const char* suffix : kCompanions)
    std::filesystem::remove(path + suffix, ec);
}

// Moves a database and its companion files together. False when the database
// itself could not be moved.
bool MoveWithCompanions(const std::string& from, const std::string& to) {
  std::error_code ec;
  std::filesystem::rename(from, to, ec);
  if (ec)
    return false;
  for (const char* suffix : kCompanions) {
    if (Exists(from + suffix))
      std::filesystem::rename(from + suffix, to + suffix, ec);
  }
  return true;
}

// Copies the open database, as it stands after a commit, to `to` with SQLite's online
// backup: into a fresh file first, renamed into place once whole, so a copy cut short
// never replaces a good one.
int BackUp(sqlite3* from, const std::string& to) {
  const std::string fresh = to + ".new";
  RemoveWithCompanions(fresh);
  int rc = SQLITE_OK;
  {
    Connection copy;
    if ((rc = copy.Open(fresh, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) != SQLITE_OK)
      return rc;
    sqlite3_backup* backup = sqlite3_backup_init(copy.get(), "main", from, "main");
    if (!backup)
      rc = sqlite3_errcode(copy.get());
    else {
      rc = sqlite3_backup_step(backup, -1);
      const int finished = sqlite3_backup_finish(backup);
      rc = rc == SQLITE_DONE ? finished : rc;
    }
  }
  std::error_code ec;
  if (rc == SQLITE_OK)
    std::filesystem::rename(fresh, to, ec);
  if (rc != SQLITE_OK || ec) {
    RemoveWithCompanions(fresh);
    return rc != SQLITE_OK ? rc : SQLITE_CANTOPEN;
  }
  return SQLITE_OK;
}

// The first name beside `path` that no earlier damaged file took.
std::string AsideName(const std::string& path) {
  std::string aside = path + ".corrupt";
  for (int n = 1; Exists(aside); ++n)
    aside = path + ".corrupt." + std::to_string(n);
  return aside;
}

int Upsert(sqlite3_stmt* upsert, std::string_view key, const MemoryPreferenceStore::Value& value) {
  sqlite3_reset(upsert);
  sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  if (const int* i = std::get_if<int>(&value)) {
    sqlite3_bind_int(upsert, 2, kInt);
    sqlite3_bind_int(upsert, 3, *i);
  } else if (const float* f = std::get_if<float>(&value)) {
    sqlite3_bind_int(upsert, 2, kFloat);
    sqlite3_bind_double(upsert, 3, static_cast<double>(*f));
  } else {
    const auto& s = std::get<std::string>(value);
    sqlite3_bind_int(upsert, 2, kText);
    sqlite3_bind_text(upsert, 3, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
  }
  const int rc = sqlite3_step(upsert);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Writes every value into a new file at `path` in one transaction.
int WriteFreshFile(const std::string& path, const MemoryPreferenceStore& values) {
  Connection connection;
  int rc = connection.Open(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
  if (rc != SQLITE_OK)
    return rc;
  sqlite3* db = connection.get();
  if ((rc = Exec(db, "PRAGMA synchronous=FULL")) != SQLITE_OK ||
      (rc = Exec(db, kSchema)) != SQLITE_OK || (rc = Exec(db, "BEGIN IMMEDIATE")) != SQLITE_OK)
    return rc;
  Statement upsert(db, kUpsert);
  if (!upsert)
    return sqlite3_errcode(db);
  for (const auto& [key, value] : values.Values()) {
    if ((rc = Upsert(upsert.get(), key, value)) != SQLITE_OK)
      return rc;
  }
  return Exec(db, "COMMIT");
}

// A fresh file is only ever renamed into place once it is complete, so one found
// where the store should be is the last step of a replacement that was cut short.
void FinishInterruptedReplacement(const std::string& path) {
  const std::string fresh = path + ".new";
  if (!Exists(fresh))
    return;
  std::error_code ec;
  if (Exists(path))
    RemoveWithCompanions(fresh);
  else
    std::filesystem::rename(fresh, path, ec);
}

// A key into a set of keys, unless it is there already; the key is copied only then.
template <typename Keys>
void Add(Keys& keys, std::string_view key) {
  auto it = keys.lower_bound(key);
  if (it == keys.end() || *it != key)
    keys.emplace_hint(it, key);
}

template <typename Keys>
void Remove(Keys& keys, std::string_view key) {
  auto it = keys.find(key);
  if (it != keys.end())
    keys.erase(it);
}

}  // namespace

FilePreferenceStore::FilePreferenceStore(std::string path) : path_(std::move(path)) {
  OpenAndLoad();
}

std::string FilePreferenceStore::DefaultPath() {
  return Files::Join(Files::PersistentDataPath(), "PlayerPrefs.db");
}

FilePreferenceStore::~FilePreferenceStore() {
  Close();
}

std::string FilePreferenceStore::LastGoodPath() const {
  return path_ + ".last-good";
}

bool FilePreferenceStore::OpenAndLoad() {
  std::error_code ec;
  const auto folder = std::filesystem::path(path_).parent_path();
  if (!folder.empty())
    std::filesystem::create_directories(folder, ec);
  FinishInterruptedReplacement(path_);
  const bool existed = Exists(path_);
  if (!existed) {
    // A new profile comes into place whole (a process killed while SQLite made it would
    // leave an empty file), so an empty file found at the path is damage, never ours.
    // It is made under a name of its own: a ".new" is taken for a finished replacement.
    const std::string fresh = path_ + ".creating";
    RemoveWithCompanions(fresh);
    if (WriteFreshFile(fresh, MemoryPreferenceStore{}) != SQLITE_OK ||
        (std::filesystem::rename(fresh, path_, ec), ec))
      RemoveWithCompanions(fresh);
  }

  Connection connection;
  MemoryPreferenceStore loaded;
  bool readWhole = false;
  // SQLite files are whole pages of a header and more. SQLite would take an empty file
  // (or one of a byte) for a new database and write over it, and its checks do not look
  // at the length: both are looked at here first.
  std::optional<std::vector<std::uint8_t>> bytes;
  if (existed && MayWrite(path_))
    bytes = Files::ReadBytes(path_);
  std::size_t pageSize = 0;
  int rc = SQLITE_OK;
  std::string why;
  if (bytes && bytes->size() < kFileHeader) {
    rc = SQLITE_CORRUPT;
    why = "only " + std::to_string(bytes->size()) + " bytes, no database header";
  } else {
    rc = existed && !MayWrite(path_)
             ? SQLITE_READONLY
             : OpenAndRead(connection, path_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, true,
                           loaded, &readWhole);
    why = connection.get() ? ErrorText(connection.get(), rc) : sqlite3_errstr(rc);
    if (bytes && (rc == SQLITE_OK || IsDamage(rc)) && EndsInAPartialPage(*bytes, pageSize)) {
      rc = SQLITE_CORRUPT;
      why = "cut short inside a page";
      readWhole = false;
      if (connection.get())
        sqlite3_db_config(connection.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    }
  }
  if (rc == SQLITE_OK) {
    db_ = connection.Release();
    Merge(loaded);
    return true;
  }
  connection.Close();
  if (existed && IsDamage(rc)) {
    // The last good copy is the profile as it was at the last save; only without one
    // does the game take what it can read of the damaged file, from SQLite where the
    // table still reads to its end, else page by page.
    std::string kept;
    MemoryPreferenceStore good;
    const int restored =
        Files::FileExists(LastGoodPath())
            ? ReadImage(Files::ReadBytes(LastGoodPath()).value_or(std::vector<std::uint8_t>{}),
                        good)
            : SQLITE_NOTFOUND;
    if (restored == SQLITE_OK) {
      loaded = std::move(good);
      kept = "restored the last good copy " + LastGoodPath() + " (" +
             std::to_string(loaded.Values().size()) + " values)";
    } else if (readWhole) {
      kept = "kept the " + std::to_string(loaded.Values().size()) + " values that could be read";
    } else {
      loaded.DeleteAll();
      const std::string log = path_ + "-wal";
      const auto logBytes = Files::FileExists(log) ? Files::ReadBytes(log)
                                                   : std::optional<std::vector<std::uint8_t>>();
      const int found =
          ScavengePreferenceRows(bytes.value_or(std::vector<std::uint8_t>{}),
                                 logBytes.value_or(std::vector<std::uint8_t>{}), loaded);
      kept = "kept the " + std::to_string(found) + " values that could be read page by page";
    }
    if (restored != SQLITE_OK && restored != SQLITE_NOTFOUND)
      kept += " (the last good copy is damaged too)";
    Merge(loaded);
    if (ReplaceDamagedFile(why, kept))
      return true;
    Console::Error("FilePreferenceStore: " + path_ + " is damaged (" + why + "); " + kept +
                   ", but cannot write a fresh file yet");
    return false;
  }
  if (existed) {
    MemoryPreferenceStore readable;
    ReadWithoutWriting(path_, readable);
    Merge(readable);
  }
  Console::Error("FilePreferenceStore: cannot write " + path_ + " (" + why +
                 "): preferences will not be saved until it can");
  return false;
}

bool FilePreferenceStore::ReplaceDamagedFile(const std::string& why, const std::string& kept) {
  Close();
  const std::string fresh = path_ + ".new";
  RemoveWithCompanions(fresh);
  const int written = WriteFreshFile(fresh, values_);
  if (written != SQLITE_OK) {
    RemoveWithCompanions(fresh);
    return false;
  }
  const std::string aside = AsideName(path_);
  if (!MoveWithCompanions(path_, aside)) {
    RemoveWithCompanions(fresh);
    return false;
  }
  std::error_code ec;
  std::filesystem::rename(fresh, path_, ec);
  Connection connection;
  MemoryPreferenceStore check;
  if (ec || OpenAndRead(connection, path_, SQLITE_OPEN_READWRITE, true, check) != SQLITE_OK)
    return false;
  db_ = connection.Release();
  ForgetChanges();
  Console::Error("FilePreferenceStore: " + path_ + " was damaged (" + why + "); " + kept +
                 " and moved it to " + aside);
  RefreshLastGood();
  return true;
}

void FilePreferenceStore::RefreshLastGood() {
  const int rc = BackUp(db_, LastGoodPath());
  if (rc != SQLITE_OK)
    Console::Warning("FilePreferenceStore: could not refresh the last good copy " + LastGoodPath() +
                     " (" + sqlite3_errstr(rc) + ")");
}

void FilePreferenceStore::Merge(const MemoryPreferenceStore& loaded) {
  if (clearAll_)
    return;
  for (const auto& [key, value] : loaded.Values()) {
    if (changed_.contains(key) || deleted_.contains(key))
      continue;
    values_.Set(key, value);
  }
}

void FilePreferenceStore::Close() {
  if (db_)
    sqlite3_close_v2(db_);
  db_ = nullptr;
}

void FilePreferenceStore::Changed(const std::string& key) {
  Remove(deleted_, key);
  Add(changed_, key);
}

void FilePreferenceStore::ForgetChanges() {
  changed_.clear();
  deleted_.clear();
  clearAll_ = false;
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
  Remove(changed_, key);
  Add(deleted_, key);
}

void FilePreferenceStore::DeleteAll() {
  values_.DeleteAll();
  changed_.clear();
  deleted_.clear();
  clearAll_ = true;
}

bool FilePreferenceStore::Save() {
  if (!db_ && !OpenAndLoad())
    return false;
  if (!HasUnsavedChanges())
    return true;
  const int rc = WriteChanges();
  if (rc == SQLITE_OK) {
    ForgetChanges();
    RefreshLastGood();
    return true;
  }
  if (IsDamage(rc)) {
    // Damage that the check at open could not see (or that came later): everything
    // the game holds, which is newer than the last good copy, goes to a fresh file.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    if (ReplaceDamagedFile(
            sqlite3_errstr(rc),
            "kept the " + std::to_string(values_.Values().size()) + " values the game holds"))
      return true;
  }
  // The next save opens the file again: the device may let it write by then.
  Close();
  return false;
}

int FilePreferenceStore::WriteChanges() {
  int failure = SQLITE_OK;
  auto fail = [this, &failure](const char* stage) {
    failure = sqlite3_errcode(db_);
    if (failure == SQLITE_OK)
      failure = SQLITE_ERROR;
    Console::Error("FilePreferenceStore: save to " + path_ + " failed at " + stage + ": " +
                   sqlite3_errmsg(db_));
    Exec(db_, "ROLLBACK");
    return failure;
  };
  if (Exec(db_, "BEGIN IMMEDIATE") != SQLITE_OK)
    return fail("begin");
  if (clearAll_ && Exec(db_, "DELETE FROM prefs") != SQLITE_OK)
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
    Statement upsert(db_, kUpsert);
    if (!upsert)
      return fail("prepare write");
    const auto& all = values_.Values();
    for (const auto& key : changed_) {
      auto it = all.find(key);
      if (it != all.end() && Upsert(upsert.get(), key, it->second) != SQLITE_OK)
        return fail("write");
    }
  }
  if (Exec(db_, "COMMIT") != SQLITE_OK)
    return fail("commit");
  return SQLITE_OK;
}

}  // namespace engine
