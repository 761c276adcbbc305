#pragma once
// Steps every enabled animator of one kind once a frame in the animation phase, on
// scaled time. Held by handle, so one torn down without its OnDisable is skipped.

#include <algorithm>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Handle.h"
#include "platform/core/StaticState.h"
#include "platform/core/Time.h"

namespace engine::ui {

template <class T>
class WidgetStepper {
 public:
  static void Add(T* item) {
    Registered();
    Items().push_back(Handle<T>(item));
  }
  static void Remove(T* item) {
    std::erase_if(Items(), [&](const Handle<T>& h) { return h.Get() == item || !h; });
  }

 private:
  static std::vector<Handle<T>>& Items() {
    static std::vector<Handle<T>> items;
    return items;
  }
  static void Phase() {
    const std::vector<Handle<T>> snapshot = Items();
    for (const Handle<T>& h : snapshot) {
      if (T* item = h.Get())
        item->Step(Time::deltaTime());
    }
  }
  static void Registered() {
    static const bool once = [] {
      StaticState::Register([] { Items().clear(); });
      Engine::AddSystemHook(FramePhase::Animation, &Phase);
      return true;
    }();
    (void)once;
  }
};

}  // namespace engine::ui
