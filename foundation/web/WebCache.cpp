#include "foundation/web/WebCache.h"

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

CacheState& State() {
  static CacheState state;
  return state;
}

const bool kRegistered = engine::StaticState::Register([] { State() = {}; });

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

std::optional<fs::path> WebCache::Confine(const fs::path& path) {
  if (path.empty())
    return std::nullopt;
  std::error_code error;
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
  if (p == resolved.end() || resolved.filename().empty())
    return std::nullopt;
  return resolved;
}

std::size_t WebCache::MaxSaveBytes() {
  return State().maxSaveBytes;
}

void WebCache::SetMaxSaveBytes(std::size_t bytes) {
  State().maxSaveBytes = bytes == 0 ? kDefaultMaxSaveBytes : bytes;
}

}  // namespace TWUtils
