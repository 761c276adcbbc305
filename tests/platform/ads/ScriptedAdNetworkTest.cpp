// The advertising stand-in: what it records and how a script answers.
#include "platform/ads/ScriptedAdNetwork.h"

#include <gtest/gtest.h>

#include "tests/support/EngineFixture.h"

namespace engine::ads {
namespace {

class ScriptedAdNetworkTest : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    LoadEmptyScene();
    // In this mode a load stays pending until the test answers it with Fill or Fail, so the order
    // of events is in the test's hands.
    ScriptedAdNetwork::SetMode(ScriptedAdNetwork::Mode::Scripted);
  }
};

TEST_F(ScriptedAdNetworkTest, RecordsEveryLoadWithItsExtrasAndAnswersTheOldestOfItsFormat) {
  auto first = BannerView::Create("unit/a", AdSize::SmartBanner(), AdPosition::Bottom);
  auto second = BannerView::Create("unit/b", AdSize::SmartBanner(), AdPosition::Top);
  std::vector<std::string> heard;
  first->OnAdLoaded += [&] { heard.push_back("a loaded"); };
  second->OnAdFailedToLoad += [&](const std::string& m) { heard.push_back("b " + m); };
  first->LoadAd(AdRequestBuilder().AddExtra("npa", "1").AddTestDevice("DEV").Build());
  second->LoadAd(AdRequestBuilder().Build());

  ASSERT_EQ(ScriptedAdNetwork::Loads().size(), 2u);
  EXPECT_EQ(ScriptedAdNetwork::Loads()[0].request.Extra("npa"), "1");
  EXPECT_EQ(ScriptedAdNetwork::Loads()[0].request.testDevices, std::vector<std::string>{"DEV"});
  EXPECT_FALSE(ScriptedAdNetwork::Loads()[1].request.HasExtra("npa"));
  // Only banner loads are pending, so there is nothing of this format to answer and the call
  // returns false.
  EXPECT_FALSE(ScriptedAdNetwork::Fill(AdFormat::Interstitial));
  // Both banners wait, and the older load belongs to the first view. Fill therefore reaches
  // "unit/a", and the Fail after it reaches "unit/b".
  EXPECT_TRUE(ScriptedAdNetwork::Fill(AdFormat::Banner));
  EXPECT_TRUE(ScriptedAdNetwork::Fail(AdFormat::Banner, "No fill"));
  EXPECT_EQ(heard, (std::vector<std::string>{"a loaded", "b No fill"}));
  EXPECT_EQ(first->GetHeightInPixels(), ScriptedAdNetwork::BannerHeight());
  // A view whose load failed has no height, unlike the filled one.
  EXPECT_EQ(second->GetHeightInPixels(), 0.0f);
}

// The game throws its banner away and makes a new one every two minutes; the stand-in
// hands the same view out again, which must then behave as a new one in every way.
TEST_F(ScriptedAdNetworkTest, ABannerViewHandedOutAgainKeepsNothingOfItsLastLife) {
  // Unit, size and position all differ from those of the next banner, and the view is also moved
  // by pixels, so a value carried over would show in the checks below.
  auto old = BannerView::Create("unit/old", AdSize{320, 50}, AdPosition::Top);
  // Kept only to compare addresses later; it does not hold the view, which must have no holder
  // before it can be handed out again.
  BannerView* const oldView = old.get();
  int oldHeard = 0;
  old->OnAdLoaded += [&] { ++oldHeard; };
  old->LoadAd({});  // still with the network when the view is let go
  old->SetPosition(0, 900);
  old->Destroy();
  // Destroy alone leaves this pointer holding the view. Dropping it is what frees the view for the
  // next Create.
  old.reset();

  auto renewed = BannerView::Create("unit/new", AdSize::SmartBanner(), AdPosition::Bottom);
  ASSERT_EQ(renewed.get(), oldView) << "a view nobody holds serves the next banner";
  EXPECT_EQ(renewed->unitId(), "unit/new");
  EXPECT_FALSE(renewed->destroyed());
  EXPECT_FALSE(renewed->loaded());
  EXPECT_TRUE(renewed->visible());
  EXPECT_FALSE(renewed->placedInPixels());
  EXPECT_EQ(renewed->position(), AdPosition::Bottom);
  EXPECT_EQ(renewed->size(), AdSize::SmartBanner());
  int newHeard = 0;
  renewed->OnAdLoaded += [&] { ++newHeard; };

  // The first life's load was never answered. If it were still tied to the view, this Fill would
  // mark the new banner as loaded though it has not asked for anything yet.
  EXPECT_FALSE(ScriptedAdNetwork::Fill(AdFormat::Banner)) << "the old life's load is dropped";
  EXPECT_FALSE(renewed->loaded());
  renewed->LoadAd({});
  EXPECT_TRUE(ScriptedAdNetwork::Fill(AdFormat::Banner));
  EXPECT_EQ(oldHeard, 0) << "the old life's handlers are gone";
  EXPECT_EQ(newHeard, 1);
  EXPECT_EQ(ScriptedAdNetwork::VisibleBanner(), renewed);

  // A view still held is never handed out; one let go unshown leaves the screen.
  auto another = BannerView::Create("unit/other", AdSize::SmartBanner(), AdPosition::Top);
  EXPECT_NE(another, renewed);
  // The filled banner was on screen without Destroy being called. Losing its last holder must be
  // enough to take it off, and the other view was never loaded.
  renewed.reset();
  EXPECT_EQ(ScriptedAdNetwork::VisibleBanner(), nullptr);
}

TEST_F(ScriptedAdNetworkTest, ALoadOfAnAdvertThatWentIsDroppedAndTheNextOneAnswered) {
  auto gone = InterstitialAd::Create("unit/gone");
  auto kept = InterstitialAd::Create("unit/kept");
  gone->LoadAd({});
  kept->LoadAd({});
  gone->Destroy();
  // Destroying an advert does not take its load out of the queue, so both still count. The single
  // Fill then discards the dead load and goes on to the next one, which brings the count from 2 to
  // 0.
  EXPECT_EQ(ScriptedAdNetwork::PendingLoads(AdFormat::Interstitial), 2);
  EXPECT_TRUE(ScriptedAdNetwork::Fill(AdFormat::Interstitial));
  EXPECT_FALSE(gone->IsLoaded());
  EXPECT_TRUE(kept->IsLoaded());
  EXPECT_EQ(ScriptedAdNetwork::PendingLoads(AdFormat::Interstitial), 0);
}

TEST_F(ScriptedAdNetworkTest, AFullScreenAdvertTakesTheFocusUntilItGoes) {
  RewardBasedVideoAd& video = RewardBasedVideoAd::Instance();
  std::vector<std::string> heard;
  video.OnAdOpening += [&] { heard.push_back("opening"); };
  video.OnAdRewarded += [&](Reward) { heard.push_back("rewarded"); };
  video.OnAdClosed += [&] { heard.push_back("closed"); };
  video.LoadAd({}, "unit/reward");
  ASSERT_TRUE(ScriptedAdNetwork::Fill(AdFormat::RewardedVideo));
  video.Show();
  EXPECT_FALSE(engine().IsFocused());
  // Closing early skips the reward: the handlers hear "opening" and "closed" but never "rewarded".
  // The focus, lost at Show, comes back with the close.
  EXPECT_TRUE(ScriptedAdNetwork::CloseEarly(AdFormat::RewardedVideo));
  EXPECT_TRUE(engine().IsFocused());
  EXPECT_EQ(heard, (std::vector<std::string>{"opening", "closed"}));
  EXPECT_FALSE(video.IsLoaded());  // a video is shown once
}

TEST_F(ScriptedAdNetworkTest, AutoFillAnswersOnTheNextFrameAndShowsAVideoToItsEnd) {
  ScriptedAdNetwork::SetMode(ScriptedAdNetwork::Mode::AutoFill);
  RewardBasedVideoAd& video = RewardBasedVideoAd::Instance();
  bool rewarded = false;
  video.OnAdRewarded += [&](Reward) { rewarded = true; };
  video.LoadAd({}, "unit/reward");
  // The answer never comes inside LoadAd itself, so a caller sees the video as not loaded until a
  // frame has passed.
  EXPECT_FALSE(video.IsLoaded());
  StepFrames(1);
  ASSERT_TRUE(video.IsLoaded());
  video.Show();
  StepFrames(1);
  EXPECT_TRUE(ScriptedAdNetwork::Showing(AdFormat::RewardedVideo));
  EXPECT_NE(GameObject::Find("AdOverlay"), nullptr) << "the stand-in draws it";
  // The show time in seconds is turned into frames at 60 a second; the two extra frames cover the
  // rounding down and the frame in which the video ends.
  StepFrames(static_cast<int>(ScriptedAdNetwork::kAutoFillShowSeconds * 60.0f) + 2);
  EXPECT_TRUE(rewarded);
  EXPECT_FALSE(ScriptedAdNetwork::Showing(AdFormat::RewardedVideo));
}

}  // namespace
}  // namespace engine::ads
