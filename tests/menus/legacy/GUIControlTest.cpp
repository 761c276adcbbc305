// The legacy control tree: screen scaling and placement, the passes through the tree,
// the buttons' pop-in, the scroll view's touch scrolling, and what each kind draws.
#include "menus/legacy/GUIControl.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "menus/legacy/GUIPainter.h"
#include "menus/legacy/VellDashScreenData.h"
#include "platform/core/GameObject.h"
#include "platform/device/Device.h"
#include "run/input/InputManager.h"
#include "shared/progress/GameData.h"
#include "tests/support/EngineFixture.h"

namespace {

// Records what the tree draws; a button named in `pressed` reports a press.
class RecordingPainter : public GUIPainter {
 public:
  // The text in `pressed` is a standing answer: a matching button reports a press on each draw
  // pass until the text changes.
  bool Button(const TWRect& rect, const std::string& text, const std::string&) override {
    drawn.push_back("button " + text);
    last = rect;
    return text == pressed;
  }
  void Label(const TWRect& rect, const std::string& text, const std::string&) override {
    drawn.push_back("label " + text);
    last = rect;
  }
  void DrawTexture(const TWRect& rect, const std::shared_ptr<engine::Texture>&,
                   engine::Color colour) override {
    drawn.push_back("texture");
    last = rect;
    tint = colour;
  }
  // Hands the position back unchanged, so in these tests drawing does not scroll the view.
  engine::Vector2 BeginScrollView(const TWRect&, engine::Vector2 position, const TWRect&) override {
    drawn.push_back("scroll");
    return position;
  }
  void EndScrollView() override { drawn.push_back("end scroll"); }
  engine::Vector2 MousePosition() override { return mouse; }

  std::vector<std::string> drawn;
  std::string pressed;
  TWRect last;
  engine::Color tint;
  engine::Vector2 mouse{-1.0f, -1.0f};
};

class GUIControlTest : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    LoadEmptyScene();
    StepFrames(1);  // a frame time of 1/60 s for the passes below
    GUIPainter::Current = &painter;
  }

  RecordingPainter painter;
  const TWRect screen{0.0f, 0.0f, 640.0f, 960.0f};
};

struct ScaleCase {
  const char* name;
  TWScaleType type;
  TWRect expected;
};

class ScaleTypeTest : public GUIControlTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(ScaleTypeTest, ScalesTheRectangleByItsType) {
  // The factors are measured against 640 by 960: 960 / 640 = 1.5 and 1920 / 960 = 2. Width and
  // Height apply one factor to all four fields; Both uses 1.5 for x and width and 2 for y and
  // height, so a y of 20 becomes 40.
  engine::Device::SetScreenSize(960, 1920);  // width × 1.5, height × 2
  DrawingSettings::DetectDimensions();
  EXPECT_EQ(GUIControl::ScaleRectByScaleType({10, 20, 30, 40}, GetParam().type),
            GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Types, ScaleTypeTest,
    ::testing::Values(ScaleCase{"Width", TWScaleType::Width, {15, 30, 45, 60}},
                      ScaleCase{"Height", TWScaleType::Height, {20, 40, 60, 80}},
                      ScaleCase{"Both", TWScaleType::Both, {15, 40, 45, 80}},
                      ScaleCase{"NoScale", TWScaleType::NoScale, {10, 20, 30, 40}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(GUIControlTest, AnAnchorPlacesTheControlInTheParentsSpareRoom) {
  GUIControl root;
  auto* picture = root.AddChild(std::make_unique<GUITextureControl>(
      std::make_shared<engine::Texture>(1, 1), TWRect{5, 10, 100, 50}, TWScaleType::NoScale,
      engine::Vector2{0.5f, 1.0f}));
  const TWRect parent{20, 30, 300, 250};
  root.OnUpdate(parent);
  // Spare room is the parent's size less the picture's: 300 - 100 = 200 across and 250 - 50 = 200
  // down. The anchor (0.5, 1) takes 100 and 200 of it, added to the offset and the parent's
  // corner, which gives (125, 240).
  EXPECT_EQ(picture->m_DrawRectangle, (TWRect{5 + 20 + 100, 10 + 30 + 200, 100, 50}));

  // The rectangle kind adds the parent's rectangle field by field and places its
  // children in the sum.
  GUIControl tree;
  auto* box = tree.AddChild(
      std::make_unique<GUIRectangleControl>(TWRect{1, 2, 3, 4}, TWScaleType::NoScale));
  auto* inner = box->AddChild(
      std::make_unique<GUILabelControl>("Hi", TWRect{10, 0, 20, 20}, "", TWScaleType::NoScale));
  tree.OnUpdate(parent);
  EXPECT_EQ(box->m_DrawRectangle, (TWRect{21, 32, 303, 254}));
  // The label starts from its parent's computed corner: 21 + 10 = 31 across and 32 + 0 = 32 down,
  // and it keeps its own size.
  EXPECT_EQ(inner->m_DrawRectangle, (TWRect{31, 32, 20, 20}));
}

TEST_F(GUIControlTest, InactiveControlsSkipBothPassesAndTheDrawPassCountsTheLastUpdate) {
  GUIControl root;
  root.AddChild(
      std::make_unique<GUILabelControl>("A", TWRect{0, 0, 50, 20}, "", TWScaleType::NoScale));
  auto* b = root.AddChild(
      std::make_unique<GUILabelControl>("B", TWRect{0, 0, 50, 20}, "", TWScaleType::NoScale));
  b->SetActive(false);
  root.OnUpdate(screen);
  // Added between the two passes, C has not been placed by an update yet. The draw pass covers
  // just the children counted by the last update, so C is left out.
  root.AddChild(
      std::make_unique<GUILabelControl>("C", TWRect{0, 0, 50, 20}, "", TWScaleType::NoScale));
  root.OnDraw(screen);
  EXPECT_EQ(painter.drawn, std::vector<std::string>{"label A"}) << "C waits for an update";

  painter.drawn.clear();
  root.SetActiveRecursively(true);
  root.OnUpdate(screen);
  root.OnDraw(screen);
  EXPECT_EQ(painter.drawn, (std::vector<std::string>{"label A", "label B", "label C"}));
}

TEST_F(GUIControlTest, AnActivatedButtonPopsInWithoutOvershootingAndAPressRunsItsCallback) {
  int clicks = 0;
  GUIControl root;
  auto* play = root.AddChild(std::make_unique<GUIButtonControl>(
      "big", "Play", TWRect{100, 100, 200, 80}, [&] { ++clicks; }, TWScaleType::NoScale));
  // Activation sets the scale to 0, and the update passes grow it from there.
  play->SetActive(true);
  EXPECT_FLOAT_EQ(play->Scale, 0.0f);
  float highest = 0.0f;
  // Stays at -1 if full size is never reached, which fails the lower bound below. Passing means
  // that full size comes between pass 6 and pass 29, at 1/60 s each.
  int passesToFull = -1;
  for (int pass = 0; pass < 120; ++pass) {
    root.OnUpdate(screen);
    highest = std::max(highest, play->Scale);
    if (passesToFull < 0 && play->Scale >= 1.0f)
      passesToFull = pass;
  }
  EXPECT_FLOAT_EQ(highest, 1.0f);
  EXPECT_GT(passesToFull, 5) << "it grows over several frames";
  EXPECT_LT(passesToFull, 30);
  EXPECT_NEAR(play->Scale, 1.0f, 0.02f) << "and settles";

  painter.pressed = "Play";
  // Inside the button, which spans 100 to 300 across and 100 to 180 down. The hover flag is
  // static, so it is cleared before the draw that should set it.
  painter.mouse = {150, 130};
  GUIControl::IsMouseOverLink = false;
  root.OnDraw(screen);
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(GUIControl::IsMouseOverLink);

  // A pulsing button breathes between 0.85 and 1 and is not popped in again.
  play->Pulsing = true;
  // On an ordinary button this would restart the pop-in from 0. The lowest scale of 0.85 found
  // below shows that a pulsing one keeps its scale.
  play->SetActive(true);
  float lowest = 1.0f;
  for (int pass = 0; pass < 120; ++pass) {
    root.OnUpdate(screen);
    lowest = std::min(lowest, play->Scale);
    ASSERT_LE(play->Scale, 1.0f);
  }
  EXPECT_FLOAT_EQ(lowest, 0.85f);
}

TEST_F(GUIControlTest, LabelsAndTexturesDrawOnlyWhereTheyOverlapTheirParentAcross) {
  GUIControl root;
  // Starts at 700, past the screen's right edge at 640, so it is skipped. The texture below runs
  // from 600 to 700 and still overlaps by 40, so it is drawn.
  root.AddChild(
      std::make_unique<GUILabelControl>("Off", TWRect{700, 0, 50, 20}, "", TWScaleType::NoScale));
  auto* faded = root.AddChild(std::make_unique<GUITextureControl>(
      std::make_shared<engine::Texture>(1, 1), TWRect{600, 0, 100, 20}, TWScaleType::NoScale));
  faded->Alpha = 0.4f;
  root.OnUpdate(screen);
  root.OnDraw(screen);
  EXPECT_EQ(painter.drawn, std::vector<std::string>{"texture"});
  EXPECT_FLOAT_EQ(painter.tint.a, 0.4f);
}

TEST_F(GUIControlTest, TheScrollViewFollowsTouchesOnlyOnTheStatisticsScreenAndStaysInItsView) {
  GUIScrollViewControl view({0, 0, 300, 400}, {0, 0, 300, 5000}, TWScaleType::NoScale);
  GameData::GameState = GameState::MainMenu;
  view.OnTouchBegin();
  view.OnTouchMoved(1.0f / 60.0f, 10.0f);
  EXPECT_FLOAT_EQ(view.ScrollPosition.y, 0.0f) << "elsewhere moves are ignored";

  // The touch begun on the main menu is still down; the state is looked at on each move, so the
  // next one counts. A move of 20 scrolls by 30, a factor of 1.5.
  GameData::GameState = GameState::MenuStatistics;
  view.OnTouchMoved(1.0f / 60.0f, 20.0f);
  EXPECT_FLOAT_EQ(view.ScrollPosition.y, 30.0f);
  // 500 × 1.5 would be 750, which is cut to 50, so 30 becomes 80.
  view.OnTouchMoved(1.0f / 60.0f, 500.0f);
  EXPECT_FLOAT_EQ(view.ScrollPosition.y, 80.0f) << "one step is at most 50";
  view.OnTouchMoved(0.0f, 0.0f);  // a sample with no time of its own
  view.OnUpdate(screen);
  EXPECT_FLOAT_EQ(view.ScrollPosition.y, 80.0f) << "moves nothing and does not jump to the top";

  // Released, it glides on and slows down by 40 a second until it stops.
  view.OnTouchEnded();
  float last = view.ScrollPosition.y;
  int frames = 0;
  // The limit of 200 ends the loop if the velocity never reaches 0. Slowing must land on 0 exactly
  // and not swing past it, or the glide would turn back and fail the check inside.
  for (; frames < 200 && view.Velocity != 0.0f; ++frames) {
    view.OnUpdate(screen);
    EXPECT_GE(view.ScrollPosition.y, last);
    last = view.ScrollPosition.y;
  }
  EXPECT_FLOAT_EQ(view.Velocity, 0.0f);
  // From 50 a frame, slowing by 40/60 a frame: about 75 frames and 1,900 further on.
  EXPECT_NEAR(frames, 74, 2);
  EXPECT_NEAR(view.ScrollPosition.y, 80.0f + 1880.0f, 40.0f);

  // The content is 5000 high and the view 400, so the furthest position is 5000 - 400 = 4600.
  view.ScrollPosition.y = 9000.0f;
  view.OnUpdate(screen);
  EXPECT_FLOAT_EQ(view.ScrollPosition.y, 4600.0f) << "held to view height less its own";
  EXPECT_TRUE(view.IsScrollAtBottom());
  // Ordered comparisons with NaN are false, so a plain range check can let it through; the update
  // has to bring it back to the top.
  view.ScrollPosition.y = std::numeric_limits<float>::quiet_NaN();
  view.OnUpdate(screen);
  EXPECT_FLOAT_EQ(view.ScrollPosition.y, 0.0f);
  EXPECT_TRUE(view.IsScrollAtTop());

  view.OnDraw(screen);
  EXPECT_EQ(painter.drawn, (std::vector<std::string>{"scroll", "end scroll"}));
}

TEST_F(GUIControlTest, TheScrollViewHearsTheInputManagersTouchesUntilItGoes) {
  auto* input = engine::GameObject::Create("Input")->AddComponent<InputManager>();
  ASSERT_EQ(InputManager::Instance, input);
  GameData::GameState = GameState::MenuStatistics;
  auto view = std::make_unique<GUIScrollViewControl>(TWRect{0, 0, 300, 400},
                                                     TWRect{0, 0, 300, 5000}, TWScaleType::NoScale);
  engine::Touch touch;
  input->OnTouchBegin(touch);
  EXPECT_TRUE(view->Touching);
  touch.deltaTime = 1.0f / 60.0f;
  touch.deltaPosition = {0.0f, 12.0f};
  // The test calls no touch method on the view itself, so the scroll of 12 × 1.5 = 18 arrives
  // through the input manager alone.
  input->OnTouchMoved(touch);
  EXPECT_FLOAT_EQ(view->ScrollPosition.y, 18.0f);
  input->OnTouchEnded(touch);
  EXPECT_FALSE(view->Touching);

  // The view must stop listening as it is destroyed; otherwise the two calls below would reach a
  // freed object.
  view.reset();
  input->OnTouchBegin(touch);  // nobody listens any more
  input->OnTouchMoved(touch);
}

TEST_F(GUIControlTest, WithNoPainterNothingIsDrawnAndTheDataHoldersStartAsDescribed) {
  // The member painter still exists but is no longer current; the draw pass has to cope with the
  // null pointer and leave that painter's list empty.
  GUIPainter::Current = nullptr;
  GUIControl root;
  root.AddChild(std::make_unique<GUIButtonControl>("", "Play", TWRect{0, 0, 10, 10},
                                                   GUIButtonFunction{}, TWScaleType::NoScale));
  root.OnUpdate(screen);
  root.OnDraw(screen);
  EXPECT_TRUE(painter.drawn.empty());
  EXPECT_FLOAT_EQ(VellDashTutorialScreen{}.TutorialAlpha, 1.0f);
}

}  // namespace
