#pragma once
// The slide the missions, missions-complete and daily-task screens share: their groups
// rest where the scene put them (captured at start-up), stand off by an offset before they
// slide in over 0.4 s with ease-in-out (the bottom group from below, the panel from
// above), and slide off the same way before the screen's finishing action runs. The
// screen's animating flag is set for the whole slide, so its buttons and the back key
// wait.

#include <functional>
#include <vector>

#include "foundation/utility/TWUtility.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

class MenuSlide {
 public:
  static constexpr float kTime = 0.4f;

  // An object that slides from below (-1) or above (+1); its present place is its rest.
  void Add(const engine::Handle<engine::GameObject>& object, float side) {
    if (const engine::GameObject* go = object.Get())
      parts_.push_back({object, go->transform().localPosition(), side});
  }

  // Every part off its rest by the offset on its own side.
  void PlaceOff(float offset) const {
    for (const Part& part : parts_)
      if (engine::GameObject* go = part.object.Get())
        go->transform().SetLocalPosition(part.rest +
                                         engine::Vector3{0.0f, part.side * offset, 0.0f});
  }

  void TweenHome() const {
    for (const Part& part : parts_)
      TWUtility::TweenPositionEaseInOut(part.object.Get(), kTime, part.rest);
  }

  void TweenOff(float offset) const {
    for (const Part& part : parts_)
      TWUtility::TweenPositionEaseInOut(
          part.object.Get(), kTime, part.rest + engine::Vector3{0.0f, part.side * offset, 0.0f});
  }

  // The slide in (from off by the offset) or out, hosted on the menu; the flag holds for
  // the slide and the action runs after it.
  template <class M>
  static engine::Routine Run(engine::Handle<M> self, MenuSlide M::*slide, bool M::*animating,
                             float offset, bool in, std::function<void(M&)> then) {
    M* menu = self.Get();
    if (menu == nullptr)
      co_return;
    menu->*animating = true;
    if (in) {
      (menu->*slide).PlaceOff(offset);
      (menu->*slide).TweenHome();
    } else {
      (menu->*slide).TweenOff(offset);
    }
    co_await engine::WaitForSeconds{kTime};
    menu = self.Get();
    if (menu == nullptr)
      co_return;
    menu->*animating = false;
    if (then)
      then(*menu);
  }

 private:
  struct Part {
    engine::Handle<engine::GameObject> object;
    engine::Vector3 rest;
    float side;
  };
  std::vector<Part> parts_;
};
