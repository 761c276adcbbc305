/*
 * Answers configuration lookups from one JSON object and hands out two native-side objects made on
 * first use. The first Find or SetKey loads the document through LoadKeys. Find then walks the
 * path segment by segment and returns a pointer into the shared tree, which GetArray copies. All
 * of it lives in one State, which Reset clears.
 */
#include "services/keystore/PluginInterface.h"

#include <memory>

#include "platform/assets/Resources.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/StaticState.h"
#include "services/keystore/NativeManager.h"

namespace {

struct State {
  bool loaded = false;
  nlohmann::json keys = nlohmann::json::object();
  std::unique_ptr<PluginInterface> instance;
  engine::Handle<PluginInterface::NativeManager> nativeInstance;
};

State& Shared() {
  static State state;
  return state;
}

const bool kRegistered = engine::StaticState::Register(&PluginInterface::Reset);

}  // namespace

void PluginInterface::LoadKeys() {
  State& s = Shared();
  // Set before the read, so a missing or malformed document is not tried again on every lookup;
  // the keys then stay an empty object.
  s.loaded = true;
  s.keys = nlohmann::json::object();
  const std::optional<std::string> text = engine::Resources::LoadText("Keys");
  if (!text) {
    engine::Console::Warning("Keys: no key document; services run without their keys");
    return;
  }
  // The last argument turns parse exceptions off; bad text comes back as a discarded value
  // instead.
  nlohmann::json parsed = nlohmann::json::parse(*text, nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object()) {
    engine::Console::Error("Keys: the key document is not a JSON object");
    return;
  }
  s.keys = std::move(parsed);
}

void PluginInterface::SetKey(const std::string& path, nlohmann::json value) {
  State& s = Shared();
  // Loading must come first: a later first read would otherwise replace the whole tree and lose
  // the value set here.
  if (!s.loaded)
    LoadKeys();
  nlohmann::json* node = &s.keys;
  std::size_t start = 0;
  // For "A/B/C" the loop enters A, then B, and leaves start at C for the assignment below.
  for (std::size_t slash = path.find('/'); slash != std::string::npos;
       start = slash + 1, slash = path.find('/', start)) {
    nlohmann::json& next = (*node)[path.substr(start, slash - start)];
    // A new property starts as null and becomes an object here; an existing text or number on the
    // path is overwritten the same way.
    if (!next.is_object())
      next = nlohmann::json::object();
    node = &next;
  }
  (*node)[path.substr(start)] = std::move(value);
}

// The result points into the shared tree, so use it before the next SetKey, LoadKeys or Reset,
// which can invalidate it.
const nlohmann::json* PluginInterface::Find(const std::string& path) {
  State& s = Shared();
  if (!s.loaded)
    LoadKeys();
  const nlohmann::json* node = &s.keys;
  std::size_t start = 0;
  while (true) {
    const std::size_t slash = path.find('/', start);
    // On the last segment slash is npos, so the length exceeds what is left and substr stops at
    // the end of the path.
    const std::string segment = path.substr(start, slash - start);
    if (!node->is_object())
      return nullptr;
    auto it = node->find(segment);
    if (it == node->end())
      return nullptr;
    node = &*it;
    if (slash == std::string::npos)
      return node;
    start = slash + 1;
  }
}

nlohmann::json PluginInterface::GetArray(const std::string& path) {
  const nlohmann::json* node = Find(path);
  if (node == nullptr || !node->is_array())
    return nlohmann::json::array();
  return *node;
}

PluginInterface* PluginInterface::Instance() {
  State& s = Shared();
  if (!s.instance)
    s.instance = std::make_unique<PluginInterfaceAndroid>();
  return s.instance.get();
}

PluginInterface::NativeManager* PluginInterface::NativeInstance() {
  State& s = Shared();
  // When the handle no longer leads to a live object, a new one is made below.
  if (NativeManager* live = s.nativeInstance.Get())
    return live;
  engine::GameObject* go = engine::GameObject::Create("TWNativeManager");
  if (go == nullptr)
    return nullptr;
  NativeManager* made = go->AddComponent<NativeManagerAndroid>();
  go->SetName("TWNativeManager");
  engine::Object::DontDestroyOnLoad(go);
  s.nativeInstance = made;
  return made;
}

void PluginInterface::Reset() {
  State& s = Shared();
  s.loaded = false;
  s.keys = nlohmann::json::object();
  s.instance.reset();
  s.nativeInstance = {};
}
