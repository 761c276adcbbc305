/*
 * Keeps one banner view going through a repeating cycle: RefreshBanner destroys the old view,
 * creates a hidden one and loads it; OnAdLoaded places it, shows or hides it and starts a timer;
 * the timer leads back to RefreshBanner. A failed load waits and then asks the same view again.
 * The flags live in one shared state: shown and firstShow outlast a replacement, while loaded and
 * loading describe the current view and are cleared with it.
 */
#include "menuservices/ads/Banner.h"

#include "foundation/logging/EditorDebug.h"
#include "foundation/services/ProcessState.h"
#include "menuservices/consent/AdMobConsent.h"
#include "platform/core/Console.h"
#include "platform/core/StaticState.h"
#include "platform/device/Device.h"
#include "services/keystore/PluginInterface.h"

namespace TWPlugins {

bool Ads::Banner::CAN_REFRESH = true;

namespace {

struct BannerState {
  std::shared_ptr<engine::ads::BannerView> bannerView;
  std::string unitId;  // read from the key store once it holds one
  engine::ads::AdSize adSize = engine::ads::AdSize::SmartBanner();
  engine::ads::AdPosition adPosition = engine::ads::AdPosition::Bottom;
  AdLoading loading;
  bool loaded = false;
  bool shown = false;
  bool firstShow = false;
  engine::Event<float> onBannerShown;
};

BannerState& S() {
  return ProcessState<BannerState>::Get();
}

const bool kRegistered = engine::StaticState::Register(&Ads::Banner::Reset);

// If CAN_REFRESH is false when the 120 s wait ends, the flag is looked at again after about 125 s,
// 130 s and so on until it allows the replacement.
engine::Routine ReplaceLater(float seconds) {
  co_await engine::WaitForSecondsRealtime{seconds};
  while (!Ads::Banner::CAN_REFRESH)
    co_await engine::WaitForSecondsRealtime{Ads::Banner::kRefreshPutOffSeconds};
  Ads::Banner::RefreshBanner();
}

}  // namespace

void Ads::Banner::Constructor() {
  (void)kRegistered;
  engine::Object::DontDestroyOnLoad(&gameObject());
  RefreshBanner();
  // A new answer or European status changes the request: rebuild with it.
  AdMobConsent::ConsentChangeAddListener(std::function<void()>([] { RefreshBanner(); }));
  AdMobConsent::EUChangeAddListener(std::function<void()>([] { RefreshBanner(); }));
}

void Ads::Banner::Show() {
  BannerState& s = S();
  s.shown = true;
  if (s.loaded && s.bannerView) {
    s.firstShow = true;
    s.bannerView->Show();
  }
}

void Ads::Banner::Hide() {
  BannerState& s = S();
  s.shown = false;
  if (s.loaded && s.bannerView)
    s.bannerView->Hide();
}

// firstShow survives a refresh, so after the first showing this reads the current view's height
// even while that view is hidden or still loading.
float Ads::Banner::Height() {
  BannerState& s = S();
  if (!s.firstShow || !s.bannerView)
    return 0.0f;
  return s.bannerView->GetHeightInPixels();
}

Ads::Banner::AdPosition Ads::Banner::adPosition() {
  return S().adPosition;
}

void Ads::Banner::adPosition(AdPosition position) {
  S().adPosition = position;
  ChangeBannerPosition();
}

Ads::Banner::AdSize Ads::Banner::adSize() {
  return S().adSize;
}

void Ads::Banner::adSize(AdSize size) {
  // The size is handed over when a view is created, so a change costs a full rebuild and a new
  // load; an equal size is ignored to spare that.
  if (size == S().adSize)
    return;
  S().adSize = size;
  RefreshBanner();
}

void Ads::Banner::ChangeBannerPosition() {
  BannerState& s = S();
  if (!s.loaded || !s.bannerView)
    return;
  s.bannerView->SetPosition(s.adPosition);
  s.onBannerShown.Raise(0.0f);
}

engine::EventToken Ads::Banner::AddListenerOnBannerShown(std::function<void(float)> listener) {
  return S().onBannerShown.Subscribe(std::move(listener));
}

void Ads::Banner::RemoveListenerOnBannerShown(engine::EventToken token) {
  S().onBannerShown.Unsubscribe(token);
}

void Ads::Banner::LoadBanner() {
  LoadBanner(InternetConnectionHandler::internetStatus());
}

void Ads::Banner::LoadBanner(Reachability reachability) {
  BannerState& s = S();
  if (s.loading.WaitForInternet(reachability, [](Reachability r) { LoadBanner(r); }))
    return;
  // One load at a time for a view: a retry or an outside call cannot start a second one, nor
  // reload a banner that is ready.
  if (s.loaded || s.loading.loading || !s.bannerView)
    return;
  // Set before LoadAd, so that a result reported during the call can clear it and is not
  // overwritten afterwards.
  s.loading.loading = true;
  s.bannerView->LoadAd(Ads::RequestAd());
}

void Ads::Banner::RefreshBanner() {
  if (Banner* self = Instance())
    self->Stop_ManualRefresh();
  DestroyBanner();
  BannerState& s = S();
  if (s.unitId.empty())
    s.unitId = PluginInterface::GetKey("AdMob/AndroidBannerKey");
  s.bannerView = engine::ads::BannerView::Create(s.unitId, s.adSize, s.adPosition);
  s.bannerView->OnAdLoaded += [] { OnAdLoaded(); };
  s.bannerView->OnAdFailedToLoad += [](const std::string& message) { OnAdFailedToLoad(message); };
  s.bannerView->OnAdOpening += [] { TWUtils::EditorDebug::Log("BannerAd:/ On Ad Opened"); };
  s.bannerView->OnAdClosed += [] { TWUtils::EditorDebug::Log("BannerAd:/ On Ad Closed"); };
  s.bannerView->OnAdLeavingApplication +=
      [] { TWUtils::EditorDebug::Log("BannerAd:/ On Ad Leaving Application"); };
  // Parked just below the screen's bottom edge until it has loaded.
  s.bannerView->SetPosition(
      0, engine::Device::ScreenHeight() + static_cast<int>(s.bannerView->GetHeightInPixels()));
  s.bannerView->Hide();
  LoadBanner();
}

void Ads::Banner::DestroyBanner() {
  BannerState& s = S();
  if (!s.bannerView)
    return;
  s.loaded = false;
  s.loading.loading = false;
  // The handlers go first, so a late event from the old view cannot change flags that by then
  // describe its successor.
  s.bannerView->UnsubscribeAll();
  s.bannerView->Hide();
  s.bannerView->Destroy();
  s.bannerView.reset();
}

void Ads::Banner::Start_ManualRefresh() {
  Stop_ManualRefresh();
  refresher_ = StartCoroutine(ReplaceLater(MANUAL_REFRESH_WAIT * 60.0f));
}

void Ads::Banner::Stop_ManualRefresh() {
  StopCoroutine(refresher_);
  refresher_ = {};
}

void Ads::Banner::OnAdLoaded() {
  TWUtils::EditorDebug::Log("BannerAd:/ OnAdLoaded");
  if (MANUAL_REFRESH)
    if (Banner* self = Instance())
      self->Start_ManualRefresh();
  BannerState& s = S();
  // These flags must be up to date before ChangeBannerPosition and Show, which leave the view
  // alone unless loaded is true.
  s.loading.loading = false;
  s.loaded = true;
  s.loading.RemoveInternetListener();
  s.loading.StopWait();
  ChangeBannerPosition();
  if (s.shown)
    Show();
  else
    Hide();
  // Raised after Show, so that a first showing has already set firstShow; if the banner was never
  // shown, listeners get 0.
  s.onBannerShown.Raise(Height());
}

void Ads::Banner::OnAdFailedToLoad(const std::string& message) {
  engine::Console::Error("BannerAd:/ On Ad Failed to Load: " + message);
  BannerState& s = S();
  s.loading.loading = false;
  if (Banner* self = Instance())
    s.loading.StartWait(*self, "BannerAd:/", [] { LoadBanner(); });
}

bool Ads::Banner::loaded() {
  return S().loaded;
}
bool Ads::Banner::loading() {
  return S().loading.loading;
}
bool Ads::Banner::shown() {
  return S().shown;
}
bool Ads::Banner::firstShow() {
  return S().firstShow;
}
engine::ads::BannerView* Ads::Banner::bannerView() {
  return S().bannerView.get();
}

void Ads::Banner::Reset() {
  ProcessState<BannerState>::Renew();
  // This flag is a static member outside BannerState, so renewing the state does not restore it.
  CAN_REFRESH = true;
}

}  // namespace TWPlugins
