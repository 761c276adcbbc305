/*
 * Checks the UI geometry helpers on real rect transforms built in an empty scene: scroll positions
 * that centre an item, anchors moved onto a rectangle's corners, screen rectangles and the search
 * for the outermost canvas. The fixtures build a small tree under a 400 x 200 root centred on the
 * world origin, so expected numbers can be worked out by hand. Tests that change a layout compare
 * screen rectangles from before and after, since anchors, offsets and pivots may change while the
 * visible rectangle must not. Input that cannot be handled has to give a neutral result and a log
 * line.
 */
#include "foundation/utility/UI.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/core/Console.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::ConsoleCapture;
using engine::GameObject;
using engine::LogType;
using engine::Rect;
using engine::RectTransform;
using engine::Vector2;
using TWUtils::UI;

// The size is a size delta, added to the span between the anchors. With equal anchors it is the
// plain size; with stretched ones, as in B below, {-20, -40} under the 400 x 200 root gives 380 x
// 160.
RectTransform* MakeRect(const char* name, RectTransform* parent, Vector2 anchorMin,
                        Vector2 anchorMax, Vector2 pivot, Vector2 position, Vector2 size) {
  auto* rect = GameObject::Create(name, parent != nullptr ? &parent->gameObject() : nullptr)
                   ->AddComponent<RectTransform>();
  rect->SetAnchorMin(anchorMin);
  rect->SetAnchorMax(anchorMax);
  rect->SetPivot(pivot);
  rect->SetAnchoredPosition(position);
  rect->SetSizeDelta(size);
  return rect;
}

// Point anchors and a middle pivot make the position the offset between the two centres and the
// size delta the real size.
RectTransform* MakeCentred(const char* name, RectTransform* parent, Vector2 position,
                           Vector2 size) {
  return MakeRect(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
}

class UITest : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    LoadEmptyScene();
    root_ = MakeCentred("Root", nullptr, {0, 0}, {400, 200});
  }
  RectTransform* root_ = nullptr;
};

// A 100 x 100 viewport over a column of five 100-high rows, hung from the
// content's top edge.
class ScrollCentreTest : public UITest {
 protected:
  // The base set-up has to come first because it creates root_, the viewport's parent. The content
  // is stretched across the viewport's width and has its pivot on its top edge, so its 500 height
  // extends downwards.
  void SetUp() override {
    UITest::SetUp();
    viewport_ = MakeCentred("Viewport", root_, {0, 0}, {100, 100});
    content_ = MakeRect("Content", viewport_, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 500});
    scroll_ = viewport_->gameObject().AddComponent<engine::ScrollRect>();
    scroll_->content = content_;
  }
  // The second term moves the pivot down from the row's top, so the row covers the same area
  // whatever pivotY is. Row 2 with pivot 0.5 sits at -200 - 50 = -250, and its top stays at -200.
  RectTransform* Row(int index, float pivotY) {
    return MakeRect("Row", content_, {0, 1}, {1, 1}, {0.5f, pivotY},
                    {0, -100.0f * static_cast<float>(index) - 100.0f * (1.0f - pivotY)}, {0, 100});
  }
  RectTransform* viewport_ = nullptr;
  RectTransform* content_ = nullptr;
  engine::ScrollRect* scroll_ = nullptr;
};

TEST_F(ScrollCentreTest, EachRowGetsThePositionThatCentresIt) {
  // The first row is reached at the top of the range, the last at its end, and
  // where a row hangs from its pivot does not matter.
  const float expected[] = {0.0f, 0.25f, 0.5f, 0.75f, 1.0f};
  // A row's centre lies 100 * i + 50 below the content's top, and the view's centre can travel
  // from 50 to 450, so row 3 gives (350 - 50) / 400 = 0.75.
  for (float pivotY : {1.0f, 0.5f, 0.0f})
    for (int i = 0; i < 5; ++i)
      EXPECT_NEAR(UI::ScrollRect_GetVerticalNormalizedCentre(Row(i, pivotY), scroll_), expected[i],
                  1e-5f)
          << "row " << i << ", pivot " << pivotY;
}

TEST_F(ScrollCentreTest, OffsetsOfNestedItemsAddUpToTheContent) {
  // The pivot is on the top edge, so growing the group to 300 leaves its top 100 below the
  // content's. The item adds 150 more, which is lost if the item's own position is taken alone.
  RectTransform* group = Row(1, 1.0f);
  group->SetSizeDelta({0, 300});
  RectTransform* item = MakeRect("Item", group, {0, 1}, {1, 1}, {0.5f, 1}, {0, -150}, {0, 100});
  // Its top is 250 below the content's top: centred at 300 of a 50..450 range.
  EXPECT_NEAR(UI::ScrollRect_GetVerticalNormalizedCentre(item, scroll_), 0.625f, 1e-5f);
}

TEST_F(ScrollCentreTest, AcrossARowTheWidthsAndXPositionsCount) {
  // Turns the column into a strip 500 wide, fixed to the viewport's left edge and stretched over
  // its height. Cell centres then run from 50 to 450 and the answers step by 0.25 as for rows.
  content_->SetAnchorMin({0, 0});
  content_->SetAnchorMax({0, 1});
  content_->SetPivot({0, 0.5f});
  content_->SetSizeDelta({500, 0});
  for (int i = 0; i < 5; ++i) {
    RectTransform* cell = MakeRect("Cell", content_, {0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f},
                                   {100.0f * static_cast<float>(i) + 50.0f, 0}, {100, 100});
    EXPECT_NEAR(UI::ScrollRect_GetHorizontalNormalizedCentre(cell, scroll_),
                0.25f * static_cast<float>(i), 1e-5f);
  }
}

TEST_F(ScrollCentreTest, ItemsItCannotPlaceAreLoggedAndAnswerZero) {
  // With no parent, a walk upwards from this rect never meets the content.
  const RectTransform* stranger = MakeCentred("Stranger", nullptr, {0, 0}, {10, 10});
  const struct {
    const RectTransform* item;
    const engine::ScrollRect* scroll;
    const char* logged;
  } cases[] = {
      {nullptr, scroll_, "GetNormalizedVerticalPosition:/ Item passed was null"},
      {stranger, scroll_, "GetNormalizedVerticalPosition:/ Item passed was outside of scrollview"},
      {Row(1, 1), nullptr, "GetNormalizedVerticalPosition:/ Scroll view has no content or view"},
  };
  for (const auto& c : cases) {
    // Both axes share the same log texts, so the horizontal call is also expected to report the
    // vertical name.
    for (bool vertical : {true, false}) {
      ConsoleCapture console;
      const float at = vertical ? UI::ScrollRect_GetVerticalNormalizedCentre(c.item, c.scroll)
                                : UI::ScrollRect_GetHorizontalNormalizedCentre(c.item, c.scroll);
      EXPECT_EQ(at, 0.0f);
      EXPECT_TRUE(console.Contains(LogType::Error, c.logged)) << c.logged;
    }
  }
  // Content no taller than the view leaves nothing to scroll.
  content_->SetSizeDelta({0, 100});
  EXPECT_EQ(UI::ScrollRect_GetVerticalNormalizedCentre(Row(0, 1), scroll_), 0.0f);
}

void ExpectSameRect(const Rect& a, const Rect& b) {
  EXPECT_NEAR(a.x, b.x, 1e-3f);
  EXPECT_NEAR(a.y, b.y, 1e-3f);
  EXPECT_NEAR(a.width, b.width, 1e-3f);
  EXPECT_NEAR(a.height, b.height, 1e-3f);
}

TEST_F(UITest, AnchorsMoveOntoTheCornersAndTheRectanglesStay) {
  // Covers three ways of being placed: by point anchors in the middle, stretched over the parent
  // with an uneven pivot, and hung from a corner.
  RectTransform* rects[] = {
      MakeCentred("A", root_, {10, 20}, {50, 30}),
      MakeRect("B", root_, {0, 0}, {1, 1}, {0.2f, 0.7f}, {5, -5}, {-20, -40}),
      MakeRect("C", root_, {0, 1}, {0, 1}, {0, 1}, {8, -8}, {40, 20}),
  };
  std::vector<Rect> before;
  for (const RectTransform* r : rects)
    before.push_back(UI::GetScreenCoordinates(r));

  UI::AnchorsToCorners(rects);
  for (std::size_t i = 0; i < std::size(rects); ++i) {
    // Zero offsets mean that the anchors alone now describe the rectangle, so it would scale with
    // its parent.
    ExpectSameRect(UI::GetScreenCoordinates(rects[i]), before[i]);
    EXPECT_EQ(rects[i]->offsetMin(), Vector2::zero());
    EXPECT_EQ(rects[i]->offsetMax(), Vector2::zero());
  }
  // A's 50 x 30 at (10, 20) from the centre of 400 x 200.
  EXPECT_NEAR(rects[0]->anchorMin().x, 0.4625f, 1e-6f);
  EXPECT_NEAR(rects[0]->anchorMin().y, 0.525f, 1e-6f);
  EXPECT_NEAR(rects[0]->anchorMax().x, 0.5875f, 1e-6f);
  EXPECT_NEAR(rects[0]->anchorMax().y, 0.675f, 1e-6f);
}

TEST_F(UITest, TheAnchorWalkStopsAtAnElementItCannotPlace) {
  // Anchors are fractions of the parent's size, so a parent of width 0 offers nothing to divide
  // by.
  RectTransform* flat = MakeCentred("Flat", root_, {0, 0}, {0, 50});
  RectTransform* onFlat = MakeCentred("OnFlat", flat, {1, 1}, {5, 5});
  const struct {
    const char* what;
    RectTransform* blocker;
  } cases[] = {
      {"a missing element", nullptr},
      {"a rect without a parent rect", MakeCentred("Loose", nullptr, {0, 0}, {10, 10})},
      {"a parent without area", onFlat},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // New neighbours for each case, because the walk has already changed the earlier First. First
    // shows that work done before the blocker is kept, After that nothing behind it is touched.
    RectTransform* first = MakeCentred("First", root_, {10, 10}, {20, 20});
    RectTransform* after = MakeCentred("After", root_, {30, 30}, {20, 20});
    RectTransform* rects[] = {first, c.blocker, after};
    ConsoleCapture console;
    UI::AnchorsToCorners(rects);
    EXPECT_EQ(first->offsetMin(), Vector2::zero());
    EXPECT_EQ(after->anchorMin(), (Vector2{0.5f, 0.5f}));
    EXPECT_EQ(after->sizeDelta(), (Vector2{20, 20}));
    EXPECT_EQ(console.Count(LogType::Warning), 1);
    // The blocker itself must be left as it was; infinite or NaN anchors would reveal a division
    // by the missing area.
    if (c.blocker != nullptr) {
      EXPECT_TRUE(std::isfinite(c.blocker->anchorMin().x));
      EXPECT_EQ(c.blocker->sizeDelta(), (c.blocker == onFlat ? Vector2{5, 5} : Vector2{10, 10}));
    }
  }
}

TEST_F(UITest, AllChildrenAreSnappedDepthFirstOnlyWhenActive) {
  RectTransform* panel = MakeCentred("Panel", root_, {0, 0}, {200, 100});
  RectTransform* button = MakeCentred("Button", panel, {20, 10}, {40, 20});
  RectTransform* label = MakeCentred("Label", button, {2, 2}, {30, 10});
  GameObject::Create("Plain", &panel->gameObject());  // no rect: logged, skipped
  const Rect labelBefore = UI::GetScreenCoordinates(label);

  // An inactive panel makes the whole call a no-op, so the label keeps its size delta.
  panel->gameObject().SetActive(false);
  UI::AnchorsToCornersAllChildren(panel);
  EXPECT_EQ(label->sizeDelta(), (Vector2{30, 10}));

  panel->gameObject().SetActive(true);
  ConsoleCapture console;
  UI::AnchorsToCornersAllChildren(panel);
  // The panel passed in is snapped along with its descendants. The label must still keep its
  // screen rectangle although both of its ancestors were re-anchored too.
  for (const RectTransform* r : {panel, button, label}) {
    EXPECT_EQ(r->sizeDelta(), Vector2::zero()) << r->name();
    EXPECT_EQ(r->anchoredPosition(), Vector2::zero()) << r->name();
  }
  ExpectSameRect(UI::GetScreenCoordinates(label), labelBefore);
  EXPECT_TRUE(console.Contains(LogType::Warning, "Plain is no rect"));
}

TEST_F(UITest, ScreenCoordinatesSpanTheWorldCorners) {
  // The root's lower left corner is at (-200, -100), so an offset of (10, 20) lands on (-190,
  // -80). Doubling the root's scale doubles position and size alike.
  RectTransform* box = MakeRect("Box", root_, {0, 0}, {0, 0}, {0, 0}, {10, 20}, {30, 40});
  ExpectSameRect(UI::GetScreenCoordinates(box), Rect{-190, -80, 30, 40});
  root_->transform().SetLocalScale({2, 2, 1});
  ExpectSameRect(UI::GetScreenCoordinates(box), Rect{-380, -160, 60, 80});
  ConsoleCapture console;
  EXPECT_EQ(UI::GetScreenCoordinates(nullptr), Rect{});
}

TEST_F(UITest, TheCanvasFoundIsTheOutermostOnAnActiveObject) {
  root_->gameObject().AddComponent<engine::Canvas>();
  RectTransform* popup = MakeCentred("PopUp", root_, {0, 0}, {100, 100});
  popup->gameObject().AddComponent<engine::Canvas>();
  RectTransform* button = MakeCentred("Button", popup, {0, 0}, {10, 10});
  // The pop-up has a canvas of its own and is nearer, but the search goes on to the outermost one.
  // The next check shows that the starting object itself counts.
  EXPECT_EQ(UI::GetCanvasRectTransform(&button->transform()), root_);
  EXPECT_EQ(UI::GetCanvasRectTransform(&root_->transform()), root_);

  // A canvas on an inactive object does not count; the active ones above do.
  GameObject* hidden = GameObject::Create("Hidden", &root_->gameObject());
  hidden->AddComponent<engine::Canvas>();
  hidden->SetActive(false);
  EXPECT_EQ(UI::GetCanvasRectTransform(&hidden->transform()), root_);
}

TEST_F(UITest, WithoutACanvasTheLookUpIsLoggedAndFindsNone) {
  RectTransform* orphan = MakeCentred("Orphan", root_, {0, 0}, {10, 10});
  GameObject* bare = GameObject::Create("Bare");
  bare->AddComponent<engine::Canvas>();  // a canvas with no rect transform
  GameObject* onBare = GameObject::Create("OnBare", bare);
  // Three different failures, each with one error and a null result: no canvas above, a canvas
  // without a rect transform, and a null start.
  ConsoleCapture console;
  EXPECT_EQ(UI::GetCanvasRectTransform(&orphan->transform()), nullptr);
  EXPECT_TRUE(console.Contains(LogType::Error, "no active canvas above Orphan"));
  EXPECT_EQ(UI::GetCanvasRectTransform(&onBare->transform()), nullptr);
  EXPECT_TRUE(console.Contains(LogType::Error, "canvas Bare has no rect transform"));
  EXPECT_EQ(UI::GetCanvasRectTransform(nullptr), nullptr);
  EXPECT_EQ(console.Count(LogType::Error), 3);
}

}  // namespace
