/*
 * Checks that 3D models placed on a menu widget show at the widget's screen position and at a
 * fixed size, whatever the camera's angle or field of view. The fixture sets up a main camera and
 * a widget under an unevenly scaled root, then hangs a stage on the widget. Tests move the widget,
 * call Place() to refit the stage, and project stage points back to screen pixels for comparison.
 * Changes to the camera, widget or card take effect in these checks through Place(), so it must
 * come after them.
 */
#include "menus/MenuModelStage.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Vector3;

// A camera turned and raised as the menus' poses are, and a widget under a parent
// scaled as the menus' root is: x and y to the screen, z not.
class MenuModelStageTest : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    engine::GameObject* eye = engine::GameObject::Create("Main Camera");
    eye->SetTag(engine::Camera::kMainCameraTag);
    camera = eye->AddComponent<engine::Camera>();
    eye->transform().SetPosition({4.96f, 1.44f, -6.7f});
    eye->transform().SetEulerAngles({9.18f, 280.6f, 0.231f});
    engine::GameObject* root = engine::GameObject::Create("Menus");
    // x and y shrink to about 0.847 while z stays 1, so a model that simply inherited this scale
    // would look squashed.
    root->transform().SetLocalScale({960.0f / 1133.0f, 960.0f / 1133.0f, 1.0f});
    widget = engine::GameObject::Create("Holder", root);
    stage = MenuModelStage::Create(widget);
    // Four units fill the 960-pixel height, so one unit is 240 pixels.
    stage->StageUnitsHigh = 4.0f;
  }

  // Takes a position in design units, which equal pixels on the default screen.
  void PlaceWidget(float designX, float designY) {
    widget->transform().SetPosition({designX, designY, 0.0f});
    stage->Place();
  }

  // Where a point of the stage shows, in screen pixels.
  Vector3 Shown(Vector3 onStage) const {
    // x and y are pixels and z is the distance in front of the camera, which the tests use for
    // depth checks.
    return camera->WorldToScreenPoint(stage->Models()->TransformPoint(onStage));
  }

  engine::Camera* camera = nullptr;
  engine::GameObject* widget = nullptr;
  MenuModelStage* stage = nullptr;
};

TEST_F(MenuModelStageTest, TheStageShowsOnItsWidgetAtOneSizeWhateverTheCameraDoes) {
  struct Pose {
    float fov;
    Vector3 turn;
  };
  // The three poses vary the field of view from 34.71 to 75 degrees and turn the camera widely,
  // yet the expected pixels stay the same.
  for (const Pose pose : {Pose{60.0f, {9.18f, 280.6f, 0.231f}}, Pose{34.71f, {28.0f, -58.0f, 0.0f}},
                          Pose{75.0f, {-5.0f, 12.0f, 3.0f}}}) {
    camera->fieldOfView = pose.fov;
    camera->transform().SetEulerAngles(pose.turn);
    PlaceWidget(320.0f, 480.0f);  // the screen's middle (the default screen is the design one)
    const Vector3 middle = Shown({});
    EXPECT_NEAR(middle.x, 320.0f, 0.05f);
    EXPECT_NEAR(middle.y, 480.0f, 0.05f);
    EXPECT_NEAR(middle.z, stage->Depth, 1e-3f) << "in front of the camera";
    // One stage unit is a quarter of the screen's height, across and up alike.
    EXPECT_NEAR(Shown({1.0f, 0.0f, 0.0f}).x - middle.x, 240.0f, 0.1f) << pose.fov;
    EXPECT_NEAR(Shown({0.0f, 1.0f, 0.0f}).y - middle.y, 240.0f, 0.1f) << pose.fov;

    // An off-centre spot shows that the placement follows the widget and doesn't just hold in the
    // middle of the view.
    PlaceWidget(150.0f, 700.0f);
    const Vector3 off = Shown({});
    EXPECT_NEAR(off.x, 150.0f, 0.05f);
    EXPECT_NEAR(off.y, 700.0f, 0.05f);
  }
}

// Measures how long one stage unit is in the world along x, y and z. The three must agree, which
// means the stage cancels the root's uneven scale.
TEST_F(MenuModelStageTest, ModelsHangFromAnEvenFrameUnderTheWidgetsUnevenScale) {
  const engine::Transform& models = *stage->Models();
  PlaceWidget(200.0f, 300.0f);
  const Vector3 o = models.TransformPoint({});
  const float across = (models.TransformPoint({1.0f, 0.0f, 0.0f}) - o).magnitude();
  EXPECT_NEAR((models.TransformPoint({0.0f, 0.0f, 1.0f}) - o).magnitude(), across, 1e-4f);
  EXPECT_NEAR((models.TransformPoint({0.0f, 1.0f, 0.0f}) - o).magnitude(), across, 1e-4f);
  const Vector3 lossy = models.lossyScale();
  EXPECT_NEAR(lossy.x, across, 1e-4f);
  EXPECT_NEAR(lossy.z, across, 1e-4f) << "a mesh is drawn at the size its place says";
}

// A card farther from the camera looks smaller and slides towards the view's axis, so it must be
// enlarged and shifted to cover the same window. Here that window runs from -0.5 to 1.5 in x and
// from -0.75 to 0.25 in y.
TEST_F(MenuModelStageTest, TheCardBehindFillsTheWindowExactlyOffTheCamerasAxis) {
  engine::GameObject* card = engine::GameObject::Create("Card", &stage->Models()->gameObject());
  stage->Card = card;
  stage->CardSize = {2.0f, 1.0f};
  stage->CardCentre = {0.5f, -0.25f};
  stage->CardBehind = 1.5f;
  PlaceWidget(450.0f, 300.0f);
  for (const float cx : {-1.0f, 1.0f}) {
    for (const float cy : {-1.0f, 1.0f}) {
      const Vector3 corner{stage->CardCentre.x + cx * stage->CardSize.x * 0.5f,
                           stage->CardCentre.y + cy * stage->CardSize.y * 0.5f, 0.0f};
      // The card's own corners lie at plus and minus 0.5, as on a unit quad.
      const Vector3 cardCorner = card->transform().TransformPoint({cx * 0.5f, cy * 0.5f, 0.0f});
      const Vector3 want = Shown(corner);
      const Vector3 got = camera->WorldToScreenPoint(cardCorner);
      EXPECT_NEAR(got.x, want.x, 0.05f);
      EXPECT_NEAR(got.y, want.y, 0.05f);
      EXPECT_GT(got.z, want.z) << "behind the models";
    }
  }
}

// Cancelling a scale of zero would mean dividing by zero, so the stage's scale must stay finite
// while the models shrink to nothing.
TEST_F(MenuModelStageTest, AWidgetShrunkToNothingShowsNoModel) {
  widget->transform().parent()->SetLocalScale({0.0f, 0.0f, 1.0f});
  stage->Place();
  EXPECT_EQ(stage->Models()->localScale().x, 0.0f);
  EXPECT_TRUE(std::isfinite(stage->transform().localScale().x));
}

}  // namespace
