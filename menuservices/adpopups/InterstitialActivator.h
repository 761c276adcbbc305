#pragma once
// Paces the interstitial hand-over: an attempt passes once 1.5 minutes have gone by
// since the last one shown, or at the fifth attempt in a row; every other shown
// slot brings up the house-advert list through the hand-over screen. The counters
// last for the process.

#include "platform/core/DateTime.h"
#include "services/popups/PopUpActivator.h"

namespace Activators {

class InterstitialActivator : public PopUps::PopUpActivator<InterstitialActivator> {
 public:
  static constexpr double minutesBeforeShown = 1.5;
  static constexpr int attemptsBeforeShown = 5;

  static int attempts;
  static int shown;
  static engine::DateTime lastShown;

  // Set while a paced step is under way (the consent prompt waits for it).
  static bool IsOn() { return isOn; }
  static void ResetInterstitialRequirement();
  static bool GeneralRequirement();
  static bool InterstitialRequirement() { return shown % 2 == 0; }
  static void Success();

  // Replaces the generic opening: the request stays flagged and the pop-up is not
  // opened directly.
  void Open() override;

  static void ResetStatics();

 private:
  static bool isOn;
};

}  // namespace Activators
