/*
 * ShowHouseAd queues a callback and activates the screen; OnEnable then takes the pause and the
 * back key, and once the opening has finished the callback either shows the house list or just
 * resets the pacing. OnDisable undoes what OnEnable took, so deactivating the screen is enough to
 * give both back.
 */
#include "menuservices/adpopups/InterstitialLoadingPopUp.h"

#include "menuservices/adpopups/InterstitialActivator.h"
#include "run/PauseController.h"
#include "services/popups/PopUpManager.h"

namespace PopUps {

void InterstitialLoadingPopUp::Awake() {
  if (HouseAdsListPopUp* list = houseAds.Get()) {
    // A handle instead of a plain pointer lets the callback notice that the screen is gone.
    engine::Handle<InterstitialLoadingPopUp> self(this);
    list->OnClosed += [self] {
      if (InterstitialLoadingPopUp* screen = self.Get())
        screen->gameObject().SetActive(false);
    };
  }
  PopUp::Awake();
}

void InterstitialLoadingPopUp::OnEnable() {
  if (PopUpManager* manager = Manager()) {
    previousCanBack = manager->CanGoBack();
    manager->SetCanGoBack(false);
  }
  // The flag pairs each Pause with one Unpause, which keeps the shared pause count balanced.
  if (!holdsPause_) {
    holdsPause_ = true;
    PauseController::Pause();
  }
  PopUp::OnEnable();
}

void InterstitialLoadingPopUp::OnDisable() {
  if (holdsPause_) {
    holdsPause_ = false;
    PauseController::Unpause(false);
  }
  if (PopUpManager* manager = Manager())
    manager->SetCanGoBack(previousCanBack);
  PopUp::OnDisable();
}

void InterstitialLoadingPopUp::ShowHouseAd() {
  HouseAdsListPopUp* list = houseAds.Get();
  const bool hasAds = list != nullptr && list->HasAds();
  engine::Handle<InterstitialLoadingPopUp> self(this);
  // Added before SetActive, so it is in place before the opening can finish.
  OnFinishedOpenedAddListener([self, hasAds] {
    InterstitialLoadingPopUp* screen = self.Get();
    if (screen == nullptr)
      return;
    if (hasAds)
      screen->ShowHouse_Callback(true);
    else
      screen->ShowInterstitial_Callback(false);
  });
  SetActive(true);
}

void InterstitialLoadingPopUp::ShowHouse_Callback(bool success) {
  if (PopUpManager* manager = Manager())
    manager->SetCanGoBack(previousCanBack);
  if (HouseAdsListPopUp* list = houseAds.Get())
    list->SetActive(true);
  if (success)
    Activators::InterstitialActivator::Success();
  else
    Activators::InterstitialActivator::ResetInterstitialRequirement();
  // Without this the next ShowHouseAd would add a second callback beside the old one.
  OnFinishedOpenedRemoveAllListeners();
}

void InterstitialLoadingPopUp::ShowInterstitial_Callback(bool success) {
  if (success)
    Activators::InterstitialActivator::Success();
  else
    Activators::InterstitialActivator::ResetInterstitialRequirement();
  OnFinishedOpenedRemoveAllListeners();
}

}  // namespace PopUps
