/*
 * Turns a resource path into a file under the current root and returns its contents as text or as
 * a decoded texture. Both loaders go through FindFile, which vets the path and tries the
 * extensions, then ReadFile, which enforces the byte cap. The root is worked out anew for each
 * candidate file, so a SetRoot takes effect on the next load. Reset clears the override root and
 * the request counter.
 */
#include "platform/assets/Resources.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <span>

#include "platform/core/Console.h"
#include "platform/core/StaticState.h"

namespace engine {

namespace {
std::string& OverrideRoot() {
  static std::string root;
  return root;
}
int gUnloadUnusedRequests = 0;
const bool kRegistered = StaticState::Register(&Resources::Reset);

// Looks only at the text of the path: a ".." part is refused even where it would end inside the
// root, as in "a/../b".
bool IsSafeRelative(const std::filesystem::path& p) {
  if (p.empty() || p.is_absolute())
    return false;
  for (const auto& part : p)
    if (part == "..")
      return false;
  return true;
}

// The first regular file for the path with one of the extensions, tried in order.
std::optional<std::filesystem::path> FindFile(const std::string& path,
                                              std::initializer_list<const char*> extensions) {
  const std::filesystem::path relative(path);
  if (!IsSafeRelative(relative))
    return std::nullopt;
  for (const char* ext : extensions) {
    std::filesystem::path full = std::filesystem::path(Resources::Root()) / relative;
    // Appends to the last part rather than replacing an extension: "a.b" with ".json" becomes
    // "a.b.json".
    full += ext;
    std::error_code ec;
    if (std::filesystem::is_regular_file(full, ec))
      return full;
  }
  return std::nullopt;
}

// At most `maxBytes` of the file: one byte more tells a file over the cap, however its
// size changed since it was found.
std::optional<std::string> ReadFile(const std::filesystem::path& full, std::size_t maxBytes,
                                    bool& tooLarge) {
  tooLarge = false;
  std::error_code ec;
  const auto size = std::filesystem::file_size(full, ec);
  if (!ec && size > maxBytes) {
    tooLarge = true;
    return std::nullopt;
  }
  std::ifstream in(full, std::ios::binary);
  if (!in)
    return std::nullopt;
  // One byte more than the reported size lets a single read meet the end of the file: 10 bytes ask
  // for 11, get 10, and the stream stops. If the size is unknown, the buffer starts at 64 KiB.
  std::string text(ec ? std::size_t{64} * 1024 : static_cast<std::size_t>(size) + 1, '\0');
  std::size_t have = 0;
  while (in && have <= maxBytes) {
    // The buffer is full yet within the cap, so it doubles, up to maxBytes + 1, which is enough to
    // show a file that grew past the cap.
    if (have == text.size())
      text.resize(std::min(text.size() * 2, maxBytes + 1));
    in.read(text.data() + have, static_cast<std::streamsize>(text.size() - have));
    have += static_cast<std::size_t>(in.gcount());
    if (in.gcount() == 0)
      break;
  }
  if (have > maxBytes) {
    tooLarge = true;
    return std::nullopt;
  }
  text.resize(have);
  return text;
}
}  // namespace

std::string Resources::Root() {
  // The override wins, then a non-empty environment variable, then the path built in; SetRoot with
  // an empty string drops back to the latter two.
  if (!OverrideRoot().empty())
    return OverrideRoot();
  if (const char* env = std::getenv("RUNNER_RESOURCES"); env && *env)
    return env;
  return RUNNER_RESOURCE_ROOT;
}

void Resources::SetRoot(const std::string& root) {
  OverrideRoot() = root;
}
void Resources::UnloadUnusedAssets() {
  ++gUnloadUnusedRequests;
}

int Resources::unloadUnusedRequests() {
  return gUnloadUnusedRequests;
}

void Resources::Reset() {
  OverrideRoot().clear();
  gUnloadUnusedRequests = 0;
}

std::optional<std::string> Resources::LoadText(const std::string& path, std::size_t maxBytes,
                                               std::string* why) {
  // Order decides between files that share a path: .json wins over .txt. The empty extension comes
  // last and lets a caller name the full file, as AudioClip::Load does with ".wav".
  const auto full = FindFile(path, {".json", ".txt", ".bytes", ""});
  if (!full) {
    if (why)
      *why = kNoSuchResource;
    return std::nullopt;
  }
  bool tooLarge = false;
  auto text = ReadFile(*full, maxBytes, tooLarge);
  if (!text && why)
    *why = tooLarge ? "larger than " + std::to_string(maxBytes) + " bytes" : "cannot be read";
  return text;
}

std::shared_ptr<Texture> Resources::LoadTexture(const std::string& path) {
  const auto full = FindFile(path, {".png", ".jpg", ".jpeg"});
  if (!full)
    return nullptr;
  bool tooLarge = false;
  const auto bytes = ReadFile(*full, kMaxTextBytes, tooLarge);
  if (!bytes) {
    if (tooLarge)
      Console::Warning("Resources: " + full->filename().string() + " is too large to be an image");
    return nullptr;
  }
  auto texture = Texture::DecodeImage(std::span<const std::uint8_t>(
      reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()));
  if (!texture) {
    Console::Warning("Resources: " + full->filename().string() + " is not an image");
    return nullptr;
  }
  texture->name = std::filesystem::path(path).filename().string();
  return std::make_shared<Texture>(std::move(*texture));
}

}  // namespace engine
