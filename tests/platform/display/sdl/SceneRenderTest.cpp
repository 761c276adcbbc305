// The window draws what the scene holds where the camera says: a road, an
// obstacle, a coin and a car through the main camera, and a text of the 2D
// layer over them, checked by colour at pixels worked out from the camera and
// the layout.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/device/Device.h"
#include "platform/display/WidgetLayer.h"
#include "platform/display/sdl/Font.h"
#include "platform/display/sdl/GlSceneRenderer.h"
#include "platform/render/Camera.h"
#include "platform/render/Gizmos.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/Renderer.h"
#include "platform/ui/TextMesh2D.h"
#include "tests/platform/display/sdl/WindowFixture.h"

namespace engine::testing {
namespace {

constexpr Color kSky{0.5f, 0.8f, 1.0f, 1.0f};
constexpr Color kRoad{0.35f, 0.35f, 0.35f, 1.0f};
constexpr Color kObstacle{0.9f, 0.1f, 0.1f, 1.0f};
constexpr Color kCoin{1.0f, 0.85f, 0.0f, 1.0f};
constexpr Color kCar{0.1f, 0.3f, 0.9f, 1.0f};
constexpr Color kText{1.0f, 1.0f, 1.0f, 1.0f};

// Moves its object along the track, as the car will.
class Drive : public Component {
 public:
  float speed = 3.0f;

 protected:
  void Update() override { transform().Translate({0, 0, speed * Time::deltaTime()}, Space::World); }
};

GameObject* Solid(const char* name, std::shared_ptr<Mesh> mesh, Vector3 at, Color color) {
  GameObject* go = GameObject::Create(name);
  go->transform().SetPosition(at);
  go->AddComponent<MeshFilter>(std::move(mesh));
  auto material = std::make_shared<Material>(std::string(name));
  material->SetColor(color);
  go->AddComponent<MeshRenderer>(material);
  return go;
}

Camera* MainCamera(Vector3 at, Vector3 lookAt) {
  GameObject* go = GameObject::Create("camera");
  go->SetTag(Camera::kMainCameraTag);
  go->transform().SetPosition(at);
  go->transform().LookAt(lookAt);
  auto* camera = go->AddComponent<Camera>();
  camera->backgroundColor = kSky;
  return camera;
}

Color32 At(const Texture& frame, Vector3 screen) {
  return frame.GetPixel32(static_cast<int>(std::floor(screen.x)),
                          static_cast<int>(std::floor(screen.y)));
}

// Draws one line over the view after each render, as the level editor's grid does.
class LineOverView : public Component, public PostRenderDrawer {
 public:
  Vector3 from, to;
  Color color;
  void OnPostRender() override {
    Gizmos::SetColor(color);
    Gizmos::DrawLine(from, to);
  }
};

// Whether the line's colour is within a pixel of the point (a line is one pixel wide).
bool LineNear(const Texture& frame, Vector3 screen, Color color) {
  for (int dx = -1; dx <= 1; ++dx)
    for (int dy = -1; dy <= 1; ++dy)
      if (IsExactly(At(frame, screen + Vector3(static_cast<float>(dx), static_cast<float>(dy), 0)),
                    color))
        return true;
  return false;
}

bool IsTextColour(Color32 p) {
  return p.r > 235 && p.g > 235 && p.b > 235;
}

class SceneRenderTest : public WindowFixture {
 protected:
  void BuildTrack() {
    LoadEmptyScene();
    camera = MainCamera({0, 3, -6}, {0, 0, 6});
    Solid("road", Mesh::Quad(6, 60), {0, 0, 24}, kRoad);
    obstacle = Solid("obstacle", Mesh::Box({1.5f, 1.5f, 0.5f}), {-1.8f, 0.75f, 8}, kObstacle);
    coin = Solid("coin", Mesh::Box({0.5f, 0.5f, 0.1f}), {0, 1, 4}, kCoin);
    car = Solid("car", Mesh::Box({1.2f, 0.7f, 2.2f}), {1.8f, 0.35f, 3}, kCar);
    text = GameObject::Create("score")->AddComponent<TextMesh2D>();
    text->transform().SetPosition({320, 880, 0});
    text->transform().SetLocalScale({1.5f, 1.5f, 1});
    text->SetText("RUN 42");
    text->SetColor(kText);
  }
  Camera* camera = nullptr;
  GameObject* obstacle = nullptr;
  GameObject* coin = nullptr;
  GameObject* car = nullptr;
  TextMesh2D* text = nullptr;
};

TEST_F(SceneRenderTest, TheTrackShowsEachThingWhereTheCameraSaysAndTheTextWhereTheLayoutSays) {
  BuildTrack();
  car->AddComponent<Drive>();
  // Its engine hums through the window's sound output all the while.
  auto* hum = car->AddComponent<AudioSource>();
  hum->SetClip(AudioClip::Tone("hum", 110, 0.5f));
  hum->loop = true;
  hum->Play();
  // A scripted run of two seconds: the car drives six units on.
  for (int i = 0; i < 120; ++i) {
    ASSERT_TRUE(window().PumpEvents());
    engine().Step(kFrame);
    window().Present();
  }
  EXPECT_NEAR(car->transform().position().z, 9.0f, 0.05f);
  const Texture frame = Frame();
  Save(frame, "track");
  ASSERT_EQ(frame.Width(), 640);
  ASSERT_EQ(frame.Height(), 960);

  EXPECT_TRUE(IsExactly(At(frame, {320, 950, 0}), kSky));
  EXPECT_TRUE(IsLit(At(frame, camera->WorldToScreenPoint({1.0f, 0, 16})), kRoad));
  EXPECT_TRUE(IsLit(At(frame, camera->WorldToScreenPoint({-2.5f, 0, 2})), kRoad));
  // Beside the road: the sky's colour shows below the horizon too (nothing there).
  EXPECT_TRUE(IsExactly(At(frame, camera->WorldToScreenPoint({-3.3f, 0, 6})), kSky));
  EXPECT_TRUE(
      IsLit(At(frame, camera->WorldToScreenPoint(obstacle->transform().position())), kObstacle));
  EXPECT_TRUE(IsLit(At(frame, camera->WorldToScreenPoint(coin->transform().position())), kCoin));
  // The car, where it has driven to; its starting place shows road now.
  EXPECT_TRUE(IsLit(At(frame, camera->WorldToScreenPoint(car->transform().position())), kCar));
  EXPECT_TRUE(IsLit(At(frame, camera->WorldToScreenPoint({1.8f, 0, 1.5f})), kRoad));

  // The text: every glyph the layout places shows the text's colour inside its
  // box, and nothing of that colour lies outside the text's line.
  const auto quads = display::WidgetLayer::Collect(640, 960);
  ASSERT_EQ(quads.size(), 1u);
  EXPECT_FLOAT_EQ(quads[0].fontSize, display::WidgetLayer::kDefaultFontSize * 1.5f);
  ASSERT_NE(window().font(), nullptr);
  const auto glyphs = window().font()->Layout(quads[0].text, quads[0].fontSize, quads[0].rect);
  ASSERT_EQ(glyphs.size(), 5u);  // the space draws nothing
  int minX = 640, maxX = 0, minY = 960, maxY = 0;
  for (int y = 0; y < 960; ++y)
    for (int x = 0; x < 640; ++x)
      if (IsTextColour(frame.GetPixel32(x, y))) {
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
      }
  for (const auto& g : glyphs) {
    int lit = 0;
    for (int y = static_cast<int>(g.rect.y); y < static_cast<int>(g.rect.y + g.rect.height); ++y)
      for (int x = static_cast<int>(g.rect.x); x < static_cast<int>(g.rect.x + g.rect.width); ++x)
        lit += IsTextColour(frame.GetPixel32(x, y)) ? 1 : 0;
    EXPECT_GT(lit, 20) << "glyph '" << static_cast<char>(g.character) << "' is not drawn";
    EXPECT_GE(g.rect.x, static_cast<float>(minX) - 2.0f);
    EXPECT_LE(g.rect.x + g.rect.width, static_cast<float>(maxX) + 3.0f);
  }
  // Centred on the object's place: x 320, and its line around y 880.
  EXPECT_NEAR((minX + maxX) / 2.0f, 320.0f, 3.0f);
  EXPECT_GT(minY, 880 - 30);
  EXPECT_LT(maxY, 880 + 30);
  // And the ink spans the glyphs the layout placed, first to last.
  EXPECT_NEAR(static_cast<float>(minX), glyphs.front().rect.x, 3.0f);
  EXPECT_NEAR(static_cast<float>(maxX), glyphs.back().rect.x + glyphs.back().rect.width, 3.0f);
}

TEST_F(SceneRenderTest, AnOrthographicCameraShowsTheSameSizesEverywhere) {
  LoadEmptyScene();
  Camera* top = MainCamera({0, 20, 0}, {0, 0, 0});
  top->orthographic = true;
  top->orthographicSize = 10.0f;  // 20 units across the height: 48 pixels a unit
  Solid("road", Mesh::Quad(6, 60), {0, 0, 0}, kRoad);
  Solid("near", Mesh::Box({2, 1, 2}), {-1.5f, 0.5f, -6}, kObstacle);
  Solid("far", Mesh::Box({2, 1, 2}), {1.5f, 0.5f, 6}, kCar);
  const Texture frame = Frame();
  Save(frame, "orthographic");
  for (const Vector3 centre : {Vector3{-1.5f, 1, -6}, Vector3{1.5f, 1, 6}}) {
    const Color colour = centre.x < 0 ? kObstacle : kCar;
    const Vector3 s = top->WorldToScreenPoint(centre);
    // Two units square: 96 pixels; three pixels inside each edge is the box,
    // three outside is the road.
    for (const Vector2 d : {Vector2{45, 0}, Vector2{-45, 0}, Vector2{0, 45}, Vector2{0, -45}}) {
      EXPECT_TRUE(IsLit(At(frame, s + Vector3(d.x, d.y, 0)), colour));
      EXPECT_TRUE(IsLit(At(frame, s + Vector3(d.x * 51 / 45, d.y * 51 / 45, 0)), kRoad));
    }
  }
  // The road is six units wide: the sky starts 144 pixels either side of the middle.
  EXPECT_TRUE(IsLit(At(frame, {320 - 140, 480, 0}), kRoad));
  EXPECT_TRUE(IsExactly(At(frame, {320 - 148, 480, 0}), kSky));
}

TEST_F(SceneRenderTest, LinesDrawnAfterTheRenderShowOverTheViewButBehindNearerSolids) {
  LoadEmptyScene();
  Camera* top = MainCamera({0, 20, 0}, {0, 0, 0});
  top->orthographic = true;
  top->orthographicSize = 10.0f;
  Solid("road", Mesh::Quad(6, 60), {0, 0, 0}, kRoad);
  Solid("block", Mesh::Box({2, 2, 2}), {0, 1, 4}, kObstacle);
  auto* line = GameObject::Create("grid")->AddComponent<LineOverView>();
  line->from = {0.25f, 0.01f, -8};
  line->to = {0.25f, 0.01f, 8};
  line->color = {0, 1, 0, 1};
  const Texture frame = Frame();
  Save(frame, "lines");
  EXPECT_TRUE(LineNear(frame, top->WorldToScreenPoint({0.25f, 0.01f, -4}), line->color))
      << "on the road";
  EXPECT_FALSE(LineNear(frame, top->WorldToScreenPoint({0.25f, 0.01f, 4}), line->color))
      << "under the block";
  EXPECT_EQ(Gizmos::Lines().size(), 1u) << "recorded once for the frame";
}

TEST_F(SceneRenderTest, TexturesFollowTheMeshCoordinatesAndTheMaterialOffset) {
  LoadEmptyScene();
  Camera* top = MainCamera({0, 20, 0}, {0, 0, 0});
  top->orthographic = true;
  auto checker = std::make_shared<Texture>(2, 2);
  checker->SetPixel(0, 0, kObstacle);
  checker->SetPixel(1, 0, kCoin);
  checker->SetPixel(0, 1, kCar);
  checker->SetPixel(1, 1, kRoad);
  GameObject* road = Solid("road", Mesh::Quad(8, 16), {0, 0, 0}, Color::White());
  road->GetComponent<MeshRenderer>()->sharedMaterial()->SetMainTexture(checker);
  // The quad's texture coordinates run from (0, 0) at its -x, -z corner to (1, 1).
  auto at = [&](float u, float v) { return top->WorldToScreenPoint({-4 + 8 * u, 0, -8 + 16 * v}); };
  Texture frame = Frame();
  Save(frame, "textured");
  EXPECT_TRUE(IsLit(At(frame, at(0.25f, 0.25f)), kObstacle));
  EXPECT_TRUE(IsLit(At(frame, at(0.75f, 0.25f)), kCoin));
  EXPECT_TRUE(IsLit(At(frame, at(0.25f, 0.75f)), kCar));
  EXPECT_TRUE(IsLit(At(frame, at(0.75f, 0.75f)), kRoad));
  // Scrolling the texture by half moves the next column under the same place.
  road->GetComponent<MeshRenderer>()->sharedMaterial()->SetMainTextureOffset({0.5f, 0});
  frame = Frame();
  EXPECT_TRUE(IsLit(At(frame, at(0.25f, 0.25f)), kCoin));
  // A tint multiplies the texture: the grey texel, still scrolled, in red.
  road->GetComponent<MeshRenderer>()->sharedMaterial()->SetColor({1, 0, 0, 1});
  frame = Frame();
  EXPECT_TRUE(IsLit(At(frame, at(0.25f, 0.75f)), {kRoad.r, 0, 0, 1}));
}

TEST_F(SceneRenderTest, SeeThroughColoursBlendFarthestFirst) {
  LoadEmptyScene();
  Camera* top = MainCamera({0, 20, 0}, {0, 0, 0});
  top->orthographic = true;
  top->backgroundColor = Color::Black();
  // The near one comes first in the scene; the far one must still draw first.
  Solid("near", Mesh::Quad(4, 4), {0, 2, 0}, {1, 0, 0, 0.5f});
  Solid("far", Mesh::Quad(4, 4), {0, 1, 0}, {0, 0, 1, 0.5f});
  const Texture frame = Frame();
  const Color32 p = At(frame, top->WorldToScreenPoint({0, 2, 0}));
  // Red over (blue over black): red carries twice blue's weight.
  EXPECT_NEAR(p.r, 2 * p.b, 4) << int{p.r} << " " << int{p.b};
  EXPECT_GT(p.b, 30);
}

TEST_F(SceneRenderTest, DrawCallsAreGroupedByMaterialAndMesh) {
  LoadEmptyScene();
  MainCamera({0, 10, -10}, {0, 0, 0});
  auto box = Mesh::Box({0.5f, 0.5f, 0.5f});
  auto red = std::make_shared<Material>("red");
  red->SetColor(kObstacle);
  auto yellow = std::make_shared<Material>("yellow");
  yellow->SetColor(kCoin);
  for (int i = 0; i < 40; ++i) {
    GameObject* go = GameObject::Create("box");
    go->transform().SetPosition({static_cast<float>(i % 8) - 4, 0, static_cast<float>(i / 8)});
    go->AddComponent<MeshFilter>(box);
    go->AddComponent<MeshRenderer>(i % 2 == 0 ? red : yellow);
  }
  GameObject* hidden = Solid("hidden", Mesh::Box({1, 1, 1}), {0, 0, 0}, kCar);
  hidden->SetActive(false);
  Frame();
  EXPECT_EQ(window().sceneStats().objects, 40);
  EXPECT_EQ(window().sceneStats().materialGroups, 2);
  EXPECT_EQ(window().sceneStats().meshGroups, 2);
  EXPECT_EQ(window().sceneStats().meshCompiles, 1);
  Frame();
  EXPECT_EQ(window().sceneStats().meshCompiles, 0);
  // A mesh changed in place is handed over again.
  box->SetVertices(std::vector<Vector3>(box->vertices().size(), Vector3{0, 1, 0}));
  Frame();
  EXPECT_EQ(window().sceneStats().meshCompiles, 1);
}

// What lies wholly outside the view goes nowhere near the GL; the list of what is drawn
// follows objects that come, go, wake and sleep; and other texture coordinates (a plain
// field of the mesh) compile the mesh again as a new version does.
TEST_F(SceneRenderTest, OnlyWhatTheCameraCanSeeIsDrawnAndTheListFollowsTheScene) {
  LoadEmptyScene();
  MainCamera({0, 2, -6}, {0, 0, 4});
  auto box = Mesh::Box({1, 1, 1});
  Solid("ahead", box, {0, 0, 4}, kObstacle);
  Solid("behind", box, {0, 0, -20}, kObstacle);
  Solid("far beyond the far plane", box, {0, 0, 2000}, kObstacle);
  Solid("beside, out of the view", box, {400, 0, 4}, kObstacle);
  Frame();
  EXPECT_EQ(window().sceneStats().objects, 1);
  EXPECT_EQ(window().sceneStats().culled, 3);

  GameObject* pickup = Solid("coin", Mesh::Box({0.5f, 0.5f, 0.5f}), {1, 0, 4}, kCoin);
  Frame();
  EXPECT_EQ(window().sceneStats().objects, 2) << "a new object is drawn in the next frame";
  pickup->SetActive(false);
  Frame();
  EXPECT_EQ(window().sceneStats().objects, 1);
  pickup->SetActive(true);
  pickup->transform().SetPosition({0, 0, -30});
  Frame();
  EXPECT_EQ(window().sceneStats().objects, 1) << "moved behind the camera, it is left out";
  EXPECT_EQ(window().sceneStats().culled, 4);
  Object::DestroyImmediate(pickup);
  Frame();
  EXPECT_EQ(window().sceneStats().culled, 3);

  EXPECT_EQ(window().sceneStats().meshCompiles, 0);
  box->uv.assign(box->vertices().size(), Vector2{0.5f, 0.5f});
  Frame();
  EXPECT_EQ(window().sceneStats().meshCompiles, 1);
  Frame();
  EXPECT_EQ(window().sceneStats().meshCompiles, 0);
}

TEST_F(SceneRenderTest, AWiderWindowKeepsTheAspectWithBarsBeside) {
  BuildTrack();
  int reportedWidth = 0, reportedHeight = 0;
  window().SetScreenSizeListener([&](int w, int h) {
    reportedWidth = w;
    reportedHeight = h;
  });
  SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), 1000, 600);
  for (int i = 0; i < 100 && window().layout().windowWidth() != 1000; ++i) {
    SDL_Delay(10);
    window().PumpEvents();
  }
  ASSERT_EQ(window().layout().windowWidth(), 1000) << "the X server did not resize the window";
  EXPECT_EQ(window().layout().viewport(), (display::ScreenViewport{300, 0, 400, 600}));
  EXPECT_EQ(Device::ScreenWidth(), 400);
  EXPECT_EQ(Device::ScreenHeight(), 600);
  EXPECT_EQ(reportedWidth, 400);
  EXPECT_EQ(reportedHeight, 600);
  // The GL's buffers take the new size as a frame is shown.
  window().Present();
  const Texture frame = Frame();
  Save(frame, "resized");
  ASSERT_EQ(frame.Width(), 400);
  EXPECT_TRUE(
      IsLit(At(frame, camera->WorldToScreenPoint(obstacle->transform().position())), kObstacle));
  EXPECT_TRUE(IsLit(At(frame, camera->WorldToScreenPoint(car->transform().position())), kCar));
  // The screen's right edge is still the scene, not a bar.
  EXPECT_TRUE(IsLit(At(frame, {398, 100, 0}), kRoad));
}

TEST_F(SceneRenderTest, AFilledWindowIsAllScreenAndCanGoBackToTheDesignAspect) {
  BuildTrack();
  int reportedWidth = 0;
  window().SetScreenSizeListener([&](int w, int) { reportedWidth = w; });
  SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), 1000, 600);
  for (int i = 0; i < 100 && window().layout().windowWidth() != 1000; ++i) {
    SDL_Delay(10);
    window().PumpEvents();
  }
  ASSERT_EQ(window().layout().windowWidth(), 1000) << "the X server did not resize the window";
  window().SetFillsWindow(true);
  EXPECT_EQ(window().layout().viewport(), (display::ScreenViewport{0, 0, 1000, 600}));
  EXPECT_EQ(Device::ScreenWidth(), 1000);
  EXPECT_EQ(reportedWidth, 1000);
  window().Present();
  const Texture frame = Frame();
  Save(frame, "filled");
  ASSERT_EQ(frame.Width(), 1000);
  EXPECT_TRUE(
      IsLit(At(frame, camera->WorldToScreenPoint(obstacle->transform().position())), kObstacle));
  window().SetFillsWindow(false);
  EXPECT_EQ(window().layout().viewport(), (display::ScreenViewport{300, 0, 400, 600}));
  EXPECT_EQ(reportedWidth, 400);
}

}  // namespace
}  // namespace engine::testing
