// Native adverts: the unified loader's queue of viewers, the viewers' lay-out and
// timers on a fixed clock, and the custom-template advert's refresh and taps.
#include <gtest/gtest.h>

#include "menuservices/ads/NativeAd.h"
#include "menuservices/ads/UnifiedNative.h"
#include "platform/core/WallClock.h"
#include "tests/menuservices/ads/AdsFixture.h"

namespace {

using namespace adtest;
using Loader = Ads::UnifiedNativeLoader;

// Shared setup for both kinds of native advert. Each test answers the pending request itself with
// Fill, so nothing arrives until the test lets it, and then steps frames to have it delivered.
class NativeAdsTest : public AdsFixture {
 protected:
  void SetUp() override {
    AdsFixture::SetUp();
    // The clock is fixed before OnLoad so that everything started from there on reads the same
    // noon and moves only when a test advances it.
    engine::WallClock::SetFixed(engine::DateTime(2026, 3, 1, 12, 0, 0));
    Ads::OnLoad();
  }
  // Builds the object inactive and activates it only when each reference is wired, so the viewer's
  // first activation finds its texts, image and stars in place. That activation also queues the
  // viewer: InQueue is already true when this returns, unless an advert is being held for it.
  UnifiedNativeViewer* MakeViewer(const char* name) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->SetActive(false);
    auto* viewer = go->AddComponent<UnifiedNativeViewer>();
    engine::GameObject* layout = engine::GameObject::Create("Layout", go);
    viewer->nativeAdObject = layout;
    viewer->headlineText =
        engine::GameObject::Create("Headline", layout)->AddComponent<engine::TextState>();
    engine::GameObject* button = engine::GameObject::Create("Button", layout);
    viewer->callToAction =
        engine::GameObject::Create("Label", button)->AddComponent<engine::TextState>();
    viewer->mainAdTexture =
        engine::GameObject::Create("Main", layout)->AddComponent<engine::RawImage>();
    viewer->starsContainer = engine::GameObject::Create("Stars", layout);
    // The order of the vector is the order in which a rating fills the stars, first entry first.
    for (int i = 0; i < 5; ++i)
      viewer->stars.emplace_back(engine::GameObject::Create("Star", viewer->starsContainer.Get())
                                     ->AddComponent<engine::ui::FilledSprite>());
    go->SetActive(true);
    return viewer;
  }
  static std::string Headline(UnifiedNativeViewer* viewer) {
    return viewer->headlineText.Get()->text();
  }
  // Changes only the headline and rating of the content now set, keeping the other fields. Call it
  // before Fill, which delivers whatever content is set at that moment.
  static void Content(const std::string& headline, double stars = 4.0) {
    engine::ads::UnifiedNativeAd ad = Network::UnifiedContent();
    ad.headline = headline;
    ad.starRating = stars;
    Network::SetUnifiedContent(ad);
  }
  // Counts the requests made so far, answered or not, so the number only grows: it is 1 after
  // start-up and 2 once the first advert has been handed over.
  static int Loads() { return static_cast<int>(Network::LoadsOf(AdFormat::UnifiedNative).size()); }
};

TEST_F(NativeAdsTest, QueuedViewersGetTheAdvertsInTurnAndEachLoadStartsTheNext) {
  UnifiedNativeViewer* first = MakeViewer("First");
  UnifiedNativeViewer* second = MakeViewer("Second");
  EXPECT_TRUE(first->InQueue());
  EXPECT_TRUE(second->InQueue());
  EXPECT_EQ(Loader::Instance()->QueueLength(), 2u);
  EXPECT_EQ(Loads(), 1);  // one advert at a time for any number of viewers

  Content("one");
  ASSERT_TRUE(Network::Fill(AdFormat::UnifiedNative));
  StepFrames(2);  // handed over at the end of the frame, laid out on the next
  EXPECT_EQ(Headline(first), "one");
  EXPECT_FALSE(first->InQueue());
  EXPECT_TRUE(first->nativeAdObject.Get()->activeSelf());
  // The second viewer is still in the queue, so handing over the first advert has already sent the
  // next request.
  EXPECT_EQ(Loads(), 2);

  Content("two");
  ASSERT_TRUE(Network::Fill(AdFormat::UnifiedNative));
  StepFrames(2);
  EXPECT_EQ(Headline(second), "two");
  const auto& registered = second->unifiedNativeAd->registered;
  // Entries read as role, colon, object name. The call to action is registered under Button, the
  // parent of the Label that holds its text, so the lookup has to go up one level.
  EXPECT_NE(std::find(registered.begin(), registered.end(), "callToAction:Button"),
            registered.end());
  EXPECT_NE(std::find(registered.begin(), registered.end(), "image:Main"), registered.end());
}

TEST_F(NativeAdsTest, AnAdvertWithNobodyWaitingIsHeldForTheNextViewerWhoTakesItAtOnce) {
  // No viewer exists yet, but Fill succeeds because start-up alone leaves one request pending.
  ASSERT_TRUE(Network::Fill(AdFormat::UnifiedNative));
  StepFrames(1);
  EXPECT_TRUE(Loader::AdLoaded());
  UnifiedNativeViewer* viewer = MakeViewer("Late");
  StepFrames(1);
  EXPECT_FALSE(Loader::AdLoaded());
  EXPECT_FALSE(viewer->InQueue());
  EXPECT_NE(viewer->unifiedNativeAd, nullptr);
  // Taking the held advert frees the loader's place for one, which sends the second request
  // although nobody else waits.
  EXPECT_EQ(Loads(), 2);
}

// One rating, the fill expected of each of the five stars, and whether their container stays
// visible.
struct StarCase {
  double rating;
  std::vector<float> fills;
  bool shown;
};

class StarRating : public NativeAdsTest, public ::testing::WithParamInterface<StarCase> {};

TEST_P(StarRating, FillsWholeStarsThenTheRest) {
  UnifiedNativeViewer* viewer = MakeViewer("Stars");
  Content("rated", GetParam().rating);
  Network::Fill(AdFormat::UnifiedNative);
  StepFrames(2);
  std::vector<float> fills;
  for (auto& star : viewer->stars)
    fills.push_back(star.Get()->fillAmount());
  EXPECT_EQ(fills, GetParam().fills);
  EXPECT_EQ(viewer->starsContainer.Get()->activeSelf(), GetParam().shown);
}

// A rating of 3.5 fills three stars, half of the fourth and none of the fifth. Zero hides the
// container as well as emptying the stars, and 7 stops at five full stars.
INSTANTIATE_TEST_SUITE_P(Ratings, StarRating,
                         ::testing::Values(StarCase{3.5, {1, 1, 1, 0.5f, 0}, true},
                                           StarCase{0.0, {0, 0, 0, 0, 0}, false},
                                           StarCase{7.0, {1, 1, 1, 1, 1}, true}));

TEST_F(NativeAdsTest, AViewerAskedAgainWithinThirtySecondsWaitsTheRestAndOneMore) {
  UnifiedNativeViewer* viewer = MakeViewer("Timed");
  Network::Fill(AdFormat::UnifiedNative);
  StepFrames(2);
  ASSERT_FALSE(viewer->InQueue());
  // Ten of the thirty seconds are used up, so the wait is 30 - 10 + 1 = 21 s. The steps below look
  // at 20.5 s, just before it ends, and at 21.5 s, just after.
  engine::WallClock::Advance(engine::TimeSpan::FromSeconds(10.0));
  viewer->StartRefresh();  // 20 s left, plus one
  StepSeconds(20.5f);
  EXPECT_FALSE(viewer->InQueue());
  StepSeconds(1.0f);
  EXPECT_TRUE(viewer->InQueue());  // asked for the next advert
  EXPECT_TRUE(console.Contains(
      engine::LogType::Log, "UnifiedNativeViewer:/ Finished Wait Before Refresh after 00h00m21s"));
}

class NativeAdTest : public NativeAdsTest {
 protected:
  // Takes the refresh wait in minutes. As with the viewer, the object stays inactive until the
  // wait, image and button are set, because activation starts the advert's work with them.
  NativeAd* MakeNativeAd(float refreshMinutes) {
    engine::GameObject* go = engine::GameObject::Create("Native");
    go->SetActive(false);
    auto* ad = go->AddComponent<NativeAd>();
    ad->REFHRESH_WAIT_IN_MINUTES = refreshMinutes;
    ad->image = go->AddComponent<engine::RawImage>();
    ad->button =
        engine::GameObject::Create("Tap", go)->AddComponent<engine::ui::ButtonEventHandler>();
    go->SetActive(true);
    return ad;
  }
};

TEST_F(NativeAdTest, ShowsItsAdvertThenReplacesItAndATapMeanwhileGoesToTheOldOne) {
  NativeAd* native = MakeNativeAd(2.0f);
  // The button stays hidden until there is an advert for a tap to go to.
  EXPECT_FALSE(native->button.Get()->gameObject().activeSelf());
  ASSERT_TRUE(Network::Fill(AdFormat::CustomNative));
  StepFrames(1);
  EXPECT_TRUE(native->button.Get()->gameObject().activeSelf());
  EXPECT_NE(native->image.Get()->texture, nullptr);
  // Copied before the refresh clears the member, so the old advert can still be examined
  // afterwards.
  auto shown = native->customNativeTemplateAd;
  EXPECT_EQ(shown->impressions, 1);
  // Two minutes are 120 s, so half a second more is just enough to start the refresh.
  StepSeconds(120.5f);
  EXPECT_EQ(native->customNativeTemplateAd, nullptr);
  EXPECT_EQ(Network::LoadsOf(AdFormat::CustomNative).size(), 2u);
  // The second request is unanswered and the member is null, yet the tap must still be reported,
  // to the advert whose picture is on screen and under its asset name.
  native->button.Get()->Click();
  EXPECT_EQ(shown->clicks, std::vector<std::string>{"MainImage"});
}

TEST_F(NativeAdTest, NoRefreshBelowOneSecond) {
  // Zero minutes give a wait of 0 s, below the limit of one second, so the advert stays and no
  // second request follows even after 200 s.
  NativeAd* native = MakeNativeAd(0.0f);
  Network::Fill(AdFormat::CustomNative);
  StepSeconds(200.0f);
  EXPECT_NE(native->customNativeTemplateAd, nullptr);
  EXPECT_EQ(Network::LoadsOf(AdFormat::CustomNative).size(), 1u);
  EXPECT_TRUE(
      console.Contains(engine::LogType::Log,
                       "NativeAd:/ Refresh Wait time is below 1 second, not refreshing the ad"));
}

}  // namespace
