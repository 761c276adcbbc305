#pragma once
// The canvas toolkit's building blocks for the pop-ups the scene lays out: rectangles
// anchored in their parent, plain coloured blocks, labels and buttons. Positions and sizes
// are in the pop-up canvas's units, a 640 by 960 screen.

#include "platform/core/GameObject.h"
#include "platform/core/math/Vector2.h"
#include "platform/graphics/Color.h"
#include "platform/ui/ButtonEventHandler.h"
#include "platform/ui/RectTransform.h"

namespace scenes::canvas {

inline constexpr float kWidth = 640.0f;
inline constexpr float kHeight = 960.0f;

// The pop-ups' solid card, so nothing behind shows through its words, and their buttons.
inline constexpr engine::Color kCardColor{0.08f, 0.12f, 0.25f, 1.0f};
inline constexpr engine::Color kButtonColor{0.95f, 0.55f, 0.12f, 1.0f};

engine::RectTransform* Rect(engine::GameObject* go, engine::Vector2 anchorMin,
                            engine::Vector2 anchorMax, engine::Vector2 position,
                            engine::Vector2 size);
// A block of colour centred at `position` from its parent's centre.
engine::GameObject* Block(const char* name, engine::GameObject* parent, engine::Vector2 position,
                          engine::Vector2 size, engine::Color color);
// A text filling its parent.
void Label(engine::GameObject* parent, const char* text);
// A labelled button block.
engine::ui::ButtonEventHandler* Button(const char* text, engine::GameObject* parent,
                                       engine::Vector2 position, engine::Vector2 size,
                                       engine::Color color);
// A screen-sized canvas drawn in `sortingOrder` among the canvases.
engine::GameObject* ScreenCanvas(const char* name, engine::GameObject* root, int sortingOrder);

}  // namespace scenes::canvas
