#pragma once
// The house-advert service: the maker's own cross-promotion, fed from a web
// server. A service of its own, kept across scene loads, made at start-up by
// the loading scene.
//
// Once an hour of real time (and whenever the network comes back) it reads the
// feed {"slots":[...]} from the address in the key store, unless its copy of
// the feed is less than an hour old, in which case it reads the copy. Each feed
// it accepts becomes the whole list of adverts: adverts whose version did not
// change are kept (with their loaded pictures), slots that left the feed are
// dropped and their media deleted. Missing media are then downloaded into the
// cache folder "HouseAds"; files older than a day are deleted first.
//
// The feed and its media come from outside: only https addresses are fetched,
// downloads are capped in size, pictures are decoded, held to a largest size
// and saved re-encoded as PNG, and every file name is made from the slot id
// through the web cache, so no id can name a path outside the folder. A reply
// that is not a feed changes neither the copy, the time stamp nor the list.

#include <memory>
#include <string>
#include <vector>

#include "foundation/prefs/TWPrefJson.h"
#include "foundation/services/Singleton.h"
#include "menuservices/houseads/TWHouseAd.h"
#include "platform/core/DateTime.h"
#include "platform/core/Routine.h"
#include "platform/device/Device.h"

namespace TWPlugins {

class TWHouseAdManager : public Singleton<TWHouseAdManager> {
 public:
  using TWHouseAd = TWPlugins::TWHouseAd;
  using TWHouseAd_Image = TWPlugins::TWHouseAd_Image;
  using TWHouseAd_Video = TWPlugins::TWHouseAd_Video;
  using AdList = std::vector<std::shared_ptr<TWHouseAd>>;

  static constexpr double DAYS_BEFORE_DELETION = 1.0;
  static constexpr double MINUTES_BEFORE_REFRESH = 60.0;
  static constexpr const char* serializedCacheFileName = "twhouseads";
  static constexpr const char* cacheFolder = "HouseAds";

  // The key store's "HouseAds/AndroidLink"; empty switches the service off.
  static std::string HouseAdsURL();
  static std::string cachePath();
  static std::string cachedJsonPath();
  static std::string cachedXmlPath();
  // A file in the cache folder; empty when the name is not one plain file name.
  static std::string cachedAdvertPath(const std::string& adName);

  engine::DateTime TimeOfLastUpdate();
  void SetTimeOfLastUpdate(engine::DateTime value);

  void StartAdRefresh();
  bool RequiresUpdate();
  void GetAdsFromServer(bool force);
  bool LoadJsonFromCache();
  void PulledJSONCallback(const std::string& url, const std::string& text, bool failed);
  // False, with the list unchanged, when the text is not a feed.
  bool ParseJsonFile(const std::string& json);
  void DownloadAllAdImages();
  void ClearOldHouseAds();
  void InternetChange(engine::NetworkReachability reachability);

  // Queries by slot name: every advert whose slot id contains it, letter case
  // ignored, in list order.
  AdList GetHouseAds(const std::string& slot) const;
  AdList GetVideoHouseAds(const std::string& slot) const;
  AdList GetImageHouseAds(const std::string& slot) const;
  bool HasHouseAds(const std::string& slot) const;
  bool HasVideoHouseAds(const std::string& slot) const;
  bool HasImageHouseAds(const std::string& slot) const;
  bool HasAdsAndDownloaded(const std::string& slot) const;
  bool HasVideoAdsAndDownloaded(const std::string& slot) const;
  bool HasImageAdsAndDownloaded(const std::string& slot) const;
  // The adverts of one type for each slot in turn that have their data.
  AdList GetDownloadedHouseAds(const std::vector<std::string>& slots, TWHouseAd::AdType type) const;
  int houseAdTypeCountActive(const std::string& slot) const;
  bool HouseAdsLoaded() const;

  const AdList& advertList() const { return advertList_; }

 protected:
  void Constructor() override;
  void OnDestroy() override;

 private:
  static engine::Routine AdRefresh(engine::Handle<TWHouseAdManager> self);
  static std::shared_ptr<TWHouseAd> GetAdFromCurrentNode(const nlohmann::json& slot);
  void DownloadAd(const std::shared_ptr<TWHouseAd>& ad);

  TWPrefSClean<engine::DateTime> _TimeOfLastUpdate{"TimeOfLastAdvertUpdate",
                                                   engine::DateTime::MinValue()};
  AdList advertList_;
  engine::RoutineHandle refresh_;
  engine::EventToken internetToken_ = 0;
};

}  // namespace TWPlugins

// The loading scene and the services reach it by its plain name.
using TWPlugins::TWHouseAdManager;
