#pragma once
// The device's file system as the game sees it: two well-known folders (persistent
// data, temporary cache) and whole-file operations that answer with a result and
// an error text instead of throwing. Tests point both folders at temporary ones.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/core/DateTime.h"

namespace engine {

struct FileEntry {
  std::string path;
  bool isDirectory = false;
};

class Files {
 public:
  // Where saved data lives: $XDG_DATA_HOME (or ~/.local/share) + "/WingedRunner".
  // Without either variable or HOME, a folder in PrivateTemporaryFolder(); empty when
  // there is none (the program then refuses to start rather than share its files).
  static std::string PersistentDataPath();
  // Where downloads are cached: $XDG_CACHE_HOME (or ~/.cache) + "/WingedRunner", with
  // the same fallback.
  static std::string TemporaryCachePath();
  // "WingedRunner-<uid>" in the system's temporary folder, made if missing and checked
  // to be a real folder (no link) of this user's that no other user can reach; empty,
  // with the reason in `why`, when it is not.
  static std::string PrivateTemporaryFolder(std::string* why = nullptr);
  static void SetPersistentDataPath(const std::string& path);
  static void SetTemporaryCachePath(const std::string& path);
  // Back to the defaults above.
  static void ResetPaths();

  // The platform's join of a folder and a name ("a" + "b.txt" is "a/b.txt").
  static std::string Join(const std::string& folder, const std::string& name);
  static std::string DirectoryName(const std::string& path);

  static bool FileExists(const std::string& path);
  static bool DirectoryExists(const std::string& path);
  // Creates the folder and every missing parent; true when it exists afterwards.
  static bool CreateDirectories(const std::string& path, std::string* error = nullptr);

  static std::optional<std::vector<std::uint8_t>> ReadBytes(const std::string& path);
  static std::optional<std::string> ReadText(const std::string& path);
  // Creates or empties the file, then writes all the bytes.
  static bool WriteBytes(const std::string& path, std::span<const std::uint8_t> bytes,
                         std::string* error = nullptr);
  static bool AppendBytes(const std::string& path, std::span<const std::uint8_t> bytes,
                          std::string* error = nullptr);
  // Deletes a file (not a folder); false when there was none or it could not go.
  static bool DeleteFile(const std::string& path, std::string* error = nullptr);
  // Removes an empty folder; false (with the reason) when missing or not empty.
  static bool RemoveEmptyDirectory(const std::string& path, std::string* error = nullptr);

  // The entries directly in a folder, sorted by path; empty when there is no folder.
  static std::vector<FileEntry> List(const std::string& folder);

  // Last modification time in UTC. Linux keeps no settable creation time, so this
  // is also the age the clean-up rules use.
  static std::optional<DateTime> LastWriteTimeUtc(const std::string& path);
  static bool SetLastWriteTimeUtc(const std::string& path, DateTime utc);
};

}  // namespace engine
