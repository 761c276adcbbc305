/*
 * Keeps queued advert loads and full-screen showings in one static State, and settles them either
 * through direct calls or, in AutoFill, through work posted to the main thread. A load goes from
 * QueueLoad into the pending list and leaves it through Fill or Fail, which run its stored answer.
 * A showing goes from BeginShow into a map keyed by format and leaves through EndShow, which
 * passes the ending to the advert's script. Reset replaces the state and raises a generation
 * number, so work posted before it does nothing.
 */
#include "platform/ads/ScriptedAdNetwork.h"

#include <map>

#include "platform/ads/AdOverlay.h"
#include "platform/core/Console.h"
#include "platform/core/Engine.h"
#include "platform/core/MainThread.h"
#include "platform/core/StaticState.h"
#include "platform/core/Time.h"
#include "platform/graphics/Texture.h"

namespace engine::ads {

namespace {

// One load waiting for its answer. New ones go to the back of the list, so the first match for a
// format is its oldest.
struct Pending {
  AdFormat format;
  ScriptedAdNetwork::LoadAnswer answer;
};

// Runs whenever a State is built, so Reset also brings this content back, with new textures.
UnifiedNativeAd DefaultUnifiedContent() {
  UnifiedNativeAd ad;
  ad.advertiser = "Stand-in advertiser";
  ad.body = "An advert from the scripted network.";
  ad.callToAction = "Open";
  ad.headline = "Stand-in advert";
  ad.price = "Free";
  ad.store = "Store";
  ad.starRating = 4.5;
  ad.adChoicesLogo = std::make_shared<Texture>(2, 2);
  ad.icon = std::make_shared<Texture>(2, 2);
  ad.images = {std::make_shared<Texture>(4, 2)};
  return ad;
}

struct State {
  ScriptedAdNetwork::Mode mode = ScriptedAdNetwork::Mode::AutoFill;
  std::vector<ScriptedAdNetwork::LoadRecord> loads;
  std::vector<Pending> pending;
  // One showing per format. The ending travels as an int because Ending is a private enum that
  // this namespace cannot name.
  std::map<AdFormat, std::function<void(int)>> showing;
  bool focusAround = true;
  float bannerHeight = 50.0f;
  std::string deviceId = "0123456789ABCDEF";
  UnifiedNativeAd unified = DefaultUnifiedContent();
  std::vector<std::string> initialisations;
  std::vector<std::string> mediation;
  // Every banner view handed out; one only the network holds is free to hand out again.
  std::vector<std::shared_ptr<BannerView>> banners;
  int generation = 0;  // posted answers from before a reset are dropped
};

// The local static is built on first use, so a call made during static initialisation still finds
// a complete State.
State& Shared() {
  static State state;
  return state;
}

const bool kRegistered = StaticState::Register(&ScriptedAdNetwork::Reset);

void SetFocus(bool focused) {
  if (!Shared().focusAround)
    return;
  if (Engine* engine = Engine::Current())
    engine->SetFocused(focused);
}

// Runs `work` on the next frame unless the network was reset meanwhile. The work is
// kept as it is, not wrapped in another function, so a small one posts without the heap.
template <class Work>
void Later(Work work) {
  // Taken when the work is posted, not when it runs: work posted at generation 3 finds 4 after a
  // Reset and is skipped.
  const int generation = Shared().generation;
  MainThread::Post([generation, work] {
    if (Shared().generation == generation)
      work();
  });
}

}  // namespace

ScriptedAdNetwork::Mode ScriptedAdNetwork::mode() {
  return Shared().mode;
}

void ScriptedAdNetwork::SetMode(Mode mode) {
  Shared().mode = mode;
}

// Refers to the live list, so later loads appear in it and Reset empties it. LoadsOf returns a
// copy instead.
const std::vector<ScriptedAdNetwork::LoadRecord>& ScriptedAdNetwork::Loads() {
  return Shared().loads;
}

std::vector<ScriptedAdNetwork::LoadRecord> ScriptedAdNetwork::LoadsOf(AdFormat format) {
  std::vector<LoadRecord> of;
  for (const LoadRecord& record : Shared().loads)
    if (record.format == format)
      of.push_back(record);
  return of;
}

int ScriptedAdNetwork::PendingLoads(AdFormat format) {
  int count = 0;
  for (const Pending& p : Shared().pending)
    count += p.format == format;
  return count;
}

void ScriptedAdNetwork::QueueLoad(AdFormat format, const std::string& unitId,
                                  std::string_view templateId, const AdRequest& request,
                                  LoadAnswer answer) {
  (void)kRegistered;
  State& s = Shared();
  if (s.mode == Mode::Scripted)
    s.loads.push_back({format, unitId, std::string(templateId), request});
  s.pending.push_back({format, std::move(answer)});
  // The posted Fill answers whichever load of the format is oldest when it runs. Each queued load
  // posts one, so two loads get two fills; a fill that finds nothing waiting just returns false.
  if (s.mode == Mode::AutoFill)
    Later([format] { Fill(format); });
}

namespace {

bool Answer(AdFormat format, bool filled, const std::string& message) {
  State& s = Shared();
  // By index: an answer may queue the next load.
  for (std::size_t i = 0; i < s.pending.size();) {
    if (s.pending[i].format != format) {
      ++i;
      continue;
    }
    // The entry leaves the list before its answer runs. A load queued from inside the answer may
    // reallocate the list, which would otherwise move the function while it is being called.
    auto answer = std::move(s.pending[i].answer);
    // The index stays put because the next entry slides into it. With two rewarded videos around
    // another format and the first one's object gone, index 0 then holds the other format, is
    // passed over, and the second video gets the answer.
    s.pending.erase(s.pending.begin() + static_cast<std::ptrdiff_t>(i));
    if (answer(filled, message))
      return true;
    // Its object went away: the load is dropped, try the next one.
  }
  return false;
}

}  // namespace

bool ScriptedAdNetwork::Fill(AdFormat format) {
  return Answer(format, true, {});
}

bool ScriptedAdNetwork::Fail(AdFormat format, const std::string& message) {
  return Answer(format, false, message);
}

namespace {

// Ends an AutoFill showing once its time is up, looking again each frame.
void EndAutoFillShowAt(AdFormat format, double deadline) {
  // Each check posts the next one, so the chain ends by itself when the showing ends early or the
  // network is reset.
  Later([format, deadline] {
    if (!ScriptedAdNetwork::Showing(format))
      return;
    // A showing begun at 10.0 has a deadline of 11.5: a check at 11.4 posts another, and the first
    // one at 11.5 or later ends it.
    if (Time::realtimeSinceStartupAsDouble() < deadline)
      EndAutoFillShowAt(format, deadline);
    else
      ScriptedAdNetwork::WatchToEnd(format);
  });
}

}  // namespace

void ScriptedAdNetwork::BeginShow(AdFormat format, ShowScript script) {
  State& s = Shared();
  // Assignment replaces a showing of the same format that is still up, without running its script.
  s.showing[format] = [script = std::move(script)](int ending) {
    script(static_cast<Ending>(ending));
  };
  Console::Log("Stand-in network: showing a " + ToString(format) + " advert");
  SetFocus(false);
  if (s.mode == Mode::AutoFill) {
    AdOverlay::Ensure();
    EndAutoFillShowAt(format, Time::realtimeSinceStartupAsDouble() + kAutoFillShowSeconds);
  }
}

bool ScriptedAdNetwork::EndShow(AdFormat format, Ending ending) {
  State& s = Shared();
  auto it = s.showing.find(format);
  if (it == s.showing.end())
    return false;
  // The script is moved out and its entry erased before it runs. It therefore sees Showing as
  // false with focus already restored, and can begin another showing of the same format without
  // destroying itself.
  auto finish = std::move(it->second);
  s.showing.erase(it);
  SetFocus(true);
  finish(static_cast<int>(ending));
  return true;
}

bool ScriptedAdNetwork::Showing(AdFormat format) {
  return Shared().showing.contains(format);
}

bool ScriptedAdNetwork::WatchToEnd(AdFormat format) {
  return EndShow(format, Ending::Watched);
}

bool ScriptedAdNetwork::CloseEarly(AdFormat format) {
  return EndShow(format, Ending::ClosedEarly);
}

bool ScriptedAdNetwork::ReturnWithoutClose(AdFormat format) {
  return EndShow(format, Ending::Returned);
}

bool ScriptedAdNetwork::LeaveApplication(AdFormat format) {
  if (format != AdFormat::RewardedVideo || !Showing(format))
    return false;
  // Only raises the event: the showing and the focus are left alone, so one of the ending calls is
  // still needed to finish it.
  RewardBasedVideoAd::Instance().OnAdLeavingApplication.Raise();
  return true;
}

void ScriptedAdNetwork::SetFocusAroundFullScreen(bool enabled) {
  Shared().focusAround = enabled;
}

void ScriptedAdNetwork::SetBannerHeight(float pixels) {
  Shared().bannerHeight = pixels;
}

float ScriptedAdNetwork::BannerHeight() {
  return Shared().bannerHeight;
}

void ScriptedAdNetwork::SetDeviceId(std::string id) {
  Shared().deviceId = std::move(id);
}

const std::string& ScriptedAdNetwork::DeviceId() {
  return Shared().deviceId;
}

void ScriptedAdNetwork::SetUnifiedContent(const UnifiedNativeAd& content) {
  Shared().unified = content;
  // The stored copy starts with this list empty, whatever the caller's content had in it.
  Shared().unified.registered.clear();
}

// Returns a copy, but its textures are shared pointers to the same objects the stored content
// holds.
UnifiedNativeAd ScriptedAdNetwork::UnifiedContent() {
  return Shared().unified;
}

const std::vector<std::string>& ScriptedAdNetwork::Initialisations() {
  return Shared().initialisations;
}

const std::vector<std::string>& ScriptedAdNetwork::MediationCalls() {
  return Shared().mediation;
}

void ScriptedAdNetwork::Note(std::string call) {
  Shared().mediation.push_back(std::move(call));
}

std::shared_ptr<BannerView> ScriptedAdNetwork::TakeBanner(std::string_view unitId, AdSize size,
                                                          AdPosition position) {
  auto& banners = Shared().banners;
  // Iterates by reference because a copied pointer would raise the count to 2 and no banner would
  // ever look free.
  for (const std::shared_ptr<BannerView>& banner : banners) {
    // A count of 1 means only this list holds the view. The returned copy raises it, so the view
    // is not handed out again until its holders let go.
    if (banner.use_count() == 1) {
      banner->Renew(unitId, size, position);
      return banner;
    }
  }
  return banners.emplace_back(std::make_shared<BannerView>(std::string(unitId), size, position));
}

void ScriptedAdNetwork::BannerShown() {
  if (Shared().mode == Mode::AutoFill)
    AdOverlay::Ensure();
}

// When several banners qualify, the one created first is returned.
std::shared_ptr<BannerView> ScriptedAdNetwork::VisibleBanner() {
  for (const std::shared_ptr<BannerView>& banner : Shared().banners) {
    // One the game let go of is gone from the screen, destroyed or not.
    if (banner.use_count() > 1 && !banner->destroyed() && banner->loaded() && banner->visible())
      return banner;
  }
  return nullptr;
}

void ScriptedAdNetwork::NoteInitialise(const std::string& applicationId) {
  Shared().initialisations.push_back(applicationId);
}

void ScriptedAdNetwork::Reset() {
  State& s = Shared();
  // Saved before the state is replaced, since a new State starts again at 0 and could match work
  // posted under an earlier generation.
  const int generation = s.generation + 1;
  s = State{};
  s.generation = generation;
  // The rewarded video object lives outside State, so its subscribers and loaded flag have to be
  // cleared separately.
  RewardBasedVideoAd& video = RewardBasedVideoAd::Instance();
  video.UnsubscribeAll();
  video.loaded_ = false;
}

}  // namespace engine::ads
