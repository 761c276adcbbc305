/*
 * Wraps the engine's file calls so that callers get a result value and a console line instead of
 * an exception. Text writes and appends go through Encode and end in the byte-span overloads,
 * which hold the folder, copy-name and locking logic. Text reads go the other way: the byte-order
 * mark picks the decoder and the caller receives UTF-8. The age-based deletes share OlderThan, so
 * they agree on what counts as old. The only state kept between calls is the table of append
 * locks.
 */
#include "foundation/io/IOUtilities.h"

#include <filesystem>
#include <limits>
#include <map>
#include <memory>
#include <mutex>

#include "foundation/logging/EditorDebug.h"
#include "platform/core/WallClock.h"
#include "platform/files/Files.h"
#include "platform/text/DateText.h"

namespace TWUtils {

namespace {

// One lock per appended path. The map is guarded itself: appends may come from
// several threads at once.
struct AppendLocks {
  std::mutex mapMutex;
  std::map<std::string, std::unique_ptr<std::mutex>> writesOpen;

  // Returns the mutex for a path, creating it on first use. Entries are never erased and each
  // mutex sits on the heap, so the reference stays valid after mapMutex is released. The caller
  // locks the result only after this returns, so a slow append to one path does not hold up
  // appends to others.
  std::mutex& For(const std::string& path) {
    std::lock_guard lock(mapMutex);
    auto& slot = writesOpen[path];
    if (!slot)
      slot = std::make_unique<std::mutex>();
    return *slot;
  }
};

AppendLocks& Locks() {
  // A function-local static is built once, even when several threads make the first call together.
  static AppendLocks locks;
  return locks;
}

// Appends one code point as one to four bytes: the lead byte carries the length and top bits, and
// each following byte carries six bits. U+00E9 becomes C3 A9. The caller must have replaced
// surrogates already, as no check is made here.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

// Converts UTF-16 bytes to UTF-8, starting at index 2 to step over the byte-order mark that the
// caller has already matched. A single odd byte at the end is dropped, because the loop needs two
// bytes for a unit.
std::string FromUtf16(const std::vector<std::uint8_t>& bytes, bool bigEndian) {
  std::string out;
  std::size_t i = 2;
  auto unit = [&](std::size_t at) -> char32_t {
    return bigEndian ? static_cast<char32_t>((bytes[at] << 8) | bytes[at + 1])
                     : static_cast<char32_t>((bytes[at + 1] << 8) | bytes[at]);
  };
  while (i + 1 < bytes.size()) {
    char32_t c = unit(i);
    i += 2;
    // A high surrogate is joined with the next unit only if that unit is a low surrogate. D83D
    // DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. Otherwise the next unit is not consumed
    // and gets decoded by itself in the next round.
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < bytes.size()) {
      const char32_t low = unit(i);
      if (low >= 0xDC00 && low < 0xE000) {
        c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
        i += 2;
      }
    }
    // Joined pairs are now 0x10000 or above, so only unpaired surrogates fall in this range. They
    // have no valid UTF-8 form and become the replacement character.
    if (c >= 0xD800 && c < 0xE000)
      c = 0xFFFD;
    AppendUtf8(out, c);
  }
  return out;
}

// Both times are UTC, so a change of local time cannot shift the age. A path whose time cannot be
// read counts as not old, which keeps the clean-up methods from deleting it.
bool OlderThan(const std::string& path, engine::TimeSpan span) {
  const auto written = engine::Files::LastWriteTimeUtc(path);
  return written && *written + span < engine::WallClock::UtcNow();
}

}  // namespace

std::vector<std::uint8_t> IOUtilities::Encode(std::string_view text, TextEncoding encoding) {
  std::vector<std::uint8_t> out;
  // The text's size is enough for both encodings, since ASCII output never has more bytes than the
  // input.
  out.reserve(text.size());
  if (encoding == TextEncoding::UTF8) {
    out.assign(text.begin(), text.end());
    return out;
  }
  // ASCII: one "?" per character outside it (a UTF-8 sequence is one character).
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      out.push_back(c);
      continue;
    }
    out.push_back('?');
    while (i + 1 < text.size() && (static_cast<unsigned char>(text[i + 1]) & 0xC0) == 0x80)
      ++i;
  }
  return out;
}

bool IOUtilities::GetDataAtPath(const std::string& path, std::vector<std::uint8_t>& bytes) {
  auto read = engine::Files::ReadBytes(path);
  if (!read) {
    bytes.clear();
    EditorDebug::LogWarning("FAILED - GetDataFromPath: " + path);
    return false;
  }
  bytes = std::move(*read);
  return true;
}

bool IOUtilities::GetDataAtPath(const std::string& path, std::string& text) {
  auto read = engine::Files::ReadBytes(path);
  if (!read) {
    text.clear();
    EditorDebug::LogError("FAILED - GetDataFromPath: " + path);
    return false;
  }
  const auto& b = *read;
  // The size is tested before the bytes are indexed, so empty and very short files fall through to
  // the last branch. There the bytes are copied unchanged, without a check that they are valid
  // UTF-8.
  if (b.size() >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF)
    text.assign(b.begin() + 3, b.end());
  else if (b.size() >= 2 && b[0] == 0xFF && b[1] == 0xFE)
    text = FromUtf16(b, false);
  else if (b.size() >= 2 && b[0] == 0xFE && b[1] == 0xFF)
    text = FromUtf16(b, true);
  else
    text.assign(b.begin(), b.end());
  return true;
}

std::shared_ptr<engine::Texture> IOUtilities::GetTextureAtPath(const std::string& path,
                                                               int maxSide) {
  std::vector<std::uint8_t> bytes;
  // GetDataAtPath has already logged its own warning, so a failed read returns without a second
  // one.
  if (!GetDataAtPath(path, bytes))
    return nullptr;
  std::string why;
  auto texture = engine::Texture::DecodeImage(bytes, maxSide, &why);
  if (!texture) {
    EditorDebug::LogWarning("FAILED - GetTextureFromPath: " + path + " (" + why + ")");
    return nullptr;
  }
  return std::make_shared<engine::Texture>(std::move(*texture));
}

bool IOUtilities::DoesFileExist(const std::string& path) {
  return engine::Files::FileExists(path);
}

bool IOUtilities::DoesDirectoryExist(const std::string& path) {
  return engine::Files::DirectoryExists(path);
}

bool IOUtilities::CreateDataAtPath(const std::string& path, std::string_view text, bool overwrite) {
  return CreateDataAtPath(path, text, TextEncoding::UTF8, overwrite);
}

bool IOUtilities::CreateDataAtPath(const std::string& path, std::string_view text,
                                   TextEncoding encoding, bool overwrite) {
  // The encoded bytes live in this local vector, which must outlast the call because the span only
  // points into it.
  const auto bytes = Encode(text, encoding);
  return CreateDataAtPath(path, std::span<const std::uint8_t>(bytes), overwrite);
}

bool IOUtilities::CreateDataAtPath(const std::string& path, std::span<const std::uint8_t> bytes,
                                   bool overwrite) {
  std::string target = path;
  std::string error;
  // Folders are created only when the file is missing, since an existing file already has its
  // folder.
  if (!engine::Files::FileExists(target) &&
      !engine::Files::CreateDirectories(engine::Files::DirectoryName(target), &error)) {
    EditorDebug::LogError("FAILED - CreateDataAtPath: " + path + " (" + error + ")");
    return false;
  }
  // May change target to a copy name, so from here on the write and its error message use target,
  // while path keeps what the caller asked for. The caller is not told which name was used.
  if (!overwrite && !GenerateOverwritePath(target)) {
    EditorDebug::LogError("FAILED - CreateDataAtPath\nfailed to create an overwrite path");
    return false;
  }
  if (!engine::Files::WriteBytes(target, bytes, &error)) {
    EditorDebug::LogError("FAILED - CreateDataAtPath: " + target + " (" + error + ")");
    return false;
  }
  return true;
}

bool IOUtilities::GenerateOverwritePath(std::string& path) {
  const std::filesystem::path given(path);
  const std::string folder = given.parent_path().string();
  const std::string name = given.stem().string();
  const std::string extension = given.extension().string();
  std::string current = path;
  // The first test is on the path as given, so a free path comes back unchanged. If "saves/a.txt"
  // is taken, the next candidates are "saves/a - Copy (0).txt" and "saves/a - Copy (1).txt". The
  // 64-bit counter can reach the 32-bit limit without overflowing, and on that failure path is
  // left as it was.
  for (std::int64_t n = 0; engine::Files::FileExists(current); ++n) {
    if (n >= std::numeric_limits<std::int32_t>::max()) {
      EditorDebug::LogError("Overflow error on files copied");
      return false;
    }
    current = engine::Files::Join(folder,
                                  engine::text::Format("{0} - Copy ({1}){2}", name, n, extension));
  }
  path = current;
  return true;
}

bool IOUtilities::AppendToFileAtPath(const std::string& path, std::string_view text, bool create) {
  return AppendToFileAtPath(path, text, TextEncoding::UTF8, create);
}

bool IOUtilities::AppendToFileAtPath(const std::string& path, std::string_view text,
                                     TextEncoding encoding, bool create) {
  const auto bytes = Encode(text, encoding);
  return AppendToFileAtPath(path, std::span<const std::uint8_t>(bytes), create);
}

bool IOUtilities::AppendToFileAtPath(const std::string& path, std::span<const std::uint8_t> bytes,
                                     bool create) {
  // Taken before the existence check, so creating the folders and appending happen under one hold
  // of the lock, which lasts until return.
  std::lock_guard lock(Locks().For(path));
  std::string error;
  if (!engine::Files::FileExists(path)) {
    if (!create) {
      EditorDebug::LogError("FAILED - AppendToFileAtPath: " + path);
      return false;
    }
    if (!engine::Files::CreateDirectories(engine::Files::DirectoryName(path), &error)) {
      EditorDebug::LogError("FAILED - AppendToFileAtPath: " + path + " (" + error + ")");
      return false;
    }
  }
  if (!engine::Files::AppendBytes(path, bytes, &error)) {
    EditorDebug::LogError("FAILED - AppendToFileAtPath: " + path + " (" + error + ")");
    return false;
  }
  return true;
}

bool IOUtilities::AppendToLog(FileLogger::FileLoggerClassification classification,
                              const std::string& path, std::string_view text, bool create) {
  const engine::DateTime now = engine::WallClock::Now();
  // Local time minus UTC gives the zone offset, passed along for the "zzz" part of the stamp.
  const engine::TimeSpan offset = now - engine::WallClock::UtcNow();
  const std::string stamp = engine::text::FormatDateTime(now, "yyyy-MM-dd HH:mm:ss zzz", offset);
  // The whole line, with its break, is built first and appended in one call, so the path's lock
  // covers it as a unit.
  const std::string line = engine::text::Format(
      "({0}) {1} - {2}{3}", ClassificationName(classification), stamp, text, "\n");
  return AppendToFileAtPath(path, line, create);
}

bool IOUtilities::DeleteDataAtPath(const std::string& path) {
  return engine::Files::DeleteFile(path);
}

bool IOUtilities::DeleteDataOlderThanTimeSpan(const std::string& path, engine::TimeSpan span) {
  // False covers a missing file and one that is still too young, as well as a failed delete.
  if (!engine::Files::FileExists(path) || !OlderThan(path, span))
    return false;
  return engine::Files::DeleteFile(path);
}

bool IOUtilities::DeleteDirectoryAtPath(const std::string& path) {
  std::string error;
  if (!engine::Files::RemoveEmptyDirectory(path, &error)) {
    EditorDebug::LogError("FAILED - DeleteDataAtPath: " + path);
    return false;
  }
  return true;
}

void IOUtilities::DeleteDirectoryDataOlderThanTimeSpan(const std::string& folder,
                                                       engine::TimeSpan span,
                                                       bool deleteDirectories) {
  if (!engine::Files::DirectoryExists(folder))
    return;
  // The listing is taken once, before anything is deleted, and both passes walk that same copy.
  const auto entries = engine::Files::List(folder);
  for (const auto& entry : entries) {
    // The delete's result is not used, so one file that cannot be removed does not stop the rest.
    if (!entry.isDirectory && OlderThan(entry.path, span))
      engine::Files::DeleteFile(entry.path);
  }
  if (!deleteDirectories)
    return;
  for (const auto& entry : entries) {
    if (!entry.isDirectory || !OlderThan(entry.path, span))
      continue;
    std::string error;
    // A folder that cannot be removed is logged as plain information, and the loop goes on.
    if (!engine::Files::RemoveEmptyDirectory(entry.path, &error))
      EditorDebug::Log("IOUtilities: kept old folder " + entry.path + " (" + error + ")");
  }
}

}  // namespace TWUtils
