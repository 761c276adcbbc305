/*
 * Carries the advert objects on top of ScriptedAdNetwork: loads and shows are handed to it with a
 * callback, and the callbacks update the loaded flag and raise the events the game listens to.
 * Load callbacks first check that their target still wants the answer; a stale one returns false
 * and raises nothing. An interstitial or rewarded video must be loaded before Show has any effect,
 * and each fill is good for one showing. Start-up and consent calls are simply noted with the
 * network.
 */
#include "platform/ads/AdService.h"

#include "platform/ads/ScriptedAdNetwork.h"
#include "platform/core/GameObject.h"
#include "platform/graphics/Texture.h"

namespace engine::ads {

std::string ToString(AdFormat format) {
  switch (format) {
    case AdFormat::Banner:
      return "banner";
    case AdFormat::Interstitial:
      return "interstitial";
    case AdFormat::RewardedVideo:
      return "rewarded video";
    case AdFormat::UnifiedNative:
      return "unified native";
    case AdFormat::CustomNative:
      return "custom native";
  }
  // Reached only by a value outside the enumeration, such as a cast number.
  return "advert";
}

bool AdRequest::HasExtra(const std::string& key) const {
  for (const auto& [k, v] : extras)
    if (k == key)
      return true;
  return false;
}

// The first match wins: after adding "a" as "1" and then as "2", the result is "1". Only HasExtra
// tells an absent key from one with an empty value.
std::string AdRequest::Extra(const std::string& key) const {
  for (const auto& [k, v] : extras)
    if (k == key)
      return v;
  return {};
}

AdRequestBuilder::AdRequestBuilder(AdRequest room) : request_(std::move(room)) {
  // clear() drops the elements but keeps each vector's capacity. The caller has to move the old
  // request in, since a copy would bring newly allocated storage.
  request_.extras.clear();
  request_.testDevices.clear();
}

AdRequestBuilder& AdRequestBuilder::AddExtra(std::string key, std::string value) {
  // Appends without looking for the key, so a repeated key is kept twice.
  request_.extras.emplace_back(std::move(key), std::move(value));
  return *this;
}

AdRequestBuilder& AdRequestBuilder::AddTestDevice(std::string deviceId) {
  request_.testDevices.push_back(std::move(deviceId));
  return *this;
}

void MobileAds::Initialize(const std::string& applicationId) {
  ScriptedAdNetwork::NoteInitialise(applicationId);
}

std::string MobileAds::DeviceId() {
  return ScriptedAdNetwork::DeviceId();
}

// Each consent setter leaves one "name=value" note; true here records "first.gdprRequired=true".
void MediationConsent::SetFirstGdprRequired(bool required) {
  ScriptedAdNetwork::Note(std::string("first.gdprRequired=") + (required ? "true" : "false"));
}
void MediationConsent::SetFirstConsentText(const std::string& consent) {
  ScriptedAdNetwork::Note("first.consent=" + consent);
}
void MediationConsent::SetSecondConsent(bool consent) {
  ScriptedAdNetwork::Note(std::string("second.consent=") + (consent ? "true" : "false"));
}
void MediationConsent::SetThirdGdprConsentMetadata(bool consent) {
  ScriptedAdNetwork::Note(std::string("third.gdprConsent=") + (consent ? "true" : "false"));
}

// A load of a banner or an interstitial: on a fill it holds an advert.
template <class Ad>
void QueueLoadOf(Ad& ad, const AdRequest& request) {
  // A destroyed advert queues nothing, so neither a loaded nor a failed event follows.
  if (ad.destroyed())
    return;
  // The queue must not keep the advert alive, so it holds a weak pointer. The advert has to be
  // owned by a shared_ptr; otherwise the pointer is empty and the answer is dropped.
  std::weak_ptr<Ad> weak = ad.weak_from_this();
  ScriptedAdNetwork::QueueLoad(ad.format(), ad.unitId(), {}, request,
                               [weak, life = ad.life()](bool filled, const std::string& message) {
                                 auto self = weak.lock();
                                 // The life is captured when the load is queued. A view that loads
                                 // in life 3 and is handed out again in life 4 drops the old
                                 // answer, though the object itself still exists.
                                 if (!self || self->destroyed() || self->life() != life)
                                   return false;
                                 if (filled) {
                                   // Set before the event, so a handler can already show the
                                   // advert. A failed load leaves the flag alone, and an earlier
                                   // fill stays usable.
                                   self->loaded_ = true;
                                   self->OnAdLoaded.Raise();
                                 } else {
                                   self->OnAdFailedToLoad.Raise(message);
                                 }
                                 return true;
                               });
}

void AdEvents::UnsubscribeAll() {
  OnAdLoaded.UnsubscribeAll();
  OnAdFailedToLoad.UnsubscribeAll();
  OnAdOpening.UnsubscribeAll();
  OnAdClosed.UnsubscribeAll();
  OnAdLeavingApplication.UnsubscribeAll();
}

// ---- banner ----

std::shared_ptr<BannerView> BannerView::Create(std::string_view unitId, AdSize size,
                                               AdPosition position) {
  return ScriptedAdNetwork::TakeBanner(unitId, size, position);
}

// Puts the view back to the state of a newly constructed one, apart from its life count, which
// goes up by one. A field added to BannerView has to be reset here as well, or it carries over
// from the previous holder.
void BannerView::Renew(std::string_view unitId, AdSize size, AdPosition position) {
  AdObject::Renew(unitId);
  UnsubscribeAll();
  size_ = size;
  position_ = position;
  visible_ = true;
  inPixels_ = false;
  x_ = 0;
  y_ = 0;
  loaded_ = false;
}

void BannerView::Show() {
  visible_ = true;
  ScriptedAdNetwork::BannerShown();
}

BannerView::BannerView(std::string unitId, AdSize size, AdPosition position)
    : AdObject(AdFormat::Banner, std::move(unitId)), size_(size), position_(position) {}

void BannerView::LoadAd(const AdRequest& request) {
  QueueLoadOf(*this, request);
}

void BannerView::Destroy() {
  // Answers still queued are dropped because of this mark, and with loaded_ cleared the height
  // reads 0.
  MarkDestroyed();
  visible_ = false;
  loaded_ = false;
}

void BannerView::SetPosition(int x, int y) {
  // position_ keeps its old value; inPixels_ tells which of the two placements counts.
  inPixels_ = true;
  x_ = x;
  y_ = y;
}

void BannerView::SetPosition(AdPosition position) {
  inPixels_ = false;
  position_ = position;
}

float BannerView::GetHeightInPixels() const {
  // Zero until a load is filled, so a layout built on it leaves no room for an empty banner.
  return loaded_ ? ScriptedAdNetwork::BannerHeight() : 0.0f;
}

// ---- interstitial ----

std::shared_ptr<InterstitialAd> InterstitialAd::Create(std::string unitId) {
  return std::make_shared<InterstitialAd>(std::move(unitId));
}

void InterstitialAd::LoadAd(const AdRequest& request) {
  QueueLoadOf(*this, request);
}

void InterstitialAd::Show() {
  if (!IsLoaded())
    return;
  loaded_ = false;  // an advert is shown once
  std::weak_ptr<InterstitialAd> weak = weak_from_this();
  // Of the endings, only Returned stays silent; the others raise OnAdClosed. An interstitial
  // destroyed or released while on screen raises no closing event either.
  ScriptedAdNetwork::BeginShow(format(), [weak](ScriptedAdNetwork::Ending ending) {
    auto self = weak.lock();
    if (!self || self->destroyed() || ending == ScriptedAdNetwork::Ending::Returned)
      return;
    self->OnAdClosed.Raise();
  });
  OnAdOpening.Raise();
}

void InterstitialAd::Destroy() {
  MarkDestroyed();
  loaded_ = false;
}

// ---- rewarded video ----

RewardBasedVideoAd& RewardBasedVideoAd::Instance() {
  // Built on the first call and kept until the program ends, which is why the callbacks below can
  // fetch it through Instance() and capture no pointer.
  static RewardBasedVideoAd video;
  return video;
}

void RewardBasedVideoAd::LoadAd(const AdRequest& request, const std::string& unitId) {
  // A load queued at generation 0 is dropped if Discard raises the count to 1 before the answer
  // comes. Two loads without a Discard between them share a generation, and both answers count.
  const int generation = loadGeneration_;
  ScriptedAdNetwork::QueueLoad(format(), unitId, {}, request,
                               [generation](bool filled, const std::string& message) {
                                 RewardBasedVideoAd& self = Instance();
                                 if (generation != self.loadGeneration_)
                                   return false;  // discarded before it answered
                                 if (filled) {
                                   self.loaded_ = true;
                                   self.OnAdLoaded.Raise();
                                 } else {
                                   self.OnAdFailedToLoad.Raise(message);
                                 }
                                 return true;
                               });
}

// Only load answers compare the generation. The callback of a running show does not, so a
// discarded video still gives its reward and its closing event.
void RewardBasedVideoAd::Discard() {
  loaded_ = false;
  ++loadGeneration_;
}

void RewardBasedVideoAd::UnsubscribeAll() {
  OnAdLoaded.UnsubscribeAll();
  OnAdFailedToLoad.UnsubscribeAll();
  OnAdOpening.UnsubscribeAll();
  OnAdStarted.UnsubscribeAll();
  OnAdRewarded.UnsubscribeAll();
  OnAdClosed.UnsubscribeAll();
  OnAdLeavingApplication.UnsubscribeAll();
}

void RewardBasedVideoAd::Show() {
  if (!loaded_)
    return;
  // Cleared before the show begins: a second Show does nothing until another load fills, and a
  // load filled meanwhile is not wiped.
  loaded_ = false;
  ScriptedAdNetwork::BeginShow(format(), [](ScriptedAdNetwork::Ending ending) {
    RewardBasedVideoAd& self = Instance();
    if (ending == ScriptedAdNetwork::Ending::Returned)
      return;
    // The reward comes before the closing event, so a handler of OnAdClosed can already know
    // whether one was earned. A video closed early raises only OnAdClosed.
    if (ending == ScriptedAdNetwork::Ending::Watched)
      self.OnAdRewarded.Raise(Reward{"coins", 1.0});
    self.OnAdClosed.Raise();
  });
  // Both events follow BeginShow, so their handlers run after the network has taken the show.
  OnAdOpening.Raise();
  OnAdStarted.Raise();
}

// ---- native ----

void UnifiedNativeAd::Register(const std::string& kind, const GameObject* object) {
  // A null object is recorded too, for instance as "image:none", so the list keeps one entry per
  // registration.
  registered.push_back(kind + ":" + (object != nullptr ? object->name() : std::string("none")));
}

void UnifiedNativeAd::RegisterImages(const std::vector<const GameObject*>& objects) {
  for (const GameObject* object : objects)
    Register("image", object);
}

std::shared_ptr<Texture> CustomNativeTemplateAd::GetTexture(const std::string& asset) const {
  // Any other asset name gives null, as does a main image that was never set, so callers have to
  // check the result.
  return asset == "MainImage" ? mainImage : nullptr;
}

std::string CustomNativeTemplateAd::GetText(const std::string& asset) const {
  return asset == "Headline" ? headline : std::string();
}

std::shared_ptr<AdLoader> AdLoader::ForUnified(std::string unitId) {
  return std::make_shared<AdLoader>(AdFormat::UnifiedNative, std::move(unitId), "");
}

std::shared_ptr<AdLoader> AdLoader::ForCustomTemplate(std::string unitId, std::string templateId) {
  return std::make_shared<AdLoader>(AdFormat::CustomNative, std::move(unitId),
                                    std::move(templateId));
}

void AdLoader::LoadAd(const AdRequest& request) {
  std::weak_ptr<AdLoader> weak = weak_from_this();
  ScriptedAdNetwork::QueueLoad(
      format(), unitId(), templateId_, request, [weak](bool filled, const std::string& message) {
        auto self = weak.lock();
        // The loader must be held until the answer arrives, or the answer is lost. Neither
        // destroyed() nor a life count is checked here: each load of a living loader is answered.
        if (!self)
          return false;
        if (!filled) {
          self->OnAdFailedToLoad.Raise(message);
        } else if (self->format() == AdFormat::UnifiedNative) {
          // Every fill makes a new advert object, so views registered with one advert do not
          // appear in the next.
          self->OnUnifiedNativeAdLoaded.Raise(
              std::make_shared<UnifiedNativeAd>(ScriptedAdNetwork::UnifiedContent()));
        } else {
          auto ad = std::make_shared<CustomNativeTemplateAd>();
          ad->templateId = self->templateId_;
          ad->mainImage = std::make_shared<Texture>(4, 2);
          ad->headline = "Stand-in advert";
          // The loader keeps no reference to the advert, so a handler that wants it beyond the
          // event has to store the shared pointer.
          self->OnCustomNativeTemplateAdLoaded.Raise(std::move(ad));
        }
        return true;
      });
}

}  // namespace engine::ads
