// The advert facade's start-up and the loading pattern every format shares.
#include <gtest/gtest.h>

#include "foundation/services/InternetConnectionHandler.h"
#include "menuservices/ads/Ads.h"
#include "menuservices/ads/Banner.h"
#include "menuservices/ads/Interstitials.h"
#include "menuservices/ads/RewardVideo.h"
#include "menuservices/ads/UnifiedNative.h"
#include "run/PauseController.h"
#include "tests/menuservices/ads/AdsFixture.h"

namespace {

using namespace adtest;

class AdsStartUpTest : public AdsFixture {
 protected:
  static int LoadsOf(AdFormat format) { return static_cast<int>(Network::LoadsOf(format).size()); }
  // Counts the handlers waiting for a change of connection, which shows whether a format has
  // queued itself more than once.
  static std::size_t InternetListeners() {
    return InternetConnectionHandler::Instance()->OnInternetChange.Count();
  }
};

// The second OnLoad() must add nothing: one initialisation, one list of steps and one set of
// loads. The step order is checked too, with consent before the advert library and the library
// before any format. The two interstitial loads follow the two placements in the key document,
// "DeathScreen" first.
TEST_F(AdsStartUpTest, StartsOnceWhoeverCallsFirstAndEveryFormatSendsItsFirstLoad) {
  Ads::OnLoad();
  Ads::OnLoad();
  EXPECT_EQ(Network::Initialisations(), std::vector<std::string>{"app~1"});
  EXPECT_EQ(Ads::StartedSteps(),
            (std::vector<std::string>{"Consent", "MobileAds", "Banner", "InterstitialController",
                                      "RewardVideo", "UnifiedNativeLoader"}));
  EXPECT_EQ(LoadsOf(AdFormat::Banner), 1);
  EXPECT_EQ(LoadsOf(AdFormat::Interstitial), 2);  // one per placement
  EXPECT_EQ(LoadsOf(AdFormat::RewardedVideo), 1);
  EXPECT_EQ(LoadsOf(AdFormat::UnifiedNative), 1);
  EXPECT_EQ(Network::LoadsOf(AdFormat::Interstitial)[0].unitId, "unit/death");
  EXPECT_EQ(Network::LoadsOf(AdFormat::RewardedVideo)[0].unitId, "unit/reward");
  EXPECT_EQ(engine::Object::FindObjectsOfType<Ads::Banner>().size(), 1u);
}

TEST_F(AdsStartUpTest, OfflineAtStartEachFormatWaitsOnceAndLoadsOnceWhenTheNetworkReturns) {
  engine::Device::SetReachability(engine::NetworkReachability::NotReachable);
  Ads::OnLoad();
  EXPECT_TRUE(Network::Loads().empty());
  const std::size_t listeners = InternetListeners();
  EXPECT_EQ(listeners, 5u);  // banner, interstitials, rewarded video, native, the European check
  // Asking again while offline must not add a second listener. Each extra one would send its own
  // load on reconnection, and the counts below would come out too high.
  Ads::Banner::LoadBanner();
  Ads::RewardVideo::LoadRewardVideo(false);
  Ads::InterstitialController::LoadInterstitial();
  EXPECT_EQ(InternetListeners(), listeners);

  engine::Device::SetReachability(engine::NetworkReachability::ViaCarrierData);
  // The change is noticed by polling, so the time stepped is one poll interval plus a margin.
  StepSeconds(InternetConnectionHandler::kPollSeconds + 0.5f);
  EXPECT_EQ(LoadsOf(AdFormat::Banner), 1);
  EXPECT_EQ(LoadsOf(AdFormat::Interstitial), 2);
  EXPECT_EQ(LoadsOf(AdFormat::RewardedVideo), 1);
  EXPECT_EQ(LoadsOf(AdFormat::UnifiedNative), 1);
  // Each format lets go of its listener once its advert has loaded.
  for (AdFormat format : {AdFormat::Banner, AdFormat::Interstitial, AdFormat::Interstitial,
                          AdFormat::RewardedVideo, AdFormat::UnifiedNative})
    EXPECT_TRUE(Network::Fill(format));
  StepFrames(1);
  // Five listeners less the four formats leaves one. The two interstitial fills above belong to a
  // single listener, which serves both placements.
  EXPECT_EQ(InternetListeners(), 1u);  // the European check, which has no server here
}

// One advert format with the text that starts its log lines, so that the log check proves the
// right format waited.
struct RetryCase {
  AdFormat format;
  const char* prefix;
};

class FailedLoadRetry : public AdsStartUpTest, public ::testing::WithParamInterface<RetryCase> {};

TEST_P(FailedLoadRetry, IsSentAgainAfterThirtySecondsOfRealTimeEvenWhilePaused) {
  Ads::OnLoad();
  // The count is taken relative to the start because formats differ: interstitials begin with 2
  // loads and the others with 1. Only one load is failed, so only one more may follow.
  const int before = LoadsOf(GetParam().format);
  ASSERT_TRUE(Network::Fail(GetParam().format, "No fill"));
  PauseController::Pause();  // time scale 0: the wait counts real time
  StepSeconds(29.0f);
  EXPECT_EQ(LoadsOf(GetParam().format), before);
  // Takes the total from 29 s to 30.5 s, across the 30 s wait. The check at 29 s rules out an
  // early retry, and this one shows that exactly one load was sent.
  StepSeconds(1.5f);
  EXPECT_EQ(LoadsOf(GetParam().format), before + 1);
  EXPECT_TRUE(console.Contains(engine::LogType::Error, "No fill"));
  EXPECT_TRUE(console.Contains(
      engine::LogType::Log,
      std::string(GetParam().prefix) + " Finished Wait Before Load after 00h00m30s"));
}

// Runs the same retry test for all four formats, since they share the waiting rule but keep their
// own loads and log prefixes.
INSTANTIATE_TEST_SUITE_P(Formats, FailedLoadRetry,
                         ::testing::Values(RetryCase{AdFormat::Banner, "BannerAd:/"},
                                           RetryCase{AdFormat::Interstitial, "InterstitialAd:/"},
                                           RetryCase{AdFormat::RewardedVideo, "RewardVideo:/"},
                                           RetryCase{AdFormat::UnifiedNative,
                                                     "UnifiedNativeAd:/"}));

}  // namespace
