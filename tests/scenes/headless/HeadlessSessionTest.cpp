#include "scenes/headless/HeadlessSession.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "menus/NMenuManager.h"
#include "platform/core/Console.h"
#include "platform/prefs/PreferenceStore.h"
#include "run/csVellDash.h"
#include "run/player/GamePlayer.h"
#include "runmenus/MenuResurrection.h"
#include "shared/progress/GameData.h"
#include "shared/progress/PlayerData.h"

namespace {

using headless::HeadlessSession;

bool OfferOpen() {
  const csVellDash* run = csVellDash::Instance();
  const GamePlayer* player = run != nullptr ? run->m_GamePlayer.Get() : nullptr;
  return player != nullptr && player->m_IsInResurrectionMenu;
}

bool OnStack(const NMenuManager& menus, const IMenu* menu) {
  const std::vector<IMenu*> stack = menus.Stack();
  return std::find(stack.begin(), stack.end(), menu) != stack.end();
}

std::vector<std::string> StackNames(const NMenuManager& menus) {
  std::vector<std::string> names;
  for (const IMenu* menu : menus.Stack())
    names.push_back(menu != nullptr ? menu->gameObject().name() : "<gone>");
  return names;
}

// The headless player's "no" closes the offer as the player's own does: its clock stops
// with it, so nothing is popped from the run-end screens when the three seconds would
// have run out, and the run ends once.
TEST(HeadlessSessionTest, TurningDownTheReviveOfferClosesItBeforeTheRunEnds) {
  constexpr int kFps = 30;
  engine::PlayerPrefs::Reset();
  HeadlessSession session({.framesPerSecond = kFps, .seed = 1});
  PlayerData::SetCompletedTutorial(true);
  ASSERT_TRUE(session.BootToIdleTrack());
  ASSERT_TRUE(session.StartRun());
  // No input: the car drives straight on into whatever stands in its lane.
  for (int frame = 0; frame < 120 * kFps && !OfferOpen(); ++frame)
    session.Step();
  ASSERT_TRUE(OfferOpen()) << "the car never crashed";
  NMenuManager* menus = NMenuManager::Manager;
  ASSERT_NE(menus, nullptr);
  MenuResurrection* offer = menus->m_MenuResurrection;
  ASSERT_EQ(menus->TopMenu(), offer);
  const int runs = PlayerData::SavedNumberOfRuns();

  EXPECT_TRUE(HeadlessSession::TurnDownReviveOffer());
  EXPECT_FALSE(offer->m_Showing);
  EXPECT_FALSE(OnStack(*menus, offer));
  EXPECT_EQ(GameData::GameState, GameState::Death);
  EXPECT_FALSE(HeadlessSession::TurnDownReviveOffer()) << "nothing is left to turn down";
  const std::vector<std::string> runEnd = StackNames(*menus);

  engine::Console::SetEcho(false);
  for (int frame = 0; frame < static_cast<int>(2 * MenuResurrection::TIME_ALLOWED) * kFps; ++frame)
    session.Step();
  engine::Console::SetEcho(true);
  EXPECT_EQ(StackNames(*menus), runEnd) << "the run-end screens are still there";
  EXPECT_EQ(PlayerData::SavedNumberOfRuns(), runs + 1);
  EXPECT_EQ(GameData::GameState, GameState::Death);
}

}  // namespace
