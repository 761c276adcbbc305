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

void NMenuManager::Awake() {
  IMenuManager::Awake();
  claim_.Claim();
}

void NMenuManager::OnDestroy() {
  IMenuManager::OnDestroy();
  claim_.Release();
}

void NMenuManager::SendNotification(const std::string& title, const std::string& message) {
  m_Notifications.push_back({title, message});
}

void NMenuManager::OnResurrectionUsed() {
  Mission::AddProgressToMissions(MissionType::Revive, 1.0f);
  Achievements::AddProgressToAchievements(AchievementType::Resurrect, 1.0f);
}
