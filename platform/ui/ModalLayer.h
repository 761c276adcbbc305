#pragma once
// A layer that holds all input while it is up: a message box, a pop-up, a question, an
// overlay. The object it sits on and everything under it is the layer; it is up while
// this component is active and enabled. While any layer is up, the one on top alone
// takes clicks and the back key: what lies behind it is not hit-tested, and a press of
// the back key reaches only the top layer's own answer. It also draws over everything
// that is not in a layer, so its dimming covers the whole screen beneath it.
//
// Layers of a higher `order` stand above lower ones; among equal orders the one that
// came up last is on top.
//
//   auto& layer = engine::ui::ModalLayer::On(*panel);
//   layer.onBack = [box] { box->Answer(No); };

#include <functional>

#include "platform/core/Component.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

class ModalLayer : public Component {
 public:
  int order = 0;
  // What the back key does while this layer is on top; empty, the key does nothing
  // (the layer wants an answer of its own buttons).
  std::function<void()> onBack;

  // The layer on the object, added when it has none.
  static ModalLayer& On(GameObject& object);
  // The layer on top of every layer that is up, or null when none is.
  static ModalLayer* Top();
  // The nearest layer that is up and holds the component (on its object or above it).
  static ModalLayer* Holding(const Component& component);

  // Whether this layer stands above the other.
  bool Above(const ModalLayer& other) const;
  // Answers a back-key press as the top layer.
  void Back();

  static void Reset();

 protected:
  void OnEnable() override;

 private:
  long long raised_ = 0;
};

}  // namespace engine::ui
