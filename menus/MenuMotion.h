#pragma once
// What the front-end menus share when they move: the 0.4 s ease-in-out slide of a
// part, the fade of a part's widgets, the logo's wobble, the play buttons' sound, and
// a wait on a menu that then runs a step (ended with the menu).

#include <functional>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/math/Vector3.h"

namespace MenuMotion {

inline constexpr float kSlideTime = 0.4f;

// Eases the object's local position to the target over the slide time.
void SlideTo(const engine::Handle<engine::GameObject>& object, engine::Vector3 target);
// Puts the object there at once.
void PlaceAt(const engine::Handle<engine::GameObject>& object, engine::Vector3 target);
// Fades every widget under the object to the alpha (linear); a time of 0 sets it at once.
void FadeWidgets(const engine::Handle<engine::GameObject>& object, float alpha, float time);
// A short pop of the object's scale and back.
void Wobble(const engine::Handle<engine::GameObject>& object);
// The play buttons' sound, when the scene's audio has it.
void PlayBongo();
// Waits the seconds of game time on the host, then runs the step unless the host went.
void After(engine::Component& host, float seconds, std::function<void()> step);
// Raises the host's busy flag for the seconds, then runs the step and lowers the flag
// (a flag of the host itself, so it lives as long as the wait).
void Busy(engine::Component& host, bool& flag, float seconds, std::function<void()> step = {});

}  // namespace MenuMotion
