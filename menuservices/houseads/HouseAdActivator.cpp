/*
 * Shows the house-advert block at once if every slot is ready, and otherwise hides it and polls.
 * Ready slots are removed from slotNames itself, so the list shrinks for good and an emptied one
 * makes later Open calls return early.
 */
#include "menuservices/houseads/HouseAdActivator.h"

#include "foundation/logging/EditorDebug.h"
#include "menuservices/houseads/TWHouseAdManager.h"

namespace TWPlugins {

namespace {

bool Ready(const std::string& slot) {
  auto* manager = TWHouseAdManager::Instance();
  return manager && manager->HasAdsAndDownloaded(slot);
}

void Show(engine::Handle<engine::GameObject> block, bool show) {
  if (auto* object = block.Get())
    object->SetActive(show);
}

}  // namespace

void HouseAdActivator::Open() {
  GameObjectActivator::Open();
  if (slotNames.empty())
    return;
  bool allReady = true;
  for (const auto& slot : slotNames)
    allReady = allReady && Ready(slot);
  if (allReady) {
    Show(houseAdSystem, true);
    return;
  }
  Show(houseAdSystem, false);
  // Repeated showings share the poller already running.
  if (!poller_.IsRunning())
    poller_ = StartCoroutine(AwaitHouseAds(engine::Handle<HouseAdActivator>(this)));
}

// With slots A, B, C and only B missing, C is struck and the method stops at B; A is not looked at
// until B is ready.
bool HouseAdActivator::StrikeReadySlots() {
  while (!slotNames.empty()) {
    if (!Ready(slotNames.back())) {
      TWUtils::EditorDebug::Log("Waiting on ads to download: " + slotNames.back());
      return true;
    }
    slotNames.pop_back();
  }
  return false;
}

engine::Routine HouseAdActivator::AwaitHouseAds(engine::Handle<HouseAdActivator> self) {
  for (;;) {
    auto* activator = self.Get();
    if (!activator)
      co_return;
    const bool waiting = activator->StrikeReadySlots();
    // The wait follows the last strike too, so the block appears a second after the final slot is
    // found ready.
    co_await engine::WaitForSeconds{1.0f};
    if (!waiting)
      break;
  }
  if (auto* activator = self.Get())
    Show(activator->houseAdSystem, true);
}

}  // namespace TWPlugins
