// The house-advert feed and cache end to end: a loopback server serves the
// feed, pictures and a video; the service fetches, caches and forgets them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "menuservices/houseads/HouseAdLimits.h"
#include "menuservices/houseads/TWHouseAdManager.h"
#include "platform/assets/Resources.h"
#include "platform/core/Console.h"
#include "platform/core/WallClock.h"
#include "platform/prefs/PreferenceStore.h"
#include "tests/foundation/web/WebIdle.h"
#include "tests/support/BombImage.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestImages.h"

namespace TWPlugins {
namespace {

namespace fs = std::filesystem;
using testsupport::LoopbackServer;
using testsupport::ScriptedReply;

// Runs the advert service against a loopback server and checks what ends up in the cache folder,
// in the advert list and in the server's request log. The fixture points the resource root at a
// temporary folder whose Keys.json names the feed address, and each test serves its feed before
// StartService brings the manager up. Frames are then stepped until the downloads settle, and the
// results are read after that. Tests that need a second fetch force it with
// GetAdsFromServer(true), or move the stamp of the last update and call StartAdRefresh.
std::string AsText(const std::vector<std::uint8_t>& bytes) {
  return std::string(bytes.begin(), bytes.end());
}

// The values are pasted into the JSON without escaping, so a caller must pass an id that is
// already escaped. The literal "a\\\\b" holds two backslashes, and the parser reads them as the id
// a\b.
std::string Slot(const std::string& id, int version, const std::string& media) {
  return "{\"slotid\":\"" + id + "\",\"updatetime\":" + std::to_string(version) +
         ",\"active\":true,\"adurl\":\"com.maker.game\",\"imgurl\":\"" + media + "\"}";
}

class HouseAdFeedLoopbackTest : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    LoadEmptyScene();
    fs::create_directories(folder.Path("cache"));
    fs::create_directories(folder.Path("res"));
    // The root and Keys.json have to be in place before StartService, because the service takes
    // the feed's address from there.
    engine::Resources::SetRoot(folder.Path("res"));
    std::ofstream(folder.Path("res/Keys.json"))
        << "{\"HouseAds\":{\"AndroidLink\":\"" << server.Url("/feed") << "\"}}";
    // The loopback server speaks plain http, which the service refuses unless this is switched on.
    HouseAdLimits::AllowLoopbackHttp(true);
    server.Reply("/a.png", Binary(testsupport::TestPng()));
    server.Reply("/c.jpg", Binary(testsupport::TestJpeg()));
    server.Reply("/b.mp4", ScriptedReply{200, "MP4 frames", "video/mp4"});
  }
  void TearDown() override {
    // Undoes SetRoot, so that the root does not go on pointing into a folder that is removed with
    // the fixture.
    engine::Resources::Reset();
    EngineFixture::TearDown();
  }
  // The content type names no picture format, so a test that passes cannot owe it to a helpful
  // header.
  static ScriptedReply Binary(const std::vector<std::uint8_t>& bytes) {
    return ScriptedReply{200, AsText(bytes), "application/octet-stream"};
  }
  void ServeFeed(const std::string& body) {
    // Kept so that a test can compare the cached copy with the served body byte for byte.
    feedBody = body;
    server.Reply("/feed", ScriptedReply{200, body, "application/json"});
  }
  std::string Feed(const std::vector<std::string>& slots) {
    std::string body = "{\"slots\":[";
    // A comma goes before each element but the first; an empty vector gives a valid feed with no
    // slots.
    for (std::size_t i = 0; i < slots.size(); ++i)
      body += (i ? "," : "") + slots[i];
    return body + "]}";
  }
  std::string Media(const std::string& path) { return server.Url(path); }
  // Frames until every queued download has been delivered.
  void RunUntilIdle() {
    testsupport::StepUntilWebIdle([this] { StepFrames(1); }, 2);
  }
  // Bringing up the instance is enough to set off the first fetch, so the tests check its results
  // without asking for one.
  TWHouseAdManager* StartService() {
    auto* manager = TWHouseAdManager::Instance();
    RunUntilIdle();
    return manager;
  }
  fs::path Cache() const { return fs::path(folder.Path("cache")) / "HouseAds"; }
  // A cache folder that was never made gives an empty list, where a directory iterator on it would
  // throw.
  std::vector<std::string> CachedNames() const {
    std::vector<std::string> names;
    if (fs::exists(Cache()))
      for (const auto& entry : fs::directory_iterator(Cache()))
        names.push_back(entry.path().filename().string());
    // Directory order is unspecified, so the names are sorted before they are compared. The order
    // is by byte, which puts "Menu_A_1.png" ahead of "menu_c_3.png".
    std::sort(names.begin(), names.end());
    return names;
  }
  static std::string Read(const fs::path& path) {
    // Binary mode keeps line ends as they are on disk. A file that cannot be opened reads as an
    // empty string.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  int Gets(const std::string& path) const {
    int count = 0;
    // The whole log line has to match, so a longer path that begins with the same text is not
    // counted.
    for (const auto& line : server.Log())
      count += line == "GET " + path;
    return count;
  }

  engine::testing::TempFolder folder;
  LoopbackServer server;
  engine::ConsoleCapture console;
  std::string feedBody;
};

// The null at the end of the slots must not spoil the three real entries. A cached file is named
// from slot id, update time and extension, so video_b at version 2 becomes video_b_2.mp4.
TEST_F(HouseAdFeedLoopbackTest, AFirstFetchCachesTheFeedAndEverySlot) {
  // A feed with text outside ASCII: its copy must be the bytes as served.
  ServeFeed("{\"note\":\"caf\xc3\xa9 \xe2\x9c\x93\",\"slots\":[" +
            Slot("Menu_A", 1, Media("/a.png")) + "," + Slot("menu_c", 3, Media("/c.jpg")) + "," +
            Slot("video_b", 2, Media("/b.mp4")) + ",null]}");
  // Taken before the service starts, so that the stamp can be pinned between this moment and the
  // time of the check.
  const auto before = engine::WallClock::UtcNow();
  auto* manager = StartService();

  EXPECT_EQ(CachedNames(), (std::vector<std::string>{"Menu_A_1.png", "menu_c_3.png",
                                                     "twhouseads.json", "video_b_2.mp4"}));
  EXPECT_EQ(Read(Cache() / "twhouseads.json"), feedBody);
  EXPECT_EQ(Read(Cache() / "video_b_2.mp4"), "MP4 frames");
  // The JPEG is shown from our own PNG encoding of its pixels.
  EXPECT_EQ(Read(Cache() / "menu_c_3.png").substr(1, 3), "PNG");
  // "menu" has to find both Menu_A and menu_c, and both need their file for this to hold; "VIDEO"
  // finds video_b in the other case.
  EXPECT_TRUE(manager->HasAdsAndDownloaded("menu"));
  EXPECT_TRUE(manager->HasVideoAdsAndDownloaded("VIDEO"));
  EXPECT_EQ(manager->GetImageHouseAds("menu").size(), 2u);
  EXPECT_GE(manager->TimeOfLastUpdate(), before);
  EXPECT_LE(manager->TimeOfLastUpdate(), engine::WallClock::UtcNow());
  EXPECT_TRUE(console.Contains(engine::LogType::Log, "HouseAds json is downloaded"));
  EXPECT_FALSE(manager->RequiresUpdate());
}

TEST_F(HouseAdFeedLoopbackTest, ASlotThatLeavesTheFeedIsDroppedWithItsFile) {
  ServeFeed(Feed({Slot("menu_a", 1, Media("/a.png")), Slot("video_b", 2, Media("/b.mp4"))}));
  auto* manager = StartService();
  // Without this the later absence of the file would prove nothing, as it might never have been
  // cached.
  ASSERT_TRUE(fs::exists(Cache() / "video_b_2.mp4"));

  ServeFeed(Feed({Slot("menu_a", 1, Media("/a.png"))}));
  // The stamp is fresh at this point, so true is needed to make the service ask the server again.
  manager->GetAdsFromServer(true);
  RunUntilIdle();
  EXPECT_EQ(CachedNames(), (std::vector<std::string>{"menu_a_1.png", "twhouseads.json"}));
  ASSERT_EQ(manager->advertList().size(), 1u);
  EXPECT_FALSE(manager->HasHouseAds("video"));

  // Another pass fetches nothing more for the slot that went, nor for the
  // picture it already has.
  manager->GetAdsFromServer(true);
  RunUntilIdle();
  // Three passes over the feed have run by now, and each file was still asked for once.
  EXPECT_EQ(Gets("/b.mp4"), 1);
  EXPECT_EQ(Gets("/a.png"), 1);
}

TEST_F(HouseAdFeedLoopbackTest, ANewVersionReplacesTheAdvertAndFetchesItsFile) {
  ServeFeed(Feed({Slot("menu_a", 1, Media("/a.png"))}));
  auto* manager = StartService();
  // Held on to so that the check after the second feed can show the advert was replaced by another
  // object, not changed in place.
  const auto first = manager->advertList().at(0);

  ServeFeed(Feed({Slot("menu_a", 2, Media("/a.png"))}));
  manager->GetAdsFromServer(true);
  RunUntilIdle();
  ASSERT_EQ(manager->advertList().size(), 1u);
  EXPECT_NE(manager->advertList()[0], first);
  EXPECT_EQ(manager->advertList()[0]->updateTime, 2);
  // The old version's file goes by age, not at once.
  EXPECT_EQ(CachedNames(),
            (std::vector<std::string>{"menu_a_1.png", "menu_a_2.png", "twhouseads.json"}));
}

class HouseAdFeedRejectTest : public HouseAdFeedLoopbackTest,
                              public ::testing::WithParamInterface<const char*> {};

// Starts from a good cache, then lets the same address answer with status 200 and a body that is
// no feed. The status gives no hint, so the body alone has to cause the refusal.
TEST_P(HouseAdFeedRejectTest, AReplyThatIsNoFeedLeavesCacheStampAndListAsTheyWere) {
  ServeFeed(Feed({Slot("menu_a", 1, Media("/a.png"))}));
  auto* manager = StartService();
  const std::string copy = Read(Cache() / "twhouseads.json");
  const auto stamp = manager->TimeOfLastUpdate();

  server.Reply("/feed", ScriptedReply{200, GetParam(), "application/json"});
  manager->GetAdsFromServer(true);
  RunUntilIdle();
  // Shows that the second reply really was fetched, so the unchanged state below comes from
  // refusing it.
  EXPECT_EQ(Gets("/feed"), 2);
  EXPECT_EQ(Read(Cache() / "twhouseads.json"), copy);
  EXPECT_EQ(manager->TimeOfLastUpdate(), stamp);
  ASSERT_EQ(manager->advertList().size(), 1u);
  EXPECT_TRUE(manager->HasAdsAndDownloaded("menu_a"));
  EXPECT_TRUE(console.Contains(engine::LogType::Warning, "not a house-advert document"));
}

// In order: not JSON, nothing at all, slots that is no array, no slots key, an array at the top,
// and a document cut off before its closing brackets.
INSTANTIATE_TEST_SUITE_P(Replies, HouseAdFeedRejectTest,
                         ::testing::Values("<html>maintenance</html>", "", "{\"slots\":3}",
                                           "{\"adverts\":[]}", "[{\"slots\":[]}]",
                                           "{\"slots\":[{\"slotid\":\"x\"}"));

TEST_F(HouseAdFeedLoopbackTest, HostileSlotIdsNeverLeaveTheCacheFolder) {
  const std::vector<std::string> ids = {"../../x", "a/b", "..", "a\\\\b", "", "/etc/passwd", "x"};
  std::vector<std::string> slots;
  for (const auto& id : ids)
    slots.push_back(Slot(id, 1, Media("/b.mp4")));
  ServeFeed(Feed(slots));
  auto* manager = StartService();

  // An odd id does not cost the advert its place: all seven stay in the list, the empty one
  // included.
  ASSERT_EQ(manager->advertList().size(), ids.size());
  std::set<std::string> files;
  for (const auto& ad : manager->advertList()) {
    ASSERT_TRUE(ad->FilePath()) << ad->slotId;
    // Compared with the canonical folder, since the temporary folder may itself be reached through
    // a symbolic link.
    EXPECT_EQ(ad->FilePath()->parent_path(), fs::canonical(Cache())) << ad->slotId;
    EXPECT_TRUE(ad->HasData()) << ad->slotId;
    files.insert(ad->FileName());
  }
  EXPECT_EQ(files.size(), ids.size());  // no two ids share a file
  // The plain id keeps its readable name, and "../../x" must not be reduced to the same one.
  EXPECT_TRUE(files.count("x_1.mp4"));
  // Nothing was written anywhere but the cache folder.
  for (const auto& entry : fs::recursive_directory_iterator(folder.Root())) {
    // Keys.json is the one file the fixture writes itself, into the resource folder, so it is
    // exempt.
    if (entry.is_regular_file() && entry.path().filename() != "Keys.json") {
      EXPECT_EQ(entry.path().parent_path(), Cache()) << entry.path();
    }
  }
}

struct OversizedCase {
  const char* what;
  std::string path;
  ScriptedReply reply;
  // GoogleTest finds this through the argument's type and prints the case by name instead of
  // dumping its reply bytes.
  friend void PrintTo(const OversizedCase& c, std::ostream* out) { *out << c.what; }
};

class HouseAdOversizeTest : public HouseAdFeedLoopbackTest,
                            public ::testing::WithParamInterface<OversizedCase> {};

// The limits are set before the service starts, so they already hold for the first fetch. Each
// case goes over one of them and leaves the feed copy as the only cached file.
TEST_P(HouseAdOversizeTest, IsRefusedAndNeverCached) {
  // Begins with the default limits, so fields not assigned here keep their usual values.
  HouseAdLimits limits;
  limits.videoBytes = 1000;
  limits.imageBytes = 4 * 1024;
  limits.imageSide = 64;
  HouseAdLimits::Set(limits);
  server.Reply(GetParam().path, GetParam().reply);
  ServeFeed(Feed({Slot("big", 1, Media(GetParam().path))}));
  auto* manager = StartService();
  EXPECT_EQ(CachedNames(), (std::vector<std::string>{"twhouseads.json"}));
  EXPECT_FALSE(manager->HasAdsAndDownloaded("big"));
  EXPECT_EQ(Gets(GetParam().path), 1);  // fetched, then refused
}

// Noise, so the PNG stays about as large as its pixels.
engine::Texture Picture(int width, int height) {
  engine::Texture texture(width, height);
  // A fixed seed gives the same pixels, and so the same encoded size, on every run.
  std::uint32_t seed = 12345;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // Unsigned arithmetic wraps by definition, which the generator relies on. The colours come
      // from the upper three bytes, because the low bits of such a sequence repeat after a short
      // period.
      seed = seed * 1664525u + 1013904223u;
      texture.SetPixel32(
          x, y,
          {static_cast<std::uint8_t>(seed >> 24), static_cast<std::uint8_t>(seed >> 16),
           static_cast<std::uint8_t>(seed >> 8), 255});
    }
  return texture;
}

// Each case breaks one limit while staying inside the others. 65 by 1 and 1 by 65 are one pixel
// over the side of 64 but weigh a few hundred bytes. 60 by 60 fits the side, yet its 3600 noisy
// pixels hold 10800 bytes of colour that hardly compress, well over 4096. The video is 1001 bytes
// against 1000.
INSTANTIATE_TEST_SUITE_P(
    Media, HouseAdOversizeTest,
    ::testing::Values(
        OversizedCase{"WideImage", "/wide.png",
                      ScriptedReply{200, AsText(Picture(65, 1).EncodeToPNG()), "image/png"}},
        OversizedCase{"TallImage", "/tall.png",
                      ScriptedReply{200, AsText(Picture(1, 65).EncodeToPNG()), "image/png"}},
        OversizedCase{"HeavyImage", "/heavy.png",
                      ScriptedReply{200, AsText(Picture(60, 60).EncodeToPNG()), "image/png"}},
        OversizedCase{"LongVideo", "/long.mp4",
                      ScriptedReply{200, std::string(1001, 'v'), "video/mp4"}}),
    [](const ::testing::TestParamInfo<OversizedCase>& param) {
      // This becomes part of the test's name, so it must be unique and made of letters, digits or
      // underscores.
      return std::string(param.param.what);
    });

TEST_F(HouseAdFeedLoopbackTest, AStampInTheFutureDoesNotBlockTheNextDownload) {
  ServeFeed(Feed({Slot("menu_a", 1, Media("/a.png"))}));
  auto* manager = StartService();
  ASSERT_EQ(Gets("/feed"), 1);

  // Measured plainly, the age of this stamp is negative and would count as fresh for a month, so a
  // stamp ahead of the clock has to call for an update.
  manager->SetTimeOfLastUpdate(engine::WallClock::UtcNow().AddDays(30));
  EXPECT_TRUE(manager->RequiresUpdate());
  manager->StartAdRefresh();
  RunUntilIdle();
  EXPECT_EQ(Gets("/feed"), 2);
  // The forward stamp must be overwritten by the new download, or each later refresh would fetch
  // again.
  EXPECT_LE(manager->TimeOfLastUpdate(), engine::WallClock::UtcNow());
}

TEST_F(HouseAdFeedLoopbackTest, AFreshStampReadsTheCopyInsteadOfTheServer) {
  ServeFeed(Feed({Slot("menu_a", 1, Media("/a.png"))}));
  auto* manager = StartService();
  // The two stamps lie on either side of the hour: at 59 minutes the request count stays at one,
  // at 61 it goes to two.
  manager->SetTimeOfLastUpdate(engine::WallClock::UtcNow().AddMinutes(-59));
  manager->StartAdRefresh();
  RunUntilIdle();
  EXPECT_EQ(Gets("/feed"), 1);

  manager->SetTimeOfLastUpdate(engine::WallClock::UtcNow().AddMinutes(-61));
  manager->StartAdRefresh();
  RunUntilIdle();
  EXPECT_EQ(Gets("/feed"), 2);
}

// A picture of well under the download cap that declares 16384 pixels a side is refused
// from its header: nothing is decoded, cached or shown.
TEST_F(HouseAdFeedLoopbackTest, ABombPictureIsRefusedBeforeItIsDecoded) {
  // 16384 by 16384 is 268435456 pixels, which would take one GiB at four bytes each once decoded.
  server.Reply("/bomb.png", Binary(testsupport::BombPng(16384)));
  ServeFeed(Feed({Slot("menu_a", 1, Media("/bomb.png"))}));
  auto* manager = StartService();
  EXPECT_EQ(Gets("/bomb.png"), 1);
  EXPECT_EQ(CachedNames(), (std::vector<std::string>{"twhouseads.json"}));
  EXPECT_FALSE(manager->HasAdsAndDownloaded("menu"));
  EXPECT_TRUE(console.Contains(engine::LogType::Warning,
                               "declares 16384 by 16384 pixels, over the cap of 2048"));
}

TEST_F(HouseAdFeedLoopbackTest, PlainHttpIsNotFetchedOutsideLoopbackTests) {
  // Has to come before StartService, because SetUp has already switched loopback http on.
  HouseAdLimits::AllowLoopbackHttp(false);
  ServeFeed(Feed({Slot("menu_a", 1, Media("/a.png"))}));
  StartService();
  // Not even the feed was asked for, so the refusal comes before any connection.
  EXPECT_TRUE(server.Log().empty());
  EXPECT_TRUE(console.Contains(engine::LogType::Warning, "not https"));
}

TEST_F(HouseAdFeedLoopbackTest, PlainHttpMediaInAnHttpsWorldIsNotFetched) {
  // Loopback allowed for the feed, but media on another host over http is not.
  ServeFeed(Feed({Slot("menu_a", 1, "http://198.51.100.7/a.png")}));
  auto* manager = StartService();
  // The refusal concerns the media alone: the advert stays listed without a file.
  EXPECT_EQ(manager->advertList().size(), 1u);
  EXPECT_EQ(CachedNames(), (std::vector<std::string>{"twhouseads.json"}));
}

}  // namespace
}  // namespace TWPlugins
