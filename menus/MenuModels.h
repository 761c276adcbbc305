#pragma once
// The vehicles the menus put on show, made from the model registry: the template of the
// car or wing set asked for is loaded when it is not, the other templates of its kind
// dropped first, so that through the menus one template of each kind stays loaded.

#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Transform.h"

namespace MenuModels {

// Layers the menus move their models to (nothing culls them; they mark what they are).
inline constexpr int kCarLayer = 21;
inline constexpr int kBikeLayer = 9;

// A copy of car `id` (or wing set `id`) hung under `parent` at its local origin,
// unturned; none, with a logged warning, without a registry or an entry of that id.
engine::GameObject* MakeCar(int id, engine::Transform* parent);
engine::GameObject* MakeBike(int id, engine::Transform* parent);

// Sets the layer on the object and, depth first, on everything under it.
void MoveToLayer(engine::Transform& object, int layer);

// Destroys the model at once (a screen shows one at a time) and clears the handle.
void Drop(engine::Handle<engine::GameObject>& model);

}  // namespace MenuModels
