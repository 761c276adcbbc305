/*
 * Gives the component factory a builder for each of the four track components that templates can
 * hold. A builder adds its component to the object, then copies the entry's settings, if the
 * component takes any, over the field defaults. ReadName handles enumeration names and Read plain
 * values, and both treat a setting as optional: a missing or unreadable one leaves the field as it
 * was.
 */
#include "run/track/TrackComponents.h"

#include <string>

#include "platform/core/Console.h"
#include "platform/templates/ComponentFactory.h"
#include "run/track/GameSceneryObject.h"
#include "run/track/KDBreakableObject.h"
#include "run/track/ObstacleOverride.h"
#include "run/track/SmashObstacle.h"
#include "shared/enums/EnumNames.h"

namespace {

// The named member of the entry into `out`; a name the enumeration lacks is logged and
// leaves the default.
template <class E>
void ReadName(const nlohmann::json& entry, const char* key, E& out) {
  const auto it = entry.find(key);
  // A missing or non-string setting is passed over without a warning; only a string that names no
  // member is logged.
  if (it == entry.end() || !it->is_string())
    return;
  const std::string text = it->get<std::string>();
  if (!TryParseName(text, out))
    engine::Console::Warning(std::string("ObstacleOverride: unknown ") + key + " \"" +
                             text.substr(0, 40) + "\"; the default stands");
}

template <class T>
void Read(const nlohmann::json& entry, const char* key, T& out) {
  if (const auto it = entry.find(key); it != entry.end() && !it->is_null()) {
    try {
      // The conversion throws before the assignment, so a value of the wrong type leaves the field
      // at its default.
      out = it->get<T>();
    } catch (const nlohmann::json::exception&) {
      engine::Console::Warning(std::string("Track component: ") + key + " is not readable");
    }
  }
}

}  // namespace

void RegisterTrackComponents() {
  using engine::ComponentFactory;
  using engine::GameObject;
  using engine::TemplateComponent;
  ComponentFactory::Register("ObstacleOverride", [](GameObject& o, const TemplateComponent& e) {
    auto* c = o.AddComponent<ObstacleOverride>();
    ReadName(e.settings, "DefaultAnimationToPlay", c->DefaultAnimationToPlay);
    ReadName(e.settings, "DefaultHitSoundToPlay", c->DefaultHitSoundToPlay);
    ReadName(e.settings, "DefaultIdleSoundToPlay", c->DefaultIdleSoundToPlay);
    // These copies must follow the reads: "HIT_WOOD" given as the default hit sound reaches
    // hitSoundToPlay only through its reset.
    c->ResetAnimationToDefault();
    c->ResetHitSoundToDefault();
    c->ResetIdleSoundToDefault();
  });
  ComponentFactory::Register("KDBreakableObject", [](GameObject& o, const TemplateComponent&) {
    o.AddComponent<KDBreakableObject>();
  });
  ComponentFactory::Register("SmashObstacle", [](GameObject& o, const TemplateComponent& e) {
    auto* c = o.AddComponent<SmashObstacle>();
    // Ignore is an index into the list built below, so 0 keeps the first box found switched on
    // after a hit.
    Read(e.settings, "Ignore", c->Ignore);
    // The colliders it switches off are the object's own boxes, in order.
    for (auto* box : o.GetComponentsInChildren<engine::BoxCollider>(true))
      c->boxColliders.emplace_back(box);
  });
  ComponentFactory::Register("GameSceneryObject", [](GameObject& o, const TemplateComponent& e) {
    auto* c = o.AddComponent<GameSceneryObject>();
    Read(e.settings, "IsMoving", c->IsMoving);
    Read(e.settings, "IsOnCrossroad", c->IsOnCrossroad);
    Read(e.settings, "OffsetMultiplier", c->OffsetMultiplier);
    Read(e.settings, "Rotation", c->Rotation);
    Read(e.settings, "AnimationToPlayOnActivate", c->AnimationToPlayOnActivate);
    Read(e.settings, "AnimationToPlayOnStart", c->AnimationToPlayOnStart);
  });
}
