#pragma once
// The new-car and best-score showcases: a full-screen card with the vehicle's holder,
// the car's name or the best score, and tap to continue over all of it.

#include "platform/core/GameObject.h"

namespace scenes {

void BuildShowcases(engine::GameObject* root);

}  // namespace scenes
