/*
 * Takes a single rewarded video through loading, showing and closing, and answers the caller
 * afterwards. The service events hooked up in Constructor and the static functions share one
 * VideoState. Show stores the callback there and starts the video, the reward event only sets a
 * mark, and OnClosed turns that mark into the answer, gives back the pause and asks for the next
 * video. OnClosed can be reached from the service's close event or from the full-screen guard, and
 * the showing flag makes sure only the first of them counts.
 */
#include "menuservices/ads/RewardVideo.h"

#include <cstdio>
#include <optional>
#include <string>

#include "foundation/logging/EditorDebug.h"
#include "menus/NMenuManager.h"
#include "menuservices/consent/AdMobConsent.h"
#include "platform/ads/AdService.h"
#include "platform/core/Console.h"
#include "platform/core/StaticState.h"
#include "run/PauseController.h"
#include "services/keystore/PluginInterface.h"
#include "services/popups/Activators.h"
#include "services/popups/TWMsgBox.h"

namespace TWPlugins {

namespace {

// Shared by the static functions and the service events. showing is set by Show and cleared by
// OnClosed; while it is true no second video starts, and while it is false a close is ignored.
struct VideoState {
  bool showing = false;
  bool rewarded = false;
  bool pausedForVideo = false;  // the opening took a pause that the close gives back
  RewardVideoCallback OnRewardAction;
  AdLoading loading;
  // The personalisation extra of the last load sent (none: no extra).
  std::optional<std::string> loadedPersonalisation;
};

VideoState& S() {
  // A local static is built on first use, so it is ready whatever order the program's other
  // statics are initialised in.
  static VideoState state;
  return state;
}

// Initialising this constant is what registers Reset; the value itself carries nothing.
const bool kRegistered = engine::StaticState::Register(&Ads::RewardVideo::Reset);

engine::ads::RewardBasedVideoAd& Video() {
  return engine::ads::RewardBasedVideoAd::Instance();
}

// The callback is taken by value so that it lives in the coroutine's own frame and is still there
// after the wait.
engine::Routine AnswerNextFrame(RewardVideoCallback callback, bool rewarded) {
  co_await engine::NextFrame{};
  callback(rewarded);
}

// A request without the extra gives nullopt, which differs from an extra holding empty text, so
// the comparison in OnConsentChange also notices the extra appearing or going away.
std::optional<std::string> Personalisation(const engine::ads::AdRequest& request) {
  if (!request.HasExtra("npa"))
    return std::nullopt;
  return request.Extra("npa");
}

// Changes only the letters a to z, whatever the locale; OnClosed uses it to compare device
// identifiers without regard to case, so "a1f" matches "A1F".
std::string Upper(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z')
      c = static_cast<char>(c - 'a' + 'A');
  return text;
}

}  // namespace

void Ads::RewardVideo::Constructor() {
  (void)kRegistered;
  engine::Object::DontDestroyOnLoad(&gameObject());
  engine::ads::RewardBasedVideoAd& video = Video();
  video.UnsubscribeAll();  // a set-up after a reset must not answer twice
  video.OnAdLoaded += [] {
    TWUtils::EditorDebug::Log("RewardVideo:/ Video Loaded");
    VideoState& s = S();
    s.loading.loading = false;
    s.loading.StopWait();
    s.loading.RemoveInternetListener();
  };
  video.OnAdFailedToLoad += [](const std::string& message) {
    engine::Console::Error("RewardVideo:/ Video failed to load: " + message);
    VideoState& s = S();
    // Has to be cleared before the retry, which passes force as false and would otherwise be
    // turned away as a load already running.
    s.loading.loading = false;
    if (RewardVideo* self = Instance())
      s.loading.StartWait(*self, "RewardVideo:/", [] { LoadRewardVideo(false); });
  };
  video.OnAdOpening += [] {
    TWUtils::EditorDebug::Log("RewardVideo:/ Video Opened");
    // Takes at most one pause for each video, even if the opening is reported twice, because
    // OnClosed gives back just one.
    if (!S().pausedForVideo) {
      S().pausedForVideo = true;
      PauseController::Pause();
    }
  };
  video.OnAdStarted += [] { TWUtils::EditorDebug::Log("RewardVideo:/ Video Started"); };
  video.OnAdRewarded += [](engine::ads::Reward reward) {
    char amount[32];
    std::snprintf(amount, sizeof amount, "%.2f", reward.amount);
    // The network's reward names nothing the game pays (each caller pays its own), so the
    // line says it is the network's; what the player is given is logged where it is paid.
    TWUtils::EditorDebug::Log("RewardVideo:/ Watched to the network's reward: " + reward.type +
                              " - " + amount);
    S().rewarded = true;
  };
  video.OnAdClosed += [] { OnClosed(); };
  video.OnAdLeavingApplication +=
      [] { TWUtils::EditorDebug::Log("RewardVideo:/ Left Application"); };

  // The menus and the no-video notice reach the video through these.
  Activators::NoVideoAdActivator::showRewardVideo = [](RewardVideoCallback callback) {
    Show(std::move(callback));
  };

  RefreshRewardVideo();
  AdMobConsent::ConsentChangeAddListener(std::function<void()>([] { OnConsentChange(); }));
  AdMobConsent::EUChangeAddListener(std::function<void()>([] { OnConsentChange(); }));
}

void Ads::RewardVideo::OnConsentChange() {
  VideoState& s = S();
  // A video loaded (or on its way) under the old answer carries the old personalisation
  // extra; when the extra changes it goes, and the next load carries the new one. One on
  // screen plays out.
  const bool held = IsLoaded() || s.loading.loading;
  if (!s.showing && held && Personalisation(Ads::RequestAd()) != s.loadedPersonalisation) {
    TWUtils::EditorDebug::Log("RewardVideo:/ Consent changed, reloading the video");
    Video().Discard();
    // The discarded load no longer counts as running; with the flag left set, the refresh below
    // would not send the new request.
    s.loading.loading = false;
  }
  // When nothing was discarded this is an ordinary load attempt, which sends no request if a video
  // is held or on its way.
  RefreshRewardVideo();
}

// False means only that no video was started by this call. The callback may still be in use:
// online it goes to the no-video notice, and offline a YES in the retry box passes it to Show
// again.
bool Ads::RewardVideo::Show(RewardVideoCallback callback) {
  VideoState& s = S();
  if (IsLoaded() && !s.showing) {
    TWUtils::EditorDebug::Log("RewardVideo:/ Show");
    // The state and the guard are set up before the service is told to show, so an event raised
    // during that call finds them ready; a close arriving while showing is false would be ignored.
    s.showing = true;
    s.rewarded = false;
    s.OnRewardAction = std::move(callback);
    if (RewardVideo* self = Instance())
      self->guard_.Begin(*self, [] { OnClosed(); });
    Video().Show();
    return true;
  }
  if (s.showing)
    return false;
  if (InternetConnectionHandler::HasInternet()) {
    LoadRewardVideo(false);
    Activators::NoVideoAdActivator::Activate(std::move(callback));
    return false;
  }
  TWMsgBox::Show("No Internet", "No internet available.\n Retry?", TWMsgBoxType::YES_NO_AD,
                 [callback](TWMsgBoxResponse response) {
                   if (response == TWMsgBoxResponse::YES)
                     Show(callback);
                 });
  return false;
}

void Ads::RewardVideo::AttemptShowVideo(RewardVideoCallback callback) {
  TWMsgBox::Show("Video Reward", "Do You Want To Watch\n An Ad For A Reward?",
                 TWMsgBoxType::YES_NO_AD, [callback](TWMsgBoxResponse response) {
                   if (response == TWMsgBoxResponse::YES)
                     Show(callback);
                   else if (callback)
                     callback(false);  // NO, or the box closed another way
                 });
}

bool Ads::RewardVideo::IsLoaded() {
  return Video().IsLoaded();
}

void Ads::RewardVideo::LoadRewardVideo(bool force) {
  LoadRewardVideo(InternetConnectionHandler::internetStatus(), force);
}

void Ads::RewardVideo::LoadRewardVideo(Reachability reachability) {
  LoadRewardVideo(reachability, false);
}

// force overrides only the mark of a load already running: a video that is held is never requested
// again. A load put off for want of internet comes back with force false.
void Ads::RewardVideo::LoadRewardVideo(Reachability reachability, bool force) {
  VideoState& s = S();
  if (s.loading.WaitForInternet(reachability, [](Reachability r) { LoadRewardVideo(r); }))
    return;
  if (!IsLoaded() && (!s.loading.loading || force)) {
    s.loading.loading = true;
    const engine::ads::AdRequest request = Ads::RequestAd();
    // Taken from the very request being sent, so OnConsentChange later compares against what the
    // video was really loaded with.
    s.loadedPersonalisation = Personalisation(request);
    Video().LoadAd(request, RewardVideoKey());
    return;
  }
  // Reached when a video is already held or on its way, so there is no more reason to listen for
  // the internet.
  s.loading.RemoveInternetListener();
}

void Ads::RewardVideo::RefreshRewardVideo() {
  LoadRewardVideo(false);
}

std::string Ads::RewardVideo::RewardVideoKey() {
  return PluginInterface::GetKey("AdMob/AndroidRewardKey");
}

void Ads::RewardVideo::OnClosed() {
  VideoState& s = S();
  if (!s.showing)
    return;  // a late close after the guard ended the video
  TWUtils::EditorDebug::Log("RewardVideo:/ Video Closed");
  if (RewardVideo* self = Instance())
    self->guard_.End();
  // A listed test device is always rewarded. Its identifier is never logged.
  const std::string device = Upper(engine::ads::MobileAds::DeviceId());
  for (const std::string& test : Ads::testDevices())
    if (Upper(test) == device)
      s.rewarded = true;
  // Callback and result are moved out and the state cleared before anything else happens, so the
  // next Show finds no video in progress. The explicit nullptr is needed because a moved-from
  // std::function may still hold something.
  RewardVideoCallback callback = std::move(s.OnRewardAction);
  s.OnRewardAction = nullptr;
  const bool rewarded = s.rewarded;
  s.rewarded = false;
  s.showing = false;
  if (callback)
    Answer(std::move(callback), rewarded);
  // A video that ended without ever opening took no pause, and unpausing for it would give back a
  // pause that belongs to someone else.
  if (s.pausedForVideo) {
    s.pausedForVideo = false;
    PauseController::Unpause(false);
  }
  RefreshRewardVideo();
}

// OnClosed calls this before it unpauses; the one-frame wait in AnswerNextFrame is what puts the
// callback after the unpause.
void Ads::RewardVideo::Answer(RewardVideoCallback callback, bool rewarded) {
  if (RewardVideo* self = Instance())
    self->StartCoroutine(AnswerNextFrame(std::move(callback), rewarded));
}

void Ads::RewardVideo::OnApplicationFocus(bool focused) {
  guard_.OnFocus(focused);
}

bool Ads::RewardVideo::showing() {
  return S().showing;
}
bool Ads::RewardVideo::loading() {
  return S().loading.loading;
}
bool Ads::RewardVideo::rewarded() {
  return S().rewarded;
}

// Replaces the whole state, so a callback still waiting there is dropped without an answer. The
// service subscriptions remain until Constructor clears them.
void Ads::RewardVideo::Reset() {
  S() = VideoState{};
}

}  // namespace TWPlugins
