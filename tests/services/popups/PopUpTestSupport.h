#pragma once
// Authored pop-ups for the pop-up tests: a canvas parent, pop-ups made closed (their
// object inactive) with or without the four-state animator, and the back key.

#include <string>

#include "platform/core/GameObject.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/StateAnimator.h"
#include "services/popups/BackKey.h"
#include "services/popups/PopUp.h"
#include "services/popups/PopUpManager.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/MemoryStore.h"

namespace popup_test {

constexpr float kAnimLength = 0.3f;

class PopUpFixture : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    store_ = engine::testing::InstallMemoryStore();
    LoadEmptyScene();
    canvas_ = engine::GameObject::Create("Canvas");
    PopUps::PopUpManager::Instance();
  }

  // Closed until opened; components added while the object is inactive wake at its
  // first opening, as authored ones do.
  template <class T = PopUps::PopUp>
  T* Make(const std::string& name, PopUps::PopUpType type, bool animated = false) {
    engine::GameObject* go = engine::GameObject::Create(name, canvas_);
    go->SetActive(false);
    if (animated) {
      auto* anim = go->AddComponent<engine::ui::StateAnimator>();
      anim->AddState("Open", kAnimLength, "Open");
      anim->AddState("Open Reverse", kAnimLength, "Open");
      anim->AddState("Close", kAnimLength, "Close");
      anim->AddState("Close Reverse", kAnimLength, "Close");
    }
    T* popup = go->AddComponent<T>();
    popup->type = type;
    return popup;
  }

  // Opens and lets the transition finish.
  void Open(PopUps::PopUp* popup) {
    popup->SetActive(true);
    StepUntil([popup] { return !popup->InSetUp(); });
  }
  void Close(PopUps::PopUp* popup) {
    popup->SetActive(false);
    StepUntil([popup] { return !popup->InSetUp(); });
  }
  static bool IsOpen(PopUps::PopUp* popup) {
    return popup->Active() && popup->gameObject().activeInHierarchy();
  }
  // One press of Escape; true when some consumer took it.
  bool Escape() {
    const bool taken = BackKey::Dispatch(false);
    StepFrames(30);
    return taken;
  }

  engine::GameObject* canvas_ = nullptr;
  engine::MemoryPreferenceStore* store_ = nullptr;
};

}  // namespace popup_test
