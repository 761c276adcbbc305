/*
 * Open counts a request, tests it with GeneralRequirement and raises isOn when it passes; an odd
 * shown count then leads to the hand-over screen. That screen reports back through Success or
 * ResetInterstitialRequirement, which lower isOn and restart both the attempt count and the timer.
 */
#include "menuservices/adpopups/InterstitialActivator.h"

#include "menuservices/adpopups/InterstitialLoadingPopUp.h"
#include "menuservices/consent/GDPRPopUp.h"
#include "platform/core/Console.h"
#include "platform/core/StaticState.h"
#include "platform/core/WallClock.h"

namespace Activators {

int InterstitialActivator::attempts = 0;
int InterstitialActivator::shown = 0;
// The earliest date makes the time test pass on the first attempt.
engine::DateTime InterstitialActivator::lastShown = engine::DateTime::MinValue();
bool InterstitialActivator::isOn = false;

namespace {
const bool kRegistered = engine::StaticState::Register(&InterstitialActivator::ResetStatics);
}  // namespace

void InterstitialActivator::ResetStatics() {
  attempts = 0;
  shown = 0;
  lastShown = engine::DateTime::MinValue();
  isOn = false;
}

void InterstitialActivator::ResetInterstitialRequirement() {
  isOn = false;
  attempts = 0;
  lastShown = engine::WallClock::Now();
}

bool InterstitialActivator::GeneralRequirement() {
  // 1.5 * 60 gives 90 seconds; the other way through is an attempts count above 4.
  return engine::WallClock::Now() > lastShown.AddSeconds(minutesBeforeShown * 60.0) ||
         attempts > attemptsBeforeShown - 1;
}

void InterstitialActivator::Success() {
  shown += 1;
  ResetInterstitialRequirement();
}

void InterstitialActivator::Open() {
  if (PopUps::GDPRPopUp::IsOpen)
    return;  // never over the consent question
  // Counted before the test, so the fifth request itself can pass.
  attempts += 1;
  if (!GeneralRequirement()) {
    engine::Console::Log("Did not meet general requirement");
    return;
  }
  isOn = true;
  if (!InterstitialRequirement()) {
    if (auto* screen = dynamic_cast<PopUps::InterstitialLoadingPopUp*>(popup.Get()))
      screen->ShowHouseAd();
    return;
  }
  // Nothing is shown on this slot, so nothing is under way.
  isOn = false;
}

}  // namespace Activators
