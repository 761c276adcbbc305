// The desktop's input through the game scene: the window's keys and mouse, as the
// display maps them, steer the car.

#include <gtest/gtest.h>

#include "platform/device/Device.h"
#include "platform/display/InputMapping.h"
#include "platform/display/ScreenLayout.h"
#include "platform/input/Input.h"
#include "run/csVellDash.h"
#include "run/input/InputManager.h"
#include "run/player/GamePlayer.h"
#include "run/player/PlayerMovement.h"
#include "run/track/Clouds.h"
#include "run/track/stCell.h"
#include "scenes/GameScenes.h"
#include "shared/progress/GameData.h"
#include "shared/progress/PlayerData.h"
#include "tests/scenes/GameSceneFixture.h"

namespace {

using engine::KeyCode;
using engine::display::WindowEvent;
using engine::display::WindowEventKind;

// Feeds window events to an input mapping of the test's own and steps the scene with it, so a key
// or a drag takes the whole way from the window to the car's movement. Each test begins in a run
// that is already under way.
class MainSceneInputTest : public engine::testing::GameSceneFixture {
 protected:
  void SetUp() override {
    engine::testing::GameSceneFixture::SetUp();
    engine::Device::SetScreenSize(640, 960);
    // A fatal failure inside BootGameScene returns from that function only; the wrapper stops
    // SetUp too, before it uses dash.
    ASSERT_NO_FATAL_FAILURE(BootGameScene());
    ASSERT_NE(InputManager::Instance, nullptr);
    dash->StartNewGame();
    Frames(70);  // past the start glide
  }

  // The mapping ticks ahead of every frame, so events handed over since the last one are there for
  // the frame to see. A bare StepFrames would leave the mapping out.
  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      mapping.Tick();
      StepFrames(1);
    }
  }
  // A tap: down and up both arrive before the next Tick, so the press must not get lost although
  // the key is already released.
  void Key(KeyCode key) {
    WindowEvent e;
    e.kind = WindowEventKind::KeyDown;
    e.key = key;
    mapping.Handle(e);
    e.kind = WindowEventKind::KeyUp;
    mapping.Handle(e);
  }
  void Mouse(WindowEventKind kind, float x, float y) {
    WindowEvent e;
    e.kind = kind;
    e.position = {x, y};
    mapping.Handle(e);
  }
  PlayerMovement& movement() { return *player->playerMovement; }

  // Declared before the mapping, which is built from it; members are built in the order of their
  // declaration.
  engine::display::ScreenLayout layout{640, 960};
  engine::display::InputMapping mapping{layout};
};

TEST_F(MainSceneInputTest, ArrowsAndLettersChangeLanesJumpAndSlide) {
  // One lane to the left sets the target tilt to -1.5, and one to the right brings it back to 0.
  Key(KeyCode::LeftArrow);
  Frames(4);
  EXPECT_FLOAT_EQ(movement().m_TargetTilt, -1.5f);
  Key(KeyCode::D);
  Frames(4);
  EXPECT_FLOAT_EQ(movement().m_TargetTilt, 0.0f);
  Key(KeyCode::UpArrow);
  Frames(4);
  EXPECT_GT(movement().m_PlayerJumpHeight, 0.1f);
  // Puts a second between the jump and the slide, so the slide is not asked for in mid-jump.
  Frames(60);
  Key(KeyCode::S);
  Frames(4);
  EXPECT_GT(movement().m_PlayerSlide, 0.0f);
}

TEST_F(MainSceneInputTest, TheTracksCellsCarryCloudsFromTheScenesSpawner) {
  ASSERT_NE(Clouds::m_Instance(), nullptr);
  // Summed over all cells, since a single one may well have none: with independent slots that
  // chance is 0.74 to the sixth power, about 0.16.
  std::size_t clouds = 0;
  for (const auto& cell : dash->m_cells)
    clouds += cell->m_Clouds.size();
  // Each of six slots a cell has a cloud at a chance of 26 in 100.
  EXPECT_GT(clouds, 0u);
}

TEST_F(MainSceneInputTest, AMouseDragIsASwipe) {
  // Press, move and release fall in separate frames. The drag goes 180 across and only 10 along
  // the other axis, so it counts as a swipe to the right, and the tilt becomes 1.5.
  Mouse(WindowEventKind::MouseDown, 320, 600);
  Frames(1);
  Mouse(WindowEventKind::MouseMove, 500, 590);
  Frames(1);
  Mouse(WindowEventKind::MouseUp, 500, 590);
  Frames(2);
  EXPECT_FLOAT_EQ(movement().m_TargetTilt, 1.5f);
}

TEST_F(MainSceneInputTest, ShiftPTakesARunBackToTheEditorWithoutABackPress) {
  bool editorLoaded = false;
  RegisterScene("Editor", [&](engine::Scene&) { editorLoaded = true; });
  WindowEvent shift;
  shift.kind = WindowEventKind::KeyDown;
  shift.key = KeyCode::LeftShift;
  // Shift gets no KeyUp, so it is still held when P is tapped.
  mapping.Handle(shift);
  Key(KeyCode::P);
  Frames(1);
  EXPECT_EQ(GameData::GameState, GameState::Playing) << "the menus did not take it as back";
  Frames(1);
  EXPECT_TRUE(editorLoaded);
}

}  // namespace
