/*
 * Keeps files inside the temporary cache folder. FilePath and Confine turn a requested name into a
 * resolved path below the root, or nothing. Write expects such a path, checks it again, walks down
 * to its folder one descriptor at a time and puts the finished file in place by renaming. The size
 * limit is separate state that Write does not consult.
 */
#include "foundation/web/WebCache.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <system_error>

#include "platform/core/StaticState.h"
#include "platform/files/Files.h"

namespace TWUtils {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kDefaultMaxSaveBytes = 20u * 1024u * 1024u;

struct CacheState {
  std::size_t maxSaveBytes = kDefaultMaxSaveBytes;
};

// Built on first use, so it is ready even when other static initialisers call it.
CacheState& State() {
  static CacheState state;
  return state;
}

// The registered callback puts the size limit back to its default.
const bool kRegistered = engine::StaticState::Register([] { State() = {}; });

// Refuses the names "." and "..", both kinds of separator, and a NUL, at which the C file calls
// would end the name early.
bool IsPlainFileName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of("/\\") == std::string_view::npos &&
         name.find('\0') == std::string_view::npos;
}

}  // namespace

fs::path WebCache::Root() {
  return fs::path(engine::Files::TemporaryCachePath());
}

std::optional<fs::path> WebCache::FilePath(std::string_view folder, std::string_view fileName) {
  if (!IsPlainFileName(fileName))
    return std::nullopt;
  return Confine(fs::path(folder) / fs::path(fileName));
}

// Accepts relative paths, taken from the root, and absolute ones that already lie below it. The
// file need not exist: weakly_canonical resolves links in the part that does and normalises the
// rest. With the root /tmp/cache, "../x" resolves to /tmp/x and is refused.
std::optional<fs::path> WebCache::Confine(const fs::path& path) {
  if (path.empty())
    return std::nullopt;
  std::error_code error;
  // The root is resolved as well, so a cache folder reached through a link still compares equal.
  const fs::path root = fs::weakly_canonical(fs::absolute(Root(), error), error);
  if (error)
    return std::nullopt;
  const fs::path candidate = path.is_absolute() ? path : Root() / path;
  const fs::path resolved = fs::weakly_canonical(candidate, error);
  if (error)
    return std::nullopt;
  // Component-wise, so "/cache-other" is not taken for inside "/cache".
  auto r = root.begin();
  auto p = resolved.begin();
  for (; r != root.end(); ++r, ++p) {
    if (r->empty() && std::next(r) == root.end())
      break;  // a trailing separator on the root
    if (p == resolved.end() || *p != *r)
      return std::nullopt;
  }
  // The root itself is refused, as is a path that ends in a separator.
  if (p == resolved.end() || resolved.filename().empty())
    return std::nullopt;
  return resolved;
}

namespace {

// Closes a descriptor when it goes out of scope.
class Descriptor {
 public:
  explicit Descriptor(int fd = -1) : fd_(fd) {}
  ~Descriptor() { Reset(); }
  // Two copies would close the same descriptor number twice.
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  void Reset(int fd = -1) {
    if (fd_ >= 0)
      ::close(fd_);
    fd_ = fd;
  }

 private:
  int fd_;
};

// Returns false in every case, so a caller can report and leave in one statement; error may be
// null.
bool Fail(std::string* error, const std::string& what, int code) {
  if (error)
    *error = what + ": " + std::strerror(code);
  return false;
}

// One write may take only part of the data: if 60 of 100 bytes go out, the loop continues with the
// other 40. An interrupted call is repeated.
bool WriteAll(int fd, std::span<const std::uint8_t> bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR)
      continue;
    if (written <= 0) {
      // A zero return sets no errno, so one is supplied for the caller's message.
      if (written == 0)
        errno = EIO;
      return false;
    }
    bytes = bytes.subspan(static_cast<std::size_t>(written));
  }
  return true;
}

// The process id separates processes and the counter separates calls within one: "a.png" may
// become ".a.png.1234-1.part".
std::string TemporaryName(const std::string& name) {
  static std::atomic<unsigned> counter{0};
  return "." + name + "." + std::to_string(::getpid()) + "-" + std::to_string(++counter) + ".part";
}

}  // namespace

bool WebCache::Write(const fs::path& path, std::span<const std::uint8_t> bytes,
                     std::string* error) {
  std::error_code ec;
  const fs::path root = fs::weakly_canonical(fs::absolute(Root(), ec), ec);
  if (ec)
    return Fail(error, "no cache folder", ec.value());
  const fs::path relative = path.lexically_relative(root);
  if (relative.empty() || relative.is_absolute() || !relative.has_filename())
    return Fail(error, path.string() + " is not inside the cache", EINVAL);
  // A path beside the root shows up with "..", as /tmp/x against /tmp/cache gives "../x"; the root
  // itself gives ".".
  for (const fs::path& part : relative)
    if (part == ".." || part == ".")
      return Fail(error, path.string() + " is not inside the cache", EINVAL);

  // The root is the game's own folder; what lies below it is not trusted.
  fs::create_directories(root, ec);
  Descriptor folder(::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder.get() < 0)
    return Fail(error, "cannot open the cache folder", errno);
  // Each folder is made and opened relative to the one before. An existing folder is fine, but
  // O_NOFOLLOW makes a link in its place fail.
  for (const fs::path& part : relative.parent_path()) {
    if (::mkdirat(folder.get(), part.c_str(), 0755) != 0 && errno != EEXIST)
      return Fail(error, "cannot create " + part.string(), errno);
    const int next =
        ::openat(folder.get(), part.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (next < 0)
      return Fail(error, "cannot enter " + part.string() + " (a link or not a folder)", errno);
    // The parent is closed only now, since openat needed it to reach the next folder.
    folder.Reset(next);
  }

  const std::string name = relative.filename().string();
  const std::string temporary = TemporaryName(name);
  // Created beside its target, so the rename stays within one folder and readers see the old file
  // or the complete new one. O_EXCL refuses a name that already exists.
  Descriptor file(::openat(folder.get(), temporary.c_str(),
                           O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
  if (file.get() < 0)
    return Fail(error, "cannot create a temporary file for " + name, errno);
  // The data is flushed before the rename, so the final name is not given to contents still
  // waiting to reach the disk.
  const bool written = WriteAll(file.get(), bytes) && ::fsync(file.get()) == 0;
  // Saved now because closing the file may change errno.
  const int writeError = errno;
  file.Reset();
  // The rename replaces whatever the name is, a planted link included, and
  // never writes through it.
  if (!written || ::renameat(folder.get(), temporary.c_str(), folder.get(), name.c_str()) != 0) {
    // Read before the unlink, which may overwrite errno. On failure the temporary file is removed
    // and a file already under the final name stays as it was.
    const int code = written ? errno : writeError;
    ::unlinkat(folder.get(), temporary.c_str(), 0);
    return Fail(error, "cannot write " + path.string(), code);
  }
  return true;
}

std::size_t WebCache::MaxSaveBytes() {
  return State().maxSaveBytes;
}

void WebCache::SetMaxSaveBytes(std::size_t bytes) {
  // Zero restores the default of 20 MiB (20,971,520 bytes); it does not mean unlimited.
  State().maxSaveBytes = bytes == 0 ? kDefaultMaxSaveBytes : bytes;
}

}  // namespace TWUtils
