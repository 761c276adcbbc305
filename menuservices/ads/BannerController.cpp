/*
 * Turns two counters, requests to show and requests to hide, into Show and Hide calls on the
 * banner. Components change a count through its setter, which weighs both: with show 2 and hide 1
 * the banner is hidden, and when hide returns to 0 it is shown again. ResetCounts zeroes both
 * without touching the banner.
 */
#include "menuservices/ads/BannerController.h"

#include "menuservices/ads/Banner.h"
#include "platform/core/StaticState.h"

namespace {

int showCount = 0;
int hideCount = 0;

const bool kRegistered = engine::StaticState::Register(&BannerController::ResetCounts);

}  // namespace

int BannerController::ShowCount() {
  return showCount;
}

void BannerController::ShowCount(int count) {
  (void)kRegistered;
  showCount = count;
  if (showCount <= 0)
    Ads::Banner::Hide();
  else if (hideCount == 0)
    Ads::Banner::Show();
}

int BannerController::HideCount() {
  return hideCount;
}

void BannerController::HideCount(int count) {
  hideCount = count;
  if (hideCount > 0)
    Ads::Banner::Hide();
  else if (showCount > 0)
    Ads::Banner::Show();
}

bool BannerController::BannerShown() {
  return hideCount == 0 && showCount > 0;
}

void BannerController::ResetCounts() {
  showCount = 0;
  hideCount = 0;
}

void ShowBannerWhenActive::Enable() {
  // Awake and OnEnable both call Enable, so without this test one component would be counted
  // twice.
  if (set)
    return;
  set = true;
  Ads::Banner::adPosition(position);
  ShowCount(ShowCount() + 1);
}

void ShowBannerWhenActive::Disable() {
  if (!set)
    return;
  set = false;
  ShowCount(ShowCount() - 1);
}

void BannerHider::Enable() {
  if (set)
    return;
  set = true;
  HideCount(HideCount() + 1);
}

void BannerHider::Disable() {
  if (!set)
    return;
  set = false;
  HideCount(HideCount() - 1);
}
