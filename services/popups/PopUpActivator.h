#pragma once
// Opens one pop-up on request, even a request made before the pop-up's scene
// objects exist: Activate<T> sets T's flag, live activators of T open their pop-up at
// once, and one created later opens it when it wakes.

#include "foundation/services/GameObjectActivator.h"
#include "platform/core/Handle.h"
#include "services/popups/PopUp.h"

namespace PopUps {

template <class T>
class PopUpActivator : public GameObjectActivator<T> {
 public:
  engine::Handle<PopUp> popup;

  void Open() override {
    GameObjectActivator<T>::Open();
    if (PopUp* p = popup.Get())
      p->SetActive(true);
  }
};

}  // namespace PopUps
