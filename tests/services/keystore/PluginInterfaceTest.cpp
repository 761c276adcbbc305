/*
 * Covers the two halves of the plugin interface: values read from a JSON key document by
 * slash-separated path, and calls passed on to the native plugin. The key cases write their own
 * Keys.json into a temporary folder and point Resources at it, while one test reads the shipped
 * document. The manager cases run in an engine scene under a fixed clock and read back the calls
 * NativePlugin recorded. The document is parsed once and kept in static state, so a changed file
 * is seen only after ResetAll.
 */
#include "services/keystore/PluginInterface.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>

#include "platform/assets/Resources.h"
#include "platform/core/SceneManager.h"
#include "platform/core/StaticState.h"
#include "platform/core/WallClock.h"
#include "platform/native/NativePlugin.h"
#include "services/keystore/NativeManager.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::NativePlugin;
using StringMap = std::map<std::string, std::string>;

// A key document of the test's own, so the cases do not follow the shipped values.
class KeyStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::StaticState::ResetAll();
    engine::Resources::SetRoot(folder_.Root());
    Write(R"({"A":{"Text":"t","Number":3,"Map":{"x":"1","y":"2"},"List":[1,2],
              "Deep":{"Er":{"Est":"d"}}},"Top":"top"})");
  }
  // Without this reset the parsed document and the temporary root would carry over into tests that
  // set no root, such as ShippedKeysTest.
  void TearDown() override { engine::StaticState::ResetAll(); }
  // The stream is a temporary, so the file is flushed and closed by the end of the statement and
  // can be read straight after. Each write replaces the whole document.
  void Write(const std::string& text) { std::ofstream(folder_.Path("Keys.json")) << text; }

  engine::testing::TempFolder folder_{false};
};

struct KeyCase {
  const char* path;
  const char* expected;
};

// Deriving from KeyStoreTest gives each path a fresh SetUp, so no case depends on what another one
// parsed.
class KeyPathTest : public KeyStoreTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeyPathTest, ReadsTextByPath) {
  // A path that leads nowhere and a value of the wrong kind both give empty text and no exception,
  // so a caller cannot tell the two apart.
  EXPECT_EQ(PluginInterface::GetKey<std::string>(GetParam().path), GetParam().expected);
}

// A path is followed one step per slash: A/Deep/Er/Est goes down three objects to reach "d". Stray
// slashes are not forgiven, so /Top gives nothing although Top exists.
INSTANTIATE_TEST_SUITE_P(Paths, KeyPathTest,
                         ::testing::Values(KeyCase{"Top", "top"}, KeyCase{"A/Text", "t"},
                                           KeyCase{"A/Deep/Er/Est", "d"},
                                           KeyCase{"A/Missing", ""},    // missing at the last step
                                           KeyCase{"Nope/Text", ""},    // missing at the first step
                                           KeyCase{"A/Text/More", ""},  // stepping into a text
                                           KeyCase{"A/Number", ""},     // a number is not text
                                           KeyCase{"A/Map", ""},        // an object is not text
                                           KeyCase{"", ""}, KeyCase{"A/", ""},
                                           KeyCase{"/Top", ""}));

TEST_F(KeyStoreTest, ObjectsAndArraysByPath) {
  EXPECT_EQ(PluginInterface::GetObject<StringMap>("A/Map"), (StringMap{{"x", "1"}, {"y", "2"}}));
  EXPECT_TRUE(PluginInterface::GetObject<StringMap>("A/Nope").empty());
  // The kind has to match: a list read as an object gives an empty map, and an object read as an
  // array gives an empty array.
  EXPECT_TRUE(PluginInterface::GetObject<StringMap>("A/List").empty());
  EXPECT_EQ(PluginInterface::GetArray("A/List"), nlohmann::json::array({1, 2}));
  EXPECT_EQ(PluginInterface::GetArray("A/Map"), nlohmann::json::array());
  EXPECT_EQ(PluginInterface::GetKey<int>("A/Number"), 3);
}

TEST_F(KeyStoreTest, TheFirstReadParsesLaterReadsReuseIt) {
  EXPECT_EQ(PluginInterface::GetKey<std::string>("Top"), "top");
  // The file changes but no ResetAll follows, so the next read still answers from the document
  // parsed before.
  Write(R"({"Top":"changed"})");
  EXPECT_EQ(PluginInterface::GetKey<std::string>("Top"), "top");
}

TEST_F(KeyStoreTest, AMissingOrBrokenDocumentGivesEmptyValues) {
  // Three ways to be unusable: an empty file, text that is not JSON, and valid JSON whose root is
  // an array where an object is needed.
  for (const char* text : {"", "{not json", "[1,2]"}) {
    // Needed on each turn: without it the first text read would be reused and the other two never
    // parsed.
    engine::StaticState::ResetAll();
    engine::Resources::SetRoot(folder_.Root());
    Write(text);
    EXPECT_EQ(PluginInterface::GetKey<std::string>("Top"), "") << text;
    EXPECT_TRUE(PluginInterface::GetObject<StringMap>("A/Map").empty()) << text;
  }
  engine::StaticState::ResetAll();
  // Here the folder itself is missing, so there is no file to open at all.
  engine::Resources::SetRoot(folder_.Path("nowhere"));
  EXPECT_EQ(PluginInterface::GetPackageName(), "");
}

// A plain TEST with no fixture: after the reset no root is set, so the reads go to the shipped
// document and not to a temporary one.
TEST(ShippedKeysTest, HoldEveryPathTheServicesRead) {
  engine::StaticState::ResetAll();
  for (const char* path :
       {"AdMob/AndroidApplicationKey", "AdMob/AndroidBannerKey", "AdMob/AndroidRewardKey",
        "AdMob/AndroidNativeUnifiedKey", "AdMob/AndroidNativeKey"})
    EXPECT_FALSE(PluginInterface::GetKey<std::string>(path).empty()) << path;
  // No server of ours exists: the shipped keys name none, so the consent check and the
  // house adverts stay idle instead of asking a host nobody runs at every start.
  for (const char* path : {"AdMob/ConsentServer", "HouseAds/AndroidLink"})
    EXPECT_TRUE(PluginInterface::GetKey<std::string>(path).empty()) << path;
  // This key holds an object with one entry per placement, so it is read whole as a map; asking
  // for it as text would give an empty string.
  const auto interstitials = PluginInterface::GetObject<StringMap>("AdMob/AndroidInterstitialKey");
  EXPECT_TRUE(interstitials.contains("DeathScreen"));
  EXPECT_TRUE(interstitials.contains("MainMenu"));
  EXPECT_FALSE(PluginInterface::GetPackageName().empty());
  // There is no TearDown to do this. The checks above are EXPECTs, which do not end the test, so
  // the reset is reached even when one fails.
  engine::StaticState::ResetAll();
}

class NativeManagerTest : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // The clock stands still so that the manager and the test see the same Now when notification
    // times are compared.
    engine::WallClock::SetFixed(engine::DateTime(2026, 3, 1, 12, 0, 0));
    LoadEmptyScene("A");
  }
  std::vector<std::string> Methods() const {
    std::vector<std::string> out;
    for (const auto& c : NativePlugin::Calls())
      out.push_back(c.method);
    return out;
  }
};

TEST_F(NativeManagerTest, OneManagerKeptAcrossSceneLoads) {
  PluginInterface::NativeManager* first = PluginInterface::NativeInstance();
  ASSERT_NE(first, nullptr);
  LoadEmptyScene("B");
  StepFrames(2);
  EXPECT_EQ(PluginInterface::NativeInstance(), first);
  EXPECT_EQ(first->gameObject().name(), "TWNativeManager");
  EXPECT_EQ(PluginInterface::Instance(), PluginInterface::Instance());
}

TEST_F(NativeManagerTest, CallsReachThePluginInOrderWithTheManagerObtainedOnce) {
  auto& native = *PluginInterface::NativeInstance();
  native.OpenStoreToRate();
  native.OpenStoreToApp("com.other.app");
  native.CancelNotifications();
  NativePlugin::SetAnswer("getIntentData", "v");
  EXPECT_EQ(native.QueryIntentData("k"), "v");
  // getInstance comes first and only once: the plugin's manager is fetched on the first call and
  // reused by the three that follow.
  EXPECT_EQ(Methods(), (std::vector<std::string>{"getInstance", "openStoreToRate", "openStoreToApp",
                                                 "clearNotifications", "getIntentData"}));
  // Index 2, because getInstance is call 0 and openStoreToRate is call 1.
  EXPECT_EQ(NativePlugin::Calls()[2].args, (std::vector<std::string>{"com.other.app"}));
}

TEST_F(NativeManagerTest, NotificationsInThePastPassNothingFutureOnesPassWholeSeconds) {
  auto& native = *PluginInterface::NativeInstance();
  const engine::DateTime now = engine::WallClock::Now();
  native.SetNotification(now.AddSeconds(-1), "t", "c", 2,
                         PluginInterface::NotificationType::MediaStyle);
  // A time one second ago is dropped before the plugin is touched; not even getInstance is
  // recorded.
  EXPECT_TRUE(NativePlugin::Calls().empty());
  native.SetNotification(now.AddSeconds(60.75), "t", "c", 2,
                         PluginInterface::NotificationType::BigTextStyle);
  // Two calls: getInstance, fetched only now, and then startNotification.
  ASSERT_EQ(NativePlugin::Calls().size(), 2u);
  const std::int64_t expected = now.ToUnixSeconds() + 60;  // truncated, no time zone applied
  // The arguments travel as text. The last two are the 2 passed in and BigTextStyle sent as its
  // number, which is also 2.
  EXPECT_EQ(
      NativePlugin::Calls()[1],
      (NativePlugin::Call{"startNotification", {std::to_string(expected), "t", "c", "2", "2"}}));
}

TEST_F(NativeManagerTest, FailedCallsAreLoggedAndTheGameGoesOn) {
  auto& native = *PluginInterface::NativeInstance();
  NativePlugin::SetFailing("openStoreToRate", true);
  NativePlugin::SetFailing("fromNotification", true);
  EXPECT_NO_THROW(native.OpenStoreToRate());
  EXPECT_EQ(native.FromNotification(), -1);  // not "opened from a daily reminder"
  NativePlugin::SetFailing("fromNotification", false);
  NativePlugin::SetAnswer("fromNotification", "1");
  // A failure is not remembered: once the plugin works again the next call reaches it and gives
  // its answer.
  EXPECT_EQ(native.FromNotification(), 1);
  NativePlugin::SetFailing("getIntentData", true);
  EXPECT_THROW(native.QueryIntentData("k"), std::runtime_error);  // its answer is needed
}

TEST_F(NativeManagerTest, TheBaseDoesNothing) {
  auto* go = engine::GameObject::Create("plain");
  auto* base = go->AddComponent<PluginInterface::NativeManagerIOS>();
  base->OpenStoreToRate();
  // The same -1 that a failed plugin call gives, so a caller needs only one check for both.
  EXPECT_EQ(base->FromNotification(), -1);
  EXPECT_EQ(base->QueryIntentData("k"), "");
  EXPECT_TRUE(NativePlugin::Calls().empty());
}

}  // namespace
