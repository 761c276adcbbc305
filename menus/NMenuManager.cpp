#include "menus/NMenuManager.h"

#include "platform/core/StaticState.h"
#include "progress/Achievements.h"
#include "progress/Mission.h"

NMenuManager* NMenuManager::Manager = nullptr;

namespace {
const bool kRegistered = engine::StaticState::Register(&NMenuManager::Reset);
}  // namespace

void NMenuManager::Reset() {
  // The instance belongs to its scene; a reset only forgets it.
  Manager = nullptr;
}

NMenuManager::~NMenuManager() {
  // OnDestroy has normally forgotten it already; this covers going without the hooks.
  Forget();
}

void NMenuManager::Awake() {
  Manager = this;
}

void NMenuManager::OnDestroy() {
  Forget();
}

void NMenuManager::Forget() {
  if (Manager == this) {
    Manager = nullptr;
  }
}

void NMenuManager::SendNotification(const std::string& title, const std::string& message) {
  m_Notifications.push_back({title, message});
}

void NMenuManager::OnResurrectionUsed() {
  Mission::AddProgressToMissions(MissionType::Revive, 1.0f);
  Achievements::AddProgressToAchievements(AchievementType::Resurrect, 1.0f);
}
