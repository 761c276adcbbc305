#pragma once
// A screen that shows 3D models: its backdrop built around a window left open (the
// window draws the widgets over the 3D view, so a model shows only through such a
// window), and the stage under the model's holder with a card that fills the window.

#include "menus/MenuModelStage.h"
#include "platform/core/GameObject.h"
#include "platform/graphics/Color.h"

namespace scenes::kit {

// A rectangle on the virtual screen: its centre and size.
struct ModelWindow {
  float x, y, w, h;
};

// The kit's backdrop rectangle in four pieces around the window.
void BackdropAround(engine::GameObject* panel, const ModelWindow& window);

// A stage under `holder` (a widget placed on the same panel as the window) on which
// `unitsHigh` stage units span the screen's height; its card fills the window.
MenuModelStage* StageBehind(engine::GameObject* holder, const ModelWindow& window, float unitsHigh,
                            engine::Color card);

}  // namespace scenes::kit
