#pragma once
// The one folder that downloads may be saved into. Paths for the save doors
// come partly from outside data (file names in a server's feed), so every
// such path is checked to stay inside this folder.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace TWUtils {

class WebCache {
 public:
  // The platform's temporary cache folder (engine::Files::TemporaryCachePath).
  static std::filesystem::path Root();

  // A file inside the cache: folder and name come from the caller, and the
  // name must be one plain file name (no separators, no "." or "..").
  static std::optional<std::filesystem::path> FilePath(std::string_view folder,
                                                       std::string_view fileName);
  // The path, made absolute against the root when relative, if it names a
  // file strictly inside the root once links and ".." are resolved.
  static std::optional<std::filesystem::path> Confine(const std::filesystem::path& path);

  // Writes the whole file at a path Confine gave, checking again at write time:
  // every folder below the root is opened without following links (a link
  // planted since the check stops the write), and the bytes go to a temporary
  // file in the target's folder that then replaces the target in one step, so
  // a failed write (a full disk) leaves any old file whole. Missing folders
  // below the root are created. False, with the reason, when nothing was saved.
  static bool Write(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                    std::string* error = nullptr);

  // Largest download a save door writes.
  static std::size_t MaxSaveBytes();
  static void SetMaxSaveBytes(std::size_t bytes);
};

}  // namespace TWUtils
