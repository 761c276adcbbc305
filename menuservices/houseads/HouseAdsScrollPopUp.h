#pragma once
// The house-advert list: the image adverts of its slots as a looping carousel
// with navigation dots, rebuilt at every opening (each opening starting one
// advert further on) and taken down at every closing. The template listing
// stays in the carousel's content; the others are copies of it. It is a pop-up, so the
// interstitial hand-over screen can bring it up and close with it.

#include <memory>
#include <string>
#include <vector>

#include "menuservices/houseads/HouseAdContainer.h"
#include "menuservices/houseads/carousel/NavigationDotManager.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "services/popups/HouseAdsListPopUp.h"

namespace TWPlugins {

class HouseAdsScrollPopUp : public PopUps::HouseAdsListPopUp {
 public:
  static constexpr int minListings = 3;

  std::vector<std::string> slots;
  engine::Handle<Image_HouseAdContainer> houseAdExample;
  engine::Handle<NavigationDotManager> navDotManager;
  engine::Event<> OnNoListings;
  std::vector<std::shared_ptr<TWHouseAd>> ads;
  int activateCount = 0;

  bool HasAds() override;
  void FillAds();
  void CreateListings();
  void DestroyListings();
  engine::Transform* listingsParent() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void SetHouseAd(HouseAdContainer& adContainer, std::shared_ptr<TWHouseAd> data);
  Image_HouseAdContainer* CopyOfTemplate();
};

}  // namespace TWPlugins
