/*
 * Runs a pop-up's opening and closing as one coroutine. SetActive records the wanted state in
 * active_ and starts BeginToSetActive, which tells the manager, takes or frees input, plays the
 * animation and raises the events. inSetUp_ is true while that runs and keeps calls coming back
 * from the manager or the activation hooks from starting it again. Closing ends by deactivating
 * the object, which leads to OnDisable.
 */
#include "services/popups/PopUp.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/ModalLayer.h"
#include "services/popups/PopUpManager.h"

namespace PopUps {

PopUpManager* PopUp::Manager() {
  return PopUpManager::Instance();
}

engine::ui::StateAnimator* PopUp::Anim() {
  // A failed lookup is remembered too, so an animator added later is not found.
  if (!animLooked_) {
    animLooked_ = true;
    anim_ = gameObject().GetComponent<engine::ui::StateAnimator>();
  }
  return anim_.Get();
}

engine::CanvasGroup& PopUp::Group() {
  if (engine::CanvasGroup* group = group_.Get())
    return *group;
  engine::CanvasGroup* group = gameObject().GetComponent<engine::CanvasGroup>();
  if (group == nullptr)
    group = gameObject().AddComponent<engine::CanvasGroup>();
  group_ = group;
  return *group;
}

bool PopUp::GoBack() {
  PopUp* previous = previousPopUp.Get();
  if (previous == nullptr)
    return false;
  // Closing comes first so this pop-up leaves the in-game slot; reversed, AddPopUp would find it
  // current and record it as the other's previousPopUp.
  SetActive(false);
  previous->SetActive(true);
  return true;
}

void PopUp::SetActive(bool active) {
  if (active == active_ && inSetUp_)
    return;  // already heading there
  active_ = active;
  if (!active && !gameObject().activeInHierarchy())
    return;  // closed already: nothing is shown
  gameObject().SetActive(true);
  engine::GameObject* parent = gameObject().parent();
  if (parent == nullptr || parent->activeInHierarchy())
    StartBeginSetActive(active_);
  // Otherwise the activation hook opens it once the parent shows.
}

void PopUp::Awake() {
  // animSpeed must not be 0; a value of 2 gives speed 0.5, half as fast.
  if (engine::ui::StateAnimator* anim = Anim())
    anim->speed = 1.0f / animSpeed;
  if (!inSetUp_)
    SetActive(true);
}

void PopUp::OnEnable() {
  if (!inSetUp_)
    SetActive(true);
  transform().SetAsLastSibling();
  OnOpened.Raise();
}

void PopUp::OnDisable() {
  if (PopUpManager::InstanceExists())
    PopUpManager::Instance()->Forget(*this);
  // A transition cut short by deactivation would otherwise leave this true, and OnEnable would not
  // reopen the pop-up.
  inSetUp_ = false;
  active_ = false;
  OnClosed.Raise();
}

void PopUp::Enable() {
  if (type != PopUpType::NoType) {
    if (PopUpManager* manager = Manager())
      manager->AddPopUp(*this);
  }
  Group().interactable = true;
  Group().blocksRaycasts = true;
  HoldInput(true);
}

void PopUp::Disable() {
  if (type != PopUpType::NoType) {
    if (PopUpManager* manager = Manager())
      manager->RemovePopUp(*this);
  }
  Group().interactable = false;
  Group().blocksRaycasts = false;
  HoldInput(false);
}

void PopUp::HoldInput(bool hold) {
  auto* layer = gameObject().GetComponent<engine::ui::ModalLayer>();
  if (layer == nullptr) {
    if (!hold)
      return;
    layer = &engine::ui::ModalLayer::On(gameObject());
  }
  // The manager answers the back key for the pop-ups it keeps; one it does not keep (the
  // consent question) wants an answer of its own buttons.
  if (type == PopUpType::NoType) {
    layer->onBack = nullptr;
  } else {
    layer->onBack = [] {
      if (!PopUpManager::InstanceExists())
        return;
      PopUpManager* manager = PopUpManager::Instance();
      // A modal layer ends the key's normal route through the consumers, so the quit prompt's turn
      // has to be taken here.
      if (!manager->OnBackKey())
        manager->OnQuitPromptKey();
    };
  }
  layer->SetEnabled(hold);
}

void PopUp::StartBeginSetActive(bool active) {
  // Two transitions running at once would both write the alpha and raise events for opposite
  // directions.
  StopCoroutine(transition_);
  transition_ = StartCoroutine(BeginToSetActive(active));
}

void PopUp::PauseAnimation(bool pause) {
  if (engine::ui::StateAnimator* anim = Anim())
    anim->speed = pause ? 0.0f : 1.0f / animSpeed;
}

void PopUp::GoBackInspector() {
  if (PopUpManager* manager = Manager())
    manager->GoBack();
}

void PopUp::StartAnimation() {
  engine::ui::StateAnimator* anim = Anim();
  if (anim == nullptr || anim->GetBool("IsOpen") == active_)
    return;
  const auto state = anim->GetCurrentAnimatorStateInfo(0);
  // Before anything played there is no animation to reverse.
  const float t = state.name.empty() ? 1.0f : state.normalizedTime;
  // An opening stopped at t = 0.3 plays "Open Reverse" from 0.7, leaving 0.3 to run; after a
  // finished state the next one starts from 0.
  if (t >= 1.0f)
    anim->Play(active_ ? "Open" : "Close", 0.0f);
  else if (state.IsTag("Close"))
    anim->Play(active_ ? "Close Reverse" : "Close", 1.0f - t);
  else if (state.IsTag("Open"))
    anim->Play(active_ ? "Open" : "Open Reverse", 1.0f - t);
  anim->SetBool("IsOpen", active_);
}

engine::Routine PopUp::BeginToSetActive(bool active) {
  // Set before Enable or Disable: for an in-game pop-up RemovePopUp calls SetActive(false) again,
  // and this flag makes that call return.
  inSetUp_ = true;
  if (active) {
    Enable();
    transform().SetAsLastSibling();
    OnOpened.Raise();
  } else {
    Disable();
    OnClosed.Raise();
  }
  co_await engine::WaitForEndOfFrame{};
  if (engine::ui::StateAnimator* anim = Anim()) {
    StartAnimation();
    co_await engine::WaitForEndOfFrame{};
    while (inSetUp_) {
      anim = Anim();
      if (anim == nullptr)
        break;
      const float t = anim->GetCurrentAnimatorStateInfo(0).normalizedTime;
      // Closing counts down: "Open Reverse" at 0.7 gives 0.3, where the opening stopped. The clamp
      // covers times past 1.
      const float progress = std::clamp(active ? t : 1.0f - t, 0.0f, 1.0f);
      duringSetUp.Raise(progress);
      if (isAlphaImpacted)
        Group().alpha = progress;
      if (t >= 1.0f)
        break;
      co_await engine::WaitForEndOfFrame{};
    }
  } else {
    duringSetUp.Raise(active ? 1.0f : 0.0f);
  }
  inSetUp_ = false;
  if (active) {
    OnFinishedOpen.Raise();
  } else {
    OnFinishedClose.Raise();
    gameObject().SetActive(false);
  }
}

}  // namespace PopUps
