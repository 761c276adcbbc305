/*
 * Starts consent, the advertising service and the four format services in a fixed order, and
 * builds the requests their loads use. The start record and the reused request live in one state
 * object, which Reset empties in place. Consent has to come first, because creating a format
 * service begins a load and that load reads the consent extra.
 */
#include "menuservices/ads/Ads.h"

#include "foundation/logging/EditorDebug.h"
#include "menuservices/ads/Banner.h"
#include "menuservices/ads/Interstitials.h"
#include "menuservices/ads/RewardVideo.h"
#include "menuservices/ads/UnifiedNative.h"
#include "menuservices/consent/AdMobConsent.h"
#include "platform/core/StaticState.h"
#include "services/keystore/PluginInterface.h"

namespace TWPlugins {

namespace {

struct AdsState {
  bool started = false;
  std::vector<std::string> steps;
  std::vector<std::string> testDevices;
  engine::ads::AdRequest request;  // the last built; its room serves the next
};

AdsState& State() {
  static AdsState state;
  return state;
}

const bool kRegistered = engine::StaticState::Register(&Ads::Reset);

}  // namespace

void Ads::OnLoad() {
  (void)kRegistered;
  AdsState& state = State();
  if (state.started)
    return;
  // Set before the steps run, so a call to OnLoad made from inside one of them returns at once
  // instead of starting everything twice.
  state.started = true;
  TWUtils::EditorDebug::Log("Ads:/ OnLoad: starting the advertising services");
  state.steps.emplace_back("Consent");
  AdMobConsent::OnLoad();
  state.steps.emplace_back("MobileAds");
  engine::ads::MobileAds::Initialize(ApplicationKey());
  state.steps.emplace_back("Banner");
  if (Banner* banner = Banner::Instance())
    banner->Create();
  state.steps.emplace_back("InterstitialController");
  if (InterstitialController* interstitials = InterstitialController::Instance())
    interstitials->Create();
  state.steps.emplace_back("RewardVideo");
  if (RewardVideo* video = RewardVideo::Instance())
    video->Create();
  state.steps.emplace_back("UnifiedNativeLoader");
  if (UnifiedNativeLoader* native = UnifiedNativeLoader::Instance())
    native->Create();
}

bool Ads::started() {
  return State().started;
}

const std::vector<std::string>& Ads::StartedSteps() {
  return State().steps;
}

const engine::ads::AdRequest& Ads::RequestAd() {
  engine::ads::AdRequest& request = State().request;
  // The kept request is moved into the builder and the result is moved back over it, so a
  // reference from an earlier call sees the new contents.
  engine::ads::AdRequestBuilder builder(std::move(request));
  AdMobConsent::AddConsentExtra(builder);
  AddTestDevices(builder);
  request = std::move(builder).Build();
  return request;
}

std::string Ads::ApplicationKey() {
  return PluginInterface::GetKey("AdMob/AndroidApplicationKey");
}

const std::vector<std::string>& Ads::testDevices() {
  return State().testDevices;
}

void Ads::SetTestDevices(std::vector<std::string> devices) {
#ifdef NDEBUG
  (void)devices;  // a release build gives no device free rewards
#else
  State().testDevices = std::move(devices);
#endif
}

void Ads::AddTestDevices(engine::ads::AdRequestBuilder& builder) {
  for (const std::string& device : testDevices())
    builder.AddTestDevice(device);
}

void Ads::AllowCrapDevices() {
  // LoadBanner starts nothing new while a load is running or a banner is already loaded.
  Banner::LoadBanner();
  RewardVideo::LoadRewardVideo(false);
}

void Ads::Reset() {
  State() = AdsState{};
}

}  // namespace TWPlugins
