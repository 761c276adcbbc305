/*
 * Checks how SDL's key symbols and events turn into the engine's key codes and window events. A
 * table of cases drives one parameterised test of KeyFromSdl; the other tests fill SDL_Event
 * values by hand through small builders and pass them to FromSdl, so no window or SDL start-up is
 * needed. FromSdl's result tests false for an event with no counterpart, so several tests assert
 * on it before reading its fields.
 */
#include "platform/display/sdl/SdlEvents.h"

#include <gtest/gtest.h>

#include <string>

namespace engine::display {
namespace {

struct KeyCase {
  const char* name;
  SDL_Keycode sdl;
  KeyCode expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in KeyCase's namespace. With
// it a failure names the key instead of dumping the struct's bytes.
void PrintTo(const KeyCase& c, std::ostream* os) {
  *os << c.name;
}

class SdlKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(SdlKeys, BecomeTheGamesKeys) {
  EXPECT_EQ(KeyFromSdl(GetParam().sdl), GetParam().expected);
}

// The lambda turns each name into the end of the test's name, as in
// Keys/SdlKeys.BecomeTheGamesKeys/zero, so names must be unique and hold only letters and digits.
// Several SDL keys may share one code, and a key without a code gives None.
INSTANTIATE_TEST_SUITE_P(
    Keys, SdlKeys,
    ::testing::Values(KeyCase{"a", SDLK_a, KeyCode::A}, KeyCase{"z", SDLK_z, KeyCode::Z},
                      KeyCase{"w", SDLK_w, KeyCode::W}, KeyCase{"zero", SDLK_0, KeyCode::Alpha0},
                      KeyCase{"nine", SDLK_9, KeyCode::Alpha9},
                      KeyCase{"up", SDLK_UP, KeyCode::UpArrow},
                      KeyCase{"down", SDLK_DOWN, KeyCode::DownArrow},
                      KeyCase{"left", SDLK_LEFT, KeyCode::LeftArrow},
                      KeyCase{"right", SDLK_RIGHT, KeyCode::RightArrow},
                      KeyCase{"escape", SDLK_ESCAPE, KeyCode::Escape},
                      KeyCase{"androidBack", SDLK_AC_BACK, KeyCode::Escape},
                      KeyCase{"enter", SDLK_RETURN, KeyCode::Return},
                      KeyCase{"keypadEnter", SDLK_KP_ENTER, KeyCode::Return},
                      KeyCase{"space", SDLK_SPACE, KeyCode::Space},
                      KeyCase{"f1", SDLK_F1, KeyCode::F1}, KeyCase{"f12", SDLK_F12, KeyCode::F12},
                      KeyCase{"leftShift", SDLK_LSHIFT, KeyCode::LeftShift},
                      KeyCase{"commandIsCtrl", SDLK_LGUI, KeyCode::LeftControl},
                      KeyCase{"rightCommandIsCtrl", SDLK_RGUI, KeyCode::RightControl},
                      KeyCase{"leftBracket", SDLK_LEFTBRACKET, KeyCode::LeftBracket},
                      KeyCase{"rightBracket", SDLK_RIGHTBRACKET, KeyCode::RightBracket},
                      KeyCase{"capsLockHasNoCode", SDLK_CAPSLOCK, KeyCode::None},
                      KeyCase{"f13HasNoCode", SDLK_F13, KeyCode::None}),
    [](const ::testing::TestParamInfo<KeyCase>& p) { return std::string(p.param.name); });

// An SDL_Event is a union read according to its type, so the type given here must be one of the
// mouse button events.
SDL_Event Button(Uint32 type, Uint8 button, int x, int y, Uint8 clicks) {
  SDL_Event e{};
  e.type = type;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  e.button.clicks = clicks;
  return e;
}

// The two data fields mean width and height for a size change; the other window events here leave
// them at zero.
SDL_Event Window(Uint8 event, int w = 0, int h = 0) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = event;
  e.window.data1 = w;
  e.window.data2 = h;
  return e;
}

TEST(SdlEvents, MouseButtonsCarryTheirPointClicksAndButton) {
  // The scales apply per axis: x is 10 * 2.0 = 20 and y is 20 * 1.5 = 30.
  auto down = FromSdl(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20, 2), 2.0f, 1.5f);
  ASSERT_TRUE(down);
  EXPECT_EQ(down->kind, WindowEventKind::MouseDown);
  EXPECT_EQ(down->position, Vector2(20, 30));  // window units to drawable pixels
  EXPECT_EQ(down->clicks, 2);
  EXPECT_EQ(down->button, 0);
  auto right = FromSdl(Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 1, 1, 1));
  ASSERT_TRUE(right);
  EXPECT_EQ(right->kind, WindowEventKind::MouseUp);
  // SDL numbers left, middle and right 1, 2 and 3, but the expected numbers are 0, 2 and 1, so
  // subtracting one would swap middle and right.
  EXPECT_EQ(right->button, 1);
  EXPECT_EQ(FromSdl(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 1, 1, 1))->button, 2);
}

TEST(SdlEvents, WheelNotchesPointAwayFromTheUserWhateverTheSystemsSense) {
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.x = 0;
  e.wheel.y = 2;
  e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
  auto wheel = FromSdl(e);
  ASSERT_TRUE(wheel);
  EXPECT_EQ(wheel->kind, WindowEventKind::MouseWheel);
  EXPECT_EQ(wheel->wheel, Vector2(0, 2));
  // A flipped direction means SDL's values are already reversed, so the same 2 must come out as
  // -2.
  e.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
  EXPECT_EQ(FromSdl(e)->wheel, Vector2(0, -2));
}

TEST(SdlEvents, KeysRepeatsAndUnknownKeys) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = SDLK_ESCAPE;
  e.key.repeat = 1;
  auto key = FromSdl(e);
  ASSERT_TRUE(key);
  EXPECT_EQ(key->kind, WindowEventKind::KeyDown);
  EXPECT_EQ(key->key, KeyCode::Escape);
  EXPECT_TRUE(key->repeat);
  // Caps Lock maps to None in the table above, and such a key press yields no event at all.
  e.key.keysym.sym = SDLK_CAPSLOCK;
  EXPECT_FALSE(FromSdl(e));
}

TEST(SdlEvents, WindowEventsForFocusSizeAndClosing) {
  EXPECT_EQ(FromSdl(Window(SDL_WINDOWEVENT_FOCUS_LOST))->kind, WindowEventKind::FocusLost);
  EXPECT_EQ(FromSdl(Window(SDL_WINDOWEVENT_FOCUS_GAINED))->kind, WindowEventKind::FocusGained);
  auto resized = FromSdl(Window(SDL_WINDOWEVENT_SIZE_CHANGED, 800, 600));
  ASSERT_TRUE(resized);
  EXPECT_EQ(resized->kind, WindowEventKind::Resized);
  EXPECT_EQ(resized->width, 800);
  EXPECT_EQ(resized->height, 600);
  EXPECT_EQ(FromSdl(Window(SDL_WINDOWEVENT_CLOSE))->kind, WindowEventKind::Closed);
  EXPECT_FALSE(FromSdl(Window(SDL_WINDOWEVENT_MOVED)));
  // Quitting the application and closing the window arrive as different SDL events but end in the
  // same kind.
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  EXPECT_EQ(FromSdl(quit)->kind, WindowEventKind::Closed);
}

}  // namespace
}  // namespace engine::display
