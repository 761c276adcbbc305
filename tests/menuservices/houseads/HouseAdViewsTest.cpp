// The scene's house-advert views over adverts whose media are already cached.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "menuservices/houseads/HouseAdActivator.h"
#include "menuservices/houseads/HouseAdContainer.h"
#include "menuservices/houseads/HouseAdVideo.h"
#include "menuservices/houseads/TWHouseAdInterface.h"
#include "menuservices/houseads/TWHouseAdManager.h"
#include "platform/core/Console.h"
#include "platform/device/UrlOpener.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempFolder.h"

namespace TWPlugins {
namespace {

namespace fs = std::filesystem;

// Checks how adverts reach the scene: which links open, how an image container fills its view, how
// the video rotator moves through its showings, and how an activator holds a block back until its
// downloads are there. Nothing is downloaded. A test hands a feed to the manager's parser and
// writes the media into the cache under the names the manager looks for. Scene objects that need
// wiring are built inactive and switched on once their fields are set, and frames are stepped
// where a view waits for time to pass.
struct LinkCase {
  const char* link;
  const char* opened;  // empty: refused
  friend void PrintTo(const LinkCase& c, std::ostream* out) { *out << c.link; }
};

class HouseAdLinkTest : public ::testing::TestWithParam<LinkCase> {};

TEST_P(HouseAdLinkTest, OnlyHttpsPagesAndStorePagesForPlainPackageIdsOpen) {
  // The opener records what it was asked to open, so the test reads the outcome from that list.
  TWHouseAdInterface::OpenHouseAdUrl(GetParam().link, "slot");
  const std::string expected = GetParam().opened;
  if (expected.empty())
    EXPECT_TRUE(engine::UrlOpener::Opened().empty()) << GetParam().link;
  else
    EXPECT_EQ(engine::UrlOpener::Opened(), std::vector<std::string>{expected});
}

// An accepted web address is passed on unchanged, whatever the case of its scheme, and a bare
// package id is turned into its store page. An id or a market link that carries an extra parameter
// is refused whole, not trimmed. A scheme with no host, or an address with a space in it, is
// refused too.
INSTANTIATE_TEST_SUITE_P(
    Links, HouseAdLinkTest,
    ::testing::Values(LinkCase{"https://maker.example/game?a=1", "https://maker.example/game?a=1"},
                      LinkCase{"HTTPS://maker.example/", "HTTPS://maker.example/"},
                      LinkCase{"com.maker.game_two",
                               "https://play.google.com/store/apps/details?id=com.maker.game_two"},
                      LinkCase{"market://details?id=com.maker.game",
                               "market://details?id=com.maker.game"},
                      LinkCase{"market://details?id=com.maker&x=1", ""},
                      LinkCase{"market://search?q=x", ""}, LinkCase{"http://maker.example/", ""},
                      LinkCase{"javascript://alert(1)", ""}, LinkCase{"javascript:alert(1)", ""},
                      LinkCase{"file:///data/data/x", ""}, LinkCase{"intent://scan#Intent;end", ""},
                      LinkCase{"com.maker.game&id=evil", ""}, LinkCase{"com maker", ""},
                      LinkCase{"https://", ""}, LinkCase{"https://a b", ""}, LinkCase{"", ""}));

class HouseAdViewsTest : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    LoadEmptyScene();
    manager = TWHouseAdManager::Instance();
  }
  // Adverts from a feed whose media addresses are not fetched; their files are
  // put in the cache by the test.
  void Feed(const std::string& slots) {
    // A failed ASSERT leaves only this helper, and the calling test still runs on.
    ASSERT_TRUE(manager->ParseJsonFile("{\"slots\":[" + slots + "]}"));
  }
  // The name must be the slot id, update time and extension joined as the manager joins them, for
  // example menu_a_1.png, or the advert will not find its file.
  static void Cache(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    const std::string path = TWHouseAdManager::cachedAdvertPath(name);
    // Opening an output stream does not create folders, so the parent has to exist first.
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
  }
  // The pixels do not matter here; the tests look at the size alone.
  static std::vector<std::uint8_t> Png(int width, int height) {
    return engine::Texture(width, height).EncodeToPNG();
  }
  // Passing false for active lets a test add components and fill in their fields before activation
  // sets them going.
  engine::GameObject* Object(const std::string& name, bool active = true) {
    auto* object = engine::SceneManager::GetActiveScene()->CreateGameObject(name);
    object->SetActive(active);
    return object;
  }

  engine::testing::TempFolder folder;
  engine::ConsoleCapture console;
  TWHouseAdManager* manager = nullptr;
};

TEST_F(HouseAdViewsTest, AnImageContainerShowsItsPictureAndOpensItsLink) {
  Feed(R"({"slotid":"menu_a","updatetime":1,"adurl":"com.maker.game"})");
  Cache("menu_a_1.png", Png(40, 20));
  auto* object = Object("frame", false);
  auto* view = object->AddComponent<engine::RawImage>();
  auto* keeper = object->AddComponent<engine::AspectRatioFitter>();
  auto* button = object->AddComponent<engine::ui::ButtonEventHandler>();
  auto* container = object->AddComponent<Image_HouseAdContainer>();
  container->image = view;
  container->button = button;
  object->SetActive(true);

  ASSERT_TRUE(container->SetHouseAd(manager->GetImageHouseAds("menu").at(0)));
  ASSERT_NE(view->texture, nullptr);
  EXPECT_EQ(view->texture->Width(), 40);
  // The fitter must take the ratio from the picture itself: 40 / 20 = 2.
  EXPECT_FLOAT_EQ(keeper->aspectRatio, 2.0f);
  button->Click();
  EXPECT_EQ(
      engine::UrlOpener::Opened(),
      std::vector<std::string>{"https://play.google.com/store/apps/details?id=com.maker.game"});
}

TEST_F(HouseAdViewsTest, AnImageContainerWithoutMediaHidesItself) {
  Feed(R"({"slotid":"menu_a","updatetime":1})");
  auto* object = Object("frame", false);
  // Neither a view nor a button is assigned, so the container also has to cope with both being
  // null.
  auto* container = object->AddComponent<Image_HouseAdContainer>();
  object->SetActive(true);
  // No file was put in the cache, so the advert exists but has nothing to show.
  EXPECT_FALSE(container->SetHouseAd(manager->GetImageHouseAds("menu").at(0)));
  EXPECT_FALSE(object->activeSelf());
}

class HouseAdVideoTest : public HouseAdViewsTest {
 protected:
  // A rotator over the "video" slots, its container, loading object and close
  // button; inactive until Show.
  void Build() {
    rotator = Object("rotator", false);
    loading = Object("loading", false);
    // The loading object and the frame hang under the rotator, and the close button under the
    // frame, so switching the rotator off hides them all.
    loading->transform().SetParent(&rotator->transform());
    auto* frame = Object("frame", false);
    frame->transform().SetParent(&rotator->transform());
    close = Object("close", false);
    close->transform().SetParent(&frame->transform());
    view = frame->AddComponent<engine::RawImage>();
    container = frame->AddComponent<Video_HouseAdContainer>();
    container->image = view;
    container->closeButton = close;
    video = rotator->AddComponent<HouseAdVideo>();
    // Slot names match by containment, so this one entry covers video_1, video_2 and video_3.
    video->slots = {"video"};
    video->loadingObject = loading;
    video->houseAdContainer = container;
  }
  engine::GameObject* rotator = nullptr;
  engine::GameObject* loading = nullptr;
  engine::GameObject* close = nullptr;
  engine::RawImage* view = nullptr;
  Video_HouseAdContainer* container = nullptr;
  HouseAdVideo* video = nullptr;
};

// Three adverts are listed but two have files, so the showings must run first, second, first: the
// one without a file is passed over and the sequence wraps.
TEST_F(HouseAdVideoTest, EachShowingPlaysTheNextVideoAndTheCloseButtonFollowsAfterFiveSeconds) {
  Feed(R"({"slotid":"video_1","updatetime":1,"imgurl":"a.mp4"},
          {"slotid":"video_2","updatetime":1,"imgurl":"b.mp4"},
          {"slotid":"video_3","updatetime":1,"imgurl":"c.mp4"})");
  Cache("video_1_1.mp4", {1, 2, 3});
  Cache("video_2_1.mp4", {4, 5});  // video_3 never arrived
  Build();

  std::vector<std::string> played;
  for (int showing = 0; showing < 3; ++showing) {
    rotator->SetActive(true);
    EXPECT_TRUE(loading->activeSelf());
    // At sixty frames a second, 70 frames are about 1.17 seconds, just past the wait.
    StepFrames(70);  // the one-second wait, then the prepared report
    EXPECT_FALSE(loading->activeSelf());
    ASSERT_TRUE(container->videoPlayer()->isPlaying());
    // The folder differs from run to run, so only the file name is kept.
    played.push_back(fs::path(container->videoPlayer()->url).filename().string());
    ASSERT_NE(container->rt(), nullptr);
    EXPECT_EQ(view->texture, container->rt());
    EXPECT_EQ(container->rt()->Width(), 640);
    // Playback has only just begun, so the button must still be hidden; the 300 frames that follow
    // carry it past five seconds.
    EXPECT_FALSE(close->activeSelf());
    StepFrames(5 * 60);
    EXPECT_TRUE(close->activeSelf());
    rotator->SetActive(false);
    // activeSelf is the button's own flag, not its parent's, so it must be switched off for real
    // and cannot show early in the next round.
    EXPECT_FALSE(close->activeSelf());
  }
  EXPECT_EQ(played, (std::vector<std::string>{"video_1_1.mp4", "video_2_1.mp4", "video_1_1.mp4"}));
  // Counts showings, not different videos: three, although two videos took part.
  EXPECT_EQ(HouseAdVideo::showCount(), 3);
}

TEST_F(HouseAdVideoTest, AVideoThatFailsToPrepareHidesTheRotator) {
  Feed(R"({"slotid":"video_1","updatetime":1,"imgurl":"a.mp4"})");
  // An empty file passes the check that it exists, so the failure comes up later, when the player
  // prepares it.
  Cache("video_1_1.mp4", {});  // there, but nothing in it
  Build();
  rotator->SetActive(true);
  StepFrames(70);
  EXPECT_FALSE(rotator->activeSelf());
  EXPECT_FALSE(loading->activeSelf());
  EXPECT_TRUE(console.Contains(engine::LogType::Warning, "The video failed"));
}

TEST_F(HouseAdVideoTest, NoVideoAdvertsShowsNothing) {
  Build();
  rotator->SetActive(true);
  // No frames have been stepped, so the warning has to come from the activation itself.
  EXPECT_TRUE(console.Contains(engine::LogType::Warning, "HouseAdVideo:/ No house ad"));
  EXPECT_FALSE(loading->activeSelf());
}

class HouseAdActivatorTest : public HouseAdViewsTest {
 protected:
  HouseAdActivator* Build(std::vector<std::string> slots) {
    // The block starts active, so an activator that has to wait must hide it.
    block = Object("block");
    auto* object = Object("activator", false);
    auto* activator = object->AddComponent<HouseAdActivator>();
    activator->slotNames = std::move(slots);
    activator->houseAdSystem = block;
    object->SetActive(true);
    return activator;
  }
  int WaitingLines() const {
    int count = 0;
    for (const auto& entry : console.Entries())
      count += entry.message.rfind("Waiting on ads to download: ", 0) == 0;
    // rfind with position 0 tests for the prefix alone, whatever slot names follow it.
    return count;
  }
  engine::GameObject* block = nullptr;
};

TEST_F(HouseAdActivatorTest, ABlockWhoseSlotsAreReadyShowsAtOnce) {
  Feed(R"({"slotid":"death","updatetime":1})");
  Cache("death_1.png", Png(4, 4));
  Build({"death"});
  // Called on the class, so the activator has to be found without a pointer to it.
  HouseAdActivator::Activate();
  EXPECT_TRUE(block->activeSelf());
}

TEST_F(HouseAdActivatorTest, ABlockWaitsForItsDownloadsWithOnePollerHoweverOftenItIsShown) {
  Feed(R"({"slotid":"death","updatetime":1},{"slotid":"revive","updatetime":1})");
  Cache("death_1.png", Png(4, 4));
  auto* activator = Build({"death", "revive"});
  // Repeated calls during the wait must join the poller already running and not start another.
  for (int i = 0; i < 5; ++i)
    HouseAdActivator::Activate();
  EXPECT_FALSE(block->activeSelf());
  EXPECT_TRUE(activator->IsAwaiting());
  StepFrames(3 * 60);
  EXPECT_TRUE(console.Contains(engine::LogType::Log, "Waiting on ads to download: revive"));
  // Three seconds of one poller give about three lines; five pollers would give about fifteen.
  EXPECT_LE(WaitingLines(), 4);  // one a second, not one a second per showing

  // The file turns up in the middle of the wait, with no new feed and no further call to Activate,
  // so polling alone must notice it.
  Cache("revive_1.png", Png(4, 4));
  StepFrames(2 * 60 + 5);
  EXPECT_TRUE(block->activeSelf());
  EXPECT_FALSE(activator->IsAwaiting());
  EXPECT_TRUE(activator->slotNames.empty());  // struck for good
  block->SetActive(false);
  HouseAdActivator::Activate();
  EXPECT_FALSE(block->activeSelf());  // an empty list leaves the block as it is
}

}  // namespace
}  // namespace TWPlugins
