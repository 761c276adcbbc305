#pragma once
// The keys a selected node reads in one frame, filled by the editor from the platform's
// input. Nodes take them as a value so that a test can hand them any key set, and so
// that typing into a text field never moves the object: the editor sets
// TextFieldFocused and every node then ignores the keys.

#include <bitset>
#include <cstddef>

namespace DazIvoz {

enum class REKey : std::size_t {
  W,
  A,
  S,
  D,
  R,
  F,
  Q,
  E,
  LeftBracket,
  RightBracket,
  Comma,
  Period,
  Minus,
  Equals,
  UpArrow,
  DownArrow,
  LeftArrow,
  RightArrow,
  Count
};

struct REKeys {
  std::bitset<static_cast<std::size_t>(REKey::Count)> HeldKeys;
  std::bitset<static_cast<std::size_t>(REKey::Count)> PressedKeys;  // went down this frame
  bool Shift = false;
  bool CommandControl = false;  // Ctrl, or Command on a Mac
  bool TextFieldFocused = false;

  bool Held(REKey key) const { return !TextFieldFocused && HeldKeys.test(Index(key)); }
  bool Pressed(REKey key) const { return !TextFieldFocused && PressedKeys.test(Index(key)); }
  bool ShiftHeld() const { return !TextFieldFocused && Shift; }
  bool CommandControlHeld() const { return !TextFieldFocused && CommandControl; }

  // A held key that also went down this frame.
  REKeys& Press(REKey key) {
    HeldKeys.set(Index(key));
    PressedKeys.set(Index(key));
    return *this;
  }
  REKeys& Hold(REKey key) {
    HeldKeys.set(Index(key));
    return *this;
  }

 private:
  static constexpr std::size_t Index(REKey key) { return static_cast<std::size_t>(key); }
};

}  // namespace DazIvoz
