#pragma once
// The game's file helpers: whole-file reads and writes that create missing
// folders, appends that never interleave on one path, deletes and age-based
// clean-up. Nothing here throws: a failure is a console line and a false, empty or
// missing result.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/logging/FileLogger.h"
#include "platform/core/DateTime.h"
#include "platform/graphics/Texture.h"

namespace TWUtils {

enum class TextEncoding { UTF8, ASCII };

class IOUtilities {
 public:
  // All the bytes of an existing file; otherwise a warning, false and no bytes.
  static bool GetDataAtPath(const std::string& path, std::vector<std::uint8_t>& bytes);
  // The whole text of an existing file (UTF-8; a byte-order mark for UTF-8 or
  // UTF-16 is honoured and removed); otherwise an error, false and the empty text.
  static bool GetDataAtPath(const std::string& path, std::string& text);

  // The file decoded as a PNG or JPEG image into a new RGBA texture without mip
  // maps; none (with a warning) when the file is missing, is not a whole image, or
  // declares more than `maxSide` pixels on a side (refused before it is decoded).
  static std::shared_ptr<engine::Texture> GetTextureAtPath(
      const std::string& path, int maxSide = engine::Texture::kMaxDecodedSide);

  static bool DoesFileExist(const std::string& path);
  static bool DoesDirectoryExist(const std::string& path);

  // The text written as UTF-8 (so nothing a player typed is lost).
  static bool CreateDataAtPath(const std::string& path, std::string_view text, bool overwrite);
  static bool CreateDataAtPath(const std::string& path, std::string_view text,
                               TextEncoding encoding, bool overwrite);
  // Creates the folder when the file is new, then writes the whole file. Without
  // overwrite an existing file is kept and the bytes go to the first free copy name.
  static bool CreateDataAtPath(const std::string& path, std::span<const std::uint8_t> bytes,
                               bool overwrite);

  // Changes path to the first free name among path, "name - Copy (0).ext",
  // "name - Copy (1).ext" and so on, in the same folder.
  static bool GenerateOverwritePath(std::string& path);

  static bool AppendToFileAtPath(const std::string& path, std::string_view text, bool create);
  static bool AppendToFileAtPath(const std::string& path, std::string_view text,
                                 TextEncoding encoding, bool create);
  // Appends under the path's own lock, so appends to one file from several threads
  // never interleave.
  static bool AppendToFileAtPath(const std::string& path, std::span<const std::uint8_t> bytes,
                                 bool create);
  // Appends "(CLASS) yyyy-MM-dd HH:mm:ss zzz - text" and a line break.
  static bool AppendToLog(FileLogger::FileLoggerClassification classification,
                          const std::string& path, std::string_view text, bool create);

  static bool DeleteDataAtPath(const std::string& path);
  // Deletes the file when it is older than the span (by its modification time).
  static bool DeleteDataOlderThanTimeSpan(const std::string& path, engine::TimeSpan span);
  // Removes an empty folder; anything else is an error line and false.
  static bool DeleteDirectoryAtPath(const std::string& path);
  // Deletes the files directly in the folder that are older than the span and, when
  // asked, the empty sub-folders that are; a sub-folder that still holds entries is
  // left with a log line.
  static void DeleteDirectoryDataOlderThanTimeSpan(const std::string& folder, engine::TimeSpan span,
                                                   bool deleteDirectories);

  // The text's bytes in an encoding; ASCII turns every character outside it into "?".
  static std::vector<std::uint8_t> Encode(std::string_view text, TextEncoding encoding);
};

}  // namespace TWUtils
