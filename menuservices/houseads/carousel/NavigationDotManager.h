#pragma once
// The row of dots under the carousel: one per advert, the current one lit,
// stepping left and right with the carousel's rotations and wrapping round.

#include <vector>

#include "menuservices/houseads/carousel/ScrollLoop.h"
#include "platform/core/Handle.h"
#include "platform/graphics/Color.h"
#include "platform/ui/Image.h"

namespace TWPlugins {

class NavigationDots : public engine::Component {
 public:
  engine::Color activeCol{1.0f, 1.0f, 1.0f, 0.8f};
  engine::Color disabledCol{1.0f, 1.0f, 1.0f, 0.5f};

  // Colours the dot (its size stays).
  void ChangeSize(bool active);
  engine::Image* graphic();

 protected:
  void Awake() override { ChangeSize(false); }

 private:
  engine::Handle<engine::Image> graphic_;
};

class NavigationDotManager : public engine::Component {
 public:
  std::vector<engine::Handle<NavigationDots>> navDots;
  engine::Handle<NavigationDots> originalNavDot;
  engine::Handle<ScrollLoop> scrollLoop;
  int currentPosition = 0;

  void SetUpNavDots(int count);
  void MoveLeft() { Move(-1); }
  void MoveRight() { Move(1); }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void Move(int step);
  NavigationDots* CopyOfTemplate();

  engine::EventToken leftToken_ = 0;
  engine::EventToken rightToken_ = 0;
};

}  // namespace TWPlugins
