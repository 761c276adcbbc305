// The feed's fields, the queries by slot name and the safe file names, without
// a network: the feed is handed to the parser directly.
#include <gtest/gtest.h>

#include "menuservices/houseads/HouseAdLimits.h"
#include "menuservices/houseads/TWHouseAdManager.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempFolder.h"

namespace TWPlugins {
namespace {

// Hands feed text straight to the manager's parser and checks which adverts come out, how slot
// names find them, and how ids and addresses are vetted. The manager tests share a fixture that
// brings up the service in an empty scene with a temporary folder. The file stem and address
// checks are plain functions, run over tables of cases without that fixture.
class TWHouseAdManagerTest : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    LoadEmptyScene();
    manager = TWHouseAdManager::Instance();
  }
  engine::testing::TempFolder folder;
  TWHouseAdManager* manager = nullptr;
};

TEST_F(TWHouseAdManagerTest, SlotFieldsAreReadByNameAndTypeWithDefaultsOtherwise) {
  ASSERT_TRUE(manager->ParseJsonFile(R"({"slots":[
    {"slotid":"v","imgurl":"https://h/clip.mp4?size=2","hd":"true","x":3,"y":-4,"active":true,
     "updatetime":7,"adurl":"com.a.b","extra":1},
    {"slotid":"i","imgurl":"https://h/pic.png","hd":"TRUE","updatetime":"7","active":"yes"},
    {"slotid":"j","hd":true,"updatetime":99999999999},
    7, null, "text"]})"));
  const auto& ads = manager->advertList();
  // Six entries go in and three come out: the number, the null and the text are skipped without
  // failing the feed.
  ASSERT_EQ(ads.size(), 3u);
  // The type and extension come from the path of the address, with the query after the question
  // mark left out.
  EXPECT_EQ(ads[0]->type, TWHouseAd::AdType::video);
  EXPECT_EQ(ads[0]->fileExtension, ".mp4");
  // Only the lower-case text "true" counts: the second slot's "TRUE" and the third slot's bare
  // boolean both leave the flag off.
  EXPECT_TRUE(ads[0]->HD);
  EXPECT_EQ(ads[0]->x, 3.0f);
  EXPECT_EQ(ads[0]->y, -4.0f);
  EXPECT_TRUE(ads[0]->active);
  EXPECT_EQ(ads[0]->FileName(), "v_7.mp4");
  EXPECT_EQ(ads[0]->adURL, "com.a.b");
  EXPECT_EQ(ads[1]->type, TWHouseAd::AdType::image);
  EXPECT_FALSE(ads[1]->HD);
  // The number was sent as text, and the wrong type keeps the default instead of being converted.
  EXPECT_EQ(ads[1]->updateTime, 0);
  EXPECT_FALSE(ads[1]->active);
  EXPECT_FALSE(ads[2]->HD);
  EXPECT_EQ(ads[2]->updateTime, 0);  // out of range keeps the default
  EXPECT_TRUE(manager->HouseAdsLoaded());
}

// The later entry supplies the values and the earlier one the position, so a comes first with
// version 2.
TEST_F(TWHouseAdManagerTest, ARepeatedSlotIdKeepsOneAdvertInTheFirstPlace) {
  ASSERT_TRUE(manager->ParseJsonFile(
      R"({"slots":[{"slotid":"a","updatetime":1},{"slotid":"b"},{"slotid":"a","updatetime":2}]})"));
  ASSERT_EQ(manager->advertList().size(), 2u);
  EXPECT_EQ(manager->advertList()[0]->slotId, "a");
  EXPECT_EQ(manager->advertList()[0]->updateTime, 2);
}

TEST_F(TWHouseAdManagerTest, QueriesMatchContainedSlotNamesInAnyCase) {
  ASSERT_TRUE(manager->ParseJsonFile(R"({"slots":[
    {"slotid":"MainMenu_1"},{"slotid":"mainmenu_FallBack","imgurl":"x.mp4"},
    {"slotid":"Death_1"},{"slotid":"MAINMENU_2","imgurl":"y.mp4"}]})"));
  EXPECT_EQ(manager->GetHouseAds("mainMenu").size(), 3u);
  // The two slots whose media address ends in .mp4; MainMenu_1 has no address and counts as an
  // image.
  EXPECT_EQ(manager->GetVideoHouseAds("MainMenu").size(), 2u);
  ASSERT_EQ(manager->GetImageHouseAds("mainmenu").size(), 1u);
  // No slot here sets active, yet two of the three matches are counted, so the count does not rest
  // on that field alone.
  EXPECT_EQ(manager->houseAdTypeCountActive("mainmenu"), 2);
  EXPECT_FALSE(manager->HasHouseAds("shop"));
  EXPECT_FALSE(manager->HasAdsAndDownloaded("shop"));   // nothing is not "all downloaded"
  EXPECT_FALSE(manager->HasAdsAndDownloaded("death"));  // no file yet
  EXPECT_FALSE(manager->HouseAdsLoaded());
}

struct StemCase {
  // A std::string and not a C string, so that an id with a zero byte inside arrives whole.
  std::string id;
  std::string stem;  // empty: a hashed form is expected
};

class SafeSlotFileStemTest : public ::testing::TestWithParam<StemCase> {};

// A plain id must come back unchanged. For the others the exact form is left open, and the test
// checks its alphabet, its length and that a changed id changes the stem.
TEST_P(SafeSlotFileStemTest, KeepsPlainIdsAndHashesTheRest) {
  const std::string stem = SafeSlotFileStem(GetParam().id);
  if (!GetParam().stem.empty()) {
    EXPECT_EQ(stem, GetParam().stem);
    return;
  }
  EXPECT_EQ(
      stem.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_-"),
      std::string::npos)
      << stem;
  // The bound holds for ids of any length: the one of 200 letters must also fit in 81 characters.
  EXPECT_LE(stem.size(), 64u + 17u);
  // Adding one character must give another stem, even where the id is too long to be kept whole;
  // otherwise two slots could share a file.
  EXPECT_NE(stem, SafeSlotFileStem(GetParam().id + "!"));
}

// The last case gives its length explicitly, because a string made from the bare literal would
// stop at the zero byte.
INSTANTIATE_TEST_SUITE_P(Ids, SafeSlotFileStemTest,
                         ::testing::Values(StemCase{"MainMenu_1-b", "MainMenu_1-b"},
                                           StemCase{"../../x", ""}, StemCase{"a/b", ""},
                                           StemCase{"..", ""}, StemCase{"", ""},
                                           StemCase{"caf\xc3\xa9", ""},
                                           StemCase{std::string(200, 'a'), ""},
                                           StemCase{std::string("a\0b", 3), ""}));

struct AddressCase {
  const char* url;
  bool loopbackAllowed;
  bool allowed;
};

class FeedAddressTest : public ::testing::TestWithParam<AddressCase> {};

TEST_P(FeedAddressTest, OnlyHttpsOrAllowedLoopbackHttp) {
  // Set for every case, so that none depends on what an earlier one left behind.
  HouseAdLimits::AllowLoopbackHttp(GetParam().loopbackAllowed);
  EXPECT_EQ(IsAllowedFeedAddress(GetParam().url), GetParam().allowed) << GetParam().url;
}

// The host alone decides about plain http, and only when loopback is allowed. Text before an @ is
// user information, so a loopback address placed there does not help, while one placed after it
// does. A host that merely begins with the loopback address is refused, and so is https with an
// empty host or with a space in it.
INSTANTIATE_TEST_SUITE_P(
    Addresses, FeedAddressTest,
    ::testing::Values(AddressCase{"https://ads.example.com/feed.json", false, true},
                      AddressCase{"HTTPS://ads.example.com/feed.json", false, true},
                      AddressCase{"http://ads.example.com/feed.json", false, false},
                      AddressCase{"http://ads.example.com/feed.json", true, false},
                      AddressCase{"http://127.0.0.1:8080/feed", false, false},
                      AddressCase{"http://127.0.0.1:8080/feed", true, true},
                      AddressCase{"http://localhost/feed", true, true},
                      AddressCase{"http://127.0.0.1.evil.com/feed", true, false},
                      AddressCase{"http://evil.com@127.0.0.1/feed", true, true},
                      AddressCase{"http://127.0.0.1@evil.com/feed", true, false},
                      AddressCase{"https:///feed", false, false},
                      AddressCase{"https://a b/feed", false, false},
                      AddressCase{"file:///etc/passwd", true, false},
                      AddressCase{"ftp://ads.example.com/x", false, false},
                      AddressCase{"", false, false}));

}  // namespace
}  // namespace TWPlugins
