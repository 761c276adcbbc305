#include "shared/progress/MissionBadges.h"

#include "foundation/logging/EditorDebug.h"
#include "platform/core/StaticState.h"

MissionBadges* MissionBadges::Instance = nullptr;

namespace {
const bool kRegistered = engine::StaticState::Register(&MissionBadges::Reset);
}  // namespace

void MissionBadges::Reset() {
  // The component belongs to its scene; a reset only forgets it.
  Instance = nullptr;
}

void MissionBadges::Awake() {
  claim_.Claim();
}

void MissionBadges::OnDestroy() {
  claim_.Release();
}

void MissionBadges::Start() {
  for (const Badge& badge : AllBadges) {
    for (const int level : badge.LevelsShownAt) {
      // A level under two badges is a slip in the scene set-up: the first badge keeps it.
      if (!BadgeToLevel.emplace(level, badge.BadgeIcon).second) {
        TWUtils::EditorDebug::LogWarning(
            "MissionBadges:/ level {0} is listed under more than one badge; keeping the first",
            level);
      }
    }
  }
}

engine::GameObject* MissionBadges::GetBadgeAtLevel(int level) const {
  const auto found = BadgeToLevel.find(level);
  if (found == BadgeToLevel.end()) {
    return MoreComingSoon.Get();
  }
  return found->second.Get();
}
