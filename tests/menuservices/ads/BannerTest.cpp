// The banner: the screens' show and hide counts, its loading and replacement, and
// the layout components that move the interface out of its way.
#include "menuservices/ads/Banner.h"

#include <gtest/gtest.h>

#include "menuservices/ads/BannerController.h"
#include "menuservices/ads/BannerLayout.h"
#include "platform/ui/Canvas.h"
#include "tests/menuservices/ads/AdsFixture.h"

namespace {

using namespace adtest;
using Banner = Ads::Banner;
using engine::ads::AdPosition;

class BannerTest : public AdsFixture {
 protected:
  // Start-up sends the first banner load, so each test begins with a view that exists, is still
  // loading and is not visible. A test decides itself when that load is filled.
  void SetUp() override {
    AdsFixture::SetUp();
    Ads::OnLoad();
  }
  static bool OnScreen() {
    // A view can be absent, so it is checked before its visibility is asked for.
    return Banner::bannerView() != nullptr && Banner::bannerView()->visible();
  }
  template <class T>
  static T* Add(const char* name) {
    return engine::GameObject::Create(name)->AddComponent<T>();
  }
};

TEST_F(BannerTest, ShowBeforeTheLoadIsAppliedWhenItLoadsAtItsPlace) {
  ASSERT_NE(Banner::bannerView(), nullptr);
  EXPECT_TRUE(Banner::bannerView()->placedInPixels()) << "parked below the screen";
  EXPECT_EQ(Banner::bannerView()->pixelY(), engine::Device::ScreenHeight());
  // The request is only remembered here. Until the load is filled, nothing is visible and the
  // height stays 0, so layouts leave no gap for an absent banner.
  Banner::Show();
  EXPECT_FALSE(OnScreen());
  EXPECT_EQ(Banner::Height(), 0.0f);
  std::vector<float> heard;
  // A new listener is told the current height at once, which is the 0 at the front of the list.
  // The second entry arrives when the banner loads and is shown.
  Banner::AddListenerOnBannerShown([&](float h) { heard.push_back(h); });
  ASSERT_TRUE(Network::Fill(AdFormat::Banner));
  EXPECT_TRUE(OnScreen());
  EXPECT_FALSE(Banner::bannerView()->placedInPixels());
  EXPECT_EQ(Banner::bannerView()->position(), AdPosition::Bottom);
  EXPECT_EQ(Banner::Height(), Network::BannerHeight());
  EXPECT_EQ(heard, (std::vector<float>{0.0f, Network::BannerHeight()}));
}

TEST_F(BannerTest, ShowAndHideRequestsAreCountedOncePerScreen) {
  Network::Fill(AdFormat::Banner);
  auto* shower = Add<ShowBannerWhenActive>("Shop");
  // With one request to show and one to hide, hiding wins. Disabling the hider brings the banner
  // back without a new request from the shop.
  auto* hider = Add<BannerHider>("Run");
  EXPECT_FALSE(OnScreen());
  hider->SetEnabled(false);
  EXPECT_TRUE(OnScreen());
  shower->SetEnabled(false);
  shower->SetEnabled(true);
  // Enabling a component that is already enabled must not count twice, or the single disable below
  // would leave a request behind and the banner on screen.
  shower->SetEnabled(true);
  EXPECT_EQ(BannerController::ShowCount(), 1);
  shower->SetEnabled(false);
  EXPECT_FALSE(OnScreen());
  EXPECT_EQ(BannerController::ShowCount(), 0);
  EXPECT_EQ(BannerController::HideCount(), 0);
}

TEST_F(BannerTest, ALoadedBannerIsReplacedTwoMinutesAfterItsLoadEvenWhileHidden) {
  Network::Fill(AdFormat::Banner);
  const auto* first = Banner::bannerView();
  // Stops one second short of the two minutes; the next 1.5 s carry it to 120.5 s. The banner is
  // never shown here, so the timer has to run from the load and not from the first showing.
  StepSeconds(119.0f);
  EXPECT_EQ(Banner::bannerView(), first);
  EXPECT_EQ(Network::LoadsOf(AdFormat::Banner).size(), 1u);
  StepSeconds(1.5f);
  EXPECT_EQ(Network::LoadsOf(AdFormat::Banner).size(), 2u);
  EXPECT_FALSE(Banner::loaded());  // a fresh view, loading
}

TEST_F(BannerTest, TheSameSizeAgainKeepsTheBanner) {
  Network::Fill(AdFormat::Banner);
  // Setting the size it already has must not throw away a loaded banner. A different size cannot
  // be applied to the existing view, so it costs a second load.
  Banner::adSize(Banner::adSize());
  EXPECT_TRUE(Banner::loaded());
  Banner::adSize(engine::ads::AdSize{320, 50});
  EXPECT_FALSE(Banner::loaded());
  EXPECT_EQ(Network::LoadsOf(AdFormat::Banner).size(), 2u);
}

// A banner position with the vertical offset expected for it: positive at the bottom, negative at
// the top and zero in the centre.
struct AnchorCase {
  AdPosition position;
  float y;
};

class ResizerOffset : public BannerTest, public ::testing::WithParamInterface<AnchorCase> {};

// The height is converted from pixels to menu units: 100 px * 960 / 1000 = 96, plus a margin of
// 10, gives 106. The screen height differs from the native one on purpose, so that leaving out the
// conversion would show.
TEST_P(ResizerOffset, MovesTheAnchorByTheBannersHeightInMenuUnits) {
  engine::Device::SetScreenSize(640, 1000);
  Network::SetBannerHeight(100.0f);
  engine::GameObject* menu = engine::GameObject::Create("Menu");
  auto* anchor = menu->AddComponent<SpriteCameraAnchor>();
  auto* resizer = menu->AddComponent<BannerAdAreaResizer>();
  resizer->nativeResolutionHeight = 960.0f;
  StepFrames(1);
  Banner::adPosition(GetParam().position);
  Banner::Show();
  Network::Fill(AdFormat::Banner);
  StepFrames(1);
  EXPECT_FLOAT_EQ(anchor->anchorOffset.x, 0.0f);
  EXPECT_FLOAT_EQ(anchor->anchorOffset.y, GetParam().y);
}

INSTANTIATE_TEST_SUITE_P(Positions, ResizerOffset,
                         ::testing::Values(AnchorCase{AdPosition::Bottom, 106.0f},
                                           AnchorCase{AdPosition::BottomLeft, 106.0f},
                                           AnchorCase{AdPosition::Top, -106.0f},
                                           AnchorCase{AdPosition::TopRight, -106.0f},
                                           AnchorCase{AdPosition::Center, 0.0f}));

TEST_F(BannerTest, ABannerThatLoadsHiddenIsAppliedOnceItHasBeenShown) {
  engine::Device::SetScreenSize(640, 960);
  engine::GameObject* menu = engine::GameObject::Create("Menu");
  auto* anchor = menu->AddComponent<SpriteCameraAnchor>();
  auto* resizer = menu->AddComponent<BannerAdAreaResizer>();
  StepFrames(1);
  Network::Fill(AdFormat::Banner);  // loads hidden: its height reads 0
  // The hidden banner reads as height 0, so only the margin of 10 is applied and the resizer keeps
  // waiting. After Show() it measures again within 0.6 s and adds the real height.
  EXPECT_TRUE(resizer->waiting);
  EXPECT_FLOAT_EQ(anchor->anchorOffset.y, 10.0f);
  Banner::Show();
  StepSeconds(0.6f);
  EXPECT_FALSE(resizer->waiting);
  EXPECT_FLOAT_EQ(anchor->anchorOffset.y, Network::BannerHeight() + 10.0f);
}

TEST_F(BannerTest, TheExtenderGrowsItsElementByTheBannerAndFollowsItsHeight) {
  engine::Device::SetScreenSize(1080, 1920);
  Network::SetBannerHeight(150.0f);
  engine::GameObject* canvas = engine::GameObject::Create("Canvas");
  canvas->AddComponent<engine::Canvas>();
  auto* root = canvas->AddComponent<engine::RectTransform>();
  // The canvas is as large as the screen, so one pixel is one canvas unit and the 150 px banner
  // adds exactly 150, with a further 32 as margin.
  root->SetSizeDelta({1080.0f, 1920.0f});
  engine::GameObject* panel = engine::GameObject::Create("Panel", canvas);
  auto* rect = panel->AddComponent<engine::RectTransform>();
  rect->SetSizeDelta({400.0f, 200.0f});
  panel->AddComponent<BannerAdExtender>();
  StepFrames(1);
  EXPECT_FLOAT_EQ(rect->sizeDelta().y, 200.0f);
  Banner::Show();
  Network::Fill(AdFormat::Banner);
  StepFrames(1);
  EXPECT_FLOAT_EQ(rect->sizeDelta().y, 200.0f + 150.0f + 32.0f);
  Banner::RefreshBanner();  // the new banner reports no height until it loads
  StepFrames(1);
  // The margin goes together with the banner: the element returns to its own 200, not to 232. The
  // growth is therefore applied to the original height and does not build up over replacements.
  EXPECT_FLOAT_EQ(rect->sizeDelta().y, 200.0f);
}

}  // namespace
