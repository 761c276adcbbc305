#pragma once
// Preferences kept in a file on the device. Values live in memory; Save writes
// every change since the last save in one SQLite transaction, so a save either
// fully happens or leaves the file as it was, even if the process dies halfway.
// A file that is not a readable store is moved aside (path + ".corrupt") and a
// fresh one started, so the game can keep saving and nothing is overwritten.

#include <map>
#include <memory>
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
  // False when the file could not be opened at all (then Save fails and logs).
  bool IsOpen() const { return db_ != nullptr; }
  // Changes not yet saved.
  bool HasUnsavedChanges() const { return clearAll_ || !changed_.empty() || !deleted_.empty(); }

 private:
  bool Open();
  bool Load();
  void Close();
  void Changed(const std::string& key);

  std::string path_;
  sqlite3* db_ = nullptr;
  MemoryPreferenceStore values_;
  std::set<std::string> changed_;
  std::set<std::string> deleted_;
  bool clearAll_ = false;
};

}  // namespace engine
