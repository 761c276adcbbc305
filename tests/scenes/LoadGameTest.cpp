/*
 * Drives the boot scene frame by frame and checks what its loader leaves behind: log lines, the ad
 * steps started, the bar's clip rectangle and the active scene. The first test registers all the
 * game scenes, so the load of "main" can run to its end and the loader goes with the boot scene.
 * The other two register the boot scene alone: the load cannot start, and the loader stays to be
 * looked at. The loader's operation is read only after a frame has been stepped, because loading
 * the scene does not yet run the loader.
 */
#include "scenes/loading/LoadGame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menuservices/ads/Ads.h"
#include "menuservices/houseads/TWHouseAdManager.h"
#include "platform/app/Application.h"
#include "platform/core/Console.h"
#include "platform/core/Object.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "scenes/GameScenes.h"
#include "services/analytics/FireBaseController.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::ConsoleCapture;
using engine::Rect;

class LoadGameTest : public engine::testing::EngineFixture {
 protected:
  // Where in the log the first line holding `text` stands; -1 when none does.
  int LineOf(const std::string& text) const {
    // One snapshot serves the whole search. The index it gives can be compared with that of
    // another call, as the log only grows in between.
    const auto entries = console.Entries();
    for (std::size_t i = 0; i < entries.size(); ++i)
      if (entries[i].message.find(text) != std::string::npos)
        return static_cast<int>(i);
    return -1;
  }
  static LoadGame* Loader() { return engine::Object::FindObjectOfType<LoadGame>(); }

  // A member, so it is already listening when a test body loads its scene.
  ConsoleCapture console;
};

TEST_F(LoadGameTest, StartsTheLoadThenTheServicesInOrderAndGivesWayToMain) {
  scenes::RegisterGameScenes();
  LoadScene(scenes::kBoot);
  ASSERT_NE(Loader(), nullptr);
  // Loading the scene starts no service yet; that waits for the frames below.
  EXPECT_TRUE(Ads::StartedSteps().empty());

  StepFrames(1);  // the loader's start, then its first frame
  EXPECT_EQ(engine::Time::targetFrameRate(), 60);
  EXPECT_EQ(engine::Application::backgroundLoadingPriority(), engine::ThreadPriority::High);
  ASSERT_NE(Loader()->op, nullptr);
  const std::vector<int> order = {
      LineOf("LoadGame: target frame rate 60"),
      LineOf("LoadGame: loading scene \"main\""),
      LineOf("Ads:/ OnLoad: starting"),
      LineOf("TWHouseAdManager:/ Set up"),
      LineOf("FireBase:/ Checking"),
  };
  for (std::size_t i = 0; i < order.size(); ++i) {
    // Checked before the comparison, because a missing line is -1 and would pass as standing
    // before its successor.
    ASSERT_GE(order[i], 0) << "step " << i << " never logged";
    if (i > 0) {
      EXPECT_LT(order[i - 1], order[i]) << "step " << i << " out of order";
    }
  }
  EXPECT_EQ(Ads::StartedSteps(),
            (std::vector<std::string>{"Consent", "MobileAds", "Banner", "InterstitialController",
                                      "RewardVideo", "UnifiedNativeLoader"}));
  // A second call must add nothing, so the list keeps its six entries.
  Ads::OnLoad();  // once per process
  EXPECT_EQ(Ads::StartedSteps().size(), 6u);

  ASSERT_TRUE(StepUntil([] { return engine::SceneManager::GetActiveScene()->name() == "main"; }));
  StepFrames(1);
  EXPECT_EQ(Loader(), nullptr);
  EXPECT_EQ(engine::SceneManager::GetSceneByName(scenes::kBoot), nullptr);
  // Both services have to outlive the boot scene that started them, which they do by living in the
  // persistent scene.
  for (engine::Component* service : std::vector<engine::Component*>{
           TWHouseAdManager::Instance(), FireBaseController::Instance()}) {
    ASSERT_NE(service, nullptr);
    EXPECT_TRUE(service->gameObject().scene().isPersistent()) << service->name();
  }
  EXPECT_EQ(TWHouseAdManager::Instance()->gameObject().name(), "TWHouseAdManager");
  // Exactly one: "main" has not brought a second manager along.
  EXPECT_EQ(TWHouseAdManager::FindObjectsOfTypeAll().size(), 1u);
}

TEST_F(LoadGameTest, TheBarShowsHalfTheProgressAtMost) {
  // No "main" here, so the boot scene stays and the test drives the operation.
  RegisterScene(scenes::kBoot, &scenes::BuildBoot);
  LoadScene(scenes::kBoot);
  StepFrames(1);
  auto operation = std::make_shared<engine::AsyncOperation>();
  // The test and the loader share this operation, so progress set here is what the loader reads in
  // its next frame.
  Loader()->op = operation;
  // The width is half the progress: 0.9 gives 0.45, and a finished load gives 0.5, so the bar
  // stops half way.
  const struct {
    float progress;
    float width;
  } cases[] = {{0.0f, 0.0f}, {0.4f, 0.2f}, {0.9f, 0.45f}, {1.0f, 0.5f}};
  for (const auto& c : cases) {
    operation->SetProgress(c.progress);
    StepFrames(1);
    EXPECT_EQ(Loader()->loadingBar->clipRect(), (Rect{0.0f, 0.0f, c.width, 1.0f}))
        << "progress " << c.progress;
  }
}

TEST_F(LoadGameTest, ALoadThatCouldNotStartLeavesTheBarAloneFrameAfterFrame) {
  RegisterScene(scenes::kBoot, &scenes::BuildBoot);
  LoadScene(scenes::kBoot);
  // Thirty frames rather than one, so that an error logged in each frame would show in the count
  // below.
  StepFrames(30);
  ASSERT_NE(Loader(), nullptr);
  EXPECT_EQ(Loader()->op, nullptr);
  EXPECT_EQ(Loader()->loadingBar->clipRect(), (Rect{0.0f, 0.0f, 0.0f, 1.0f}));
  EXPECT_EQ(console.Count(engine::LogType::Error), 1);  // the scene manager's, once
  EXPECT_EQ(console.Count(engine::LogType::Exception), 0);
  EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), scenes::kBoot);
}

}  // namespace
