#pragma once
// An endless carousel: the listings sit in a grid row inside the scroll view,
// resting one cell in (at minus one cell). When the content has moved a whole
// cell past either end, the child at the far end moves to the near end and
// the content shifts back by a cell, so the player can swipe for ever either
// way. Every rotation restarts a 5-second timer that swipes by itself.

#include "menuservices/houseads/carousel/CustomScrollRect.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/RectTransform.h"

namespace TWPlugins {

class ScrollLoop : public engine::Component {
 public:
  static constexpr float kAutoScrollSeconds = 5.0f;

  engine::Handle<engine::GridLayoutGroup> gridLayout;
  engine::Handle<CustomScrollRect> scrollRect;
  engine::Event<> OnChildrenChange;
  bool SelfScroll = false;
  bool selfScrollLeft = false;
  engine::Event<> ScrollLeft;
  engine::Event<> ScrollRight;
  float adScrollSpeed = 1000.0f;
  int gridCount = 0;

  void StartAutoScroll();
  void StopAutoScroll();
  void SizeChanged();
  void CheckForScrollChange(int axis);
  void SwipeLeft();
  void SwipeRight();

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void LateUpdate() override;

 private:
  static engine::Routine AutoScroll(engine::Handle<ScrollLoop> self);
  static engine::Routine ResetPosition(engine::Handle<ScrollLoop> self);
  engine::RectTransform* gridRectTransform() const;

  engine::RoutineHandle autoScroll_;
};

}  // namespace TWPlugins
