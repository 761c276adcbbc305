/*
 * Exercises a horizontal row pager by feeding it simulated touches and stepping frames. The
 * fixture builds the camera, the drag strip and the row, turns world positions into screen pixels,
 * and records the pager's two events in `nearest` and `selected`. Tests press, move and lift a
 * finger, then check the layer's x position, its limits and the recorded indices. Drag and tap
 * tests call Settle() first, because touches don't count for a fifth of a second after the pager
 * is enabled.
 */
#include "foundation/widgets/TWScrollPage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Console.h"
#include "platform/core/math/Mathf.h"
#include "platform/device/Device.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Vector2;
using engine::Vector3;

// A thousandth of a world unit is a tenth of a pixel at this screen scale, so rounding passes but
// a one-pixel slip doesn't.
constexpr float kTol = 1e-3f;

// A 1080 x 1920 screen under an orthographic camera of half-height 9.6: one
// pixel is 0.01 world units and the middle of the screen is world (0, 0).
class TWScrollPageTest : public engine::testing::EngineFixture {
 protected:
  // The row and its references are in place before the first frame is stepped, so the pager starts
  // with complete data. `objectCount` is read here, and a derived fixture must set it before
  // calling this.
  void SetUp() override {
    EngineFixture::SetUp();
    engine::Device::SetScreenSize(1080, 1920);
    LoadEmptyScene();
    engine::GameObject* camObject = engine::GameObject::Create("camera");
    camObject->SetTag(engine::Camera::kMainCameraTag);
    camObject->transform().SetPosition({0, 0, -10});
    auto* cam = camObject->AddComponent<engine::Camera>();
    cam->orthographic = true;
    cam->orthographicSize = 9.6f;

    // Behind the row: a strip four units high that drags must start on.
    engine::GameObject* region = engine::GameObject::Create("region");
    region->transform().SetPosition({0, 0, 5});
    auto* regionBox = region->AddComponent<engine::BoxCollider>();
    // The strip covers heights from -2 to 2, so a press at height 3 misses it. Its width goes far
    // past the 10.8 units the screen shows, so x doesn't matter.
    regionBox->size = {100, 4, 1};

    layer = engine::GameObject::Create("pager");
    page = layer->AddComponent<TWScrollPage>();
    page->draggableRegion = regionBox;
    for (int i = 0; i < objectCount; ++i) {
      engine::GameObject* obj = engine::GameObject::Create("obj" + std::to_string(i), layer);
      obj->AddComponent<engine::BoxCollider>();
      page->selectableObjects.emplace_back(obj);
    }
    // Both handlers store the index and check that the transform passed with it belongs to that
    // same slot, so tests can compare plain index lists.
    page->nearestObjectChanged += [this](engine::Transform* t, int i) {
      nearest.push_back(i);
      EXPECT_EQ(t, &page->selectableObjects[static_cast<std::size_t>(i)]->transform());
    };
    page->objectSelected += [this](engine::Transform* t, int i) {
      selected.push_back(i);
      EXPECT_EQ(t, &page->selectableObjects[static_cast<std::size_t>(i)]->transform());
    };
  }

  // World (2.8, 0) becomes pixel (820, 960). This holds while the camera stays centred on x and y
  // and keeps its size.
  static Vector2 Screen(float worldX, float worldY) {
    return {540 + worldX * 100, 960 + worldY * 100};
  }
  void Press(float worldX, float worldY = 0) {
    engine::Input::Device().TouchDown(0, Screen(worldX, worldY));
    StepFrames(1);
  }
  void MoveTo(float worldX, float worldY = 0) {
    engine::Input::Device().TouchMove(0, Screen(worldX, worldY));
    StepFrames(1);
  }
  // The finger lifts; the pager sees it gone the frame after the touch ends.
  void Release() {
    engine::Input::Device().TouchUp(0);
    StepFrames(2);
  }
  // The finger lifts while still moving: its last step is the swipe speed, and
  // the frame after, the pager lets go with it.
  void Fling(float worldX) {
    // Both events go in before a single frame is stepped, so no still frame comes between the last
    // move and the lift.
    engine::Input::Device().TouchMove(0, Screen(worldX, 0));
    engine::Input::Device().TouchUp(0);
    StepFrames(1);
  }
  // Past the pause after enabling.
  void Settle() { StepFrames(13); }

  // The row is laid out 2.8 units apart, so five objects sit at 0, 2.8, 5.6, 8.4 and 11.2.
  // Centring object i puts the layer at -2.8 * i.
  int objectCount = 5;
  engine::GameObject* layer = nullptr;
  TWScrollPage* page = nullptr;
  std::vector<int> nearest;
  std::vector<int> selected;
};

struct DragCase {
  const char* name;
  float travel;
  float layerX;
};

class DragTest : public TWScrollPageTest, public ::testing::WithParamInterface<DragCase> {};

// Within the row the layer moves one to one. A travel of -13.2 is 2 past the last object at -11.2,
// and half of that gives -12.2; a travel of 2 past the first gives 1. A travel of 0.05 is too
// small to count as a scroll.
TEST_P(DragTest, LayerFollowsTheFingerWithHalfTheExcessPastAnEnd) {
  Settle();
  Press(0);
  MoveTo(GetParam().travel);
  EXPECT_NEAR(page->layerX(), GetParam().layerX, kTol);
  EXPECT_TRUE(selected.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, DragTest,
                         ::testing::Values(DragCase{"Within", -5.0f, -5.0f},
                                           DragCase{"ToTheLastObject", -11.2f, -11.2f},
                                           DragCase{"PastTheLast", -13.2f, -12.2f},
                                           DragCase{"PastTheFirst", 2.0f, 1.0f},
                                           DragCase{"TooShortToScroll", -0.05f, 0.0f}),
                         [](const auto& p) { return std::string(p.param.name); });

// The "min" limits belong to the first object and the "max" ones to the last, so max is the
// smaller number. The over-scroll adds 2 beyond each end: 0 becomes 2, and -11.2 becomes -13.2.
TEST_F(TWScrollPageTest, LimitsComeFromTheRowAndTheOverScroll) {
  StepFrames(1);
  EXPECT_NEAR(page->minManualScrollPoint(), 0.0f, kTol);
  EXPECT_NEAR(page->maxManualScrollPoint(), -11.2f, kTol);
  EXPECT_NEAR(page->minScrollPoint(), 2.0f, kTol);
  EXPECT_NEAR(page->maxScrollPoint(), -13.2f, kTol);
  EXPECT_NEAR(layer->transform().GetChild(3)->localPosition().x, 8.4f, kTol);
}

struct FlickCase {
  const char* name;
  float from;  // finger path: from, then one frame's move of `step`
  float step;
  float limit;  // momentum ends in the frame the layer passes it
  float snapTo;
};

class FlickTest : public TWScrollPageTest, public ::testing::WithParamInterface<FlickCase> {};

// Samples the layer once per frame until the momentum stops. The last sample must lie past the
// limit and the one before it must not, which pins the stop to the frame of the crossing.
TEST_P(FlickTest, MomentumEndsAtTheOverScrollLimitThenSnaps) {
  const FlickCase& c = GetParam();
  page->swipeResistance = 1.0f;  // slow enough to reach an end
  Settle();
  Press(0);
  MoveTo(c.from);
  Fling(c.from + c.step);
  EXPECT_NEAR(page->lastSwipeSpeed(), c.step, kTol);
  std::vector<float> xs;
  StepFrames(1);  // released: the momentum starts
  xs.push_back(page->layerX());
  // The cap of 200 frames keeps a pager that doesn't stop from hanging the test; the assertion
  // after the loop then fails instead.
  for (int i = 0; i < 200 && page->autoScrollActive(); ++i) {
    StepFrames(1);
    xs.push_back(page->layerX());
  }
  ASSERT_FALSE(page->autoScrollActive());
  // `before` reads the second-last sample, so two are needed before going on.
  ASSERT_GE(xs.size(), 2u);
  const float last = xs.back();
  const float before = xs[xs.size() - 2];
  if (c.step < 0) {
    EXPECT_LT(last, c.limit);
    EXPECT_GE(before, c.limit);
  } else {
    EXPECT_GT(last, c.limit);
    EXPECT_LE(before, c.limit);
  }
  EXPECT_TRUE(page->snapping());
  // The snap takes half a second, or 30 frames, and one more frame makes sure it has ended.
  StepFrames(31);
  EXPECT_NEAR(page->layerX(), c.snapTo, kTol);
}

INSTANTIATE_TEST_SUITE_P(Cases, FlickTest,
                         ::testing::Values(FlickCase{"Left", -10.0f, -0.65f, -13.2f, -11.2f},
                                           FlickCase{"Right", 0.0f, 0.65f, 2.0f, 0.0f}),
                         [](const auto& p) { return std::string(p.param.name); });

// The fling leaves the layer at -3.5, and one step of momentum at -0.5 takes it to -4. Object 1 at
// -2.8 is 1.2 away and object 2 at -5.6 is 1.6 away, so the snap goes to object 1. Halfway
// through, the ease has covered sin(45 degrees) of the way, about -3.15.
TEST_F(TWScrollPageTest, DefaultResistanceStopsAHalfUnitSwipeAtOnceAndTheSnapTakesHalfASecond) {
  Settle();
  Press(0);
  MoveTo(-3.0f);
  Fling(-3.5f);
  EXPECT_NEAR(page->lastSwipeSpeed(), -0.5f, kTol);
  StepFrames(1);  // released; one step of momentum, then the speed is spent
  EXPECT_FALSE(page->autoScrollActive());
  EXPECT_EQ(page->lastSwipeSpeed(), 0.0f);
  EXPECT_NEAR(page->layerX(), -4.0f, kTol);
  // From -4 to object 1 at -2.8, eased by a quarter sine.
  StepFrames(15);
  EXPECT_NEAR(page->layerX(), -4.0f + 1.2f * std::sin(engine::Mathf::PI / 4), kTol);
  StepFrames(15);
  EXPECT_NEAR(page->layerX(), -2.8f, kTol);
  // The event reports changes, so the starting object 0 doesn't appear, and the swing out to -4
  // stays short of the midpoint to object 2 at -4.2.
  EXPECT_EQ(nearest, std::vector<int>({1}));
}

struct TapCase {
  const char* name;
  float at;
  float travel;
  int heldFrames;
  std::vector<int> selected;
};

class TapTest : public TWScrollPageTest, public ::testing::WithParamInterface<TapCase> {};

TEST_P(TapTest, ShortStillTouchSelectsTheObjectUnderIt) {
  const TapCase& c = GetParam();
  Settle();
  Press(c.at);
  if (c.travel != 0.0f)
    MoveTo(c.at + c.travel);
  StepFrames(c.heldFrames);
  Release();
  EXPECT_EQ(selected, c.selected);
  if (!c.selected.empty()) {
    EXPECT_EQ(page->layerX(), 0.0f) << "a tap moves nothing";
  }
}

// Objects 0 and 1 lie at 0 and 2.8, so 1.4 is midway between them. A wobble of 0.05 is 5 pixels
// and still a tap, while 15 pixels is not. Press and Release step three frames of their own, so 55
// held frames stay under a second and 61 go over it.
INSTANTIATE_TEST_SUITE_P(Cases, TapTest,
                         ::testing::Values(TapCase{"Quick", 2.8f, 0.0f, 0, {1}},
                                           TapCase{"SmallWobble", 2.8f, 0.05f, 10, {1}},
                                           TapCase{"NearlyASecond", 2.8f, 0.0f, 55, {1}},
                                           TapCase{"TravelledTooFar", 2.8f, 0.15f, 0, {}},
                                           TapCase{"HeldTooLong", 2.8f, 0.0f, 61, {}},
                                           TapCase{"BetweenObjects", 1.4f, 0.0f, 0, {}}),
                         [](const auto& p) { return std::string(p.param.name); });

// Where a touch starts decides for its whole life, so sliding onto the strip later doesn't help.
// After the lift, a fresh press on the strip scrolls as normal.
TEST_F(TWScrollPageTest, DragStartedOffTheRegionMovesNothingUntilTheFingerLifts) {
  Settle();
  Press(0, 3.0f);
  MoveTo(-4, 0);  // onto the region, but the touch began elsewhere
  MoveTo(-6, 0);
  EXPECT_EQ(page->layerX(), 0.0f);
  Release();
  EXPECT_TRUE(selected.empty());
  Press(0);
  MoveTo(-4);
  EXPECT_NEAR(page->layerX(), -4.0f, kTol);
}

// Press and MoveTo step a frame each, so nine more make 11, or 0.183 s. Two more end the pause
// with the finger at -2, and that becomes the drag's origin: moving to -3 shifts the layer by -1,
// not -3.
TEST_F(TWScrollPageTest, TouchesAreIgnoredForAFifthOfASecondAfterEnabling) {
  Press(0);
  MoveTo(-2);
  StepFrames(9);  // 11 frames: still inside the pause
  EXPECT_EQ(page->layerX(), 0.0f);
  StepFrames(2);  // the pause is over: the held finger counts from here
  MoveTo(-3);
  EXPECT_NEAR(page->layerX(), -1.0f, kTol);
  Release();
  StepFrames(40);
  EXPECT_NEAR(page->layerX(), 0.0f, kTol) << "snapped back to object 0";

  // Switching the component off and on starts the pause again, so the same sequence must give the
  // same -1.
  page->SetEnabled(false);
  page->SetEnabled(true);
  Press(0);
  MoveTo(-2);
  EXPECT_NEAR(page->layerX(), 0.0f, kTol) << "enabled again: paused again";
  StepFrames(12);
  MoveTo(-3);
  EXPECT_NEAR(page->layerX(), -1.0f, kTol);
}

// Settle() has already used up the pause, so the flag alone is what keeps the layer still here.
TEST_F(TWScrollPageTest, DisabledScrollIgnoresTouches) {
  page->EnableScroll = false;
  Settle();
  Press(0);
  MoveTo(-5);
  Release();
  EXPECT_EQ(page->layerX(), 0.0f);
}

// A direct move to object 2 reports just 2, because the layer jumps over object 1. The eased move
// passes object 3 on its way, so 3 and 4 are both reported. An index past either end logs one
// error and leaves the layer where it was.
TEST_F(TWScrollPageTest, MoveToIndexCentresAtOnceOrEasesThere) {
  page->MoveToIndex(2, false);  // before the engine's start: lays the row out first
  EXPECT_NEAR(page->layerX(), -5.6f, kTol);
  StepFrames(13);
  EXPECT_EQ(nearest, std::vector<int>({2}));

  page->MoveToIndex(4, true);
  EXPECT_NEAR(page->layerX(), -5.6f, kTol) << "the ease starts next frame";
  StepFrames(31);
  EXPECT_NEAR(page->layerX(), -11.2f, kTol);
  EXPECT_EQ(nearest, std::vector<int>({2, 3, 4}));

  engine::ConsoleCapture console;
  page->MoveToIndex(5, false);
  page->MoveToIndex(-1, true);
  EXPECT_EQ(console.Count(engine::LogType::Error), 2);
  EXPECT_NEAR(page->layerX(), -11.2f, kTol);
}

class EmptyRowTest : public TWScrollPageTest {
 protected:
  void SetUp() override {
    // This has to come before the base set-up, which builds the row from the count.
    objectCount = 0;
    TWScrollPageTest::SetUp();
  }
};

// With both ends at 0 the whole travel of -3 is excess, and half of it gives -1.5. Index 0 is out
// of range in an empty row, so even that logs an error.
TEST_F(EmptyRowTest, NoObjectsMeansNoEventsAndNoReadsPastTheEnd) {
  Settle();
  Press(0);
  Release();  // a tap
  Press(0);
  MoveTo(-3);
  EXPECT_NEAR(page->layerX(), -1.5f, kTol) << "both ends are at 0";
  page->swipeResistance = 0.5f;
  Fling(-3.5f);
  StepFrames(60);
  EXPECT_NEAR(page->layerX(), 0.0f, kTol) << "snapped back to the start";
  engine::ConsoleCapture console;
  page->MoveToIndex(0, true);
  EXPECT_EQ(console.Count(engine::LogType::Error), 1);
  EXPECT_TRUE(nearest.empty());
  EXPECT_TRUE(selected.empty());
}

// A destroyed object keeps its slot, so index 2 still means the same object. Asking for the
// emptied slot 1 logs an error, as a bad index would.
TEST_F(TWScrollPageTest, DestroyedObjectsAreSkipped) {
  Settle();
  engine::Object::Destroy(page->selectableObjects[1].Get());
  StepFrames(1);
  page->MoveToIndex(2, false);
  StepFrames(1);
  EXPECT_EQ(nearest, std::vector<int>({2}));
  engine::ConsoleCapture console;
  page->MoveToIndex(1, false);
  EXPECT_EQ(console.Count(engine::LogType::Error), 1);
}

}  // namespace
