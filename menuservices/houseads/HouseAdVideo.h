#pragma once
// The rotating video advert: each showing plays the next video advert of its
// slots (counted across every rotator for the life of the process), with a
// loading object up while the video prepares; a video that fails hides the
// rotator.

#include <memory>
#include <string>
#include <vector>

#include "menuservices/houseads/HouseAdContainer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

namespace TWPlugins {

class HouseAdVideo : public engine::Component {
 public:
  float defaultWaitTime = 1.0f;
  engine::Handle<engine::GameObject> loadingObject;
  engine::Handle<Video_HouseAdContainer> houseAdContainer;
  std::vector<std::string> slots;
  std::vector<std::shared_ptr<TWHouseAd>> ads;

  static int showCount();

  bool HasAds();
  void FillAds();
  bool ShowHouseAd();
  void StartHouseAdSetup();
  void StopHouseAdSetup();
  void AdPrepared_Callback() { adPrepared = true; }
  void AdFailed_Callback() { adFailed = true; }

 protected:
  void OnEnable() override { ShowHouseAd(); }
  void OnDestroy() override;

 private:
  // The container's prepared and failed events, bound once.
  void BindContainer();
  void SetHouseAd(Video_HouseAdContainer& adContainer, std::shared_ptr<TWHouseAd> data);
  static engine::Routine SetUpHouseAd(engine::Handle<HouseAdVideo> self);

  bool adPrepared = false;
  bool adFailed = false;
  engine::RoutineHandle setup_;
  engine::Handle<Video_HouseAdContainer> bound_;
  engine::EventToken preparedToken_ = 0;
  engine::EventToken failedToken_ = 0;
};

}  // namespace TWPlugins
