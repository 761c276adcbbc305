#pragma once
// Shows 3D models over a widget of a menu. The window draws the widgets over the 3D view,
// so a model shows only where its screen leaves a window open in its backdrop; the stage
// stands in front of the main camera on the screen point of the widget it hangs under
// and turns with the camera, so the models under it show in that window whatever pose
// the camera has (the main menu's street, the end of a run).
//
// Stage units are screen-sized, not world-sized: StageUnitsHigh of them span the
// screen's height at any field of view, so a model looks the same after a run has
// widened the view. The stage sits Depth world units ahead, nearer than the street, and
// hides and shows with its widget, as it hangs under it.
//
//   MenuModelStage* stage = MenuModelStage::Create(holder);   // in the scene
//   model->transform().SetParent(stage->Models(), false);      // a menu's model
//
// The widgets' hierarchy is scaled unevenly (x and y to the screen, z not), which would
// skew a turned model's parts; the stage's own object undoes its parents' scale, so the
// models hang from an even frame.

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Transform.h"
#include "platform/core/math/Vector2.h"

class MenuModelStage : public engine::Component {
 public:
  float Depth = 1.0f;
  float StageUnitsHigh = 3.0f;
  // A card behind the models that fills the screen's window and so hides the street: a
  // box of size one under Models(), the window's size and its centre from the widget in
  // stage units, and how far behind the models it stands. It is grown by the distance,
  // so it fills the window exactly.
  engine::Handle<engine::GameObject> Card;
  engine::Vector2 CardSize;
  engine::Vector2 CardCentre;
  float CardBehind = 1.0f;

  // A stage under the widget, at its place.
  static MenuModelStage* Create(engine::GameObject* widget);

  // Where the menus hang their models.
  engine::Transform* Models() const;
  // Puts the stage on its widget's screen point now (each frame does it again).
  void Place();

 protected:
  void Awake() override;
  void LateUpdate() override { Place(); }

 private:
  void MakeModels();
  engine::Transform* models_ = nullptr;
};
