// The looping carousel on a fixed clock: rotation at either end, the snap to
// the nearest page, flings, the automatic advance and the page dots.
#include <gtest/gtest.h>

#include "menuservices/houseads/carousel/NavigationDotManager.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "tests/support/EngineFixture.h"

namespace TWPlugins {
namespace {

constexpr float kWidth = 500.0f;

class CarouselTest : public engine::testing::EngineFixture {
 protected:
  // A view one cell wide and 300 high over a row of `listings` cells, with
  // `dots` page dots; built inactive, then woken together.
  void Build(int listings, float cell = kWidth, int dots = 3) {
    engine::Scene& scene = LoadEmptyScene();
    root = scene.CreateGameObject("carousel");
    root->SetActive(false);
    auto* viewRect = root->AddComponent<engine::RectTransform>();
    viewRect->SetSizeDelta({cell, 300.0f});
    view = root->AddComponent<CustomScrollRect>();
    view->vertical = false;

    auto* content = scene.CreateGameObject("content");
    content->transform().SetParent(&root->transform(), false);
    contentRect = content->AddComponent<engine::RectTransform>();
    contentRect->SetAnchorMin({0.0f, 0.5f});
    contentRect->SetAnchorMax({0.0f, 0.5f});
    contentRect->SetAnchoredPosition({-cell, 0.0f});  // authored at rest
    grid = content->AddComponent<engine::GridLayoutGroup>();
    grid->cellSize = {cell, 300.0f};
    view->content = contentRect;
    for (int i = 0; i < listings; ++i) {
      auto* listing = scene.CreateGameObject(std::string(1, static_cast<char>('A' + i)));
      listing->transform().SetParent(&content->transform(), false);
      listing->AddComponent<engine::RectTransform>()->SetSizeDelta({cell, 300.0f});
    }
    loop = root->AddComponent<ScrollLoop>();
    loop->gridLayout = grid;
    loop->scrollRect = view;

    auto* row = scene.CreateGameObject("dots");
    row->transform().SetParent(&root->transform(), false);
    auto* first = scene.CreateGameObject("dot");
    first->transform().SetParent(&row->transform(), false);
    first->AddComponent<engine::Image>();
    dotManager = row->AddComponent<NavigationDotManager>();
    dotManager->originalNavDot = first->AddComponent<NavigationDots>();
    dotManager->scrollLoop = loop;
    root->SetActive(true);
    dotManager->SetUpNavDots(dots);
    StepFrames(1);  // starts, and the loop rests one cell in
  }
  float X() const { return contentRect->anchoredPosition().x; }
  void SetX(float x) { contentRect->SetAnchoredPosition({x, 0.0f}); }
  std::string Order() const {
    std::string order;
    const engine::Transform& content = contentRect->gameObject().transform();
    for (int i = 0; i < content.childCount(); ++i)
      order += content.GetChild(i)->gameObject().name();
    return order;
  }
  int LitDot() const {
    for (std::size_t i = 0; i < dotManager->navDots.size(); ++i)
      if (dotManager->navDots[i]->graphic()->color.a == 0.8f)
        return static_cast<int>(i);
    return -1;
  }
  // A drag of the finger by `dx` over `frames` frames, then the lift.
  void Drag(float dx, int frames) {
    view->OnInitializePotentialDrag();
    view->OnBeginDrag({0.0f, 0.0f});
    for (int i = 1; i <= frames; ++i) {
      view->OnDrag({dx * static_cast<float>(i) / static_cast<float>(frames), 0.0f});
      StepFrames(1);
    }
  }

  engine::GameObject* root = nullptr;
  CustomScrollRect* view = nullptr;
  engine::RectTransform* contentRect = nullptr;
  engine::GridLayoutGroup* grid = nullptr;
  ScrollLoop* loop = nullptr;
  NavigationDotManager* dotManager = nullptr;
};

TEST_F(CarouselTest, RestsOneCellIn) {
  Build(3);
  EXPECT_FLOAT_EQ(X(), -kWidth);
  EXPECT_EQ(Order(), "ABC");
  EXPECT_EQ(LitDot(), 0);
}

TEST_F(CarouselTest, DraggingRightToTheEndMovesTheLastListingToTheFrontAndTheDotsLeft) {
  Build(3);
  Drag(kWidth, 20);
  EXPECT_EQ(Order(), "CAB");
  EXPECT_FLOAT_EQ(X(), -kWidth);
  EXPECT_EQ(LitDot(), 2);  // wrapped from the first dot to the last
  EXPECT_EQ(loop->gridCount, 3);
  // The drag goes on from where the finger is, across the shift.
  view->OnDrag({kWidth + 100.0f, 0.0f});
  EXPECT_FLOAT_EQ(X(), -kWidth + 100.0f);
}

TEST_F(CarouselTest, DraggingLeftPastTwoCellsMovesTheFirstListingToTheBackAndTheDotsRight) {
  Build(3);
  Drag(-kWidth, 20);
  EXPECT_EQ(Order(), "BCA");
  EXPECT_FLOAT_EQ(X(), -kWidth);
  EXPECT_EQ(LitDot(), 1);
}

TEST_F(CarouselTest, ASnapFromThreeQuartersOfAPageTakesAnEighthOfASecond) {
  constexpr float kStep = 1.0f / 80.0f;
  Build(3);
  StepFrames(1, kStep);
  SetX(-0.75f * kWidth);
  view->OnPointerUp();  // the first step runs at once, on the last frame's time
  StepFrames(8, kStep);
  EXPECT_TRUE(view->lerpingX());
  EXPECT_GT(X(), -kWidth);
  StepFrames(1, kStep);  // 10 steps of 1/80 s: 0.125 s
  EXPECT_FLOAT_EQ(X(), -kWidth);
  StepFrames(1, kStep);
  EXPECT_FALSE(view->lerpingX());
}

TEST_F(CarouselTest, ADragReleasedPastHalfAPageSnapsToTheNextPage) {
  Build(3, kWidth);
  Drag(-0.6f * kWidth, 60);  // slowly: well under the cut-off
  view->OnEndDrag();
  StepFrames(40);
  EXPECT_FLOAT_EQ(X(), -kWidth);  // reached -2w and rotated back to -w
  EXPECT_EQ(Order(), "BCA");
}

TEST_F(CarouselTest, AFlingFasterThanTheCutOffIsNotSnappedNorSwipedOver) {
  Build(3, 2000.0f);  // cells wider than the fling, so no rotation
  Drag(-300.0f, 4);   // 75 units a frame: 4500 a second
  const float fling = view->velocity.x;
  ASSERT_LT(fling, -CustomScrollRect::cutOffSpeed);
  view->OnEndDrag();
  EXPECT_FALSE(view->lerpingX());
  loop->SwipeLeft();
  EXPECT_FLOAT_EQ(view->velocity.x, fling);
}

TEST_F(CarouselTest, WithoutSelfScrollItStaysPutUntilTheFirstRotationThenAdvancesEveryFiveSeconds) {
  Build(3, 400.0f);
  int rights = 0;
  loop->ScrollRight.Subscribe([&] { ++rights; });
  StepFrames(10 * 60);
  EXPECT_FLOAT_EQ(X(), -400.0f);

  SetX(1.0f);  // past the start: a rotation to the left
  StepFrames(1);
  EXPECT_EQ(Order(), "CAB");
  StepFrames(5 * 60 - 10);
  EXPECT_EQ(rights, 0);
  StepFrames(60);
  EXPECT_EQ(rights, 1);  // swiped right by itself
  StepFrames(4 * 60);
  EXPECT_EQ(rights, 1);  // the next wait starts at the rotation
  StepFrames(2 * 60);
  EXPECT_EQ(rights, 2);
}

TEST_F(CarouselTest, SelfScrollAdvancesFromTheStart) {
  Build(3, 400.0f);
  loop->SelfScroll = true;
  loop->selfScrollLeft = true;
  root->SetActive(false);
  root->SetActive(true);
  int lefts = 0;
  loop->ScrollLeft.Subscribe([&] { ++lefts; });
  StepFrames(6 * 60);
  EXPECT_EQ(lefts, 1);
}

TEST_F(CarouselTest, NavDotsAreRebuiltToTheCountAndHiddenForOne) {
  Build(3);
  dotManager->SetUpNavDots(1);
  StepFrames(1);
  ASSERT_EQ(dotManager->navDots.size(), 1u);
  EXPECT_EQ(LitDot(), 0);
  EXPECT_FALSE(dotManager->gameObject().activeSelf());

  dotManager->SetUpNavDots(5);
  dotManager->SetUpNavDots(3);
  StepFrames(1);
  EXPECT_TRUE(dotManager->gameObject().activeSelf());
  EXPECT_EQ(dotManager->navDots.size(), 3u);
  EXPECT_EQ(dotManager->gameObject().transform().childCount(), 3);
  EXPECT_EQ(engine::Object::FindObjectsOfType<NavigationDots>().size(), 3u);
  EXPECT_EQ(LitDot(), 0);
  dotManager->MoveRight();
  dotManager->MoveRight();
  dotManager->MoveRight();
  EXPECT_EQ(LitDot(), 0);
  dotManager->MoveLeft();
  EXPECT_EQ(LitDot(), 2);
}

}  // namespace
}  // namespace TWPlugins
