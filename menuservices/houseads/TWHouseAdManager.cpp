/*
 * Keeps the advert list in step with a JSON feed and stores the adverts' media in a cache folder.
 * A coroutine starts each round: GetAdsFromServer uses the saved feed or downloads a new one, and
 * both ways end in ParseJsonFile, which replaces advertList_ and starts the missing media
 * downloads. Those write files and do not touch the list; an advert becomes ready when HasData
 * next finds its file. The queries filter advertList_ by slot name and type. Request callbacks
 * hold a handle or a copied path, so they can outlive the manager.
 */
#include "menuservices/houseads/TWHouseAdManager.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "foundation/io/IOUtilities.h"
#include "foundation/logging/EditorDebug.h"
#include "foundation/services/InternetConnectionHandler.h"
#include "foundation/web/WebCache.h"
#include "foundation/web/WebRequest.h"
#include "menuservices/houseads/HouseAdLimits.h"
#include "platform/core/WallClock.h"
#include "platform/files/Files.h"
#include "services/keystore/PluginInterface.h"

namespace TWPlugins {

namespace {

using TWUtils::EditorDebug;
using TWUtils::WebCache;
using AdList = TWHouseAdManager::AdList;

std::string Lower(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z')
      c = static_cast<char>(c - 'A' + 'a');
  return text;
}

// A part of the id is enough and case is ignored: "Menu" matches "main_menu_1". An empty slot name
// matches every advert.
bool Matches(const TWHouseAd& ad, const std::string& slot) {
  return Lower(ad.slotId).find(Lower(slot)) != std::string::npos;
}

// The adverts matching the slot name, of one type or of any.
AdList Collect(const AdList& ads, const std::string& slot, std::optional<TWHouseAd::AdType> type) {
  AdList found;
  for (const auto& ad : ads)
    if ((!type || ad->type == *type) && Matches(*ad, slot))
      found.push_back(ad);
  return found;
}

bool IsFallBack(const TWHouseAd& ad) {
  return Lower(ad.slotId).find("fallback") != std::string::npos;
}

// The adverts of a feed text, one per slot id (a repeated id replaces the
// earlier one in its place); none when the text is not a feed.
std::optional<AdList> ReadFeed(const std::string& json,
                               std::shared_ptr<TWHouseAd> (*build)(const nlohmann::json&)) {
  // Parsing with exceptions off turns bad text into a discarded value, which the next test
  // catches.
  const auto document = nlohmann::json::parse(json, nullptr, false);
  if (document.is_discarded() || !document.is_object() || !document.contains("slots") ||
      !document["slots"].is_array()) {
    EditorDebug::LogWarning("TWHouseAdManager:/ The feed is not a house-advert document");
    return std::nullopt;
  }
  AdList ads;
  for (const auto& slot : document["slots"]) {
    // One bad entry is skipped without losing the rest of the feed.
    if (!slot.is_object())
      continue;
    auto ad = build(slot);
    // Entries without a slot id all share the empty id, so only the last of them remains.
    auto same = std::find_if(ads.begin(), ads.end(),
                             [&](const auto& other) { return other->slotId == ad->slotId; });
    if (same != ads.end())
      *same = std::move(ad);
    else
      ads.push_back(std::move(ad));
  }
  return ads;
}

// A missing key or a value of the wrong type leaves the field at its default, so callers need no
// error path.
template <class T>
void ReadField(const nlohmann::json& slot, const char* key, T& into) {
  const auto found = slot.find(key);
  if (found == slot.end())
    return;
  if constexpr (std::is_same_v<T, std::string>) {
    if (found->is_string())
      into = found->template get<std::string>();
  } else if constexpr (std::is_same_v<T, bool>) {
    if (found->is_boolean())
      into = found->template get<bool>();
  } else {
    // Fractions are ignored, not rounded.
    if (!found->is_number_integer())
      return;
    // Unsigned values are handled apart because one beyond the signed 64-bit range would turn
    // negative if read as long long. A value of 3000000000 is above the int maximum of 2147483647,
    // so the field keeps its default.
    if (found->is_number_unsigned()) {
      const auto value = found->template get<unsigned long long>();
      if (value <= static_cast<unsigned long long>(std::numeric_limits<int>::max()))
        into = static_cast<T>(value);
      return;
    }
    const auto wide = found->template get<long long>();
    if (wide >= std::numeric_limits<int>::min() && wide <= std::numeric_limits<int>::max())
      into = static_cast<T>(wide);
  }
}

// A view, not a copy: the text must outlive it.
std::span<const std::uint8_t> BytesOf(const std::string& text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

void SaveMedia(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
  std::string error;
  if (!WebCache::Write(path, bytes, &error))
    EditorDebug::LogError("TWHouseAdManager:/ Could not save " + path.filename().string() + ": " +
                          error);
}

}  // namespace

std::string TWHouseAdManager::HouseAdsURL() {
  return PluginInterface::GetKey("HouseAds/AndroidLink");
}

std::string TWHouseAdManager::cachePath() {
  return (WebCache::Root() / cacheFolder).string();
}

std::string TWHouseAdManager::cachedJsonPath() {
  return cachedAdvertPath(std::string(serializedCacheFileName) + ".json");
}

std::string TWHouseAdManager::cachedXmlPath() {
  return cachedAdvertPath(std::string(serializedCacheFileName) + ".xml");
}

// An empty string means no path could be made; callers test for it before touching a file.
std::string TWHouseAdManager::cachedAdvertPath(const std::string& adName) {
  const auto path = WebCache::FilePath(cacheFolder, adName);
  return path ? path->string() : std::string();
}

engine::DateTime TWHouseAdManager::TimeOfLastUpdate() {
  return _TimeOfLastUpdate.Value();
}

void TWHouseAdManager::SetTimeOfLastUpdate(engine::DateTime value) {
  _TimeOfLastUpdate.SetValue(value);
}

void TWHouseAdManager::Constructor() {
  gameObject().SetName("TWHouseAdManager");
  engine::Object::DontDestroyOnLoad(&gameObject());
  EditorDebug::Log("TWHouseAdManager:/ Set up");
  ClearOldHouseAds();
  StartAdRefresh();
  engine::Handle<TWHouseAdManager> self(this);
  // The listener holds a handle, so a late call after the manager has gone does nothing.
  internetToken_ = InternetConnectionHandler::AddListener([self](Reachability reachability) {
    if (auto* manager = self.Get())
      manager->InternetChange(reachability);
  });
}

void TWHouseAdManager::OnDestroy() {
  // A token of 0 means no listener is registered.
  if (internetToken_ != 0)
    InternetConnectionHandler::RemoveListener(internetToken_);
  internetToken_ = 0;
}

void TWHouseAdManager::StartAdRefresh() {
  // Ending the old loop keeps a single one running; the new one does its first round at once
  // instead of waiting out the interval.
  if (refresh_.IsRunning())
    StopCoroutine(refresh_);
  refresh_ = StartCoroutine(AdRefresh(engine::Handle<TWHouseAdManager>(this)));
}

engine::Routine TWHouseAdManager::AdRefresh(engine::Handle<TWHouseAdManager> self) {
  for (;;) {
    // A stale stamp forces a download; otherwise the saved feed may serve this round.
    if (auto* manager = self.Get())
      manager->GetAdsFromServer(manager->RequiresUpdate());
    co_await engine::WaitForSecondsRealtime{static_cast<float>(MINUTES_BEFORE_REFRESH * 60.0)};
  }
}

bool TWHouseAdManager::RequiresUpdate() {
  // Without a stamp no feed has been saved yet, so one is due.
  if (!_TimeOfLastUpdate.HasKey())
    return true;
  const engine::TimeSpan elapsed = engine::WallClock::UtcNow() - TimeOfLastUpdate();
  // A stamp in the future (a clock set back, an edited value) counts as stale,
  // or it would hold back every update until that moment.
  return elapsed < engine::TimeSpan() || elapsed.TotalMinutes() >= MINUTES_BEFORE_REFRESH;
}

void TWHouseAdManager::GetAdsFromServer(bool force) {
  const std::string url = HouseAdsURL();
  if (url.empty()) {
    EditorDebug::Log(
        "TWHouseAdManager:/ No \"HouseAds/AndroidLink\" in the key store; no house "
        "adverts are fetched");
    return;
  }
  // A saved copy that is missing or not a feed falls through to the download. This comes before
  // the address check, which concerns only what is fetched.
  if (!force && LoadJsonFromCache())
    return;
  if (!IsAllowedFeedAddress(url)) {
    EditorDebug::LogWarning("TWHouseAdManager:/ The feed address is not https; not fetched");
    return;
  }
  auto request = engine::HttpRequest::Get(url);
  request.limits.maxResponseBytes = HouseAdLimits::Current().feedBytes;
  // The check above covers the first address only; this rule covers where it redirects to.
  request.redirectRule = FeedAddressRule();
  engine::Handle<TWHouseAdManager> self(this);
  if (auto* queue = TWUtils::WebRequest::Instance())
    queue->DownloadData(std::move(request),
                        TWUtils::WebRequest::TextCallback(
                            [self](const std::string& from, const std::string& text, bool failed) {
                              if (auto* manager = self.Get())
                                manager->PulledJSONCallback(from, text, failed);
                            }));
}

void TWHouseAdManager::PulledJSONCallback(const std::string&, const std::string& text,
                                          bool failed) {
  // The stamp stays old as well, so a stale one makes a later round try again.
  if (failed)
    return;
  // Read here only to check the text before it overwrites the saved copy; ParseJsonFile reads it
  // again to build the list.
  auto ads = ReadFeed(text, &TWHouseAdManager::GetAdFromCurrentNode);
  if (!ads)
    return;  // the copy, the stamp and the list stay as they were
  const std::string copy = cachedJsonPath();
  std::string error;
  // The stamp is set only after the copy is written. Otherwise later rounds would count a feed as
  // fresh that was never saved.
  if (!copy.empty() && WebCache::Write(copy, BytesOf(text), &error))
    SetTimeOfLastUpdate(engine::WallClock::UtcNow());
  else
    EditorDebug::LogError("TWHouseAdManager:/ Could not save the feed: " + error);
  EditorDebug::Log("HouseAds json is downloaded");
  // The adverts are used even when saving failed.
  ParseJsonFile(text);
}

bool TWHouseAdManager::LoadJsonFromCache() {
  const std::string copy = cachedJsonPath();
  if (copy.empty() || !engine::Files::FileExists(copy))
    return false;
  const auto text = engine::Files::ReadText(copy);
  if (!text)
    return false;
  return ParseJsonFile(*text);
}

bool TWHouseAdManager::ParseJsonFile(const std::string& json) {
  auto ads = ReadFeed(json, &TWHouseAdManager::GetAdFromCurrentNode);
  if (!ads)
    return false;
  // An advert whose version did not change keeps its object (and its loaded
  // picture); a slot that left the feed goes, and so does its file.
  for (auto& ad : *ads) {
    // Other fields are not compared: a new adurl under the same update time and type leaves the
    // old object, with its old link, in place.
    auto old = std::find_if(advertList_.begin(), advertList_.end(), [&](const auto& known) {
      return known->slotId == ad->slotId && known->updateTime == ad->updateTime &&
             known->type == ad->type;
    });
    if (old != advertList_.end())
      ad = *old;
  }
  for (const auto& known : advertList_) {
    // Compared by slot id alone, so a slot with a new version counts as kept and its older file is
    // left to the clean-up by age.
    const bool kept = std::any_of(ads->begin(), ads->end(),
                                  [&](const auto& ad) { return ad->slotId == known->slotId; });
    if (!kept) {
      // The image override deletes the file only when its picture is loaded. The qualified call
      // bypasses it, so the file goes either way.
      known->DeleteOldData();
      known->TWHouseAd::DeleteOldData();
    }
  }
  // Must come before the downloads, which walk advertList_.
  advertList_ = std::move(*ads);
  DownloadAllAdImages();
  return true;
}

std::shared_ptr<TWHouseAd> TWHouseAdManager::GetAdFromCurrentNode(const nlohmann::json& slot) {
  std::string media;
  ReadField(slot, "imgurl", media);
  std::shared_ptr<TWHouseAd> ad;
  // Looked for anywhere in the address, so "clip.mp4?v=2" is a video too; everything else is an
  // image. The match is case-sensitive.
  if (media.find(".mp4") != std::string::npos)
    ad = std::make_shared<TWHouseAd_Video>();
  else
    ad = std::make_shared<TWHouseAd_Image>();
  ad->dataURL = media;
  ReadField(slot, "updatetime", ad->updateTime);
  ReadField(slot, "slotid", ad->slotId);
  ReadField(slot, "adurl", ad->adURL);
  // The feed gives this flag as the text "true"; a JSON boolean would be ignored. The active field
  // below is the reverse and needs a real boolean.
  std::string hd;
  ReadField(slot, "hd", hd);
  ad->HD = hd == "true";
  // Read as integers and then converted, so a fractional position is ignored and stays 0.
  int x = 0;
  int y = 0;
  ReadField(slot, "x", x);
  ReadField(slot, "y", y);
  ad->x = static_cast<float>(x);
  ad->y = static_cast<float>(y);
  ReadField(slot, "active", ad->active);
  return ad;
}

void TWHouseAdManager::DownloadAllAdImages() {
  // Expired files go first, so a video whose file was just removed is fetched again in this pass.
  ClearOldHouseAds();
  // For images HasData also reads the cached file into a picture, so this loop can load pictures
  // as well as request them.
  for (const auto& ad : advertList_)
    if (!ad->HasData())
      DownloadAd(ad);
}

void TWHouseAdManager::DownloadAd(const std::shared_ptr<TWHouseAd>& ad) {
  // Taken now and copied into the callbacks: the media lands under this version's name even if the
  // list changes meanwhile.
  const auto path = ad->FilePath();
  if (!path) {
    EditorDebug::LogWarning("TWHouseAdManager:/ No cache file for the advert " + ad->FileName());
    return;
  }
  if (!IsAllowedFeedAddress(ad->dataURL)) {
    EditorDebug::LogWarning("TWHouseAdManager:/ The media address of " + ad->FileName() +
                            " is not https; not fetched");
    return;
  }
  auto* queue = TWUtils::WebRequest::Instance();
  if (!queue)
    return;
  const HouseAdLimits& limits = HouseAdLimits::Current();
  auto request = engine::HttpRequest::Get(ad->dataURL);
  request.redirectRule = FeedAddressRule();
  if (ad->type == TWHouseAd::AdType::video) {
    request.limits.maxResponseBytes = limits.videoBytes;
    queue->DownloadData(
        std::move(request),
        TWUtils::WebRequest::BytesCallback(
            [target = *path](const std::string&, std::shared_ptr<const engine::HttpBytes> bytes,
                             bool failed) {
              // An empty file would make HasFile true and the video count as ready, so an empty
              // body is not saved.
              if (!failed && bytes && !bytes->empty())
                SaveMedia(target, *bytes);
            }));
    return;
  }
  // The PNG saved below matches the image adverts' default ".png" extension, whatever format the
  // server sent.
  request.limits.maxResponseBytes = limits.imageBytes;
  // The queue refuses a picture over the shown size from its header, before decoding:
  // a small file can declare a huge one.
  queue->DownloadImage(
      std::move(request),
      [target = *path](const std::string&, std::shared_ptr<const engine::Texture> image,
                       bool failed) {
        if (failed || !image)
          return;
        // Saved as our own PNG encoding of the decoded pixels, never the bytes
        // as they came.
        const auto png = image->EncodeToPNG();
        if (!png.empty())
          SaveMedia(target, png);
      },
      limits.imageSide);
}

void TWHouseAdManager::ClearOldHouseAds() {
  const std::string folder = cachePath();
  // The folder may not exist before the first file is saved.
  if (engine::Files::DirectoryExists(folder))
    TWUtils::IOUtilities::DeleteDirectoryDataOlderThanTimeSpan(
        folder, engine::TimeSpan::FromDays(DAYS_BEFORE_DELETION), true);
  for (const auto& ad : advertList_)
    if (!ad->HasData())
      ad->DeleteOldData();
}

void TWHouseAdManager::InternetChange(engine::NetworkReachability reachability) {
  // Each change to a reachable state restarts the loop, so a round runs at once.
  if (reachability != Reachability::NotReachable)
    StartAdRefresh();
}

AdList TWHouseAdManager::GetHouseAds(const std::string& slot) const {
  return Collect(advertList_, slot, std::nullopt);
}

AdList TWHouseAdManager::GetVideoHouseAds(const std::string& slot) const {
  return Collect(advertList_, slot, TWHouseAd::AdType::video);
}

AdList TWHouseAdManager::GetImageHouseAds(const std::string& slot) const {
  return Collect(advertList_, slot, TWHouseAd::AdType::image);
}

// Results follow the order of the slot names. An advert that matches two of them is listed twice:
// "main_menu" for both "main" and "menu". The moves take pointers from Collect's temporary list,
// so advertList_ is untouched.
AdList TWHouseAdManager::GetDownloadedHouseAds(const std::vector<std::string>& slots,
                                               TWHouseAd::AdType type) const {
  AdList ready;
  for (const auto& slot : slots)
    for (auto& ad : Collect(advertList_, slot, type))
      if (ad->HasData())
        ready.push_back(std::move(ad));
  return ready;
}

bool TWHouseAdManager::HasHouseAds(const std::string& slot) const {
  return !GetHouseAds(slot).empty();
}

bool TWHouseAdManager::HasVideoHouseAds(const std::string& slot) const {
  return !GetVideoHouseAds(slot).empty();
}

bool TWHouseAdManager::HasImageHouseAds(const std::string& slot) const {
  return !GetImageHouseAds(slot).empty();
}

bool TWHouseAdManager::HasAdsAndDownloaded(const std::string& slot) const {
  const AdList ads = GetHouseAds(slot);
  // all_of is true for an empty list, so a slot without adverts has to be ruled out first.
  return !ads.empty() &&
         std::all_of(ads.begin(), ads.end(), [](const auto& ad) { return ad->HasData(); });
}

bool TWHouseAdManager::HasVideoAdsAndDownloaded(const std::string& slot) const {
  const AdList ads = GetVideoHouseAds(slot);
  // Asks for the file, which is also what HasData does for videos.
  return !ads.empty() &&
         std::all_of(ads.begin(), ads.end(), [](const auto& ad) { return ad->HasFile(); });
}

bool TWHouseAdManager::HasImageAdsAndDownloaded(const std::string& slot) const {
  const AdList ads = GetImageHouseAds(slot);
  return !ads.empty() &&
         std::all_of(ads.begin(), ads.end(), [](const auto& ad) { return ad->HasData(); });
}

// Counts the matching adverts whose id lacks "fallback"; the active field plays no part.
int TWHouseAdManager::houseAdTypeCountActive(const std::string& slot) const {
  const AdList ads = GetHouseAds(slot);
  return static_cast<int>(
      std::count_if(ads.begin(), ads.end(), [](const auto& ad) { return !IsFallBack(*ad); }));
}

// True once one advert in the list is marked active, whether or not its media has been downloaded.
bool TWHouseAdManager::HouseAdsLoaded() const {
  return std::any_of(advertList_.begin(), advertList_.end(),
                     [](const auto& ad) { return ad->active; });
}

}  // namespace TWPlugins
