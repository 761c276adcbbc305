#pragma once
// The front-end pop-ups. The what's-new notice and the two social pop-ups share one
// shell: its holder grows from nothing to its shown scale over 0.3 s and
// shrinks back over 0.3 s before it closes; close and back are ignored while either
// runs. The not-enough-gems panel lies outside the stack and counts down the gems a
// revive still lacks, closing itself once the balance covers it.

#include <functional>

#include "menus/IMenu.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/core/math/Vector3.h"
#include "platform/ui/ButtonEventHandler.h"
#include "platform/ui/TextMesh2D.h"

namespace PopupMotion {
inline constexpr float kSeconds = 0.3f;
// Scales `object` from `from` to `to` over kSeconds with ease-in-out, then runs `done`.
engine::Routine ScaleTween(engine::Handle<engine::GameObject> object, engine::Vector3 from,
                           engine::Vector3 to, std::function<void()> done);
}  // namespace PopupMotion

class MenuScalePopup : public IMenu {
 public:
  engine::Handle<engine::ui::ButtonEventHandler> CloseButton;
  engine::Handle<engine::GameObject> Holder;
  engine::Vector3 startScale{1.0f, 1.0f, 1.0f};
  bool isAnimating = false;

  void Show() override;
  void OnBackButtonPressed() override { BackButtonOnClick(); }
  void BackButtonOnClick();

 protected:
  void Start() override;
  // What closing leads to, once the holder has shrunk.
  virtual void Closed() = 0;
};

class MenuMonthlyPopup : public MenuScalePopup {
 public:
  engine::Handle<engine::ui::ButtonEventHandler> LetsGoButton;
  engine::Handle<engine::TextMesh2D> Version;
  bool isShowing = false;

  void Show() override;
  void LetsGoButtonOnClick() { BackButtonOnClick(); }

 protected:
  void Start() override;
  void Closed() override;
};

// The social pop-ups: a card with a connect button that nothing is bound to. Nothing in
// the game opens them; whoever pushes one gets it closed by its own close and back.
class MenuFacebookPopupMainMenu : public MenuScalePopup {
 public:
  engine::Handle<engine::ui::ButtonEventHandler> ConnectButton;

 protected:
  void Closed() override;
};

// The one after a run leads on, once closed, to the best-score showcase when the run
// beat the best score, else to the end-of-run menu.
class MenuFacebookPopup : public MenuScalePopup {
 public:
  engine::Handle<engine::ui::ButtonEventHandler> ConnectButton;

 protected:
  void Closed() override;
};

class MenuNotEnoughGems : public IMenu {
 public:
  bool m_Animating = false;
  engine::Handle<engine::GameObject> ScaleParent;
  engine::Handle<engine::ui::ButtonEventHandler> ButtonClose;
  engine::Handle<engine::TextMesh2D> NeedMore;
  bool GotEnoughGems = false;
  // The gems a revive costs.
  int ResurrectionCost = 5;

  void Show() override;
  void OnBackButtonPressed() override { BackButtonOnClick(); }
  void CloseOnClick() { OnBackButtonPressed(); }
  void BackButtonOnClick();

 protected:
  void Start() override;
  void Update() override;
};
