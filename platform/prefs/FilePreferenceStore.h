#pragma once
// Preferences kept in a file on the device. Values live in memory; Save writes
// every change since the last save in one SQLite transaction, so a save either
// fully happens or leaves the file as it was, even if the process dies halfway.
//
// Recovery, so that the game always starts, never drops a profile it could read,
// and can go on saving:
// - A new file is made whole under path + ".creating" and renamed into place, so an
//   empty file at the path is never the game's own.
// - After each successful save the file is copied (SQLite's online backup) to
//   LastGoodPath(), through a temporary file, so one good copy always stands.
// - At open the file is checked (SQLite's full integrity check, which also compares
//   the table with its key index) and read. A file that fails either (damaged pages,
//   keys that no longer match their index, a changed schema, not a database at all,
//   cut short inside a page, shorter than a database header, empty) is damaged: the
//   last good copy is restored when it passes the same check; without one, the rows
//   that can still be read are kept (from SQLite while its table reads to the end,
//   else page by page from the raw bytes and the log, see PageScavenger.h). They are
//   written to a fresh file, and only then is the old file moved aside (path +
//   ".corrupt", with its -wal and -shm files, so the copy is complete) and the fresh
//   one put in its place. The log says which of the two it kept.
// - A save that finds the file damaged does the same with the values in memory.
// - A file that cannot be written (read-only folder or file, full disk, no
//   permission) is never moved: it is read read-only if it can be, its saves report
//   failure, and the next save tries to open it again.

#include <memory>
#include <memory_resource>
#include <set>
#include <string>

#include "platform/prefs/MemoryPreferenceStore.h"
#include "platform/prefs/PreferenceStore.h"

struct sqlite3;

namespace engine {

class FilePreferenceStore : public PreferenceStore {
 public:
  explicit FilePreferenceStore(std::string path);
  ~FilePreferenceStore() override;
  FilePreferenceStore(const FilePreferenceStore&) = delete;
  FilePreferenceStore& operator=(const FilePreferenceStore&) = delete;

  void SetInt(const std::string& key, int value) override;
  int GetInt(const std::string& key, int defaultValue) const override;
  void SetFloat(const std::string& key, float value) override;
  float GetFloat(const std::string& key, float defaultValue) const override;
  void SetString(const std::string& key, const std::string& value) override;
  std::string GetString(const std::string& key, const std::string& defaultValue) const override;
  bool HasKey(const std::string& key) const override;
  void DeleteKey(const std::string& key) override;
  void DeleteAll() override;
  bool Save() override;

  // Where the game keeps its preferences: "PlayerPrefs.db" in the persistent data
  // folder.
  static std::string DefaultPath();

  const std::string& Path() const { return path_; }
  // The copy of the file as it was after the last successful save (path + ".last-good").
  std::string LastGoodPath() const;
  // True while the file is open for writing; false after a failed open (then each
  // Save tries to open it again, and fails and logs while it cannot).
  bool IsOpen() const { return db_ != nullptr; }
  // Changes not yet saved.
  bool HasUnsavedChanges() const { return clearAll_ || !changed_.empty() || !deleted_.empty(); }

 private:
  // Opens the file for writing and reads it, repairing a damaged one; on failure
  // reads what it can without writing. True when the file is open for writing.
  bool OpenAndLoad();
  // Writes every value in memory to a fresh file and swaps it in for the damaged
  // one, which is kept beside it; `kept` says in the log where the values came from.
  // True when the fresh file is in place and open.
  bool ReplaceDamagedFile(const std::string& why, const std::string& kept);
  // Copies the file as it now stands to LastGoodPath() (logged when it cannot).
  void RefreshLastGood();
  // Takes what was read from the file, under the changes not yet saved.
  void Merge(const MemoryPreferenceStore& loaded);
  int WriteChanges();
  void Close();
  void Changed(const std::string& key);
  void ForgetChanges();

  // Keys changed or deleted since the last save. They go back to their pool at each
  // save, so the writes between two saves take no heap room once as many keys have been
  // written between two saves before.
  using KeySet = std::pmr::set<std::pmr::string, PreferenceKeyOrder>;

  std::string path_;
  sqlite3* db_ = nullptr;
  MemoryPreferenceStore values_;
  std::pmr::unsynchronized_pool_resource keyPool_;
  KeySet changed_{&keyPool_};
  KeySet deleted_{&keyPool_};
  bool clearAll_ = false;
};

}  // namespace engine
