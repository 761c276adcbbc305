// The 2D layer over the 3D view: canvas images by their rect transforms and
// canvas order, sprites of the older toolkits by their objects, clipped and
// filled parts, colour and alpha; checked at pixels the layout names.
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/display/SpriteLibrary.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Sprite2D.h"
#include "platform/ui/WidgetSprite.h"
#include "tests/platform/display/sdl/WindowFixture.h"

namespace engine::testing {
namespace {

constexpr Color kBlack{0, 0, 0, 1};
constexpr Color kRed{1, 0, 0, 1};
constexpr Color kGreen{0, 1, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};
constexpr Color kYellow{1, 1, 0, 1};

std::shared_ptr<Texture> Solid(int w, int h, Color left, Color right) {
  auto t = std::make_shared<Texture>(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      t->SetPixel(x, y, x < w / 2 ? left : right);
  return t;
}

Canvas* MakeCanvas(const char* name, int order) {
  GameObject* go = GameObject::Create(name);
  auto* canvas = go->AddComponent<Canvas>();
  canvas->sortingOrder = order;
  auto* rt = go->AddComponent<RectTransform>();
  rt->SetSizeDelta({640, 960});
  return canvas;
}

// A picture centred `at` design pixels from the canvas's centre.
Image* Picture(Canvas* canvas, Vector2 at, Vector2 size, Color color) {
  GameObject* go = GameObject::Create("picture", &canvas->gameObject());
  auto* rt = go->AddComponent<RectTransform>();
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(at);
  auto* image = go->AddComponent<Image>();
  image->color = color;
  return image;
}

class WidgetRenderTest : public WindowFixture {};

TEST_F(WidgetRenderTest, EachToolkitsWidgetsShowWhereTheLayoutPutsThem) {
  LoadEmptyScene();
  // Declared first, drawn last: its sorting order is higher.
  Canvas* top = MakeCanvas("top", 1);
  Picture(top, {-90, 200}, {60, 60}, kYellow);  // x 200..260, y 650..710
  Canvas* main = MakeCanvas("main", 0);
  Picture(main, {0, 200}, {200, 100}, kRed);                       // x 220..420, y 630..730
  Picture(main, {50, 200}, {100, 100}, {0.0f, 0.0f, 1.0f, 0.5f});  // its right half, veiled
  auto* raw = GameObject::Create("raw", &main->gameObject())->AddComponent<RawImage>();
  raw->gameObject().AddComponent<RectTransform>()->SetSizeDelta({100, 50});
  raw->GetComponent<RectTransform>()->SetAnchoredPosition({-200, -300});  // x 70..170, y 155..205
  raw->texture = Solid(8, 8, kGreen, kBlue);
  raw->uvRect = {0.5f, 0.0f, 0.5f, 1.0f};  // the blue half only

  display::SpriteLibrary::Register("bar", Sprite::Whole(Solid(64, 64, kRed, kBlue)));
  auto* filled = GameObject::Create("filled")->AddComponent<ui::FilledSprite>();
  filled->SetSprite("bar");
  filled->transform().SetPosition({160, 300, 0});
  filled->transform().SetLocalScale({2, 1, 1});  // x 96..224, y 268..332
  filled->SetFillAmount(0.25f);                  // x 96..128
  auto* clipped = GameObject::Create("clipped")->AddComponent<ClippedSprite2D>();
  clipped->SetSprite("bar");
  clipped->transform().SetPosition({480, 300, 0});  // x 448..512
  clipped->SetClipRect({0.5f, 0.0f, 0.5f, 1.0f});   // x 480..512: the blue half
  clipped->SetColor({0.0f, 1.0f, 1.0f, 1.0f});      // tinted: blue stays blue
  auto* faded = GameObject::Create("faded")->AddComponent<ui::Sprite>();
  faded->SetSprite("bar");
  faded->transform().SetPosition({320, 100, 0});  // x 288..352, y 68..132
  faded->SetColor({1, 1, 1, 0.25f});

  const Texture frame = Frame();
  Save(frame, "widgets");
  struct Probe {
    int x, y;
    Color expected;
    const char* what;
  };
  const Probe probes[] = {
      {240, 680, kYellow, "the higher canvas over the lower"},
      {300, 680, kRed, "the canvas image"},
      {400, 680, {0.5f, 0.0f, 0.5f, 1}, "half-transparent blue over red"},
      {430, 680, kBlack, "beside the image"},
      {120, 180, kBlue, "the raw image's part of its texture"},
      {110, 300, kRed, "the filled part"},
      {140, 300, kBlack, "past the fill"},
      {500, 300, kBlue, "the clipped sprite's part"},
      {460, 300, kBlack, "clipped away"},
      {300, 100, {0.25f, 0, 0, 1}, "a quarter-alpha sprite"},
  };
  for (const Probe& p : probes)
    EXPECT_TRUE(IsExactly(frame.GetPixel32(p.x, p.y), p.expected)) << p.what;
}

TEST_F(WidgetRenderTest, AScrollViewShowsItsListOnlyInsideItsViewport) {
  LoadEmptyScene();
  Canvas* canvas = MakeCanvas("canvas", 0);
  GameObject* view = GameObject::Create("view", &canvas->gameObject());
  auto* viewport = view->AddComponent<RectTransform>();
  viewport->SetSizeDelta({200, 100});  // x 220..420, y 430..530
  view->AddComponent<ScrollRect>();
  Image* row = Picture(canvas, {}, {100, 300}, kGreen);  // y 330..630
  row->gameObject().transform().SetParent(&view->transform(), false);
  Image* after = Picture(canvas, {0, -300}, {100, 40}, kRed);  // not in the list

  const Texture frame = Frame();
  Save(frame, "scrolled");
  EXPECT_TRUE(IsExactly(frame.GetPixel32(320, 480), kGreen));
  EXPECT_TRUE(IsExactly(frame.GetPixel32(320, 428), kBlack));
  EXPECT_TRUE(IsExactly(frame.GetPixel32(320, 532), kBlack));
  // What is drawn after the list is not clipped with it.
  EXPECT_TRUE(IsExactly(frame.GetPixel32(320, 180), kRed)) << after->gameObject().name();
}

}  // namespace
}  // namespace engine::testing
