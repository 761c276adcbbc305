#include "services/keystore/PluginInterface.h"

#include <optional>

#include "foundation/extensions/JsonTypes.h"
#include "foundation/logging/EditorDebug.h"
#include "platform/assets/Resources.h"
#include "platform/core/StaticState.h"

namespace {

std::optional<nlohmann::json>& Keys() {
  static std::optional<nlohmann::json> keys;
  return keys;
}

const bool kRegistered = engine::StaticState::Register([] { Keys().reset(); });

}  // namespace

void PluginInterface::LoadKeys() {
  Keys() = nlohmann::json::object();
  const auto text = engine::Resources::LoadText("Keys");
  if (!text)
    return;
  auto parsed = nlohmann::json::parse(*text, nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object()) {
    TWUtils::EditorDebug::LogError("PluginInterface: the key store is not a JSON object");
    return;
  }
  Keys() = std::move(parsed);
}

std::string PluginInterface::GetKey(std::string_view path) {
  if (!Keys())
    LoadKeys();
  const nlohmann::json* node = &*Keys();
  std::size_t start = 0;
  while (node && start <= path.size()) {
    const std::size_t end = std::min(path.find('/', start), path.size());
    const std::string segment(path.substr(start, end - start));
    const auto found = node->is_object() ? node->find(segment) : node->end();
    node = node->is_object() && found != node->end() ? &*found : nullptr;
    start = end + 1;
  }
  return node && node->is_string() ? node->get<std::string>() : std::string();
}
