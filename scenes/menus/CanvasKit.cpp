/*
 * Builds pop-up widgets in layers: a button is a block with a label and a click handler, and a
 * block is an anchored rectangle with an image. Blocks, labels and canvases all get their
 * rectangle from one helper, and each new object is created under the parent it is given.
 */
#include "scenes/menus/CanvasKit.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextState.h"

namespace scenes::canvas {

engine::RectTransform* Rect(engine::GameObject* go, engine::Vector2 anchorMin,
                            engine::Vector2 anchorMax, engine::Vector2 position,
                            engine::Vector2 size) {
  auto* rect = go->AddComponent<engine::RectTransform>();
  rect->SetAnchorMin(anchorMin);
  rect->SetAnchorMax(anchorMax);
  rect->SetAnchoredPosition(position);
  rect->SetSizeDelta(size);
  return rect;
}

engine::GameObject* Block(const char* name, engine::GameObject* parent, engine::Vector2 position,
                          engine::Vector2 size, engine::Color color) {
  engine::GameObject* go = engine::GameObject::Create(name, parent);
  Rect(go, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
  go->AddComponent<engine::RawImage>()->color = color;
  return go;
}

void Label(engine::GameObject* parent, const char* text) {
  engine::GameObject* go = engine::GameObject::Create("Label", parent);
  // Anchors on the parent's opposite corners with a zero size delta make the text exactly as large
  // as its parent.
  Rect(go, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f});
  go->AddComponent<engine::TextState>()->SetText(text);
}

engine::ui::ButtonEventHandler* Button(const char* text, engine::GameObject* parent,
                                       engine::Vector2 position, engine::Vector2 size,
                                       engine::Color color) {
  // The text doubles as the object's name, so a button reading Yes is an object called Yes.
  engine::GameObject* go = Block(text, parent, position, size, color);
  Label(go, text);
  return go->AddComponent<engine::ui::ButtonEventHandler>();
}

engine::GameObject* ScreenCanvas(const char* name, engine::GameObject* root, int sortingOrder) {
  engine::GameObject* canvas = engine::GameObject::Create(name, root);
  canvas->AddComponent<engine::Canvas>()->sortingOrder = sortingOrder;
  // Half of 640 by 960 puts the canvas at (320, 480).
  Rect(canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {kWidth * 0.5f, kHeight * 0.5f}, {kWidth, kHeight});
  return canvas;
}

}  // namespace scenes::canvas
