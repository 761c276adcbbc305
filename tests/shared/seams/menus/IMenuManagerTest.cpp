// What a menu manager that overrides nothing does: its screens refuse by name, the news
// from the run and the saved progress is ignored.
#include "shared/seams/menus/IMenuManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/core/GameObject.h"
#include "tests/support/EngineFixture.h"

namespace {

// Deriving without a single override makes every call below land on the interface's own default
// behaviour.
class BareMenuManager : public IMenuManager {};

class IMenuManagerTest : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    LoadEmptyScene();
    menus = engine::GameObject::Create("Menus")->AddComponent<BareMenuManager>();
  }

  BareMenuManager* menus = nullptr;
};

// The full message is compared, so renaming an operation or changing the wording of the error
// breaks this test.
TEST_F(IMenuManagerTest, AScreenNotOverriddenRaisesNamingTheInterfaceAndTheOperation) {
  struct Case {
    const char* message;
    std::function<void(IMenuManager&)> call;
  };
  const Case cases[] = {
      {"IMenuManager: PopMenu Not Implemented", [](IMenuManager& m) { m.PopMenu(); }},
      {"IMenuManager: DisplayGetJarMenu Not Implemented",
       [](IMenuManager& m) { m.DisplayGetJarMenu(); }},
      {"IMenuManager: DisplayFriendsMenu Not Implemented",
       [](IMenuManager& m) { m.DisplayFriendsMenu(); }},
      {"IMenuManager: DisplayMissionCompleteMenu Not Implemented",
       [](IMenuManager& m) { m.DisplayMissionCompleteMenu(true); }},
      {"IMenuManager: DisplayMenuMysteryCard Not Implemented",
       [](IMenuManager& m) { m.DisplayMenuMysteryCard(false); }},
      {"IMenuManager: DisplayMenuCardCharacterUnlock Not Implemented",
       [](IMenuManager& m) { m.DisplayMenuCardCharacterUnlock(Tokens::TokenType{}); }},
  };
  for (const Case& c : cases) {
    try {
      c.call(*menus);
      // Reached only when the call returned normally. The failure is recorded without leaving the
      // loop, so the remaining screens are still checked; an exception of another type isn't
      // caught here and ends the test.
      ADD_FAILURE() << c.message << ": nothing raised";
    } catch (const MenuNotImplemented& failure) {
      // Turning what() into a string makes this a comparison of text, not of two pointers.
      EXPECT_EQ(std::string(failure.what()), c.message);
    }
  }
}

TEST_F(IMenuManagerTest, NewsFromTheRunIsIgnoredWithoutAHeadsUpDisplay) {
  // Nothing here assigns the static pointer, so adding the component in SetUp is what made it the
  // current manager.
  IMenuManager& m = *IMenuManager::Manager;
  EXPECT_EQ(&m, menus);
  // The calls share one block: the first to throw fails the expectation and skips those after it.
  EXPECT_NO_THROW({
    m.ResetPlay();
    m.UpdateCoinDisplay();
    m.UpdateGliderDisplay(PlayerState::Flying, 2.0f);
    m.TapGlider(PlayerState::Running);
    m.SendNotification("Mission Complete", "text");
    m.SendLetterNotification();
    m.OpenResurrectionMenu();
    m.OnResurrectionUsed();
    m.OnDeathMenuShow(false);
  });
  EXPECT_EQ(m.GetMenuPlay(), nullptr);
  EXPECT_EQ(m.m_MissionComplete, nullptr);
}

}  // namespace
