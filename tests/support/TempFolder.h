#pragma once
// A fresh folder under the system's temporary folder for one test, removed with
// everything in it at the end. With `redirect`, the game's persistent data and
// cache folders point inside it while it lives.

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/files/Files.h"

namespace engine::testing {

class TempFolder {
 public:
  explicit TempFolder(bool redirect = true) {
    std::string pattern = (std::filesystem::temp_directory_path() / "runner-test-XXXXXX").string();
    if (char* made = ::mkdtemp(pattern.data()))
      path_ = made;
    if (redirect) {
      Files::SetPersistentDataPath(Path("data"));
      Files::SetTemporaryCachePath(Path("cache"));
    }
  }
  ~TempFolder() {
    Files::ResetPaths();
    std::error_code ec;
    if (!path_.empty())
      std::filesystem::remove_all(path_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& Root() const { return path_; }
  std::string Path(const std::string& relative) const {
    return (std::filesystem::path(path_) / relative).string();
  }

 private:
  std::string path_;
};

}  // namespace engine::testing
