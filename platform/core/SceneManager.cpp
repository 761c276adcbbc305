/*
 * Forwards scene requests to the SceneSystem of the current engine and keeps no scenes itself.
 * Calls that ask for a change go through one helper that logs an error when no engine is running,
 * while queries then quietly answer with false, 0, null or an empty list. Loads by LoadScene and
 * unloads also pass on whether a frame is in progress, which decides between acting at once and
 * queueing.
 */
#include "platform/core/SceneManager.h"

#include "platform/core/Console.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

namespace engine {

namespace {
// `what` is the calling method's name, used in the error text. Null tells the caller to do nothing
// more.
SceneSystem* Scenes(const char* what) {
  Engine* engine = Engine::Current();
  if (engine == nullptr) {
    Console::Error(std::string("SceneManager::") + what + " needs a running engine");
    return nullptr;
  }
  return &engine->scenes();
}
}  // namespace

void SceneManager::RegisterScene(std::string name, SceneBuilder builder) {
  if (SceneSystem* s = Scenes("RegisterScene"))
    s->Register(std::move(name), std::move(builder));
}

bool SceneManager::IsRegistered(std::string_view name) {
  Engine* engine = Engine::Current();
  return engine != nullptr && engine->scenes().IsRegistered(name);
}

void SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
  if (SceneSystem* s = Scenes("LoadScene"))
    s->Load(name, mode, Engine::Current()->InFrame());
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name,
                                                             LoadSceneMode mode) {
  SceneSystem* s = Scenes("LoadSceneAsync");
  return s != nullptr ? s->LoadAsync(name, mode) : nullptr;
}

bool SceneManager::UnloadScene(std::string_view name) {
  SceneSystem* s = Scenes("UnloadScene");
  return s != nullptr && s->Unload(name, Engine::Current()->InFrame());
}

int SceneManager::sceneCount() {
  Engine* engine = Engine::Current();
  return engine != nullptr ? static_cast<int>(engine->scenes().loaded().size()) : 0;
}

Scene* SceneManager::GetSceneAt(int index) {
  Engine* engine = Engine::Current();
  if (engine == nullptr || index < 0 || index >= sceneCount())
    return nullptr;
  return engine->scenes().loaded()[static_cast<std::size_t>(index)].get();
}

Scene* SceneManager::GetSceneByName(std::string_view name) {
  // Additive loads can leave two scenes with one name; the one loaded earlier wins.
  for (Scene* s : GetLoadedScenes())
    if (s->name() == name)
      return s;
  return nullptr;
}

// The vector is a snapshot, but the scenes stay owned by the SceneSystem, so a kept pointer
// dangles once its scene is removed.
std::vector<Scene*> SceneManager::GetLoadedScenes() {
  std::vector<Scene*> out;
  if (Engine* engine = Engine::Current())
    for (const auto& s : engine->scenes().loaded())
      out.push_back(s.get());
  return out;
}

Scene* SceneManager::GetActiveScene() {
  Engine* engine = Engine::Current();
  return engine != nullptr ? engine->scenes().active() : nullptr;
}

bool SceneManager::SetActiveScene(Scene* scene) {
  SceneSystem* s = Scenes("SetActiveScene");
  return s != nullptr && s->SetActive(scene);
}

Scene* SceneManager::PersistentScene() {
  Engine* engine = Engine::Current();
  return engine != nullptr ? &engine->scenes().persistent() : nullptr;
}

Event<Scene&, LoadSceneMode>& SceneManager::sceneLoaded() {
  if (Engine* engine = Engine::Current())
    return engine->scenes().sceneLoaded;
  static Event<Scene&, LoadSceneMode> detached;  // nothing ever raises it
  // Handlers added through an earlier call without an engine are dropped here, so they don't pile
  // up in the static.
  detached.UnsubscribeAll();
  return detached;
}

}  // namespace engine
