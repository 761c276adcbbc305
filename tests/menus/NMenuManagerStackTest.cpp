/*
 * Checks the menu stack in a loaded scene that starts with the main menu alone on it. Tests drive
 * the manager through display, push and pop calls, key presses or focus changes, then compare two
 * views: StackNames(), the stacked menus bottom first, and Showing(), the ones on screen. The two
 * can differ, since a push may hide the menu below or keep it, and some panels are shown without
 * being stacked. Parameterised suites cover which consumer a back press reaches, when losing focus
 * pauses a run, and how different stacks lead back to the main menu.
 */
#include <gtest/gtest.h>

#include "platform/core/Console.h"
#include "platform/core/Engine.h"
#include "services/popups/BackKey.h"
#include "shared/progress/GameData.h"
#include "tests/menus/MenuSceneFixture.h"

namespace {

using Names = std::vector<std::string>;

class NMenuManagerStackTest : public menus_testing::MenuSceneFixture {};

TEST_F(NMenuManagerStackTest, StartFindsEveryMenuAndRestsOnTheMainMenu) {
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(StackNames(), Names{"MenuMain2"}) << "the first-run menu hands over at once";
  EXPECT_TRUE(manager->shownMainMenu);
  EXPECT_EQ(Showing(), Names{"MenuMain2"});
  EXPECT_TRUE(splat->activeSelf()) << "the main menu's flags were applied";
  EXPECT_FALSE(shadow->activeSelf());
  EXPECT_EQ(manager->m_MissionComplete, manager->m_MenuMissionsComplete);
  EXPECT_NE(manager->m_MenuCarUnlockReward, nullptr);
}

TEST_F(NMenuManagerStackTest, PushHidesTheTopPushWithoutHidingKeepsItAndPopShowsTheOneBelow) {
  manager->DisplayShopMenu();
  // The parentheses keep the macro from splitting the list at its comma; braces alone do not.
  EXPECT_EQ(StackNames(), (Names{"MenuMain2", "MenuShop"}));
  EXPECT_EQ(Showing(), Names{"MenuShop"});

  manager->DisplayMenuMysteryCardPopup(false);
  EXPECT_EQ(Showing(), (Names{"MenuShop", "MenuMysteryCardPopup"})) << "a pop-up over the shop";

  manager->PopMenu();
  EXPECT_EQ(StackNames(), (Names{"MenuMain2", "MenuShop"}));
  EXPECT_EQ(Showing(), Names{"MenuShop"});
  manager->PopMenu();
  EXPECT_EQ(Showing(), Names{"MenuMain2"});
}

TEST_F(NMenuManagerStackTest, PushingTheTopAgainReappliesItsFlagsWithoutGrowingTheStack) {
  manager->DisplaySettingsMenu();
  // The shadow and the panel are switched off by hand, so the checks below pass only if the second
  // display call turns both on again.
  shadow->SetActive(false);
  manager->m_MenuSettings->Hide();
  manager->DisplaySettingsMenu();
  EXPECT_EQ(StackNames(), (Names{"MenuMain2", "MenuOptions"}));
  EXPECT_TRUE(shadow->activeSelf());
  EXPECT_TRUE(manager->m_MenuSettings->IsPanelShowing());

  manager->PushMenuNoHide(manager->m_MenuSettings);
  manager->PushDontShowMenu(manager->m_MenuSettings);
  EXPECT_EQ(StackNames().size(), 2u) << "the top is never pushed twice";
}

TEST_F(NMenuManagerStackTest, APlainPopOfTheLastMenuQuitsAndAQuietOneDoesNot) {
  // The argument decides what happens when the stack runs empty: false empties it quietly, while
  // the plain call on the last menu quits.
  manager->PopMenu(false);
  EXPECT_TRUE(StackNames().empty());
  EXPECT_TRUE(Showing().empty());
  EXPECT_FALSE(engine().HasQuit());
  manager->PopMenu(false);  // empty: nothing
  manager->PopMenu();
  EXPECT_FALSE(engine().HasQuit()) << "an empty stack quits nothing";

  manager->DisplayMainMenu();
  EXPECT_EQ(StackNames(), Names{"MenuMain2"});
  manager->PopMenu();
  StepFrames(1);
  EXPECT_TRUE(engine().HasQuit());
}

TEST_F(NMenuManagerStackTest, OnlyShowMenuAppliesTheFlagsABareShowLeavesThem) {
  // The pause menu sets the shadow on and the splat and low-pass filter off; the settings menu
  // then turns the filter on. That leaves two decorations set, so a bare show that reset either
  // would be noticed.
  manager->DisplayPauseMenu();
  EXPECT_TRUE(shadow->activeSelf());
  EXPECT_FALSE(splat->activeSelf());
  EXPECT_FALSE(manager->lowPassFilterEnabled);
  manager->DisplaySettingsMenu();
  EXPECT_TRUE(manager->lowPassFilterEnabled);

  manager->DisplayNotEnoughGemsMenu();  // shown outside the stack
  EXPECT_TRUE(manager->m_MenuNotEnoughGems->IsPanelShowing());
  EXPECT_TRUE(shadow->activeSelf());
  EXPECT_TRUE(manager->lowPassFilterEnabled) << "a bare show changes no decoration";
  EXPECT_EQ(StackNames().back(), "MenuOptions");
  manager->HideNotEnoughGemsMenu();
  EXPECT_FALSE(manager->m_MenuNotEnoughGems->IsPanelShowing());
}

TEST_F(NMenuManagerStackTest, ClearToMainMenuAndCheckShop) {
  manager->DisplayShopMenu();
  manager->DisplayMenuMysteryCard();
  EXPECT_EQ(Showing(), Names{"MenuMysteryCard"});
  // The mystery card hid the shop when it was pushed. This call shows the shop again without
  // changing the stack, so two menus are on screen and the card is still on top.
  manager->CheckShop();
  EXPECT_EQ(Showing(), (Names{"MenuShop", "MenuMysteryCard"})) << "the shop below shows again";
  EXPECT_EQ(StackNames(), (Names{"MenuMain2", "MenuShop", "MenuMysteryCard"}));

  manager->ClearToMainMenu();
  EXPECT_EQ(StackNames(), Names{"MenuMain2"});
  EXPECT_EQ(Showing(), Names{"MenuMain2"});
  manager->CheckShop();  // one menu: nothing
  EXPECT_EQ(Showing(), Names{"MenuMain2"});
}

TEST_F(NMenuManagerStackTest, TheBaseBackHandlingPopsTheTopAndWarnsOnce) {
  manager->m_MenuRewardScreen->ShowsGems = false;
  manager->PushMenu(manager->m_MenuRewardScreen);
  // Capture starts after the push, so the count of one covers the key press alone.
  engine::ConsoleCapture log;
  PressKey(engine::KeyCode::Escape);
  EXPECT_EQ(StackNames(), Names{"MenuMain2"});
  EXPECT_EQ(Showing(), Names{"MenuMain2"});
  EXPECT_EQ(log.Count(engine::LogType::Warning), 1);
  EXPECT_TRUE(log.Contains("IMenu: OnBackButtonPressed Not Implemented!!!"));
}

TEST_F(NMenuManagerStackTest, EscapeAndPInOneFrameReachTheTopMenuOnce) {
  manager->DisplayShopMenu();
  // A screen with no back handling of its own: the key pops it at once.
  manager->PushMenu(manager->m_MenuCardCharacterUnlock);
  engine::ConsoleCapture log;
  // Both taps are made before the frame is stepped, so they arrive together. Handled separately
  // they would pop two menus and leave only MenuMain2; one back press leaves the shop.
  engine::Input::Device().TapKey(engine::KeyCode::Escape);
  engine::Input::Device().TapKey(engine::KeyCode::P);
  StepFrames(1);
  EXPECT_EQ(StackNames(), (Names{"MenuMain2", "MenuShop"}));
  StepFrames(1);  // both keys up again
  PressKey(engine::KeyCode::P);
  EXPECT_EQ(StackNames(), Names{"MenuMain2"}) << "P alone reaches the menus too";
}

TEST_F(NMenuManagerStackTest, ShiftPIsTheEditorsKeyAndNoBackPress) {
  manager->DisplayShopMenu();
  for (engine::KeyCode shift : {engine::KeyCode::LeftShift, engine::KeyCode::RightShift}) {
    // Shift is held across the whole P press and let go after it. A further frame passes before
    // the stack is read, so a late pop would show as well.
    engine::Input::Device().SetKey(shift, true);
    PressKey(engine::KeyCode::P);
    engine::Input::Device().SetKey(shift, false);
    StepFrames(1);
    EXPECT_EQ(StackNames(), (Names{"MenuMain2", "MenuShop"}));
  }
  PressKey(engine::KeyCode::P);
  EXPECT_EQ(StackNames(), Names{"MenuMain2"});
}

// Which consumer a press reaches, by what is on screen.
struct BackCase {
  const char* name;
  bool messageUp;
  // What the pop-up handler returns: true uses the press up, false passes it on to the menus.
  bool popUpTakes;
  bool quitPromptRegistered;
  engine::KeyCode key;
  bool menuPopped;
  bool messageAnswered;
  bool popUpAsked;
  bool quitAsked;
};

class OneBackPressTest : public menus_testing::MenuSceneFixture,
                         public ::testing::WithParamInterface<BackCase> {};

TEST_P(OneBackPressTest, OnePressReachesOneConsumer) {
  const BackCase& c = GetParam();
  bool popUpAsked = false;
  bool quitAsked = false;
  // The handler records that it was asked before it answers, so a press it declines still counts
  // as asked: in the third row popUpAsked and menuPopped are both true.
  BackKey::Register(BackKey::Consumer::PopUps, [&] {
    popUpAsked = true;
    return c.popUpTakes;
  });
  if (c.quitPromptRegistered) {
    BackKey::Register(BackKey::Consumer::QuitPrompt, [&] {
      quitAsked = true;
      return true;
    });
  }
  manager->DisplayShopMenu();
  bool answered = false;
  if (c.messageUp) {
    TWMsgBox::Show("Quit?", "Leave the run?", TWMsgBoxType::YES_NO,
                   [&](TWMsgBoxResponse) { answered = true; });
    StepFrames(1);
    ASSERT_TRUE(TWMsgBox::IsShowingDialog());
  }
  PressKey(c.key);
  // The stack holds the main menu and the shop, so a size of one means that the shop was popped.
  EXPECT_EQ(StackNames().size() == 1u, c.menuPopped) << c.name;
  EXPECT_EQ(answered, c.messageAnswered) << c.name;
  EXPECT_EQ(popUpAsked, c.popUpAsked) << c.name;
  EXPECT_EQ(quitAsked, c.quitAsked) << c.name;
}

// The order under test is message box, pop-ups, top menu, quit prompt. Escape starts at the first
// and stops at whichever takes it; P goes straight to the menus, and a message box blocks it
// without being answered. In the first row the box takes Escape, so the pop-up handler is not
// asked though it would accept. The prompt is registered in all five rows and asked in none.
INSTANTIATE_TEST_SUITE_P(
    Consumers, OneBackPressTest,
    ::testing::Values(BackCase{"message box first", true, true, true, engine::KeyCode::Escape,
                               false, true, false, false},
                      BackCase{"a closing pop-up next", false, true, true, engine::KeyCode::Escape,
                               false, false, true, false},
                      BackCase{"then the top menu", false, false, true, engine::KeyCode::Escape,
                               true, false, true, false},
                      BackCase{"P skips the message box and pop-ups", false, true, true,
                               engine::KeyCode::P, true, false, false, false},
                      BackCase{"P under a message box is ignored by the menus", true, true, true,
                               engine::KeyCode::P, false, false, false, false}),
    [](const auto& param) {
      // Test names allow only letters, digits and underscores, so "message box first" becomes
      // message_box_first. The cast matters because isalnum is undefined for negative char values.
      std::string name = param.param.name;
      for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch)))
          ch = '_';
      return name;
    });

TEST_F(NMenuManagerStackTest, TheQuitPromptIsAskedOnlyWhenNoMenuTakesThePress) {
  int quitAsked = 0;
  BackKey::Register(BackKey::Consumer::QuitPrompt, [&] {
    ++quitAsked;
    return true;
  });
  manager->PopMenu(false);  // no menu on the stack
  PressKey(engine::KeyCode::Escape);
  EXPECT_EQ(quitAsked, 1);
}

// The menu operations a manager does not implement fail only the handler that asked.
TEST_F(NMenuManagerStackTest, AnUnimplementedScreenEndsOnlyItsButtonHandler) {
  auto* button =
      engine::GameObject::Create("GetJar")->AddComponent<engine::ui::ButtonEventHandler>();
  bool after = false;
  // The display call throws, so the assignment after it is not reached and the flag stays false.
  // Exceptions are contained per handler: this one is logged and the second handler still runs.
  button->onTouchUpInside += [&](auto*, const auto&) {
    NMenuManager::Manager->DisplayGetJarMenu();
    after = true;
  };
  int second = 0;
  button->onTouchUpInside += [&](auto*, const auto&) { ++second; };
  engine::ConsoleCapture log;
  button->Click();
  EXPECT_FALSE(after);
  EXPECT_EQ(second, 1) << "the other handlers of the click still run";
  EXPECT_TRUE(
      log.Contains(engine::LogType::Exception, "IMenuManager: DisplayGetJarMenu Not Implemented"));
  EXPECT_EQ(StackNames(), Names{"MenuMain2"});
}

// Focus loss pauses a run once, and only where a pause is allowed.
struct FocusCase {
  const char* name;
  GameState state;
  bool messageUp;
  bool reviveShowing;
  bool gemsPanelShowing;
  bool pausePushed;
};

class FocusLossTest : public menus_testing::MenuSceneFixture,
                      public ::testing::WithParamInterface<FocusCase> {};

TEST_P(FocusLossTest, PausesOnceWhereAllowed) {
  const FocusCase& c = GetParam();
  manager->PlayGame();
  // Forced after PlayGame(), so it can disagree with the stack: the FrontEnd row has the play menu
  // on top but the state MainMenu, and no pause follows.
  GameData::GameState = c.state;
  if (c.reviveShowing)
    manager->OpenResurrectionMenu();
  if (c.gemsPanelShowing)
    manager->DisplayNotEnoughGemsMenu();
  if (c.messageUp) {
    TWMsgBox::Show("Hi", "there");
    StepFrames(1);
  }
  // Taken after the setup, since the revive offer may add a menu of its own; the pause then has to
  // add exactly one.
  const std::size_t before = StackNames().size();
  engine().SetFocused(false);
  EXPECT_EQ(StackNames().size(), before + (c.pausePushed ? 1u : 0u)) << c.name;
  EXPECT_EQ(StackNames().back() == "MenuPause", c.pausePushed) << c.name;
  EXPECT_EQ(GameData::IsPaused, c.pausePushed) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FocusLossTest,
    ::testing::Values(FocusCase{"Playing", GameState::Playing, false, false, false, true},
                      FocusCase{"MessageBox", GameState::Playing, true, false, false, false},
                      FocusCase{"ReviveOffer", GameState::Playing, false, true, false, false},
                      FocusCase{"NotEnoughGems", GameState::Playing, false, false, true, false},
                      FocusCase{"FrontEnd", GameState::MainMenu, false, false, false, false}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(NMenuManagerStackTest, FocusLostTwiceInARunPushesThePauseMenuOnce) {
  manager->PlayGame();
  engine().SetFocused(false);
  // The second loss comes with the game already paused and must add nothing; another push would
  // make the list four long.
  engine().SetFocused(false);
  EXPECT_EQ(StackNames(), (Names{"MenuMain2", "MenuPlay", "MenuPause"}));
  EXPECT_EQ(GameData::GameState, GameState::Pause);
  engine().SetFocused(true);
  EXPECT_FALSE(GameData::IsPaused);
  EXPECT_EQ(StackNames().back(), "MenuPause") << "the pause menu stays on screen";
}

// ---- leaving a run for the main menu ----

struct PopToMainCase {
  const char* name;
  bool mainMenuBelow;
  std::vector<std::string> over;  // pushed over it, bottom first
};

class PopToMainMenuTest : public NMenuManagerStackTest,
                          public ::testing::WithParamInterface<PopToMainCase> {
 protected:
  // Any name but these three gives the shop, so a new screen used in a row needs a branch of its
  // own.
  IMenu* ByName(const std::string& name) const {
    if (name == "play")
      return manager->m_MenuPlay;
    if (name == "pause")
      return manager->m_MenuPause;
    if (name == "settings")
      return manager->m_MenuSettings;
    return manager->m_MenuShop;
  }
};

// However the stack stands over the run's screens, the way home ends on the main menu
// alone, on screen, and never empties the stack (which would quit).
TEST_P(PopToMainMenuTest, EndsOnTheMainMenuAloneWhateverStandsOverTheRun) {
  const PopToMainCase& c = GetParam();
  // Without a main menu below, the stack is emptied quietly first, as a plain pop of the last menu
  // would quit. PopToMainMenu() then has to bring in a main menu that is not on the stack.
  if (!c.mainMenuBelow)
    manager->PopMenu(false);
  for (const std::string& name : c.over)
    manager->PushMenu(ByName(name));
  manager->PopToMainMenu();
  // A quit shows up within the frame after the pop that caused it, so stepping one lets the last
  // check see it.
  StepFrames(1);
  EXPECT_EQ(StackNames(), Names{"MenuMain2"});
  EXPECT_EQ(Showing(), Names{"MenuMain2"});
  EXPECT_FALSE(engine().HasQuit());
}

INSTANTIATE_TEST_SUITE_P(
    Stacks, PopToMainMenuTest,
    ::testing::Values(PopToMainCase{"PauseOverTheDisplay", true, {"play", "pause"}},
                      PopToMainCase{"SettingsOverThePause", true, {"play", "pause", "settings"}},
                      PopToMainCase{"ShopOverThePause", true, {"play", "pause", "shop"}},
                      PopToMainCase{"TheDisplayAlone", true, {"play"}},
                      PopToMainCase{"NoMainMenuBelow", false, {"play", "pause"}},
                      PopToMainCase{"AlreadyHome", true, {}}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
