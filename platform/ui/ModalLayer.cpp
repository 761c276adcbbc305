/*
 * Ranks the modal layers found in the scene and tells which one is on top and which one holds a
 * component. Each enable stamps the layer from one shared counter, and Above compares the order
 * first and that stamp second. The top layer is not cached: Top searches afresh, so a changed
 * order or enabled state shows at the next call.
 */
#include "platform/ui/ModalLayer.h"

#include "platform/core/GameObject.h"
#include "platform/core/GuardedCall.h"
#include "platform/core/Object.h"
#include "platform/core/StaticState.h"

namespace engine::ui {

namespace {

long long& RaiseCount() {
  static long long count = 0;
  return count;
}

const bool kRegistered = StaticState::Register(&ModalLayer::Reset);

}  // namespace

void ModalLayer::Reset() {
  RaiseCount() = 0;
}

ModalLayer& ModalLayer::On(GameObject& object) {
  if (ModalLayer* layer = object.GetComponent<ModalLayer>())
    return *layer;
  return *object.AddComponent<ModalLayer>();
}

void ModalLayer::OnEnable() {
  // The first stamp is 1, so a layer never enabled (0) loses a tie. Enabling a layer again brings
  // it to the front of its order.
  raised_ = ++RaiseCount();
}

bool ModalLayer::Above(const ModalLayer& other) const {
  if (order != other.order)
    return order > other.order;
  return raised_ > other.raised_;
}

ModalLayer* ModalLayer::Top() {
  ModalLayer* top = nullptr;
  for (ModalLayer* layer : Object::FindObjectsOfType<ModalLayer>()) {
    if (layer->isActiveAndEnabled() && (top == nullptr || layer->Above(*top)))
      top = layer;
  }
  return top;
}

ModalLayer* ModalLayer::Holding(const Component& component) {
  for (const GameObject* g = &component.gameObject(); g != nullptr; g = g->parent()) {
    if (ModalLayer* layer = g->GetComponent<ModalLayer>(); layer != nullptr && layer->enabled())
      return layer;
  }
  return nullptr;
}

void ModalLayer::Back() {
  // A copy, so an answer that closes the layer (or destroys it) stays alive while it runs.
  if (const std::function<void()> answer = onBack)
    GuardedCall(answer, "Modal layer's back key");
}

}  // namespace engine::ui
