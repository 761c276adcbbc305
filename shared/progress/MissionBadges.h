#pragma once
// The badge icons of the mission screens, one per range of levels, set up in the scene:
// each badge lists the levels it is shown at. Levels without a badge show the "more
// coming soon" object. One per scene, reached through the static Instance.

#include <map>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/InstanceClaim.h"

class MissionBadges : public engine::Component {
 public:
  class Badge {
   public:
    std::vector<int> LevelsShownAt;
    engine::Handle<engine::GameObject> BadgeIcon;
  };

  // The scene's badges; null before it woke and after it went.
  static MissionBadges* Instance;

  MissionBadges() = default;

  engine::Handle<engine::GameObject> MoreComingSoon;
  std::vector<Badge> AllBadges;
  // Built from AllBadges at start; empty until then.
  std::map<int, engine::Handle<engine::GameObject>> BadgeToLevel;

  // The icon shown at a level: its badge's, or MoreComingSoon when no badge lists it (or
  // the map is not built yet). Null when that object is not set or has gone.
  engine::GameObject* GetBadgeAtLevel(int level) const;

  static void Reset();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  engine::InstanceClaim<MissionBadges> claim_{Instance, this};
};
