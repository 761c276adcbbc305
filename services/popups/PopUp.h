#pragma once
// Base of the canvas pop-ups. An authored scene object opened and closed only
// through SetActive: that drives an open or close transition, registers the pop-up
// with the PopUpManager while it is open, fades its group alpha with the animation
// and raises events as each transition starts and ends.
//
// The animator (optional, on the pop-up's own object) has a bool "IsOpen" and the
// states "Open", "Close", "Open Reverse" and "Close Reverse", tagged "Open" and
// "Close"; a new direction mid-way plays the reverse state from where the animation
// is. Without an animator a transition jumps to its end in one frame.
//
// From the start of its opening to the start of its closing a pop-up is a modal layer
// (engine::ui::ModalLayer): it alone takes clicks and the back key. The back key goes
// to the pop-up manager for the types it keeps (and to the quit prompt when the
// manager has nothing to close); a `NoType` pop-up such as the consent question holds
// the key until one of its own buttons answers.

#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/StateAnimator.h"
#include "services/popups/PopUpType.h"

namespace PopUps {

class PopUpManager;

class PopUp : public engine::Component {
 public:
  // The animator plays at 1 / animSpeed: larger is slower.
  float animSpeed = 1.0f;
  bool isAlphaImpacted = true;
  bool canBeEscaped = true;
  // The in-game pop-up this one replaced; GoBack reopens it.
  engine::Handle<PopUp> previousPopUp;
  PopUpType type = PopUpType::NoType;

  // Raised as an opening or closing transition starts (and by the activation and
  // deactivation hooks); listeners may see repeats.
  engine::Event<> OnOpened;
  engine::Event<> OnClosed;
  // The running transition's progress, 0 closed to 1 open.
  engine::Event<float> duringSetUp;
  engine::Event<> OnFinishedOpen;
  engine::Event<> OnFinishedClose;

  // Closes this one and reopens the one it replaced; false with none to go back to.
  virtual bool GoBack();
  // The one way to open (true) or close (false) a pop-up.
  virtual void SetActive(bool active);

  void StartBeginSetActive(bool active);
  void StartAnimation();
  void PauseAnimation(bool pause);
  void SetPreviousPopUp(PopUp* popup) { previousPopUp = popup; }
  // For scene buttons: the manager's GoBack.
  void GoBackInspector();

  void OnOpenedAddListener(std::function<void()> action) { OnOpened.Subscribe(std::move(action)); }
  void OnOpenedRemoveAllListeners() { OnOpened.UnsubscribeAll(); }
  void OnClosedAddListener(std::function<void()> action) { OnClosed.Subscribe(std::move(action)); }
  void OnClosedRemoveAllListeners() { OnClosed.UnsubscribeAll(); }
  void OnFinishedOpenedAddListener(std::function<void()> action) {
    OnFinishedOpen.Subscribe(std::move(action));
  }
  void OnFinishedOpenedRemoveAllListeners() { OnFinishedOpen.UnsubscribeAll(); }
  void OnFinishedClosedAddListener(std::function<void()> action) {
    OnFinishedClose.Subscribe(std::move(action));
  }
  void OnFinishedClosedRemoveAllListeners() { OnFinishedClose.UnsubscribeAll(); }

  bool CanEscape() const { return canBeEscaped; }
  bool InSetUp() const { return inSetUp_; }
  void SetInSetUp(bool value) { inSetUp_ = value; }
  bool Active() const { return active_; }
  void SetActiveState(bool value) { active_ = value; }
  PopUpType Type() const { return type; }
  engine::Event<float>& DuringSetUp() { return duringSetUp; }
  static PopUpManager* Manager();
  engine::ui::StateAnimator* Anim();
  engine::CanvasGroup& Group();

 protected:
  void Awake() override;
  void Start() override {}
  void OnEnable() override;
  void OnDisable() override;
  virtual void Enable();
  virtual void Disable();
  virtual engine::Routine BeginToSetActive(bool active);

 private:
  void HoldInput(bool hold);

  engine::Handle<engine::CanvasGroup> group_;
  engine::Handle<engine::ui::StateAnimator> anim_;
  bool animLooked_ = false;
  bool inSetUp_ = false;
  bool active_ = false;
  engine::RoutineHandle transition_{};
};

}  // namespace PopUps
