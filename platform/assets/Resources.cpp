#include "platform/assets/Resources.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/StaticState.h"

namespace engine {

namespace {
std::string& OverrideRoot() {
  static std::string root;
  return root;
}
const bool kRegistered = StaticState::Register(&Resources::Reset);

bool IsSafeRelative(const std::filesystem::path& p) {
  if (p.empty() || p.is_absolute())
    return false;
  for (const auto& part : p)
    if (part == "..")
      return false;
  return true;
}
}  // namespace

std::string Resources::Root() {
  if (!OverrideRoot().empty())
    return OverrideRoot();
  if (const char* env = std::getenv("RUNNER_RESOURCES"); env && *env)
    return env;
  return RUNNER_RESOURCE_ROOT;
}

void Resources::SetRoot(const std::string& root) {
  OverrideRoot() = root;
}
void Resources::Reset() {
  OverrideRoot().clear();
}

std::optional<std::string> Resources::LoadText(const std::string& path) {
  const std::filesystem::path relative(path);
  if (!IsSafeRelative(relative))
    return std::nullopt;
  for (const char* ext : {".json", ".txt", ".bytes", ""}) {
    std::filesystem::path full = std::filesystem::path(Root()) / relative;
    full += ext;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(full, ec))
      continue;
    std::ifstream in(full, std::ios::binary);
    if (!in)
      continue;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  return std::nullopt;
}

}  // namespace engine
