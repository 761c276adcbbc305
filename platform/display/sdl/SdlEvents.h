#pragma once
// SDL's events in the window's own terms (WindowEvent), for InputMapping.

#include <SDL2/SDL.h>

#include <optional>

#include "platform/display/WindowEvent.h"
#include "platform/input/KeyCode.h"

namespace engine::display {

// The game's key for an SDL key; KeyCode::None for keys the game has no code for.
KeyCode KeyFromSdl(SDL_Keycode key);
// The event, with mouse points scaled from window units to drawable pixels by
// `pixelScale`; nullopt for events the game does not take.
std::optional<WindowEvent> FromSdl(const SDL_Event& event, float pixelScaleX = 1.0f,
                                   float pixelScaleY = 1.0f);

}  // namespace engine::display
