/*
 * Translates SDL's events into the window events the display feeds to its input. FromSdl picks the
 * kind and fills only the fields that kind uses, with KeyFromSdl and ButtonFromSdl supplying the
 * codes. It keeps no state, and an event the game has no use for comes back as nullopt, so the
 * caller just skips it.
 */
#include "platform/display/sdl/SdlEvents.h"

namespace engine::display {

namespace {

// The game numbers buttons 0 left, 1 right, 2 middle, while SDL puts the middle before the right.
// Left has no case of its own and takes the default.
int ButtonFromSdl(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_RIGHT:
      return 1;
    case SDL_BUTTON_MIDDLE:
      return 2;
    default:
      return 0;
  }
}

// Maps a run of keys by distance from its first: F5 is 4 past SDLK_F1, so it becomes KeyCode::F1
// plus 4. This holds only while both enums number the run without gaps.
KeyCode Offset(KeyCode first, SDL_Keycode key, SDL_Keycode firstSdl) {
  return static_cast<KeyCode>(static_cast<int>(first) + (key - firstSdl));
}

}  // namespace

KeyCode KeyFromSdl(SDL_Keycode key) {
  // Printable keys share their ASCII codes.
  if ((key >= SDLK_a && key <= SDLK_z) || (key >= SDLK_0 && key <= SDLK_9))
    return static_cast<KeyCode>(key);
  if (key >= SDLK_F1 && key <= SDLK_F12)
    return Offset(KeyCode::F1, key, SDLK_F1);
  // Keys without a case give None, which makes FromSdl drop their events; a new key needs its case
  // here to reach the game.
  switch (key) {
    case SDLK_BACKSPACE:
      return KeyCode::Backspace;
    case SDLK_TAB:
      return KeyCode::Tab;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return KeyCode::Return;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      return KeyCode::Escape;
    case SDLK_SPACE:
      return KeyCode::Space;
    case SDLK_COMMA:
      return KeyCode::Comma;
    case SDLK_MINUS:
      return KeyCode::Minus;
    case SDLK_PERIOD:
      return KeyCode::Period;
    case SDLK_SLASH:
      return KeyCode::Slash;
    case SDLK_EQUALS:
      return KeyCode::Equals;
    case SDLK_LEFTBRACKET:
      return KeyCode::LeftBracket;
    case SDLK_RIGHTBRACKET:
      return KeyCode::RightBracket;
    case SDLK_DELETE:
      return KeyCode::Delete;
    case SDLK_UP:
      return KeyCode::UpArrow;
    case SDLK_DOWN:
      return KeyCode::DownArrow;
    case SDLK_RIGHT:
      return KeyCode::RightArrow;
    case SDLK_LEFT:
      return KeyCode::LeftArrow;
    case SDLK_RSHIFT:
      return KeyCode::RightShift;
    case SDLK_LSHIFT:
      return KeyCode::LeftShift;
    case SDLK_RCTRL:
      return KeyCode::RightControl;
    case SDLK_LCTRL:
      return KeyCode::LeftControl;
    // The editor takes Command as Ctrl, as a Mac user expects.
    case SDLK_RGUI:
      return KeyCode::RightControl;
    case SDLK_LGUI:
      return KeyCode::LeftControl;
    case SDLK_RALT:
      return KeyCode::RightAlt;
    case SDLK_LALT:
      return KeyCode::LeftAlt;
    default:
      return KeyCode::None;
  }
}

// `sx` and `sy` are drawable pixels per window unit and apply to mouse positions only; wheel steps
// and window sizes pass unscaled.
std::optional<WindowEvent> FromSdl(const SDL_Event& e, float sx, float sy) {
  WindowEvent out;
  auto at = [&](int x, int y) {
    return Vector2{static_cast<float>(x) * sx, static_cast<float>(y) * sy};
  };
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      out.kind =
          e.type == SDL_MOUSEBUTTONDOWN ? WindowEventKind::MouseDown : WindowEventKind::MouseUp;
      out.position = at(e.button.x, e.button.y);
      out.button = ButtonFromSdl(e.button.button);
      out.clicks = e.button.clicks;
      return out;
    case SDL_MOUSEMOTION:
      out.kind = WindowEventKind::MouseMove;
      out.position = at(e.motion.x, e.motion.y);
      return out;
    case SDL_MOUSEWHEEL: {
      out.kind = WindowEventKind::MouseWheel;
      // Some systems turn the wheel's sense round ("natural" scrolling); SDL says so.
      const float sense = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      // A flipped y of 1 comes out as -1, so the same physical turn reads the same on either
      // setting.
      out.wheel = {static_cast<float>(e.wheel.x) * sense, static_cast<float>(e.wheel.y) * sense};
      return out;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      out.kind = e.type == SDL_KEYDOWN ? WindowEventKind::KeyDown : WindowEventKind::KeyUp;
      // The keycode follows the keyboard layout, so a letter is the one the user's layout types
      // and not a fixed place on the board.
      out.key = KeyFromSdl(e.key.keysym.sym);
      out.repeat = e.key.repeat != 0;
      if (out.key == KeyCode::None)
        return std::nullopt;
      return out;
    // Closing the last window makes SDL send both this and SDL_WINDOWEVENT_CLOSE. Both become
    // Closed, and handling it twice does no more than once.
    case SDL_QUIT:
      out.kind = WindowEventKind::Closed;
      return out;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
          out.kind = WindowEventKind::FocusLost;
          return out;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          out.kind = WindowEventKind::FocusGained;
          return out;
        case SDL_WINDOWEVENT_MINIMIZED:
          out.kind = WindowEventKind::Minimised;
          return out;
        case SDL_WINDOWEVENT_RESTORED:
          out.kind = WindowEventKind::Restored;
          return out;
        // SDL sends this for size changes made by the program as well as by the user, whereas
        // SDL_WINDOWEVENT_RESIZED covers only outside ones. Taking just this one avoids laying the
        // screen out twice for a single drag.
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          out.kind = WindowEventKind::Resized;
          out.width = e.window.data1;
          out.height = e.window.data2;
          return out;
        case SDL_WINDOWEVENT_CLOSE:
          out.kind = WindowEventKind::Closed;
          return out;
        default:
          return std::nullopt;
      }
    default:
      return std::nullopt;
  }
}

}  // namespace engine::display
