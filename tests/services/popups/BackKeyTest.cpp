// The back key's one reader: with no modal layer up a press goes through the consumers
// in their order; while one is up the top layer alone answers it.
#include "services/popups/BackKey.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/ui/ModalLayer.h"
#include "tests/support/EngineFixture.h"

namespace {

class BackKeyTest : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    LoadEmptyScene();
    for (auto [slot, name] : {std::pair{BackKey::Consumer::PopUps, "popups"},
                              std::pair{BackKey::Consumer::Menus, "menus"},
                              std::pair{BackKey::Consumer::QuitPrompt, "quit"}}) {
      // Each consumer notes its name even when it declines, so heard shows how far a press
      // travelled; only the one named in takes stops it.
      BackKey::Register(slot, [this, name = std::string(name)] {
        heard.push_back(name);
        return name == takes;
      });
    }
  }
  engine::ui::ModalLayer* Layer(const std::string& name, bool answers) {
    auto& layer = engine::ui::ModalLayer::On(*engine::GameObject::Create(name));
    // A layer without onBack still counts as modal; it just has nothing to run when the key comes.
    if (answers)
      layer.onBack = [this, name] { heard.push_back(name); };
    return &layer;
  }

  std::string takes = "menus";
  std::vector<std::string> heard;
};

TEST_F(BackKeyTest, APressGoesToTheConsumersInOrderUntilOneTakesIt) {
  // The pop-ups decline, the menus take it, and the quit prompt is never asked.
  EXPECT_TRUE(BackKey::Dispatch(false));
  EXPECT_EQ(heard, (std::vector<std::string>{"popups", "menus"}));
  heard.clear();
  takes = "nobody";
  EXPECT_FALSE(BackKey::Dispatch(false));
  EXPECT_EQ(heard, (std::vector<std::string>{"popups", "menus", "quit"}));
  heard.clear();
  // True stands for the P key. The menus decline here as well, yet the press is not passed on to
  // the quit prompt.
  EXPECT_FALSE(BackKey::Dispatch(true));
  EXPECT_EQ(heard, std::vector<std::string>{"menus"}) << "P reaches the menus only";
}

TEST_F(BackKeyTest, WhileALayerIsUpOnlyTheTopOneAnswersAndOneWithoutAnAnswerHoldsTheKey) {
  engine::ui::ModalLayer* question = Layer("question", true);
  EXPECT_TRUE(BackKey::Dispatch(false));
  // P counts as handled although the layer's answer does not run: the single "question" in heard
  // comes from the press before.
  EXPECT_TRUE(BackKey::Dispatch(true));
  EXPECT_EQ(heard, std::vector<std::string>{"question"}) << "P is swallowed";

  heard.clear();
  engine::ui::ModalLayer* advert = Layer("advert", false);
  EXPECT_TRUE(BackKey::Dispatch(false));
  EXPECT_TRUE(heard.empty()) << "the advert on top holds the key";

  // Hiding the advert is enough to make the question the top layer again; it need not be
  // destroyed.
  advert->gameObject().SetActive(false);
  EXPECT_TRUE(BackKey::Dispatch(false));
  EXPECT_EQ(heard, std::vector<std::string>{"question"});

  heard.clear();
  // Disabling the component takes a layer down just as hiding its object does, so the press goes
  // back to the consumers.
  question->SetEnabled(false);
  EXPECT_TRUE(BackKey::Dispatch(false));
  EXPECT_EQ(heard, (std::vector<std::string>{"popups", "menus"}));
}

}  // namespace
