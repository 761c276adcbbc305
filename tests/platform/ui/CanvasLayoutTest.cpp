/*
 * Builds small trees of RectTransforms and checks where anchors, pivots, offsets and parents place
 * them in the world. The base fixture supplies a root rectangle, MakeRect hangs others below it,
 * and ExpectCorners compares the computed corners. The canvas test looks up through the same kind
 * of tree. ScrollRectTest extends the fixture with a viewport and a taller column, and relates
 * scroll positions between 0 and 1 to the column's anchored position.
 */
#include <gtest/gtest.h>

#include <array>

#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "tests/support/EngineFixture.h"

namespace engine {
namespace {

// The defaults describe a 100 x 100 rectangle centred on its parent, so a test names only what
// differs. Designated initialisers must follow the order of declaration, so moving a field here
// can break the callers.
struct Layout {
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 anchoredPosition{0.0f, 0.0f};
  Vector2 sizeDelta{100.0f, 100.0f};
};

class CanvasLayoutTest : public testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    LoadEmptyScene();
    // A 400 x 200 root, centred on the world origin.
    root_ = MakeRect("Root", nullptr, {.sizeDelta = {400.0f, 200.0f}});
  }

  // Adds a RectTransform on a new object below the parent, or on a root object when the parent is
  // null. Anchors and pivot are set first because the position and size that follow are measured
  // against them.
  static RectTransform* MakeRect(const char* name, RectTransform* parent, const Layout& layout) {
    auto* rect = GameObject::Create(name, parent != nullptr ? &parent->gameObject() : nullptr)
                     ->AddComponent<RectTransform>();
    rect->SetAnchorMin(layout.anchorMin);
    rect->SetAnchorMax(layout.anchorMax);
    rect->SetPivot(layout.pivot);
    rect->SetAnchoredPosition(layout.anchoredPosition);
    rect->SetSizeDelta(layout.sizeDelta);
    return rect;
  }

  // Corners run clockwise from the lower left. Two points are enough to check all four only while
  // the rectangle is not rotated.
  static void ExpectCorners(const RectTransform& rect, Vector2 lowerLeft, Vector2 upperRight) {
    const auto c = rect.GetWorldCorners();
    EXPECT_NEAR(c[0].x, lowerLeft.x, 1e-3f);
    EXPECT_NEAR(c[0].y, lowerLeft.y, 1e-3f);
    EXPECT_NEAR(c[1].x, lowerLeft.x, 1e-3f);  // upper left
    EXPECT_NEAR(c[1].y, upperRight.y, 1e-3f);
    EXPECT_NEAR(c[2].x, upperRight.x, 1e-3f);
    EXPECT_NEAR(c[2].y, upperRight.y, 1e-3f);
    EXPECT_NEAR(c[3].x, upperRight.x, 1e-3f);  // lower right
    EXPECT_NEAR(c[3].y, lowerLeft.y, 1e-3f);
  }

  RectTransform* root_ = nullptr;
};

TEST_F(CanvasLayoutTest, ARectIsPlacedByItsAnchorsPivotAndOffsetsInsideItsParent) {
  // The root spans (-200, -100) to (200, 100).
  const struct {
    const char* what;
    // sizeDelta is added to the span between the anchors. Anchors over the whole 400 x 200 parent
    // with (-20, -10) give 380 x 190, while a point anchor spans nothing and sizeDelta is the size
    // itself.
    Layout layout;
    Rect rect;
    // For the top-left case the anchor is at (-200, 100) and the offset moves the pivot to (-195,
    // 95). The item hangs 20 down and 40 right from there.
    Vector2 lowerLeft, upperRight;
  } cases[] = {
      {"centred point anchor",
       {.anchoredPosition = {10, 20}, .sizeDelta = {50, 30}},
       Rect{-25, -15, 50, 30},
       {-15, 5},
       {35, 35}},
      {"top-left anchor with its pivot on its top-left corner",
       {.anchorMin = {0, 1},
        .anchorMax = {0, 1},
        .pivot = {0, 1},
        .anchoredPosition = {5, -5},
        .sizeDelta = {40, 20}},
       Rect{0, -20, 40, 20},
       {-195, 75},
       {-155, 95}},
      {"stretched over the parent, less a margin",
       {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {-20, -10}},
       Rect{-190, -95, 380, 190},
       {-190, -95},
       {190, 95}},
      {"stretched across the bottom half",
       {.anchorMin = {0, 0}, .anchorMax = {1, 0.5f}, .pivot = {0.5f, 0}, .sizeDelta = {0, 0}},
       Rect{-200, 0, 400, 100},
       {-200, -100},
       {200, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const RectTransform* rect = MakeRect("Item", root_, c.layout);
    EXPECT_EQ(rect->rect(), c.rect);
    EXPECT_EQ(rect->parentRect(), (Rect{-200, -100, 400, 200}));
    ExpectCorners(*rect, c.lowerLeft, c.upperRight);
  }
  // A root has no parent rect: its rectangle is its size about its pivot.
  EXPECT_EQ(root_->parentRectTransform(), nullptr);
  EXPECT_EQ(root_->parentRect(), Rect{});
  ExpectCorners(*root_, {-200, -100}, {200, 100});
}

TEST_F(CanvasLayoutTest, SettingAnOffsetMovesOneCornerAndTheOtherStays) {
  // Offsets are the corners measured from the anchors. With the pivot at a quarter across and
  // three quarters up, 40 x 40 reaches from (-10, -30) to (30, 10).
  RectTransform* rect = MakeRect("Item", root_, {.pivot = {0.25f, 0.75f}, .sizeDelta = {40, 40}});
  EXPECT_EQ(rect->offsetMin(), (Vector2{-10, -30}));
  EXPECT_EQ(rect->offsetMax(), (Vector2{30, 10}));

  // Size and position both have to change to hold the upper right corner: the size grows to 50 x
  // 60 and the pivot moves to (-7.5, -5).
  rect->SetOffsetMin({-20, -50});
  EXPECT_EQ(rect->offsetMin(), (Vector2{-20, -50}));
  EXPECT_EQ(rect->offsetMax(), (Vector2{30, 10}));
  ExpectCorners(*rect, {-20, -50}, {30, 10});

  rect->SetOffsetMax({0, 0});
  EXPECT_EQ(rect->offsetMin(), (Vector2{-20, -50}));
  ExpectCorners(*rect, {-20, -50}, {0, 0});
  EXPECT_EQ(rect->sizeDelta(), (Vector2{20, 50}));
}

TEST_F(CanvasLayoutTest, ChildrenFollowTheirParentsLayoutAndTransform) {
  // The panel fills the root exactly, so it passes any change of the root's size on to the corner
  // below it.
  RectTransform* panel =
      MakeRect("Panel", root_, {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {0, 0}});
  RectTransform* corner =
      MakeRect("Corner", panel,
               {.anchorMin = {1, 1}, .anchorMax = {1, 1}, .pivot = {1, 1}, .sizeDelta = {10, 10}});
  ExpectCorners(*corner, {190, 90}, {200, 100});

  // Resizing the root moves the corner with it, and the object's own position
  // follows the layout.
  root_->SetSizeDelta({600, 300});
  ExpectCorners(*corner, {290, 140}, {300, 150});
  // The local position is the child's pivot seen from the parent's pivot: from the panel's centre
  // to its upper right corner.
  EXPECT_EQ(corner->transform().localPosition(), (Vector3{300, 150, 0}));

  // The transform's scale and place above the canvas count too.
  root_->transform().SetLocalScale({0.5f, 0.5f, 1});
  GameObject* holder = GameObject::Create("Holder");
  holder->transform().SetPosition({1000, 0, 5});
  // Passing false keeps the local values, so the root moves to the holder's position and keeps its
  // scale of one half.
  root_->transform().SetParent(&holder->transform(), false);
  // Half of (290, 140) moved by 1000 across is (1145, 70), and half of (300, 150) gives (1150,
  // 75).
  ExpectCorners(*corner, {1145, 70}, {1150, 75});
  EXPECT_FLOAT_EQ(corner->GetWorldCorners()[0].z, 5.0f);
}

TEST_F(CanvasLayoutTest, TheRootCanvasIsTheOutermostOne) {
  auto* outer = root_->gameObject().AddComponent<Canvas>();
  // Middle carries no Canvas, so the search from the nested one must go on past it to reach the
  // root.
  RectTransform* middle = MakeRect("Middle", root_, {});
  RectTransform* inner = MakeRect("Inner", middle, {});
  auto* nested = inner->gameObject().AddComponent<Canvas>();
  EXPECT_EQ(nested->rootCanvas(), outer);
  EXPECT_FALSE(nested->isRootCanvas());
  EXPECT_TRUE(outer->isRootCanvas());
}

class ScrollRectTest : public CanvasLayoutTest {
 protected:
  void SetUp() override {
    CanvasLayoutTest::SetUp();
    // A 100 x 100 viewport over a 100 x 300 column whose top starts at the
    // viewport's top.
    viewport_ = MakeRect("Viewport", root_, {.sizeDelta = {100, 100}});
    // Anchored along the viewport's top edge with its pivot there too, so an anchored y of 0 is
    // the top of the column and larger values move it up.
    content_ = MakeRect(
        "Content", viewport_,
        {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1}, .sizeDelta = {0, 300}});
    scroll_ = viewport_->gameObject().AddComponent<ScrollRect>();
    scroll_->content = content_;
  }
  RectTransform* viewport_ = nullptr;
  RectTransform* content_ = nullptr;
  ScrollRect* scroll_ = nullptr;
};

TEST_F(ScrollRectTest, NormalisedPositionsFollowTheContentAndMoveIt) {
  EXPECT_EQ(scroll_->viewRect(), viewport_);  // its own rect stands in for a viewport
  EXPECT_FLOAT_EQ(scroll_->verticalNormalizedPosition(), 1.0f);  // at the top
  // As wide as the view: cannot scroll across, and reads 0.
  EXPECT_FLOAT_EQ(scroll_->horizontalNormalizedPosition(), 0.0f);

  // The column is 200 taller than the view, so the anchored y is (1 - set) * 200; 0.25 gives 150.
  const struct {
    float set;
    float anchoredY;
  } cases[] = {{0.0f, 200.0f}, {0.5f, 100.0f}, {1.0f, 0.0f}, {0.25f, 150.0f}};
  for (const auto& c : cases) {
    scroll_->SetVerticalNormalizedPosition(c.set);
    EXPECT_NEAR(content_->anchoredPosition().y, c.anchoredY, 1e-3f) << c.set;
    EXPECT_NEAR(scroll_->verticalNormalizedPosition(), c.set, 1e-5f);
  }

  // With no room to move across, setting a position must leave the content where it is.
  scroll_->SetHorizontalNormalizedPosition(0.7f);
  EXPECT_FLOAT_EQ(content_->anchoredPosition().x, 0.0f);

  // Without content nothing moves and everything reads 0.
  scroll_->content = nullptr;
  // Ones are set so that reading back zero cannot be mistaken for the value just given.
  scroll_->SetNormalizedPosition({1, 1});
  EXPECT_EQ(scroll_->normalizedPosition(), Vector2::zero());
}

}  // namespace
}  // namespace engine
