/*
 * Builds small scenes of sprites, texts, canvases and scroll views and checks the quads collected
 * from them for a given screen size. Quads come in drawing order, free widgets before those on a
 * canvas, and the same list is then searched for the button under a point. Free widgets are placed
 * in a 640 by 960 design space and scaled to the screen, while canvas widgets are laid out from
 * their parent's rectangle. Points for hit tests are in screen pixels with y upwards.
 */
#include "platform/display/WidgetLayer.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/display/SpriteLibrary.h"
#include "platform/ui/ButtonEventHandler.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Sprite2D.h"
#include "platform/ui/TextMesh2D.h"
#include "platform/ui/WidgetLabel.h"
#include "platform/ui/WidgetSprite.h"
#include "tests/support/EngineFixture.h"

namespace engine::display {
namespace {

class WidgetLayerTest : public testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    LoadEmptyScene();
    // The texture is used whole, so an unscaled sprite measures 100 design units a side; the edges
    // in the hit tests rely on that.
    SpriteLibrary::Register("square", Sprite::Whole(std::make_shared<Texture>(100, 100)));
  }
  // A 100 by 100 sprite centred at design (x, y), at depth z.
  ui::Sprite* SpriteAt(const char* name, float x, float y, float z = 0,
                       GameObject* parent = nullptr) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform().SetPosition({x, y, z});
    auto* sprite = go->AddComponent<ui::Sprite>();
    sprite->SetSprite("square");
    return sprite;
  }
  ui::ButtonEventHandler* ButtonAt(const char* name, float x, float y, float z) {
    return SpriteAt(name, x, y, z)->gameObject().AddComponent<ui::ButtonEventHandler>();
  }
  // Collects afresh on each call, so the scene must be complete before it. A miss is reported as
  // "none", so no button in a test may bear that name.
  static std::string NameAt(Vector2 p, int width = 640, int height = 960) {
    auto* b = WidgetLayer::ButtonAt(WidgetLayer::Collect(width, height), p);
    return b != nullptr ? b->gameObject().name() : "none";
  }
};

TEST_F(WidgetLayerTest, FreeWidgetsScaleFromTheDesignScreenAndCanvasesFillTheirRects) {
  SpriteAt("sprite", 320, 480)->transform().SetLocalScale({2, 0.5f, 1});
  auto* text = GameObject::Create("text")->AddComponent<TextMesh2D>();
  text->SetText("hi");
  text->transform().SetPosition({100, 200, 0});
  GameObject* canvas = GameObject::Create("canvas");
  canvas->AddComponent<Canvas>();
  // A canvas of 320 by 480 units covers the screen: two screen pixels a unit.
  canvas->AddComponent<RectTransform>()->SetSizeDelta({320, 480});
  GameObject* panel = GameObject::Create("panel", canvas);
  auto* rt = panel->AddComponent<RectTransform>();
  // The anchors span the parent's bottom edge from left to right, so a width delta of 0 means the
  // full width; the pivot on the bottom edge makes the 40 units reach upwards.
  rt->SetAnchorMin({0, 0});
  rt->SetAnchorMax({1, 0});
  rt->SetPivot({0.5f, 0});
  rt->SetSizeDelta({0, 40});  // the full width, 40 high, along the bottom
  panel->AddComponent<Image>();
  auto* label = GameObject::Create("label", panel)->AddComponent<ui::Label>();
  label->gameObject().AddComponent<RectTransform>()->SetSizeDelta({100, 20});
  label->SetText("score");

  // A screen of half the design size.
  const auto quads = WidgetLayer::Collect(320, 480);
  ASSERT_EQ(quads.size(), 4u);
  // The centre (320, 480) halves to (160, 240), so the corner is at 160 - 50 = 110 and 240 - 12.5
  // = 227.5.
  EXPECT_EQ(quads[0].rect, (Rect{110, 227.5f, 100, 25}));  // 200 by 50 design, halved
  EXPECT_EQ(quads[1].kind, WidgetKind::Text);
  EXPECT_EQ(quads[1].rect, (Rect{50, 100, 0, 0}));
  EXPECT_FLOAT_EQ(quads[1].fontSize, WidgetLayer::kDefaultFontSize * 0.5f);
  // 320 by 480 units on a screen of 320 by 480 pixels make a unit one pixel here, so the panel
  // stays 40 high and its label keeps the full font size, unlike the free text.
  EXPECT_EQ(quads[2].rect, (Rect{0, 0, 320, 40}));
  EXPECT_EQ(quads[3].rect, (Rect{110, 10, 100, 20}));  // centred on the panel
  EXPECT_FLOAT_EQ(quads[3].fontSize, WidgetLayer::kDefaultFontSize);
}

TEST_F(WidgetLayerTest, AFreeTextsFitWidthScalesWithItsObjectAndTheScreen) {
  auto* text = GameObject::Create("text")->AddComponent<TextMesh2D>();
  text->SetText("Firestorm");
  text->SetFitWidth(140);
  text->transform().SetLocalScale({0.5f, 0.5f, 1});
  auto* plain = GameObject::Create("plain")->AddComponent<TextMesh2D>();
  plain->SetText("Play");
  const auto quads = WidgetLayer::Collect(320, 480);  // half the design screen
  ASSERT_EQ(quads.size(), 2u);
  // The object's scale halves 140 and the screen halves it again, leaving 35 pixels.
  EXPECT_FLOAT_EQ(quads[0].fitWidth, 140 * 0.5f * 0.5f);
  EXPECT_FLOAT_EQ(quads[1].fitWidth, 0.0f) << "no limit";
  EXPECT_EQ(quads[0].rect.width, 0.0f) << "a fitted text is not wrapped";
}

TEST_F(WidgetLayerTest, UnknownSpritesEmptyTextsAndInvisibleWidgetsDrawNothing) {
  // The helper has already set "square"; this replaces it with a name that was not registered.
  SpriteAt("unknown", 100, 100)->SetSprite("no such sprite");
  SpriteAt("clear", 100, 100)->SetColor(Color::Clear());
  SpriteAt("inactive", 100, 100)->gameObject().SetActive(false);
  SpriteAt("disabled", 100, 100)->SetEnabled(false);
  auto* filled = GameObject::Create("empty")->AddComponent<ui::FilledSprite>();
  filled->SetSprite("square");
  filled->SetFillAmount(0.0f);
  GameObject::Create("text")->AddComponent<ui::Label>();
  EXPECT_TRUE(WidgetLayer::Collect(640, 960).empty());
}

struct HitCase {
  const char* name;
  Vector2 point;
  const char* expected;
};

void PrintTo(const HitCase& c, std::ostream* os) {
  *os << c.name;
}

// The base fixture already brings googletest's Test, so only the parameter interface is added;
// TestWithParam would bring in a second one.
class HitTest : public WidgetLayerTest, public ::testing::WithParamInterface<HitCase> {};

// Buttons of 100 by 100: "far" at (300, 500), "near" over its right part at
// (350, 500); "cover", no button, over near's right part; "off" disabled over
// far's left part at (230, 500); "parent" with its sprite on a child at (100, 100); a canvas
// button at design (500, 800) with its image, drawn over everything.
TEST_P(HitTest, TheTopmostButtonUnderThePointerTakesTheClick) {
  // A smaller z is nearer: where far and near share x 300 to 350, near at depth 5 beats far at 10.
  ButtonAt("far", 300, 500, 10);
  ButtonAt("near", 350, 500, 5);
  SpriteAt("cover", 400, 500, 1);
  // A disabled button still takes the click, unlike cover, which has no button and lets it
  // through. At x 260 this one lies over far, and the result is "none".
  ButtonAt("off", 230, 500, 1)->isEnabled = false;
  GameObject* parent = GameObject::Create("parent");
  parent->AddComponent<ui::ButtonEventHandler>();
  SpriteAt("child", 100, 100, 0, parent);
  ButtonAt("hidden", 100, 300, 0)->gameObject().SetActive(false);
  GameObject* canvas = GameObject::Create("canvas");
  canvas->AddComponent<Canvas>();
  GameObject* onCanvas = GameObject::Create("canvasButton", canvas);
  onCanvas->AddComponent<RectTransform>()->SetAnchoredPosition({500, 800});
  onCanvas->AddComponent<Image>();
  onCanvas->AddComponent<ui::ButtonEventHandler>();
  // Its depth would put it in front of the other free widgets, yet the canvas button at the same
  // point still wins.
  ButtonAt("underCanvas", 500, 800, -100);

  EXPECT_EQ(NameAt(GetParam().point), GetParam().expected);
}

// near spans x 300 to 400 and y 450 to 550. Its lower left corner (300, 450) counts as inside,
// while (350, 550) on its top edge does not.
INSTANTIATE_TEST_SUITE_P(
    Points, HitTest,
    ::testing::Values(HitCase{"farAlone", {290, 500}, "far"},
                      HitCase{"nearOverFar", {330, 500}, "near"},
                      HitCase{"throughTheCoverToNear", {380, 500}, "near"},
                      HitCase{"coverAlone", {430, 500}, "none"},
                      HitCase{"disabledOnTopTakesIt", {260, 500}, "none"},
                      HitCase{"aChildsSpriteIsItsButtons", {120, 80}, "parent"},
                      HitCase{"inactiveIsNotThere", {100, 300}, "none"},
                      HitCase{"canvasOverFreeWidgets", {500, 800}, "canvasButton"},
                      HitCase{"lowerLeftEdgeIsInside", {300, 450}, "near"},
                      HitCase{"justOutside", {350, 550}, "none"}),
    [](const ::testing::TestParamInfo<HitCase>& p) { return std::string(p.param.name); });

// A scroll view: its viewport of 200 by 100 at the canvas's centre, a list
// below it whose item (a button) pokes out above the viewport.
TEST_F(WidgetLayerTest, ScrollViewsShowAndTakeClicksOnlyInsideTheirViewport) {
  GameObject* canvas = GameObject::Create("canvas");
  canvas->AddComponent<Canvas>();
  canvas->AddComponent<RectTransform>()->SetSizeDelta({640, 960});
  GameObject* view = GameObject::Create("view", canvas);
  view->AddComponent<RectTransform>();
  auto* scroll = view->AddComponent<ScrollRect>();
  GameObject* viewport = GameObject::Create("viewport", view);
  auto* viewportRect = viewport->AddComponent<RectTransform>();
  viewportRect->SetSizeDelta({200, 100});
  viewport->AddComponent<Image>();
  scroll->viewport = viewportRect;
  GameObject* content = GameObject::Create("content", viewport);
  content->AddComponent<RectTransform>()->SetSizeDelta({200, 400});
  GameObject* item = GameObject::Create("item", content);
  auto* itemRect = item->AddComponent<RectTransform>();
  itemRect->SetSizeDelta({100, 60});
  itemRect->SetAnchoredPosition({0, 40});  // y 490..550 on a viewport of 430..530
  item->AddComponent<Image>();
  item->AddComponent<ui::ButtonEventHandler>();

  // view and content have no picture and give no quad, which leaves the viewport's image and the
  // item.
  const auto quads = WidgetLayer::Collect(640, 960);
  ASSERT_EQ(quads.size(), 2u);
  EXPECT_FALSE(quads[0].clipped);  // the viewport's own picture
  EXPECT_TRUE(quads[1].clipped);
  EXPECT_EQ(quads[1].clip, (Rect{220, 430, 200, 100}));
  // y 500 lies in both the item and the viewport; 540 is past the viewport's top at 530.
  EXPECT_EQ(NameAt({320, 500}), "item");
  EXPECT_EQ(NameAt({320, 540}), "none");  // on the item, but scrolled out of view
}

TEST_F(WidgetLayerTest, ScreenPointsScaleWithTheScreen) {
  ButtonAt("button", 320, 480, 0);
  // Design (300, 460) on a screen twice the design size.
  EXPECT_EQ(NameAt({600, 920}, 1280, 1920), "button");
  // Halved, this is design (150, 230), outside the button's x 270 to 370 and y 430 to 530.
  EXPECT_EQ(NameAt({300, 460}, 1280, 1920), "none");
}

}  // namespace
}  // namespace engine::display
