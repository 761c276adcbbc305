/*
 * Maps type names to functions that add a component to an object and set it up from a template
 * entry. Make looks the name up and runs its builder; a name without one gives false, with a
 * warning unless it is deferred or was reported before. The names live in one process-wide
 * registry, which starts with the platform's own kinds and is changed through Register, Defer and
 * Unregister.
 */
#include "platform/templates/ComponentFactory.h"

#include <map>
#include <set>

#include "platform/animation/Animation.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Console.h"
#include "platform/core/StaticState.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/Renderer.h"
#include "platform/templates/TemplateValues.h"

namespace engine {

namespace {

// A name is in `builders` or in `deferred`, not both: Register ends a deferral, and Defer passes
// over a name that has a builder. The transparent std::less<> lets a string_view be looked up
// without making a string.
struct Registry {
  std::map<std::string, ComponentFactory::Build, std::less<>> builders;
  std::set<std::string, std::less<>> deferred;
  std::set<std::string, std::less<>> reported;
};

// Errors in an entry's values were found when the template was read; here the
// fallbacks serve.
struct Values : TemplateValues {
  explicit Values(const TemplateComponent& e) : TemplateValues(e.settings, ignored) {}
  std::string ignored;
};

void BuildBox(GameObject& go, const TemplateComponent& e) {
  const Values v(e);
  auto* box = go.AddComponent<BoxCollider>(v.Vector("center", Vector3::zero()),
                                           v.Vector("size", Vector3::one()));
  box->isTrigger = v.Flag("isTrigger", false);
}

void BuildMeshCollider(GameObject& go, const TemplateComponent& e) {
  auto* collider = go.AddComponent<MeshCollider>(e.mesh);
  collider->isTrigger = Values(e).Flag("isTrigger", false);
}

void BuildMeshRenderer(GameObject& go, const TemplateComponent& e) {
  // A filter already on the object keeps its mesh, and this entry's mesh is then not used.
  if (go.GetComponent<MeshFilter>() == nullptr)
    go.AddComponent<MeshFilter>(e.mesh);
  go.AddComponent<MeshRenderer>(e.material);
}

void BuildSkinned(GameObject& go, const TemplateComponent& e) {
  go.AddComponent<SkinnedMeshRenderer>(e.material)->sharedMesh = e.mesh;
}

void BuildAnimation(GameObject& go, const TemplateComponent& e) {
  const Values v(e);
  auto* anim = go.AddComponent<Animation>();
  if (const auto it = e.settings.find("clips"); it != e.settings.end() && it->is_array()) {
    for (const auto& c : *it) {
      std::string ignored;
      const TemplateValues cv(c, ignored);
      AnimationClip clip{cv.Text("name"), cv.Number("length", 1), WrapMode::Default,
                         cv.Number("speed", 1), cv.Number("weight", 1)};
      ParseWrapMode(cv.Text("wrap", "Default"), clip.wrapMode);
      anim->AddClip(std::move(clip));
    }
  }
  anim->clip = v.Text("clip");
  anim->playAutomatically = v.Flag("playAutomatically", true);
}

void BuildParticles(GameObject& go, const TemplateComponent& e) {
  auto* particles = go.AddComponent<ParticleSystem>();
  if (Values(e).Flag("playing", false))
    particles->Play();
}

void BuildAudioSource(GameObject& go, const TemplateComponent& e) {
  const Values v(e);
  auto* source = go.AddComponent<AudioSource>();
  if (const std::string clip = v.Text("clip"); !clip.empty()) {
    source->SetClip(AudioClip::Load(clip));
    // A sound that is not found does not stop the build: the source stays on the object and gets
    // the rest of its settings.
    if (source->clip() == nullptr)
      Console::Warning("ComponentFactory: no sound at '" + clip + "' for '" + go.name() + "'");
  }
  source->loop = v.Flag("loop", false);
  source->volume = v.Number("volume", 1);
  source->pitch = v.Number("pitch", 1);
  source->mute = v.Flag("mute", false);
  source->SetEnabled(v.Flag("enabled", true));
}

Registry Fresh() {
  Registry r;
  r.builders["BoxCollider"] = &BuildBox;
  r.builders["MeshCollider"] = &BuildMeshCollider;
  r.builders["MeshRenderer"] = &BuildMeshRenderer;
  r.builders["SkinnedMeshRenderer"] = &BuildSkinned;
  r.builders["Animation"] = &BuildAnimation;
  r.builders["ParticleSystem"] = &BuildParticles;
  r.builders["AudioSource"] = &BuildAudioSource;
  return r;
}

// Made on the first call, so a Register run from another file's static initialiser already finds
// the platform's kinds here.
Registry& Shared() {
  static Registry r = Fresh();
  return r;
}

// Registrations are the process's set-up and outlive a state reset; which unknown
// kinds were reported does not.
const bool kRegistered = StaticState::Register([] { Shared().reported.clear(); });

}  // namespace

// `build` must hold a function, since Make calls it without a check.
void ComponentFactory::Register(std::string type, Build build) {
  Registry& r = Shared();
  // Goes first, because the next line moves the name away.
  r.deferred.erase(type);
  r.builders[std::move(type)] = std::move(build);
}

void ComponentFactory::Defer(std::string type) {
  Registry& r = Shared();
  if (!r.builders.contains(type))
    r.deferred.insert(std::move(type));
}

bool ComponentFactory::IsRegistered(std::string_view type) {
  return Shared().builders.contains(type);
}

// Returns a copy, so the builder outlives a later Register or Unregister of its name and can be
// handed back to Register.
ComponentFactory::Build ComponentFactory::Builder(std::string_view type) {
  const Registry& r = Shared();
  const auto it = r.builders.find(type);
  return it != r.builders.end() ? it->second : Build{};
}

void ComponentFactory::Unregister(std::string_view type) {
  Registry& r = Shared();
  if (const auto it = r.builders.find(type); it != r.builders.end())
    r.builders.erase(it);
  if (const auto it = r.deferred.find(type); it != r.deferred.end())
    r.deferred.erase(it);
}

bool ComponentFactory::IsDeferred(std::string_view type) {
  return Shared().deferred.contains(type);
}

bool ComponentFactory::Make(GameObject& object, const TemplateComponent& entry) {
  (void)kRegistered;
  Registry& r = Shared();
  if (const auto it = r.builders.find(entry.type); it != r.builders.end()) {
    it->second(object, entry);
    return true;
  }
  // insert().second is true only when the name was not there yet, so a template copied a hundred
  // times warns once. A deferred name is not remembered as reported.
  if (!r.deferred.contains(entry.type) && r.reported.insert(entry.type).second) {
    Console::Warning("ComponentFactory: no component of type '" + entry.type +
                     "' is known; templates holding one are made without it");
  }
  return false;
}

// Unlike a state reset, this also drops the game's registrations and deferrals.
void ComponentFactory::Reset() {
  Shared() = Fresh();
}

}  // namespace engine
