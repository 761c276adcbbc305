#pragma once
// Reveals the scene's house-advert block once every one of its slots has its
// media downloaded; until then the block is hidden and one poller per
// activator checks every second, striking the slots found ready.

#include <string>
#include <vector>

#include "foundation/services/GameObjectActivator.h"
#include "platform/core/Routine.h"

namespace TWPlugins {

class HouseAdActivator : public GameObjectActivator<HouseAdActivator> {
 public:
  std::vector<std::string> slotNames;
  engine::Handle<engine::GameObject> houseAdSystem;

  void Open() override;
  bool IsAwaiting() const { return poller_.IsRunning(); }

 private:
  // Strikes the ready slots from the last one back; false once none waits.
  bool StrikeReadySlots();
  static engine::Routine AwaitHouseAds(engine::Handle<HouseAdActivator> self);

  engine::RoutineHandle poller_;
};

}  // namespace TWPlugins
