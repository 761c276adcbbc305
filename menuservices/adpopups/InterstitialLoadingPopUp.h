#pragma once
// The screen shown while an interstitial is handed over: it freezes the game (one
// pause of the advert pause count while it is up) and holds the back key off, then
// brings up the house-advert list when there are house adverts. Closing the list
// closes this screen too, which releases its pause and gives the back key back.
// With no house adverts the screen stays up, game frozen and back key off, until
// something closes it.

#include <functional>

#include "platform/core/Handle.h"
#include "services/popups/HouseAdsListPopUp.h"
#include "services/popups/PopUp.h"

namespace PopUps {

class InterstitialLoadingPopUp : public PopUp {
 public:
  engine::Handle<HouseAdsListPopUp> houseAds;
  bool previousCanBack = true;

  void ShowHouseAd();
  void ShowHouse_Callback(bool success);
  void ShowInterstitial_Callback(bool success);
  // Kept for scene bindings; the pause count decides the time scale.
  void SetPreviousTimeScale(float scale) { previousTimeScale = scale; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  float previousTimeScale = 1.0f;
  bool holdsPause_ = false;
};

}  // namespace PopUps
