/*
 * Turns requests into opened pop-ups and keeps one callback for the rewarded video, shared by
 * Activate, Retry and RetryAction through a single static. Each new request made with a callback
 * replaces the one before it.
 */
#include "services/popups/Activators.h"

#include "foundation/prefs/TWPref.h"
#include "platform/core/StaticState.h"

namespace Activators {

namespace {

constexpr const char* kRateMeShownKey = "TWRateMeShown";

NoVideoAdActivator::RewardVideoCallback& StoredRetry() {
  static NoVideoAdActivator::RewardVideoCallback retry;
  return retry;
}

const bool kRegistered = engine::StaticState::Register([] {
  StoredRetry() = nullptr;
  NoVideoAdActivator::showRewardVideo = nullptr;
});

}  // namespace

bool RateMeActivator::RateMeShown() {
  return TWPrefBool::GetBool(kRateMeShownKey, false);
}

void RateMeActivator::SetRateMeShown(bool value) {
  TWPrefBool::SetBool(kRateMeShownKey, value);
}

std::function<void(NoVideoAdActivator::RewardVideoCallback)> NoVideoAdActivator::showRewardVideo;

void NoVideoAdActivator::Activate(RewardVideoCallback action) {
  // Stored before the notice opens, so a retry pressed at once already finds this request's
  // callback.
  StoredRetry() = std::move(action);
  GameObjectActivator<NoVideoAdActivator>::Activate();
}

void NoVideoAdActivator::Retry() {
  // Passes a copy, so the stored callback survives for further retries; with no launcher installed
  // the press does nothing.
  if (showRewardVideo)
    showRewardVideo(StoredRetry());
}

const NoVideoAdActivator::RewardVideoCallback& NoVideoAdActivator::RetryAction() {
  return StoredRetry();
}

void NoVideoAdActivator::Awake() {
  if (engine::ui::ButtonEventHandler* b = button.Get())
    b->onTouchUpInside += [](auto*, const auto&) { Retry(); };
  PopUpActivator::Awake();
}

}  // namespace Activators
