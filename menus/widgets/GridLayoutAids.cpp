/*
 * Three independent components adjust canvas layout from measured rectangles. In their updates
 * GridFit and StretchedGrid compare against the size they last saw and do nothing until it
 * changes, GridFit also watching a count of active elements, while LayoutElementCorrection
 * measures again on each call. The grid classes write the cell size into the layout group; the
 * correction sets its own preferred size.
 */
#include "menus/widgets/GridLayoutAids.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"

namespace {

// Active components of a kind under the object, its own included.
template <class T>
int CountActive(const engine::GameObject& root) {
  int count = 0;
  for (const T* item : root.GetComponentsInChildren<T>(false)) {
    if (item->gameObject().activeInHierarchy())
      ++count;
  }
  return count;
}

int LayoutElementCount(const engine::GameObject& root) {
  return CountActive<engine::ui::LayoutElement>(root) + CountActive<engine::Image>(root);
}

}  // namespace

void GridFit::Fit() {
  engine::ui::GridLayoutGroup* layout = grid.Get();
  engine::RectTransform* rect = rectTransform.Get();
  if (layout == nullptr || rect == nullptr)
    return;
  const engine::Vector2 now{rect->rect().width, rect->rect().height};
  const int elements = LayoutElementCount(layout->gameObject());
  if (now.x == size.x && now.y == size.y && elements == gridActiveChildren)
    return;
  // Both are stored before the checks below, so a pass that ends early is not tried again until
  // the size or the count changes.
  gridActiveChildren = elements;
  size = now;
  // No count of rows or columns: nothing to fit by.
  if (layout->constraintCount <= 0)
    return;
  using Constraint = engine::ui::GridLayoutGroup::Constraint;
  const float count = static_cast<float>(layout->constraintCount);
  engine::Vector2 cell = layout->cellSize;
  if (layout->constraint == Constraint::FixedRowCount) {
    const float rows = count;
    // Rounded up so a part-filled column still gets room: 7 elements in 2 rows need 4 columns.
    const float columns = std::ceil(static_cast<float>(elements) / rows);
    // No active elements give 0 columns, which the next lines would divide by.
    if (columns <= 0.0f)
      return;
    // The gaps come off first: 430 wide with 4 columns and spacing 10 leaves (430 - 30) / 4 = 100
    // for a cell.
    cell.x = (size.x - (columns - 1.0f) * layout->spacing.x) / columns;
    cell.y = (size.y - layout->spacing.y) / rows;
    cell.x = cell.y = std::min(cell.x, cell.y);
  } else if (layout->constraint == Constraint::FixedColumnCount) {
    const float columns = count;
    const float rects =
        static_cast<float>(CountActive<engine::RectTransform>(layout->gameObject()));
    const float rows = std::ceil(rects / columns);
    if (rows <= 0.0f)
      return;
    cell.y = (size.y - (rows - 1.0f) * layout->spacing.y) / rows;
    cell.x = (size.x - layout->spacing.x) / columns;
    // Here only the height is capped, so a cell may be wider than tall but not taller than wide.
    cell.y = std::min(cell.y, cell.x);
  } else {
    return;
  }
  cellSize = cell;
  layout->cellSize = cell;
}

void StretchedGrid::Update() {
  const engine::RectTransform* own = gameObject().GetComponent<engine::RectTransform>();
  if (own == nullptr)
    return;
  const engine::Vector2 now{own->rect().width, own->rect().height};
  // lastSize_ starts at -1 by -1, so the first frame normally counts as a change.
  if (now.x == lastSize_.x && now.y == lastSize_.y)
    return;
  lastSize_ = now;
  UpdateCellSize();
}

void StretchedGrid::UpdateCellSize() {
  engine::RectTransform* content = stretchContent.Get();
  // The content rectangle matters only when a side is stretched; otherwise the set width and
  // height are used as they are.
  if ((stretchHeight || stretchWidth) && content == nullptr)
    return;
  if (stretchHeight)
    height = content->rect().height;
  if (stretchWidth)
    width = content->rect().width;
  if (!fitter)
    fitter = gameObject().GetComponent<engine::ui::ContentSizeFitter>();
  if (!gridLayout)
    gridLayout = gameObject().GetComponent<engine::ui::GridLayoutGroup>();
  if (engine::ui::GridLayoutGroup* layout = gridLayout.Get())
    layout->cellSize = {width, height};
  if (engine::ui::ContentSizeFitter* fit = fitter.Get()) {
    fit->horizontalFit = engine::ui::ContentSizeFitter::FitMode::MinSize;
    fit->verticalFit = engine::ui::ContentSizeFitter::FitMode::MinSize;
  }
  // Raised on every pass that gets this far, even when the cell size came out the same.
  OnSizeChanged.Raise();
}

void LayoutElementCorrection::Correct() {
  const engine::Image* picture = image.Get();
  const engine::RectTransform* rect = gameObject().GetComponent<engine::RectTransform>();
  if (picture == nullptr || rect == nullptr)
    return;
  const float w = picture->sprite.rect.width;
  const float h = picture->sprite.rect.height;
  // A sprite of no size has no aspect to keep.
  if (!(w > 0.0f) || !(h > 0.0f))
    return;
  const float width = rect->rect().width;
  const float height = rect->rect().height;
  // The sense of the ratio depends on matchWidth: a 200 by 100 sprite gives 2 here and 0.5 in the
  // other branch.
  if (matchWidth) {
    aspectRatio = w / h;
    if (width / aspectRatio > height + 1.0f)
      preferredWidth = height / aspectRatio;
  } else {
    aspectRatio = h / w;
    if (height / aspectRatio > width + 1.0f)
      preferredHeight = width / aspectRatio;
  }
}
