#pragma once
// Makes a click on a scene button run an operation of a component, for as long as
// the component lives.

#include "platform/core/Handle.h"
#include "platform/ui/ButtonEventHandler.h"

namespace PopUps {

template <class T>
void OnClick(const engine::Handle<engine::ui::ButtonEventHandler>& button, T* owner,
             void (T::*action)()) {
  engine::ui::ButtonEventHandler* b = button.Get();
  if (b == nullptr)
    return;
  engine::Handle<T> self(owner);
  b->onTouchUpInside += [self, action](auto*, const auto&) {
    if (T* o = self.Get())
      (o->*action)();
  };
}

}  // namespace PopUps
