#pragma once
// Layout helpers of the canvas toolkit: where a scroll view must stand to centre
// an item, anchors snapped to a rectangle's corners, a rectangle's world extent
// and the canvas a transform sits in.

#include <span>

#include "platform/ui/Rect.h"

namespace engine {
class RectTransform;
class ScrollRect;
class Transform;
}  // namespace engine

namespace TWUtils {

class UI {
 public:
  // The normalised position, 0..1, at which the scroll view shows the item's
  // centre, from the item's anchored offsets up to the scroll view's content. An
  // item that is missing or not inside the content is logged and answers 0, as
  // does a scroll view without content or view.
  static float ScrollRect_GetVerticalNormalizedCentre(const engine::RectTransform* item,
                                                      const engine::ScrollRect* scrollView);
  static float ScrollRect_GetHorizontalNormalizedCentre(const engine::RectTransform* item,
                                                        const engine::ScrollRect* scrollView);

  // Moves each rect's anchors onto its corners and zeroes its offsets, keeping its
  // rectangle. A missing element, one without a parent rect, or one whose parent
  // has no area stops the walk (logged); the rest are left as they are.
  static void AnchorsToCorners(std::span<engine::RectTransform* const> rects);
  // The same for the rect and, depth first, every rect below it, when its object
  // is active in the hierarchy. Children that are no rects are logged and skipped.
  static void AnchorsToCornersAllChildren(engine::RectTransform* rect);

  // The world rectangle from the lower-left to the upper-right corner.
  static engine::Rect GetScreenCoordinates(const engine::RectTransform* rect);

  // The rect transform of the outermost canvas on an active object among the
  // transform's object and its ancestors. None (logged) when there is no such
  // canvas or it has no rect transform.
  static engine::RectTransform* GetCanvasRectTransform(const engine::Transform* transform);
};

}  // namespace TWUtils
