/*
 * Reuses the UIRoot already on the object or adds one, then enables it and sets its scaling to the
 * fixed height.
 */
#include "menus/widgets/UIResolutionManager.h"

#include "platform/core/GameObject.h"
#include "platform/ui/LayoutGroups.h"

void UIResolutionManager::Awake() {
  auto* root = gameObject().GetComponent<engine::ui::UIRoot>();
  if (root == nullptr)
    root = gameObject().AddComponent<engine::ui::UIRoot>();
  root->SetEnabled(true);
  root->scalingStyle = engine::ui::UIRoot::Scaling::FixedSize;
  root->manualHeight = kVirtualHeight;
}
