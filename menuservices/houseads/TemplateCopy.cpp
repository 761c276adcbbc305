/*
 * Makes a new object in the template's scene with the template's name, parent and rect, and leaves
 * other components to the caller. A template without a RectTransform gives a copy that is not
 * given one either.
 */
#include "menuservices/houseads/TemplateCopy.h"

#include "platform/core/Scene.h"
#include "platform/ui/RectTransform.h"

namespace TWPlugins {

engine::GameObject* CopyBesideTemplate(const engine::GameObject& source, bool active) {
  engine::GameObject* copy = source.scene().CreateGameObject(source.name());
  copy->SetActive(active);
  copy->transform().SetParent(source.transform().parent(), false);
  if (const auto* rect = source.GetComponent<engine::RectTransform>()) {
    auto* copied = copy->AddComponent<engine::RectTransform>();
    copied->SetAnchorMin(rect->anchorMin());
    copied->SetAnchorMax(rect->anchorMax());
    copied->SetPivot(rect->pivot());
    copied->SetSizeDelta(rect->sizeDelta());
  }
  return copy;
}

}  // namespace TWPlugins
