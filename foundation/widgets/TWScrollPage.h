#pragma once
// A touch-driven horizontal pager over a row of 3D objects (the character and
// bike showcases). The component's own transform is the moving layer and the
// selectable objects are its children, laid out along local x at start.
//
// A drag must begin on the draggable region. It follows the finger (with a
// rubber band beyond either end), carries on with its last speed after the
// finger lifts, and then eases the nearest object into the middle. A touch that
// neither travels `distanceToScroll` nor lasts `timeToScroll` is a tap: the
// object under it is reported through `objectSelected`. Whenever another object
// becomes the nearest to the middle, `nearestObjectChanged` is raised.
//
// Positions of the layer are its local x; touch points are the main camera's
// world points for the touch (an orthographic camera, as the menus use).

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/math/Vector2.h"
#include "platform/core/math/Vector3.h"
#include "platform/physics/BoxCollider.h"

class TWScrollPage : public engine::Component {
 public:
  using EventNearestObject = engine::Event<engine::Transform*, int>;
  using EventObjectSelected = engine::Event<engine::Transform*, int>;

  // Scene settings.
  std::vector<engine::Handle<engine::GameObject>> selectableObjects;
  engine::Handle<engine::BoxCollider> draggableRegion;
  bool EnableScroll = true;
  float swipeResistance = 50.0f;  // momentum lost per second
  float objSpacing = 2.8f;
  float distanceToScroll = 0.1f;  // world units a touch travels to become a scroll
  float timeToScroll = 1.0f;      // seconds a held touch takes to become a scroll
  double animationTime = 0.5;     // seconds of the snap
  float speedBeforeSnap = 0.02f;
  float maxOverScroll = 2.0f;

  EventNearestObject nearestObjectChanged;
  EventObjectSelected objectSelected;

  // Centres the object at the index, easing there from the next frame when
  // animated, at once otherwise. An index outside the row is refused.
  void MoveToIndex(int index, bool animated);

  // State, for tools and tests.
  bool touchActive() const { return touchActive_; }
  bool autoScrollActive() const { return autoScrollActive_; }
  bool snapping() const { return animateTimePlayed_ <= animationTime; }
  float layerX() const;
  float minScrollPoint() const { return minScrollPoint_; }
  float maxScrollPoint() const { return maxScrollPoint_; }
  float minManualScrollPoint() const { return minManualScrollPoint_; }
  float maxManualScrollPoint() const { return maxManualScrollPoint_; }
  float lastSwipeSpeed() const { return lastSwipeSpeed_; }

 protected:
  void Start() override;
  void OnEnable() override;
  void Update() override;

  // Raise the events; subtypes may take the calls over.
  virtual void NearestObjectChanged(engine::Transform* target, int index);
  virtual void ObjectSelected(engine::Transform* target, int index);

 private:
  void Setup();
  void TouchUpdate(engine::Vector2 screen);
  void TouchRelease();
  void EndAutoScroll();
  void SetLayerX(float x);
  engine::Transform* ObjectAt(int index) const;
  float ObjectX(int index) const;  // local x of the object, 0 when there is none
  int ClosestObject() const;       // -1 when the row is empty
  bool IsTouchingDraggableRegion(engine::Vector2 screen) const;

  bool hasStarted_ = false;
  bool touchActive_ = false;
  bool touchAccepted_ = false;
  bool touchHasScrolled_ = false;
  float previousLayerXPos_ = 0.0f;
  float targetXPosition_ = 0.0f;
  float animationOriginXPosition_ = 0.0f;
  float lastSwipeSpeed_ = 0.0f;
  float onEnableTime_ = 0.0f;
  engine::Vector3 previousTouchPosition_;
  engine::Vector3 touchOrigin_;
  double animateTimePlayed_ = 0.0;
  double touchTimeBegun_ = 0.0;
  int previousClosestObj_ = 0;
  bool autoScrollActive_ = false;
  float minManualScrollPoint_ = 0.0f;
  float maxManualScrollPoint_ = 0.0f;
  float minScrollPoint_ = 0.0f;
  float maxScrollPoint_ = 0.0f;
};
