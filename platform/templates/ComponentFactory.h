#pragma once
// Builds the components a template may hold, by type name. The platform's own kinds
// are there from the start: "BoxCollider" (center, size, isTrigger), "MeshCollider"
// (its own "mesh", else the object's), "MeshRenderer" and "SkinnedMeshRenderer"
// (the object's mesh, "material"), "Animation" (clips, clip, playAutomatically) and
// "ParticleSystem" (playing) and "AudioSource" (clip by sound path, loop, volume, pitch,
// mute, enabled). The game registers its own components by their type
// name at start-up; each reads its settings from the entry.
//
// A kind that is neither registered nor deferred is logged once per name and left
// out; a deferred kind (one this build cannot make yet) is left out quietly.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace engine {

// One component of a template, as read from the file.
struct TemplateComponent {
  std::string type;
  nlohmann::json settings;  // the whole entry, "type" included
  // Prepared once when the template is read and shared by every copy.
  std::shared_ptr<Mesh> mesh;  // the entry's own "mesh", or the object's
  std::shared_ptr<Material> material;
};

class ComponentFactory {
 public:
  using Build = std::function<void(GameObject& object, const TemplateComponent& entry)>;

  // Replaces any builder of that name (and ends its deferral).
  static void Register(std::string type, Build build);
  static void Defer(std::string type);
  static bool IsRegistered(std::string_view type);
  static bool IsDeferred(std::string_view type);
  // The builder of that name, empty when there is none; and forgetting the kind (its
  // builder and its deferral). Together they
  // let a test that registers kinds of its own put back what was there before.
  static Build Builder(std::string_view type);
  static void Unregister(std::string_view type);
  // Adds the entry's component to the object; false when the kind is unknown or
  // deferred.
  static bool Make(GameObject& object, const TemplateComponent& entry);
  // Back to the platform's own kinds. Registrations are process set-up: a state
  // reset keeps them (it only forgets which unknown kinds were reported).
  static void Reset();
};

}  // namespace engine
