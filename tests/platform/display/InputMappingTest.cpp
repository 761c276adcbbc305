/*
 * Feeds scripted window events through InputMapping and checks what the game sees of them. Run
 * hands an event to Handle at once; a frame step calls Tick and then steps the engine, where
 * InputProbe writes what Input holds as one line of text to compare. The window counts rows from
 * the top and the game from the bottom, so window y 900 of 960 reads as 60. The mouse shows up as
 * finger 0 and a swipe made by a key as finger 1. The later tests watch the focus and pause hooks
 * and the clicks on drawn buttons.
 */
#include "platform/display/InputMapping.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "platform/display/SpriteLibrary.h"
#include "platform/input/Input.h"
#include "platform/ui/WidgetSprite.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/HookRecorder.h"

namespace engine::display {
namespace {

// Without a default label a compiler can warn when a phase is added and not named here; the last
// return is for values outside the enum.
const char* PhaseName(TouchPhase p) {
  switch (p) {
    case TouchPhase::Began:
      return "Began";
    case TouchPhase::Moved:
      return "Moved";
    case TouchPhase::Stationary:
      return "Stationary";
    case TouchPhase::Ended:
      return "Ended";
    case TouchPhase::Canceled:
      return "Canceled";
  }
  return "?";
}

struct NamedKey {
  KeyCode key;
  const char* name;
};
// Only these keys are written by the probe. That is why the downArrow and d cases expect a swipe
// but no key name.
constexpr NamedKey kWatched[] = {
    {KeyCode::Escape, "Escape"}, {KeyCode::UpArrow, "Up"}, {KeyCode::LeftArrow, "Left"},
    {KeyCode::A, "A"},           {KeyCode::W, "W"},        {KeyCode::Space, "Space"}};

// What the game reads in a frame, in one line: touches, key edges, tilt.
class InputProbe : public Component {
 public:
  // Gets one entry per Update, so comparing the whole list also checks how many frames ran.
  std::vector<std::string> frames;

 protected:
  void Update() override {
    std::ostringstream out;
    // Becomes the bar once an item has been written, so bars stand only between items, whichever
    // of the three kinds comes first.
    const char* sep = "";
    for (const Touch& t : Input::touches()) {
      // Positions are rounded to whole units, so that small float errors in the mapping do not
      // change the text.
      out << sep << 'f' << t.fingerId << ' ' << PhaseName(t.phase) << ' '
          << std::lround(t.position.x) << ',' << std::lround(t.position.y);
      // A single tap stays unmarked; the second of a double tap adds "x2".
      if (t.tapCount > 1)
        out << " x" << t.tapCount;
      sep = " | ";
    }
    for (const NamedKey& k : kWatched) {
      if (Input::GetKeyDown(k.key))
        out << sep << k.name << " down", sep = " | ";
      // Asked apart from the down edge, so a key that had both in one frame would show both.
      if (Input::GetKeyUp(k.key))
        out << sep << k.name << " up", sep = " | ";
    }
    // Tilt is a state and not an edge: it is written in each frame for as long as it lasts.
    if (Input::acceleration().x != 0.0f)
      out << sep << "tilt " << Input::acceleration().x;
    frames.push_back(out.str());
  }
};

// One step of a script: a window event, or a frame (the mapping's tick, then
// the engine's step).
struct Step {
  // When this is set, Run does not look at the event.
  bool frame = false;
  WindowEvent event;
};

Step F() {
  return Step{true, {}};
}
// Button 0 is the one that makes touches; the rightButtonIsNoTouch case passes 1.
Step Mouse(WindowEventKind kind, float x, float y, int clicks = 1, int button = 0) {
  WindowEvent e;
  e.kind = kind;
  e.position = {x, y};
  e.clicks = clicks;
  e.button = button;
  return Step{false, e};
}
Step Down(float x, float y, int clicks = 1) {
  return Mouse(WindowEventKind::MouseDown, x, y, clicks);
}
Step Move(float x, float y) {
  return Mouse(WindowEventKind::MouseMove, x, y);
}
Step Up(float x, float y) {
  return Mouse(WindowEventKind::MouseUp, x, y);
}
// A repeat is a further key-down sent while the key is still held.
Step Key(KeyCode key, bool down, bool repeat = false) {
  WindowEvent e;
  e.kind = down ? WindowEventKind::KeyDown : WindowEventKind::KeyUp;
  e.key = key;
  e.repeat = repeat;
  return Step{false, e};
}

struct GestureCase {
  const char* name;
  std::vector<Step> script;
  std::vector<std::string> frames;
  // At this default size window and screen match point for point, apart from the flipped y. A
  // wider window leaves bars at the sides.
  int windowWidth = 640;
  int windowHeight = 960;
};

void PrintTo(const GestureCase& c, std::ostream* os) {
  *os << c.name;
}

class InputMappingTest : public testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    LoadEmptyScene();
    probe = GameObject::Create("probe")->AddComponent<InputProbe>();
  }
  // Events between two frame steps gather and show up together in the next frame. Tick has to come
  // before the engine step: what it adds to the input, such as the next phase of a swipe, is then
  // there when the probe updates.
  void Run(InputMapping& mapping, const std::vector<Step>& script) {
    for (const Step& s : script) {
      if (s.frame) {
        mapping.Tick();
        StepFrames(1);
      } else {
        mapping.Handle(s.event);
      }
    }
  }
  // The scene's object holds the component; this pointer is only for reading its lines.
  InputProbe* probe = nullptr;
  testing::HookLog log;  // outlives the objects that write to it
};

class Gestures : public InputMappingTest, public ::testing::WithParamInterface<GestureCase> {};

TEST_P(Gestures, ReachTheGameAsItsOwnInput) {
  const GestureCase& c = GetParam();
  ScreenLayout layout(c.windowWidth, c.windowHeight);
  InputMapping mapping(layout);
  Run(mapping, c.script);
  EXPECT_EQ(probe->frames, c.frames);
}

// A swipe made by a key: from the centre, a quarter of the height long.
GestureCase SwipeCase(const char* name, KeyCode key, const char* keyName, const char* to) {
  // The height is 960, so a swipe is 240 long: up ends at 480 + 240 = 720, left at 320 - 240 = 80.
  std::string down = std::string("f1 Began 320,480 | ") + keyName + " down";
  std::vector<std::string> frames{down, std::string("f1 Moved ") + to,
                                  std::string("f1 Ended ") + to};
  // The script does not release the key, so the tilt is there in all three lines, even in the one
  // where the swipe ends. The up keys swipe without a tilt.
  if (key == KeyCode::LeftArrow || key == KeyCode::A)
    for (std::string& f : frames)
      f += " | tilt -0.5";
  // One press and three frames, since a swipe spends one frame on each of its phases.
  return {name, {Key(key, true), F(), F(), F()}, frames};
}

// In a window 1000 wide each bar takes (1000 - 640) / 2 = 180. A press at x = 90 is on the bar and
// ignored; one at x = 190 lands at 10 on the screen. A drag that leaves the screen is held at its
// edge: x 900 becomes 640, and y -50 flips to 1010 and becomes 960.
INSTANTIATE_TEST_SUITE_P(
    Mouse, Gestures,
    ::testing::Values(
        GestureCase{"clickFlipsY",
                    {Down(100, 900), F(), Up(100, 900), F(), F()},
                    {"f0 Began 100,60", "f0 Ended 100,60", ""}},
        GestureCase{"drag",
                    {Down(100, 900), F(), Move(150, 800), F(), Up(200, 700), F()},
                    {"f0 Began 100,60", "f0 Moved 150,160", "f0 Ended 200,260"}},
        GestureCase{"doubleClickIsDoubleTap",
                    {Down(10, 10), F(), Up(10, 10), F(), Down(10, 10, 2), F()},
                    {"f0 Began 10,950", "f0 Ended 10,950", "f0 Began 10,950 x2"}},
        GestureCase{"moveWithoutButtonIsNoTouch", {Move(50, 50), F()}, {""}},
        GestureCase{
            "rightButtonIsNoTouch", {Mouse(WindowEventKind::MouseDown, 50, 50, 1, 1), F()}, {""}},
        GestureCase{
            "pressOnTheBarIsIgnored", {Down(90, 480), F(), Up(90, 480), F()}, {"", ""}, 1000, 960},
        GestureCase{"barsShiftTheScreen", {Down(190, 480), F()}, {"f0 Began 10,480"}, 1000, 960},
        GestureCase{"dragOffTheScreenStaysOnItsEdge",
                    {Down(600, 100), F(), Move(900, -50), F()},
                    {"f0 Began 600,860", "f0 Moved 640,960"}}),
    [](const ::testing::TestParamInfo<GestureCase>& p) { return std::string(p.param.name); });

// Swipes wait for one another. With Up and W pressed before the first frame, both key edges show
// at once, but the second swipe begins in frame 4, after the first has ended in frame 3. In the
// tilt case the left arrow is let go after one frame, yet A is still down and keeps the tilt until
// its own release.
INSTANTIATE_TEST_SUITE_P(
    Keys, Gestures,
    ::testing::Values(
        SwipeCase("upArrow", KeyCode::UpArrow, "Up", "320,720"),
        SwipeCase("w", KeyCode::W, "W", "320,720"),
        SwipeCase("leftArrow", KeyCode::LeftArrow, "Left", "80,480"),
        SwipeCase("a", KeyCode::A, "A", "80,480"),
        GestureCase{"downArrow",
                    {Key(KeyCode::DownArrow, true), F(), F()},
                    {"f1 Began 320,480", "f1 Moved 320,240"}},
        GestureCase{"d",
                    {Key(KeyCode::D, true), F(), F()},
                    {"f1 Began 320,480 | tilt 0.5", "f1 Moved 560,480 | tilt 0.5"}},
        GestureCase{"escapeIsTheBackKey",
                    {Key(KeyCode::Escape, true), F(), Key(KeyCode::Escape, false), F()},
                    {"Escape down", "Escape up"}},
        GestureCase{"otherKeysAreThemselvesOnly", {Key(KeyCode::Space, true), F()}, {"Space down"}},
        GestureCase{
            "repeatsMakeNoSecondSwipe",
            {Key(KeyCode::UpArrow, true), F(), Key(KeyCode::UpArrow, true, true), F(), F(), F()},
            {"f1 Began 320,480 | Up down", "f1 Moved 320,720", "f1 Ended 320,720", ""}},
        GestureCase{"twoSwipesFollowEachOther",
                    {Key(KeyCode::UpArrow, true), Key(KeyCode::W, true), F(), F(), F(), F()},
                    {"f1 Began 320,480 | Up down | W down", "f1 Moved 320,720", "f1 Ended 320,720",
                     "f1 Began 320,480"}},
        GestureCase{
            "tiltHoldsWhileEitherKeyIsHeld",
            {Key(KeyCode::LeftArrow, true), Key(KeyCode::A, true), F(),
             Key(KeyCode::LeftArrow, false), F(), F(), F(), F(), F(), Key(KeyCode::A, false), F()},
            {"f1 Began 320,480 | Left down | A down | tilt -0.5",
             "f1 Moved 80,480 | Left up | tilt -0.5", "f1 Ended 80,480 | tilt -0.5",
             "f1 Began 320,480 | tilt -0.5", "f1 Moved 80,480 | tilt -0.5",
             "f1 Ended 80,480 | tilt -0.5", "A up"}}),
    [](const ::testing::TestParamInfo<GestureCase>& p) { return std::string(p.param.name); });

TEST_F(InputMappingTest, TheWheelReachesTheInputAsNotches) {
  ScreenLayout layout;
  InputMapping mapping(layout);
  WindowEvent wheel;
  wheel.kind = WindowEventKind::MouseWheel;
  wheel.wheel = {0, -1};
  mapping.Handle(wheel);
  mapping.Handle(wheel);
  // Both notches arrived before this one frame, so they must add up to -2; the second may not
  // replace the first.
  Run(mapping, {F()});
  EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0, -2));
}

TEST_F(InputMappingTest, FocusReachesTheHooksAndReleasesWhatWasHeld) {
  GameObject::Create("hooks")->AddComponent<testing::HookRecorder>(&log, "h");
  ScreenLayout layout;
  InputMapping mapping(layout);
  Run(mapping, {Key(KeyCode::Escape, true), Down(10, 10), F()});
  // Drops what the hooks wrote on start-up and in the first frame, so that only the focus change
  // is compared.
  log.clear();
  WindowEvent lost;
  lost.kind = WindowEventKind::FocusLost;
  mapping.Handle(lost);
  EXPECT_FALSE(engine().IsFocused());
  EXPECT_TRUE(engine().IsPaused());
  // No frame has been stepped since the event, so the hooks must have run within Handle itself.
  EXPECT_EQ(log, (testing::HookLog{"h.Focus(false)", "h.Pause(true)"}));
  Run(mapping, {F()});
  // The window sent no mouse-up and no key-up. Losing focus has to release both, or they would
  // stay held; the finger is canceled and not ended, so that it does not count as a finished
  // touch.
  EXPECT_EQ(probe->frames.back(), "f0 Canceled 10,950 | Escape up");

  log.clear();
  WindowEvent gained;
  gained.kind = WindowEventKind::FocusGained;
  mapping.Handle(gained);
  EXPECT_TRUE(engine().IsFocused());
  EXPECT_FALSE(engine().IsPaused());
  // Focus is told before Pause on the way back too; the order does not reverse.
  EXPECT_EQ(log, (testing::HookLog{"h.Focus(true)", "h.Pause(false)"}));
}

TEST_F(InputMappingTest, TheGameIsAwayWhileUnfocusedOrMinimisedAndPausesOncePerChange) {
  GameObject::Create("hooks")->AddComponent<testing::HookRecorder>(&log, "h");
  ScreenLayout layout;
  InputMapping mapping(layout);
  log.clear();
  const auto send = [&mapping](WindowEventKind kind) {
    WindowEvent e;
    e.kind = kind;
    mapping.Handle(e);
  };
  // The game is away when it is unfocused or minimised. Pause is told only when that combined
  // answer changes, while Focus follows the window's focus alone. So losing focus while already
  // minimised adds no second pause, and being restored without focus ends none.
  send(WindowEventKind::Minimised);
  EXPECT_EQ(log, (testing::HookLog{"h.Pause(true)"})) << "minimised with focus still held";
  send(WindowEventKind::FocusLost);
  EXPECT_EQ(log, (testing::HookLog{"h.Pause(true)", "h.Focus(false)"})) << "away already";
  log.clear();
  send(WindowEventKind::Restored);
  EXPECT_TRUE(log.empty()) << "shown again but without focus: still away";
  EXPECT_TRUE(engine().IsPaused());
  send(WindowEventKind::FocusGained);
  EXPECT_EQ(log, (testing::HookLog{"h.Focus(true)", "h.Pause(false)"}));
  EXPECT_FALSE(engine().IsPaused());
  log.clear();
  send(WindowEventKind::Minimised);
  send(WindowEventKind::Restored);
  // Focus was held throughout, so only the pause is told, once in each direction.
  EXPECT_EQ(log, (testing::HookLog{"h.Pause(true)", "h.Pause(false)"}));
}

// Clicks on drawn buttons: a 100 by 100 sprite centred at design (320, 480).
class ButtonClicks : public InputMappingTest {
 protected:
  void SetUp() override {
    InputMappingTest::SetUp();
    auto texture = std::make_shared<Texture>(100, 100);
    // MakeButton picks the sprite by this name, so it is registered before a test makes its first
    // button.
    SpriteLibrary::Register("square", Sprite::Whole(texture));
  }
  // A smaller z is nearer: of two buttons in the same place, at 5 and at 1, the one at 1 takes the
  // click. The sprite covers x from 270 to 370 and y from 430 to 530.
  ui::ButtonEventHandler* MakeButton(const char* name, float z) {
    GameObject* go = GameObject::Create(name);
    go->transform().SetPosition({320, 480, z});
    go->AddComponent<ui::Sprite>()->SetSprite("square");
    auto* button = go->AddComponent<ui::ButtonEventHandler>();
    button->onTouchUpInside.Subscribe(
        [this, name](ui::ButtonEventHandler*, const ui::ButtonEventArgs&) {
          // The handler keeps the pointer, not a copy of the text, so the name must live as long
          // as the button. The tests pass string literals.
          clicks.push_back(name);
        });
    return button;
  }
  std::vector<std::string> clicks;
};

TEST_F(ButtonClicks, ReleaseOnTheButtonClicksTheTopmostOnly) {
  MakeButton("below", 5);
  MakeButton("above", 1);
  ScreenLayout layout;
  InputMapping mapping(layout);
  // Window (320, 480) is screen (320, 480).
  Run(mapping, {Down(330, 470), F(), Move(300, 500), F(), Up(300, 500), F()});
  // The press, the move and the release are at different points, all within the square, so this is
  // still one click. The single entry also shows that the button below was not told.
  EXPECT_EQ(clicks, (std::vector<std::string>{"above"}));
}

TEST_F(ButtonClicks, ReleaseOffTheButtonClicksNothing) {
  ui::ButtonEventHandler* button = MakeButton("only", 1);
  ScreenLayout layout;
  InputMapping mapping(layout);
  Run(mapping, {Down(320, 480), F()});
  EXPECT_TRUE(button->IsPressed());
  // This is (500, 860) on the screen, well outside the square. The release must end the press
  // without a click.
  Run(mapping, {Up(500, 100), F()});
  EXPECT_FALSE(button->IsPressed());
  EXPECT_TRUE(clicks.empty());
  // Pressed beside it and released on it: no click either.
  Run(mapping, {Down(10, 10), F(), Up(320, 480), F()});
  // A click needs both the press and the release on the button; the release alone is not enough.
  EXPECT_TRUE(clicks.empty());
}

}  // namespace
}  // namespace engine::display
