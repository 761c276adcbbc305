/*
 * Works out layout values from rect transforms: scroll positions, anchors, world extents and the
 * enclosing canvas. The two scroll functions share one calculation that differs only by axis.
 * AnchorsToCornersAllChildren applies AnchorsToCorners to a whole hierarchy, parent before
 * children. Bad input is logged and answered with zero, an empty rectangle or null, or the rect is
 * left unchanged.
 */
#include "foundation/utility/UI.h"

#include <cmath>
#include <string>

#include "foundation/logging/EditorDebug.h"
#include "platform/core/GameObject.h"
#include "platform/core/math/Mathf.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

namespace TWUtils {

namespace {
using engine::RectTransform;
using engine::Vector2;

enum Axis { X = 0, Y = 1 };

float Along(Vector2 v, Axis axis) {
  return axis == X ? v.x : v.y;
}
float SizeAlong(const RectTransform& rect, Axis axis) {
  const engine::Rect r = rect.rect();
  return axis == X ? r.width : r.height;
}

// Both scroll-view helpers log under the vertical one's name, as they always have.
float NormalizedCentre(const RectTransform* item, const engine::ScrollRect* scrollView, Axis axis) {
  if (item == nullptr) {
    EditorDebug::LogError("GetNormalizedVerticalPosition:/ Item passed was null");
    return 0.0f;
  }
  // A null scroll view gives null content and view, so one check below covers all three cases.
  const RectTransform* content = scrollView != nullptr ? scrollView->content.Get() : nullptr;
  const RectTransform* view = scrollView != nullptr ? scrollView->viewRect() : nullptr;
  if (content == nullptr || view == nullptr) {
    EditorDebug::LogError("GetNormalizedVerticalPosition:/ Scroll view has no content or view");
    return 0.0f;
  }
  // Sums the offsets of the item and of each parent below the content. On the vertical axis, a
  // node hung from its parent's top with its pivot at |y| has its top edge at |y| minus the part
  // of its height above the pivot.
  float offset = 0.0f;
  for (const RectTransform* node = item;;) {
    const float anchored = Along(node->anchoredPosition(), axis);
    const float scaled = SizeAlong(*node, axis) * (1.0f - Along(node->pivot(), axis));
    const RectTransform* parent = node->parentRectTransform();
    // The chain ended without meeting the content. An item that is the content itself ends here
    // too, because only parents are compared.
    if (parent == nullptr) {
      EditorDebug::LogError(
          "GetNormalizedVerticalPosition:/ Item passed was outside of scrollview");
      return 0.0f;
    }
    offset += std::fabs(anchored) - scaled;
    if (parent == content)
      break;
    node = parent;
  }
  // The view's centre can travel from half a view inside one end of the content to half a view
  // inside the other. With content 1000, view 200 and an item of 100 at y -350 with pivot 0.5, the
  // offset is 350 - 50 = 300 and the centre 350, so the result is (350 - 100) / (900 - 100) =
  // 0.3125.
  const float half = SizeAlong(*view, axis) / 2.0f;
  return engine::Mathf::InverseLerp(half, SizeAlong(*content, axis) - half,
                                    offset + SizeAlong(*item, axis) / 2.0f);
}
}  // namespace

float UI::ScrollRect_GetVerticalNormalizedCentre(const RectTransform* item,
                                                 const engine::ScrollRect* scrollView) {
  return NormalizedCentre(item, scrollView, Y);
}

float UI::ScrollRect_GetHorizontalNormalizedCentre(const RectTransform* item,
                                                   const engine::ScrollRect* scrollView) {
  return NormalizedCentre(item, scrollView, X);
}

void UI::AnchorsToCorners(std::span<RectTransform* const> rects) {
  for (RectTransform* rect : rects) {
    if (rect == nullptr) {
      EditorDebug::LogWarning("UI:/ AnchorsToCorners [missing rect, the rest left as they are]");
      return;
    }
    const RectTransform* parent = rect->parentRectTransform();
    if (parent == nullptr) {
      EditorDebug::LogWarning("UI:/ AnchorsToCorners [" + rect->name() +
                              " has no parent rect, the rest left as they are]");
      return;
    }
    // A parent without area would turn the anchors into infinities.
    const engine::Rect area = parent->rect();
    if (area.width == 0.0f || area.height == 0.0f) {
      EditorDebug::LogWarning("UI:/ AnchorsToCorners [" + rect->name() +
                              "'s parent has no area, the rest left as they are]");
      return;
    }
    // Both offsets are read before any anchor is written, so both new anchors come from the
    // rectangle as it was.
    const Vector2 offsetMin = rect->offsetMin();
    const Vector2 offsetMax = rect->offsetMax();
    // An offset in units divided by the parent's size is an anchor fraction: with a parent 200
    // wide, anchor 0.5 and offset -50, the new anchor is 0.5 - 0.25 = 0.25, which is the corner's
    // place at 50.
    rect->SetAnchorMin(rect->anchorMin() +
                       Vector2{offsetMin.x / area.width, offsetMin.y / area.height});
    rect->SetAnchorMax(rect->anchorMax() +
                       Vector2{offsetMax.x / area.width, offsetMax.y / area.height});
    // Both offsets are zero exactly when these are (no rounding left behind).
    rect->SetAnchoredPosition(Vector2::zero());
    rect->SetSizeDelta(Vector2::zero());
  }
}

void UI::AnchorsToCornersAllChildren(RectTransform* rect) {
  if (rect == nullptr) {
    EditorDebug::LogWarning("UI:/ AnchorsToCornersAllChildren [rect == null]");
    return;
  }
  const engine::GameObject& object = rect->gameObject();
  // An inactive object ends the walk here without a log line, and its whole subtree keeps its
  // anchors.
  if (!object.activeInHierarchy())
    return;
  // Passed as a list of one, so a rect that cannot be snapped, such as a root without a parent
  // rect, is logged and its children are still handled.
  RectTransform* const self[] = {rect};
  AnchorsToCorners(self);
  for (std::size_t i = 0; i < object.childCount(); ++i) {
    const engine::GameObject* child = object.childAt(i);
    if (auto* childRect = child->GetComponent<RectTransform>())
      AnchorsToCornersAllChildren(childRect);
    else
      EditorDebug::LogWarning("UI:/ AnchorsToCornersAllChildren [" + child->name() +
                              " is no rect, skipped]");
  }
}

engine::Rect UI::GetScreenCoordinates(const RectTransform* rect) {
  if (rect == nullptr) {
    EditorDebug::LogWarning("UI:/ GetScreenCoordinates [rect == null]");
    return {};
  }
  // Corners 0 and 2 are opposite: (10, 20) and (110, 70) give x 10, y 20, width 100 and height 50.
  const auto corners = rect->GetWorldCorners();
  return {corners[0].x, corners[0].y, corners[2].x - corners[0].x, corners[2].y - corners[0].y};
}

RectTransform* UI::GetCanvasRectTransform(const engine::Transform* transform) {
  if (transform == nullptr) {
    EditorDebug::LogError("UI:/ GetCanvasRectTransform [transform == null]");
    return nullptr;
  }
  const engine::Canvas* outermost = nullptr;
  // The walk goes on to the root rather than stopping at the first canvas; each hit replaces the
  // last, so the outermost one remains.
  for (const engine::GameObject* g = &transform->gameObject(); g != nullptr; g = g->parent())
    if (g->activeInHierarchy())
      if (const auto* canvas = g->GetComponent<engine::Canvas>())
        outermost = canvas;
  if (outermost == nullptr) {
    EditorDebug::LogError("UI:/ GetCanvasRectTransform [no active canvas above " +
                          transform->gameObject().name() + "]");
    return nullptr;
  }
  auto* rect = outermost->GetComponent<RectTransform>();
  if (rect == nullptr)
    EditorDebug::LogError("UI:/ GetCanvasRectTransform [canvas " + outermost->name() +
                          " has no rect transform]");
  return rect;
}

}  // namespace TWUtils
