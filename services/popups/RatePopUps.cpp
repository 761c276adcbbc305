/*
 * Turns answers to the two rating prompts into their effects. Awake binds the buttons to virtual
 * methods, so each subclass's own YesAction or NoAction runs, and every answer closes its own
 * prompt.
 */
#include "services/popups/RatePopUps.h"

#include "services/keystore/NativeManager.h"
#include "services/popups/Activators.h"
#include "services/popups/ButtonWiring.h"

namespace PopUps {

void YesNoPopUp::Awake() {
  PopUp::Awake();
  OnClick(yesButton, this, &YesNoPopUp::YesAction);
  OnClick(noButton, this, &YesNoPopUp::NoAction);
}

void EnjoyGamePopUp::YesAction() {
  // With ratePopUp unset, this prompt simply closes and the question stays unmarked.
  if (PopUp* rate = ratePopUp.Get())
    rate->SetActive(true);
  SetActive(false);
}

void EnjoyGamePopUp::NoAction() {
  Activators::RateMeActivator::SetRateMeShown(true);
  SetActive(false);
}

void RateGamePopUp::YesAction() {
  // Without a native manager no store page opens, yet the question still counts as asked.
  if (PluginInterface::NativeManager* native = PluginInterface::NativeInstance())
    native->OpenStoreToRate();
  Activators::RateMeActivator::SetRateMeShown(true);
  SetActive(false);
}

void RateGamePopUp::NoAction() {
  Activators::RateMeActivator::SetRateMeShown(true);
  SetActive(false);
}

}  // namespace PopUps
