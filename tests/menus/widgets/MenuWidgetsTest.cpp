/*
 * Checks small menu components by building them on new game objects in an empty scene, stepping
 * frames or calling their update methods directly, and reading back the scale, rotation, text or
 * layout that results. Timing tests advance the clock themselves, so each expected value follows
 * from a count of frames times a fixed step. Two fixtures extend the common one: one prepares a
 * scroll area with its automatic scroller, the other builds a grid with any number of cells.
 * Settings that matter at activation are written while the object is inactive or before the first
 * frame is stepped.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "menus/widgets/AutoScroll.h"
#include "menus/widgets/ExclamationShaker.h"
#include "menus/widgets/FlashSprite.h"
#include "menus/widgets/GridLayoutAids.h"
#include "menus/widgets/ScaleBounce.h"
#include "menus/widgets/ScoreboardScore.h"
#include "menus/widgets/TweenTKAlpha.h"
#include "menus/widgets/UIResolutionManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Sprite2D.h"
#include "shared/progress/GameData.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::GameObject;

class MenuWidgetsTest : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    LoadEmptyScene();
  }
  // One frame of 0.05 s, so 20 frames make a second. The frame counts in the tests below are
  // worked out from this value and lose their meaning if it changes.
  static constexpr float kStep = 0.05f;
};

TEST_F(MenuWidgetsTest, ScaleBounceRunsItsCycleOnUnscaledTimeWhileTheGameStands) {
  // At scale 0 scaled time stands still, so the size can change only if the component counts
  // unscaled time.
  engine::Time::SetTimeScale(0.0f);
  auto* bounce = GameObject::Create("Coin")->AddComponent<ScaleBounce>();
  // 0.2 s up to 1.7, 0.2 s down to 1.2, 0.1 s back to 1.5, then 1 s of rest.
  std::vector<float> scale;  // one per 10 ms
  for (int i = 0; i < 160; ++i) {
    StepFrames(1, 0.01f);
    scale.push_back(bounce->transform().localScale().x);
  }
  // Sample i is taken after (i + 1) * 10 ms, so the top at 200 ms falls on index 19 and the low
  // point at 400 ms on index 39. Searching only the first 100 samples keeps the second cycle,
  // which starts at 1.5 s, out of the result.
  const auto peak = std::max_element(scale.begin(), scale.begin() + 100) - scale.begin();
  const auto low = std::min_element(scale.begin(), scale.begin() + 100) - scale.begin();
  EXPECT_FLOAT_EQ(scale[static_cast<std::size_t>(peak)], 1.7f);
  EXPECT_NEAR(peak, 19, 2);
  EXPECT_FLOAT_EQ(scale[static_cast<std::size_t>(low)], 1.2f);
  EXPECT_NEAR(low, 39, 3);
  // The rest runs from 0.5 s to 1.5 s, about indices 49 to 149. The range is drawn in at both ends
  // so that a frame of rounding cannot fail it. Sample 158 then lies some 90 ms into the next
  // growth.
  for (std::size_t i = 53; i < 148; ++i)
    ASSERT_FLOAT_EQ(scale[i], 1.5f) << "resting at " << i * 10 << " ms";
  EXPECT_GT(scale[158], 1.5f) << "growing again";
  // This stops the cycle in the middle of a growth, so the scale has to return to its resting 1.5
  // and not stay at the size it had reached.
  bounce->StopBounce();
  StepFrames(5);
  EXPECT_FLOAT_EQ(bounce->transform().localScale().x, 1.5f);
}

// A length of zero is a likely divisor when progress is elapsed time over length, and a NaN from 0
// / 0 would spread into the transform. Thirty frames, 1.5 s, give both components time to pass
// through their cycles repeatedly.
TEST_F(MenuWidgetsTest, ABounceOrShakeOfNoLengthStaysFinite) {
  auto* bounce = GameObject::Create("Coin")->AddComponent<ScaleBounce>();
  bounce->bounceTime = 0.0f;
  auto* shaker = GameObject::Create("Mark")->AddComponent<ExclamationShaker>();
  shaker->shakeTime = 0.0f;
  shaker->waitTime = 0.0f;
  StepFrames(30, kStep);
  EXPECT_TRUE(std::isfinite(bounce->transform().localScale().x));
  EXPECT_TRUE(std::isfinite(shaker->transform().eulerAngles().z));
  EXPECT_FLOAT_EQ(shaker->transform().eulerAngles().z, 0.0f) << "no size, no wobble";
}

TEST_F(MenuWidgetsTest, AShakeOnceWobblesOnlyAfterEnableAndThenStops) {
  GameObject* mark = GameObject::Create("Mark");
  // Inactive while it is set up, so that shakeOnce is already true when the object is activated.
  // Activation alone must then not start a shake; only Enable() does.
  mark->SetActive(false);
  auto* shaker = mark->AddComponent<ExclamationShaker>();
  shaker->shakeOnce = true;
  shaker->rotationSize = 20.0f;
  shaker->rotationSpeed = 10.0f;
  mark->SetActive(true);
  StepFrames(20, kStep);
  EXPECT_FALSE(shaker->Shaking());
  EXPECT_FLOAT_EQ(mark->transform().eulerAngles().z, 0.0f);

  shaker->Enable();
  float largest = 0.0f;
  for (int i = 0; i < 38; ++i) {  // 1.9 s: up for 1 s, most of the way down
    StepFrames(1, kStep);
    const float z = mark->transform().eulerAngles().z;
    // Folds the angle into its distance from upright, since a tilt to the other side may read as
    // nearly 360: 350 degrees counts as 10.
    largest = std::max(largest, std::min(z, 360.0f - z));
  }
  EXPECT_GT(largest, 10.0f);
  EXPECT_TRUE(shaker->Shaking());
  // Makes 42 frames, 2.1 s, which is just past the 2 s of rise and fall. The request flag has to
  // drop as well, or the shake could start again.
  StepFrames(4, kStep);
  EXPECT_FALSE(shaker->Shaking()) << "once down, it stops";
  EXPECT_FALSE(shaker->enabledShake);
}

TEST_F(MenuWidgetsTest, FlashSpriteShowsEachInTurnAndAnEmptyListDoesNothing) {
  auto* flash = GameObject::Create("Flash")->AddComponent<FlashSprite>();
  std::vector<GameObject*> items;
  for (const char* name : {"A", "B", "C"}) {
    items.push_back(GameObject::Create(name));
    flash->ButtonsToFlashBetween.emplace_back(items.back());
  }
  // Runs through the same frames as the filled one. It has no assertion of its own: the test
  // passes if stepping it neither crashes nor disturbs the others.
  GameObject::Create("Empty")->AddComponent<FlashSprite>();
  // Joins the names of all active items, so a result of "A" also proves that B and C are hidden.
  const auto shown = [&] {
    std::string names;
    for (GameObject* item : items)
      names += item->activeSelf() ? item->name() : "";
    return names;
  };
  StepFrames(1, kStep);
  EXPECT_EQ(shown(), "A");
  // The comparison is strict: 10 frames reach exactly 0.5 s and change nothing, and the 11th
  // switches. Each later item therefore also takes 11 frames.
  StepFrames(10, kStep);
  EXPECT_EQ(shown(), "A") << "0.5 s is not yet more than 0.5 s";
  StepFrames(1, kStep);
  EXPECT_EQ(shown(), "B");
  StepFrames(11, kStep);
  EXPECT_EQ(shown(), "C");
  StepFrames(11, kStep);
  EXPECT_EQ(shown(), "A");
}

// Three sections give four stops, at 0, 1/3, 2/3 and 1. The frame stepped at the end of SetUp lets
// the components start before a test begins to count.
class AutoScrollTest : public MenuWidgetsTest {
 protected:
  void SetUp() override {
    MenuWidgetsTest::SetUp();
    area = GameObject::Create("Area")->AddComponent<engine::ScrollArea2D>();
    scroll = GameObject::Create("Auto")->AddComponent<AutoScroll>();
    scroll->scrollView = area;
    scroll->NumberOfScrollSections = 3;
    scroll->TimeToScroll = 0.1f;
    scroll->TimeBetweenScrolls = 1.0f;
    StepFrames(1, kStep);
  }
  engine::ScrollArea2D* area = nullptr;
  AutoScroll* scroll = nullptr;
};

TEST_F(AutoScrollTest, VisitsTheStopsBackAndForth) {
  std::vector<float> stops;
  StepFrames(5, kStep);  // sample each stop half way through its rest
  // Seven moves cover the way up, the turn at 1, the way down and the turn at 0. An end stop is
  // visited once per turn, not twice. A period other than one second would shift the samples a
  // little further each time.
  for (int move = 0; move < 7; ++move) {
    StepFrames(20, kStep);  // one second: a move and its rest
    stops.push_back(area->Value());
  }
  const std::vector<float> expected{1 / 3.f, 2 / 3.f, 1.f, 2 / 3.f, 1 / 3.f, 0.f, 1 / 3.f};
  for (std::size_t i = 0; i < expected.size(); ++i)
    EXPECT_NEAR(stops[i], expected[i], 1e-4f) << i;
}

TEST_F(AutoScrollTest, APlayersScrollHoldsItAndTheNextMoveStartsThere) {
  StepFrames(20, kStep);
  area->SetValue(0.9f);  // the player
  StepFrames(10, kStep);
  EXPECT_FLOAT_EQ(area->Value(), 0.9f) << "held after the player's scroll";
  // The 24 frames since the player's scroll make 1.2 s, enough for the 1.0 s wait and the 0.1 s
  // move. The stop expected is 2/3, which lies behind 0.9, although 1 is nearer.
  StepFrames(14, kStep);
  EXPECT_NEAR(area->Value(), 2 / 3.f, 1e-4f) << "on to the next stop from 0.9";
}

TEST_F(AutoScrollTest, NoSectionsOrNoMoveTimeStayFinite) {
  scroll->NumberOfScrollSections = 0;
  // Three seconds, several times the wait between scrolls, so that moves come due with the zero in
  // place. The second half repeats this with a move of no duration.
  StepFrames(60, kStep);
  EXPECT_TRUE(std::isfinite(area->Value()));
  scroll->NumberOfScrollSections = 3;
  scroll->TimeToScroll = 0.0f;
  StepFrames(60, kStep);
  EXPECT_TRUE(std::isfinite(area->Value()));
}

TEST_F(MenuWidgetsTest, ScoreboardShowsTheBestScoreWithSeparators) {
  GameData::BestScore = 12345;
  auto* board = GameObject::Create("Board")->AddComponent<ScoreboardScore>();
  auto* text = GameObject::Create("Text")->AddComponent<engine::TextMesh2D>();
  board->texts.emplace_back(text);
  StepFrames(1);
  EXPECT_EQ(text->text(), "Hi-Score:  12,345");
}

class GridTest : public MenuWidgetsTest {
 protected:
  engine::ui::GridLayoutGroup* MakeGrid(int children, engine::Vector2 size) {
    GameObject* object = GameObject::Create("Grid");
    auto* rect = object->AddComponent<engine::RectTransform>();
    rect->SetSizeDelta(size);
    auto* layout = object->AddComponent<engine::ui::GridLayoutGroup>();
    object->AddComponent<engine::ui::LayoutElement>();
    for (int i = 0; i < children; ++i) {
      GameObject* child = GameObject::Create("Cell");
      child->transform().SetParent(&object->transform(), false);
      child->AddComponent<engine::RectTransform>();
      child->AddComponent<engine::ui::LayoutElement>();
    }
    // The references are assigned by hand and nothing is fitted yet: a test first sets the
    // constraint and spacing on the returned layout, then calls Fit() itself.
    fit = object->AddComponent<GridFit>();
    fit->grid = layout;
    fit->rectTransform = rect;
    return layout;
  }
  GridFit* fit = nullptr;
};

TEST_F(GridTest, FiveChildrenInTwoFixedRowsUseThreeSquareColumns) {
  auto* layout = MakeGrid(5, {320, 200});
  layout->constraint = engine::ui::GridLayoutGroup::Constraint::FixedRowCount;
  layout->constraintCount = 2;
  layout->spacing = {10, 10};
  // Five children in two rows need 5 / 2 rounded up, 3 columns. The smaller of the two cell
  // measures is used for both sides, which keeps the cells square and inside the rectangle.
  fit->Fit();
  // Three columns: (320 - 20) / 3 = 100 wide; two rows: (200 - 10) / 2 = 95 high.
  EXPECT_FLOAT_EQ(layout->cellSize.x, 95.0f);
  EXPECT_FLOAT_EQ(layout->cellSize.y, 95.0f);
}

TEST_F(GridTest, WithoutAConstraintCountTheCellsStayAsTheyAre) {
  auto* layout = MakeGrid(5, {320, 200});
  layout->constraint = engine::ui::GridLayoutGroup::Constraint::FixedColumnCount;
  // A count of 0 leaves nothing to divide the children by, so Fit() must return without touching
  // the cell size.
  layout->constraintCount = 0;
  layout->cellSize = {40, 40};
  fit->Fit();
  EXPECT_FLOAT_EQ(layout->cellSize.x, 40.0f);
  EXPECT_FLOAT_EQ(layout->cellSize.y, 40.0f);
}

TEST_F(MenuWidgetsTest, StretchedGridWithoutItsContentLeavesTheGridAlone) {
  GameObject* object = GameObject::Create("Grid");
  object->SetActive(false);
  auto* layout = object->AddComponent<engine::ui::GridLayoutGroup>();
  layout->cellSize = {40, 40};
  auto* stretched = object->AddComponent<StretchedGrid>();
  stretched->stretchWidth = true;
  int raised = 0;
  stretched->OnSizeChanged += [&] { ++raised; };
  // Activated only now, with stretchWidth set and no content assigned. Neither the activation nor
  // the two frames may resize the cells or raise the event.
  object->SetActive(true);
  StepFrames(2);
  EXPECT_FLOAT_EQ(layout->cellSize.x, 40.0f);
  EXPECT_EQ(raised, 0);

  auto* content = GameObject::Create("Content")->AddComponent<engine::RectTransform>();
  content->SetSizeDelta({250, 80});
  stretched->stretchContent = content;
  stretched->UpdateCellSize();
  EXPECT_FLOAT_EQ(layout->cellSize.x, 250.0f);
  EXPECT_FLOAT_EQ(layout->cellSize.y, 100.0f) << "the height is not stretched";
  EXPECT_EQ(raised, 1);
}

TEST_F(MenuWidgetsTest, LayoutCorrectionKeepsTheAspectAndIgnoresASpriteOfNoSize) {
  GameObject* object = GameObject::Create("Picture");
  auto* rect = object->AddComponent<engine::RectTransform>();
  rect->SetSizeDelta({400, 100});
  auto* image = object->AddComponent<engine::Image>();
  auto* correction = object->AddComponent<LayoutElementCorrection>();
  correction->image = image;
  correction->Correct();
  EXPECT_LT(correction->preferredWidth, 0.0f) << "no sprite size: nothing set";

  image->sprite.rect = {0, 0, 200, 100};
  correction->Correct();
  EXPECT_FLOAT_EQ(correction->aspectRatio, 2.0f);
  EXPECT_FLOAT_EQ(correction->preferredWidth, 50.0f);
}

TEST_F(MenuWidgetsTest, TweenTKAlphaStepsToItsEndAndAppliesAtOnceWithoutDuration) {
  GameObject* object = GameObject::Create("Label");
  auto* text = object->AddComponent<engine::TextMesh2D>();
  auto* sprite = object->AddComponent<engine::Sprite2D>();
  // Called without a start value, Begin takes the current alpha, here 1, as the start. Two frames
  // are 0.1 s of 0.2 s, so the alpha is half way to 0.
  TweenTKAlpha* tween = TweenTKAlpha::Begin(*object, 0.2f, 0.0f);
  EXPECT_FLOAT_EQ(tween->from, 1.0f);
  StepFrames(2, kStep);
  EXPECT_NEAR(text->color().a, 0.5f, 1e-4f);
  StepFrames(10, kStep);
  EXPECT_FLOAT_EQ(sprite->color().a, 0.0f) << "held at its end";
  EXPECT_FALSE(tween->enabled());

  // No frame is stepped after this call: with a duration of 0 the end value has to be applied
  // inside Begin itself, and the tween is left disabled.
  TweenTKAlpha::Begin(*object, 0.0f, 0.25f, 0.75f);
  EXPECT_FLOAT_EQ(text->color().a, 0.75f);
  EXPECT_FALSE(tween->enabled());
}

TEST_F(MenuWidgetsTest, TheOlderToolkitsRootIsSetToTheVirtualHeight) {
  GameObject* object = GameObject::Create("UIRoot");
  object->AddComponent<UIResolutionManager>();
  // The test adds only the manager, so finding a root here shows that the manager brings one with
  // it.
  auto* root = object->GetComponent<engine::ui::UIRoot>();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->manualHeight, 1133);
}

}  // namespace
