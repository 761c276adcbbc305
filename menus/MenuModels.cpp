/*
 * Turns an id into a model in the scene: finds the registry entry, loads its template if needed,
 * and copies it under the parent. Cars and wing sets share one path and differ only in the
 * registry methods passed to it. The caller keeps the copy and gives it to Drop when done.
 */
#include "menus/MenuModels.h"

#include <string>

#include "foundation/logging/EditorDebug.h"
#include "platform/core/Object.h"
#include "run/player/KVRCharaceBikeManager.h"

namespace MenuModels {

namespace {

using Getter = KVRCharacterAssetData* (KVRCharaceBikeManager::*)(int) const;
using Clearer = void (KVRCharaceBikeManager::*)();

engine::GameObject* Make(const char* what, int id, Getter get, Clearer clear,
                         engine::Transform* parent) {
  KVRCharaceBikeManager* registry = KVRCharaceBikeManager::Instance();
  KVRCharacterAssetData* entry = registry != nullptr ? (registry->*get)(id) : nullptr;
  if (entry == nullptr) {
    TWUtils::EditorDebug::LogWarning(std::string("MenuModels: no ") + what + " " +
                                     std::to_string(id) + " to show");
    return nullptr;
  }
  // Clearing must come before loading, or it would drop the template just loaded. An entry already
  // loaded skips both.
  if (!entry->IsLoaded()) {
    (registry->*clear)();
    entry->Load();
  }
  const engine::ObjectTemplate* prefab = entry->ObjectData();
  if (prefab == nullptr)
    return nullptr;
  engine::GameObject* model = prefab->Instantiate({}, engine::Quaternion::identity());
  // With false the local pose is kept, so the copy takes on the parent's place, turn and scale.
  if (model != nullptr && parent != nullptr)
    model->transform().SetParent(parent, false);
  return model;
}

}  // namespace

engine::GameObject* MakeCar(int id, engine::Transform* parent) {
  return Make("car", id, &KVRCharaceBikeManager::GetCharacter,
              &KVRCharaceBikeManager::ClearCharacters, parent);
}

engine::GameObject* MakeBike(int id, engine::Transform* parent) {
  return Make("wing set", id, &KVRCharaceBikeManager::GetBike, &KVRCharaceBikeManager::ClearBikes,
              parent);
}

void MoveToLayer(engine::Transform& object, int layer) {
  object.gameObject().SetLayer(layer);
  for (int i = 0; i < object.childCount(); ++i)
    MoveToLayer(*object.GetChild(i), layer);
}

void Drop(engine::Handle<engine::GameObject>& model) {
  if (engine::GameObject* live = model.Get())
    engine::Object::DestroyImmediate(live);
  // Cleared even when the object was already gone, so the handle can be filled again.
  model = {};
}

}  // namespace MenuModels
