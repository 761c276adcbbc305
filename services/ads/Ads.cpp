/*
 * Runs the advertising start-up once until the next Reset. OnLoad sets a flag, then passes each
 * step through Begin, which records the step's name and logs it. The flag and the list share one
 * state object, which Reset replaces whole.
 */
#include "services/ads/Ads.h"

#include "foundation/logging/EditorDebug.h"
#include "platform/core/StaticState.h"

namespace {

struct AdsState {
  bool loaded = false;
  std::vector<std::string> started;
};

// Created on first use, so it is ready even if another static initialiser gets here first.
AdsState& State() {
  static AdsState state;
  return state;
}

const bool kRegistered = engine::StaticState::Register(&Ads::Reset);

void Begin(const char* step, const char* what) {
  State().started.emplace_back(step);
  TWUtils::EditorDebug::Log(std::string("Ads:/ OnLoad: ") + what +
                            " (not available in this build yet)");
}

}  // namespace

void Ads::OnLoad() {
  (void)kRegistered;
  AdsState& state = State();
  if (state.loaded)
    return;
  // Set before the steps run, so a repeated call cannot record them twice.
  state.loaded = true;
  TWUtils::EditorDebug::Log("Ads:/ OnLoad: starting the advertising services");
  Begin("Consent", "loading the consent component");
  Begin("MobileAds", "initialising the advertising service with the key store's application key");
  Begin("Banner", "creating the banner service");
  Begin("InterstitialController", "creating the interstitial service");
  Begin("RewardVideo", "creating the rewarded-video service");
  Begin("UnifiedNativeLoader", "creating the native-advert service");
}

const std::vector<std::string>& Ads::StartedSteps() {
  return State().started;
}

void Ads::Reset() {
  State() = AdsState{};
}
