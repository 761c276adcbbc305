#pragma once
// The main menus' answer to the back key: the profile is saved, then the player is
// asked whether to quit, naming the selected car. The yes runs the menu's own way out;
// no does nothing. While a message box is up the back key asks nothing.

#include <functional>
#include <string>

namespace QuitQuestion {

inline constexpr const char* kTitle = "Are You Sure?";

// The question's text for the selected car.
std::string Text();
void Ask(std::function<void()> onYes);

}  // namespace QuitQuestion
