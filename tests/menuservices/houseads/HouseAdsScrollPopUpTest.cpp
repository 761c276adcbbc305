// The house-advert list: listings built from the template at each opening.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "menuservices/houseads/HouseAdsScrollPopUp.h"
#include "menuservices/houseads/TWHouseAdManager.h"
#include "platform/core/Console.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempFolder.h"

namespace TWPlugins {
namespace {

namespace fs = std::filesystem;

// Opens and closes the scrolling advert list and reads back which adverts its listings show, in
// which order, and how many dots go with them. SetUp builds a small scene with one template
// listing under the content object and one template dot, then wires both into the popup while it
// is inactive. Adverts fills the manager and the cache before the popup opens, since the listings
// are built at opening. Each cached picture has its own width, and Listings turns those widths
// back into advert numbers.
class HouseAdsScrollPopUpTest : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    engine::Scene& scene = LoadEmptyScene();
    manager = TWHouseAdManager::Instance();
    popupObject = scene.CreateGameObject("popup");
    popupObject->SetActive(false);
    content = scene.CreateGameObject("content");
    content->transform().SetParent(&popupObject->transform(), false);
    auto* listing = scene.CreateGameObject("listing");
    // The template is the only child of content to begin with, so a count of one later means that
    // every copy has gone.
    listing->transform().SetParent(&content->transform(), false);
    auto* example = listing->AddComponent<Image_HouseAdContainer>();
    example->image = listing->AddComponent<engine::RawImage>();
    auto* row = scene.CreateGameObject("dots");
    row->transform().SetParent(&popupObject->transform(), false);
    auto* dot = scene.CreateGameObject("dot");
    dot->transform().SetParent(&row->transform(), false);
    dot->AddComponent<engine::Image>();
    auto* dots = row->AddComponent<NavigationDotManager>();
    dots->originalNavDot = dot->AddComponent<NavigationDots>();
    popup = popupObject->AddComponent<HouseAdsScrollPopUp>();
    popup->slots = {"featured"};
    popup->houseAdExample = example;
    popup->navDotManager = dots;
  }
  // Image adverts with cached pictures, told apart by their widths.
  void Adverts(int count) {
    std::string slots;
    for (int i = 0; i < count; ++i) {
      const std::string id = "featured_" + std::to_string(i);
      slots += (i ? "," : "") + std::string("{\"slotid\":\"") + id + "\",\"updatetime\":1}";
      // The feed entry has no media address and is treated as an image, so the cached file has to
      // end in .png.
      const std::string path = TWHouseAdManager::cachedAdvertPath(id + "_1.png");
      fs::create_directories(fs::path(path).parent_path());
      // Advert 0 is 10 pixels wide and advert 2 is 12. Listings takes the 10 off again, which
      // gives one digit per listing for up to ten adverts.
      const auto png = engine::Texture(10 + i, 4).EncodeToPNG();
      std::ofstream(path, std::ios::binary)
          .write(reinterpret_cast<const char*>(png.data()),
                 static_cast<std::streamsize>(png.size()));
    }
    ASSERT_TRUE(manager->ParseJsonFile("{\"slots\":[" + slots + "]}"));
  }
  // The advert of each listing, by index (its picture's width less 10).
  std::string Listings() {
    std::string shown;
    for (int i = 0; i < content->transform().childCount(); ++i) {
      auto* listing =
          content->transform().GetChild(i)->gameObject().GetComponent<engine::RawImage>();
      // A listing without a view or a picture shows as a dash, so a gap stays visible in the
      // compared text.
      shown += listing && listing->texture ? std::to_string(listing->texture->Width() - 10) : "-";
    }
    return shown;
  }
  int Dots() { return static_cast<int>(popup->navDotManager->navDots.size()); }
  void Open() {
    popupObject->SetActive(true);
    StepFrames(1);
  }
  void Close() {
    popupObject->SetActive(false);
    StepFrames(1);
  }

  engine::testing::TempFolder folder;
  engine::ConsoleCapture console;
  TWHouseAdManager* manager = nullptr;
  engine::GameObject* popupObject = nullptr;
  engine::GameObject* content = nullptr;
  HouseAdsScrollPopUp* popup = nullptr;
};

// The two adverts are laid out twice to fill four listings, while the dots count adverts, not
// listings.
TEST_F(HouseAdsScrollPopUpTest, TwoAdvertsGiveFourListingsAndTwoDots) {
  Adverts(2);
  Open();
  EXPECT_EQ(Listings(), "0101");
  EXPECT_EQ(Dots(), 2);
}

// A single advert is repeated three times, and its lone dot is hidden by switching off the whole
// row.
TEST_F(HouseAdsScrollPopUpTest, OneAdvertGivesThreeIdenticalListingsAndOneHiddenDot) {
  Adverts(1);
  Open();
  EXPECT_EQ(Listings(), "000");
  EXPECT_EQ(Dots(), 1);
  EXPECT_FALSE(popup->navDotManager->gameObject().activeSelf());
}

// The starting advert is the number of earlier openings modulo three, so the fourth opening is
// back at "012".
TEST_F(HouseAdsScrollPopUpTest, EachOpeningStartsOneAdvertFurtherOnAndClosingLeavesTheTemplate) {
  Adverts(3);
  std::vector<std::string> shown;
  for (int opening = 0; opening < 4; ++opening) {
    Open();
    shown.push_back(Listings());
    Close();
    // A copy left behind here would mix with the listings of the next opening.
    EXPECT_EQ(content->transform().childCount(), 1);
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"012", "120", "201", "012"}));
}

TEST_F(HouseAdsScrollPopUpTest, NoAdvertsRaisesNoListings) {
  int raised = 0;
  // Subscribed before opening, because the event is raised while the popup opens.
  popup->OnNoListings.Subscribe([&] { ++raised; });
  Open();
  EXPECT_EQ(raised, 1);
  EXPECT_TRUE(console.Contains(engine::LogType::Warning, "No featured listings available"));
  EXPECT_EQ(content->transform().childCount(), 1);
}

}  // namespace
}  // namespace TWPlugins
