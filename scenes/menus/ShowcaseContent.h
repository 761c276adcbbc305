#pragma once
// The showcases: a full-screen card with a window for the models and their holder,
// the car's name, the best score or the completed set's title (with its starburst
// behind the model), and tap to continue over all of it.

#include "platform/core/GameObject.h"

namespace scenes {

void BuildShowcases(engine::GameObject* root);

}  // namespace scenes
