#pragma once
// The mobile advertising service as the game reaches it: start-up, advert requests
// (extras and test devices), and the banner, interstitial, rewarded-video and native
// advert objects with their events.
//
// No advertising network is reachable from this machine, so these objects are a
// scripted stand-in: tests see every load with its request, and what the network
// would answer (a fill or a failure, a video watched or closed early, nothing at all)
// comes from ScriptedAdNetwork (platform/ads/ScriptedAdNetwork.h). Events are raised
// on the thread that scripts them, which is the main thread here; the real service
// may answer elsewhere, so the game handles them as if they came from anywhere.

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Event.h"

namespace engine {
class GameObject;
class Texture;
}  // namespace engine

namespace engine::ads {

template <class Ad>
void QueueLoadOf(Ad& ad, const struct AdRequest& request);

enum class AdFormat { Banner, Interstitial, RewardedVideo, UnifiedNative, CustomNative };
std::string ToString(AdFormat format);

// One advert request, immutable once built.
struct AdRequest {
  std::vector<std::pair<std::string, std::string>> extras;  // in the order added
  std::vector<std::string> testDevices;

  bool HasExtra(const std::string& key) const;
  // The value of the extra, empty when absent.
  std::string Extra(const std::string& key) const;
};

class AdRequestBuilder {
 public:
  AdRequestBuilder() = default;
  // Builds in the room of an old request, emptied first: a request rebuilt for every
  // load then takes no heap once it has been built as large.
  explicit AdRequestBuilder(AdRequest room);

  AdRequestBuilder& AddExtra(std::string key, std::string value);
  AdRequestBuilder& AddTestDevice(std::string deviceId);
  AdRequest Build() const& { return request_; }
  AdRequest Build() && { return std::move(request_); }

 private:
  AdRequest request_;
};

class MobileAds {
 public:
  static void Initialize(const std::string& applicationId);
  // The device's identifier as the service knows it. Never logged or shown.
  static std::string DeviceId();
};

// The consent calls of the three mediated networks.
class MediationConsent {
 public:
  static void SetFirstGdprRequired(bool required);
  static void SetFirstConsentText(const std::string& consent);  // "1" or "0"
  static void SetSecondConsent(bool consent);
  static void SetThirdGdprConsentMetadata(bool consent);
};

// The service's banner positions, by their numbers.
enum class AdPosition {
  Top = 0,
  Bottom = 1,
  TopLeft = 2,
  TopRight = 3,
  BottomLeft = 4,
  BottomRight = 5,
  Center = 6
};

struct AdSize {
  int width = -1;  // -1: the full width of the screen
  int height = 50;
  // The screen-width banner.
  static AdSize SmartBanner() { return AdSize{}; }
  bool operator==(const AdSize&) const = default;
};

// What every advert object shares: its unit and whether it was destroyed.
class AdObject {
 public:
  explicit AdObject(AdFormat format, std::string unitId)
      : format_(format), unitId_(std::move(unitId)) {}
  virtual ~AdObject() = default;
  AdFormat format() const { return format_; }
  const std::string& unitId() const { return unitId_; }
  bool destroyed() const { return destroyed_; }
  // Changes when the stand-in hands the object out again as a new one: an answer meant
  // for its earlier life is then dropped.
  int life() const { return life_; }

 protected:
  void MarkDestroyed() { destroyed_ = true; }
  // The object starts a new life under the unit; the unit's text keeps its room.
  void Renew(std::string_view unitId) {
    unitId_.assign(unitId);
    destroyed_ = false;
    ++life_;
  }

 private:
  AdFormat format_;
  std::string unitId_;
  bool destroyed_ = false;
  int life_ = 0;
};

// The five events a banner and an interstitial raise.
class AdEvents {
 public:
  Event<> OnAdLoaded;
  Event<std::string> OnAdFailedToLoad;
  Event<> OnAdOpening;
  Event<> OnAdClosed;
  Event<> OnAdLeavingApplication;

  // Drops every handler of the five.
  void UnsubscribeAll();
};

class BannerView : public AdObject,
                   public AdEvents,
                   public std::enable_shared_from_this<BannerView> {
 public:
  // The stand-in hands out again a view nobody holds any more (the game replaces its
  // banner every two minutes), so that a new banner costs no heap.
  static std::shared_ptr<BannerView> Create(std::string_view unitId, AdSize size,
                                            AdPosition position);
  BannerView(std::string unitId, AdSize size, AdPosition position);

  void LoadAd(const AdRequest& request);
  void Show();
  void Hide() { visible_ = false; }
  void Destroy();
  void SetPosition(int x, int y);
  void SetPosition(AdPosition position);
  float GetHeightInPixels() const;

  bool visible() const { return visible_; }
  AdPosition position() const { return position_; }
  bool placedInPixels() const { return inPixels_; }
  int pixelX() const { return x_; }
  int pixelY() const { return y_; }
  AdSize size() const { return size_; }
  bool loaded() const { return loaded_; }

 private:
  friend class ScriptedAdNetwork;
  template <class Ad>
  friend void QueueLoadOf(Ad& ad, const AdRequest& request);
  // A new view's state, its handlers dropped.
  void Renew(std::string_view unitId, AdSize size, AdPosition position);
  AdSize size_;
  AdPosition position_;
  bool visible_ = true;  // a new view shows itself, as the service's does
  bool inPixels_ = false;
  int x_ = 0;
  int y_ = 0;
  bool loaded_ = false;
};

class InterstitialAd : public AdObject,
                       public AdEvents,
                       public std::enable_shared_from_this<InterstitialAd> {
 public:
  static std::shared_ptr<InterstitialAd> Create(std::string unitId);
  explicit InterstitialAd(std::string unitId)
      : AdObject(AdFormat::Interstitial, std::move(unitId)) {}

  void LoadAd(const AdRequest& request);
  bool IsLoaded() const { return loaded_ && !destroyed(); }
  void Show();
  void Destroy();

 private:
  friend class ScriptedAdNetwork;
  template <class Ad>
  friend void QueueLoadOf(Ad& ad, const AdRequest& request);
  bool loaded_ = false;
};

struct Reward {
  std::string type;
  double amount = 0.0;
};

// The one rewarded-video object the service shares with the whole game.
class RewardBasedVideoAd : public AdObject {
 public:
  static RewardBasedVideoAd& Instance();
  RewardBasedVideoAd() : AdObject(AdFormat::RewardedVideo, "") {}

  Event<> OnAdLoaded;
  Event<std::string> OnAdFailedToLoad;
  Event<> OnAdOpening;
  Event<> OnAdStarted;
  Event<Reward> OnAdRewarded;
  Event<> OnAdClosed;
  Event<> OnAdLeavingApplication;

  void LoadAd(const AdRequest& request, const std::string& unitId);
  bool IsLoaded() const { return loaded_; }
  void Show();
  // Forgets the loaded video and any load still on its way (its answer is dropped), so
  // the next load is the only one that counts. A video on screen plays on.
  void Discard();
  // Drops every handler of the seven events.
  void UnsubscribeAll();

 private:
  friend class ScriptedAdNetwork;
  bool loaded_ = false;
  int loadGeneration_ = 0;
};

// A unified native advert: the texts and pictures the game lays out itself, and
// the views registered with it (so the service can count taps on them).
class UnifiedNativeAd {
 public:
  std::string advertiser, body, callToAction, headline, price, store;
  double starRating = 0.0;
  std::shared_ptr<Texture> adChoicesLogo, icon;
  std::vector<std::shared_ptr<Texture>> images;

  // The registrations in order, as "<kind>:<object name>".
  std::vector<std::string> registered;
  void Register(const std::string& kind, const GameObject* object);
  void RegisterImages(const std::vector<const GameObject*>& objects);
  void Destroy() { destroyed_ = true; }
  bool destroyed() const { return destroyed_; }

 private:
  bool destroyed_ = false;
};

// A custom-template native advert: named assets, clicks and impressions.
class CustomNativeTemplateAd {
 public:
  std::string templateId;
  std::shared_ptr<Texture> mainImage;
  std::string headline;

  std::shared_ptr<Texture> GetTexture(const std::string& asset) const;
  std::string GetText(const std::string& asset) const;
  void PerformClick(const std::string& asset) { clicks.push_back(asset); }
  void RecordImpression() { ++impressions; }

  std::vector<std::string> clicks;
  int impressions = 0;
};

// Loads native adverts of one unit: unified ones, or one custom template.
class AdLoader : public AdObject, public std::enable_shared_from_this<AdLoader> {
 public:
  static std::shared_ptr<AdLoader> ForUnified(std::string unitId);
  static std::shared_ptr<AdLoader> ForCustomTemplate(std::string unitId, std::string templateId);
  AdLoader(AdFormat format, std::string unitId, std::string templateId)
      : AdObject(format, std::move(unitId)), templateId_(std::move(templateId)) {}

  Event<std::shared_ptr<UnifiedNativeAd>> OnUnifiedNativeAdLoaded;
  Event<std::shared_ptr<CustomNativeTemplateAd>> OnCustomNativeTemplateAdLoaded;
  Event<std::string> OnAdFailedToLoad;

  void LoadAd(const AdRequest& request);
  const std::string& templateId() const { return templateId_; }

 private:
  std::string templateId_;
};

}  // namespace engine::ads
