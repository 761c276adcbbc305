/*
 * Finds the folders for the game's data and cache, and reads, writes, lists and removes files as
 * whole operations. The two folder overrides sit in one record guarded by a mutex; while an
 * override is empty, its folder is worked out from the environment on each request, with a private
 * temporary folder as the last resort. Writing and appending share one helper. Failures come back
 * as false, an empty value or nullopt, some with a text through the optional error pointer.
 */
#include "platform/files/Files.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/core/StaticState.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Overrides for the two folders; an empty string means none is set. The mutex guards both.
struct Paths {
  std::mutex mutex;
  std::string data;
  std::string cache;
};

// Built on first use, so it is ready even for code that runs during static initialisation.
Paths& State() {
  static Paths paths;
  return paths;
}

// The constant exists to make the registration run during static initialisation.
const bool kRegistered = StaticState::Register(&Files::ResetPaths);

// A variable that is set but empty counts as unset. With HOME as /home/u and ".cache", the result
// is /home/u/.cache/WingedRunner. The fallback keeps `homeRelative` in the path too, so data and
// cache stay apart inside the one private folder.
std::string FromEnvironment(const char* variable, const char* homeRelative) {
  if (const char* value = std::getenv(variable); value && *value)
    return (fs::path(value) / "WingedRunner").string();
  if (const char* home = std::getenv("HOME"); home && *home)
    return (fs::path(home) / homeRelative / "WingedRunner").string();
  const std::string own = Files::PrivateTemporaryFolder();
  return own.empty() ? std::string() : (fs::path(own) / homeRelative / "WingedRunner").string();
}

void SetError(std::string* error, const std::string& text) {
  if (error)
    *error = text;
}

bool Write(const std::string& path, std::span<const std::uint8_t> bytes, bool append,
           std::string* error) {
  std::error_code ec;
  if (fs::is_directory(path, ec)) {
    SetError(error, "the path names a folder");
    return false;
  }
  std::ofstream out(path, std::ios::binary | (append ? std::ios::app : std::ios::trunc));
  if (!out) {
    SetError(error, "cannot open the file for writing");
    return false;
  }
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  // Closed before the check because the stream buffers: a full disk may show only when the last
  // bytes are flushed.
  out.close();
  if (!out) {
    SetError(error, "the write did not complete");
    return false;
  }
  return true;
}

}  // namespace

std::string Files::PrivateTemporaryFolder(std::string* why) {
  std::error_code ec;
  fs::path temp = fs::temp_directory_path(ec);
  // The lookup fails, for example, when TMPDIR names something that is not a folder.
  if (ec)
    temp = "/tmp";
  // The effective user, since that is who owns the folder mkdir makes; the owner check below
  // compares with the same id.
  const uid_t user = ::geteuid();
  const std::string folder = (temp / ("WingedRunner-" + std::to_string(user))).string();
  // An existing folder is no failure here: it may be left from an earlier run, and the checks
  // below decide whether it will do.
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
    SetError(why, "cannot make " + folder + ": " + std::strerror(errno));
    return {};
  }
  // Someone else may have made it first, to read or plant what the game writes there:
  // it must be a real folder of this user's that nobody else can enter.
  struct stat info {};
  // Opened once and examined through the descriptor, so the owner and mode belong to the very
  // folder that was opened, even if the name changes meanwhile. O_NOFOLLOW fails on a link and
  // O_DIRECTORY on anything but a folder.
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  const bool opened = fd >= 0 && ::fstat(fd, &info) == 0;
  if (fd >= 0)
    ::close(fd);
  if (!opened) {
    SetError(why, folder + " is not a folder of its own (a link or no folder)");
    return {};
  }
  if (info.st_uid != user) {
    SetError(why, folder + " belongs to another user");
    return {};
  }
  // One group or other bit is enough to refuse: 0700 passes, 0750 does not.
  if ((info.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
    SetError(why, folder + " can be reached by other users");
    return {};
  }
  return folder;
}

std::string Files::PersistentDataPath() {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  // FromEnvironment runs with the lock held, so it must not call the path getters or setters: the
  // mutex is not recursive and would deadlock.
  return s.data.empty() ? FromEnvironment("XDG_DATA_HOME", ".local/share") : s.data;
}

std::string Files::TemporaryCachePath() {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  return s.cache.empty() ? FromEnvironment("XDG_CACHE_HOME", ".cache") : s.cache;
}

void Files::SetPersistentDataPath(const std::string& path) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.data = path;
}

void Files::SetTemporaryCachePath(const std::string& path) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.cache = path;
}

void Files::ResetPaths() {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.data.clear();
  s.cache.clear();
}

// An absolute name replaces the folder, as std::filesystem joins paths: "a" and "/b" give "/b".
std::string Files::Join(const std::string& folder, const std::string& name) {
  if (folder.empty())
    return name;
  return (fs::path(folder) / name).string();
}

// "a/b.txt" gives "a"; a bare "b.txt" gives an empty string, which CreateDirectories accepts.
std::string Files::DirectoryName(const std::string& path) {
  return fs::path(path).parent_path().string();
}

bool Files::FileExists(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

bool Files::DirectoryExists(const std::string& path) {
  std::error_code ec;
  return fs::is_directory(path, ec);
}

bool Files::CreateDirectories(const std::string& path, std::string* error) {
  if (path.empty())
    return true;
  std::error_code ec;
  fs::create_directories(path, ec);
  if (fs::is_directory(path))
    return true;
  // Without an error code the path exists but is no folder, hence the other text.
  SetError(error, ec ? ec.message() : "a file stands in the way");
  return false;
}

// The check for a regular file comes first because opening a folder for reading can succeed on
// Linux.
std::optional<std::vector<std::uint8_t>> Files::ReadBytes(const std::string& path) {
  if (!FileExists(path))
    return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in)
    return std::nullopt;
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
  if (in.bad())
    return std::nullopt;
  return bytes;
}

std::optional<std::string> Files::ReadText(const std::string& path) {
  auto bytes = ReadBytes(path);
  if (!bytes)
    return std::nullopt;
  return std::string(bytes->begin(), bytes->end());
}

bool Files::WriteBytes(const std::string& path, std::span<const std::uint8_t> bytes,
                       std::string* error) {
  return Write(path, bytes, false, error);
}

bool Files::AppendBytes(const std::string& path, std::span<const std::uint8_t> bytes,
                        std::string* error) {
  return Write(path, bytes, true, error);
}

// A missing file returns false and leaves `error` untouched.
bool Files::DeleteFile(const std::string& path, std::string* error) {
  if (!FileExists(path))
    return false;
  std::error_code ec;
  if (!fs::remove(path, ec)) {
    SetError(error, ec.message());
    return false;
  }
  return true;
}

bool Files::RemoveEmptyDirectory(const std::string& path, std::string* error) {
  if (!DirectoryExists(path)) {
    SetError(error, "no such folder");
    return false;
  }
  std::error_code ec;
  if (!fs::is_empty(path, ec)) {
    SetError(error, "the folder is not empty");
    return false;
  }
  if (!fs::remove(path, ec)) {
    SetError(error, ec.message());
    return false;
  }
  return true;
}

std::vector<FileEntry> Files::List(const std::string& folder) {
  std::vector<FileEntry> out;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    // A separate code, so an entry whose type cannot be read is listed as no folder instead of
    // ending the loop through `ec`.
    std::error_code typeError;
    out.push_back({it->path().string(), it->is_directory(typeError)});
  }
  // The file system hands out entries in no set order; sorting makes the result repeatable.
  std::sort(out.begin(), out.end(),
            [](const FileEntry& a, const FileEntry& b) { return a.path < b.path; });
  return out;
}

std::optional<DateTime> Files::LastWriteTimeUtc(const std::string& path) {
  std::error_code ec;
  const auto stamp = fs::last_write_time(path, ec);
  if (ec)
    return std::nullopt;
  using namespace std::chrono;
  // The file clock has its own epoch, so the stamp goes to system time first. A tick is a tenth of
  // a microsecond: 1.5 s after 1970 is 1,500,000 microseconds, or 15,000,000 ticks.
  const auto sys = time_point_cast<microseconds>(file_clock::to_sys(stamp));
  return DateTime::FromUnixSeconds(0).AddTicks(sys.time_since_epoch().count() * 10);
}

bool Files::SetLastWriteTimeUtc(const std::string& path, DateTime utc) {
  using namespace std::chrono;
  // The reverse of LastWriteTimeUtc; ticks below a whole microsecond are dropped.
  const std::int64_t micros = (utc - DateTime::FromUnixSeconds(0)).Ticks() / 10;
  const sys_time<microseconds> sys{microseconds(micros)};
  std::error_code ec;
  fs::last_write_time(path, file_clock::from_sys(sys), ec);
  return !ec;
}

}  // namespace engine
