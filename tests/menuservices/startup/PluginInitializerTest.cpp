/*
 * Checks the object that starts the services and saves the preferences: a repeated start adds
 * nothing, and pause, resume and quit each write the store once.
 */
#include "menuservices/startup/PluginInitializer.h"

#include <gtest/gtest.h>

#include "menuservices/ads/Ads.h"
#include "menuservices/houseads/TWHouseAdManager.h"
#include "platform/prefs/PreferenceStore.h"
#include "services/analytics/FireBaseController.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/MemoryStore.h"

namespace {

class PluginInitializerTest : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    store_ = engine::testing::InstallMemoryStore();
    LoadEmptyScene();
  }
  engine::MemoryPreferenceStore* store_ = nullptr;
};

TEST_F(PluginInitializerTest, StartsTheServicesOncePerProcess) {
  PluginInitializer::Instance();
  EXPECT_TRUE(FireBaseController::InstanceExists());
  EXPECT_TRUE(TWHouseAdManager::InstanceExists());
  // This is a copy, so the comparison after the second start is against the steps as they stood
  // here.
  const auto steps = Ads::StartedSteps();
  EXPECT_FALSE(steps.empty());
  PluginInitializer::Instance()->LoadAllPlugins();  // a second start changes nothing
  EXPECT_EQ(Ads::StartedSteps(), steps);
  EXPECT_EQ(engine::Object::FindObjectsOfType<FireBaseController>().size(), 1u);
}

TEST_F(PluginInitializerTest, SavesTheStoreOnPauseResumeAndQuit) {
  PluginInitializer::Instance();
  engine::PlayerPrefs::SetInt("Coins", 5);
  // The count is read after SetInt, so the totals below hold only the saves made by the state
  // changes: one each for pause, resume and quit.
  const int before = store_->SaveCount();
  engine().SetPaused(true);
  EXPECT_EQ(store_->SaveCount(), before + 1);
  engine().SetPaused(false);
  EXPECT_EQ(store_->SaveCount(), before + 2);
  engine().Quit();
  StepFrames(1);
  EXPECT_EQ(store_->SaveCount(), before + 3);
  EXPECT_TRUE(PluginInitializer::Quitting());
}

}  // namespace
