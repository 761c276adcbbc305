/*
 * Animates the pop-ups' scale and decides where each one leads when it closes. One coroutine eases
 * an object's scale and then runs a callback; the shell uses it to grow and to shrink, and
 * isAnimating stays set from the start of a tween until that callback. Only the shrinking tween
 * goes on to Closed(), where the subclasses pop the menu stack and one then opens the next menu.
 * The gem panel grows the same way but closes at once through the manager.
 */
#include "menus/MenuPopups.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "menus/NMenuManager.h"
#include "platform/app/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "services/popups/ButtonWiring.h"
#include "shared/progress/GameData.h"

namespace PopupMotion {

// The handle is resolved again on every pass, so the object may be destroyed mid-tween; the timer
// still runs out and `done` is still called.
engine::Routine ScaleTween(engine::Handle<engine::GameObject> object, engine::Vector3 from,
                           engine::Vector3 to, std::function<void()> done) {
  float t = 0.0f;
  while (t < kSeconds) {
    if (engine::GameObject* go = object.Get()) {
      // Half a cosine wave turns linear time into an eased fraction: t = 0 gives 0, 0.15 gives
      // 0.5, and values near 0.3 approach 1, slow at both ends.
      const float k = 0.5f - 0.5f * std::cos(std::numbers::pi_v<float> * (t / kSeconds));
      go->transform().SetLocalScale(from + (to - from) * k);
    }
    co_await engine::NextFrame{};
    t += engine::Time::deltaTime();
  }
  // The loop exits before it draws t >= kSeconds, so its last step falls short of the target; this
  // sets the exact end scale.
  if (engine::GameObject* go = object.Get())
    go->transform().SetLocalScale(to);
  if (done)
    done();
}

}  // namespace PopupMotion

namespace {

void SetScale(const engine::Handle<engine::GameObject>& object, float s) {
  if (engine::GameObject* go = object.Get())
    go->transform().SetLocalScale({s, s, s});
}

}  // namespace

// ---- the scale-in shell ----

void MenuScalePopup::Start() {
  PopUps::OnClick(CloseButton, this, &MenuScalePopup::BackButtonOnClick);
}

void MenuScalePopup::Show() {
  IMenu::Show();
  SetScale(Holder, 0.0f);
  // This return must come before isAnimating is set: with no tween, no callback would clear the
  // flag and BackButtonOnClick would ignore each press.
  if (!isActiveAndEnabled())
    return;
  isAnimating = true;
  const engine::Handle<MenuScalePopup> self(this);
  StartCoroutine(PopupMotion::ScaleTween(Holder, {}, startScale, [self] {
    if (MenuScalePopup* popup = self.Get())
      popup->isAnimating = false;
  }));
}

void MenuScalePopup::BackButtonOnClick() {
  if (isAnimating || !IsPanelShowing())
    return;
  isAnimating = true;
  // The callback keeps a handle instead of `this`, since the pop-up may be destroyed before the
  // tween ends.
  const engine::Handle<MenuScalePopup> self(this);
  StartCoroutine(PopupMotion::ScaleTween(Holder, startScale, {}, [self] {
    if (MenuScalePopup* popup = self.Get()) {
      popup->isAnimating = false;
      popup->Closed();
    }
  }));
}

void MenuMonthlyPopup::Start() {
  MenuScalePopup::Start();
  PopUps::OnClick(LetsGoButton, this, &MenuMonthlyPopup::LetsGoButtonOnClick);
}

void MenuMonthlyPopup::Show() {
  MenuScalePopup::Show();
  isShowing = true;
  if (engine::TextMesh2D* text = Version.Get())
    text->SetText("V" + engine::Application::version());
}

void MenuMonthlyPopup::Closed() {
  isShowing = false;
  if (NMenuManager* manager = NMenuManager::Manager)
    manager->PopMenu();
}

void MenuFacebookPopupMainMenu::Closed() {
  if (NMenuManager* manager = NMenuManager::Manager)
    manager->PopMenu();
}

void MenuFacebookPopup::Closed() {
  NMenuManager* manager = NMenuManager::Manager;
  if (manager == nullptr)
    return;
  // The pop comes before the next menu is shown, so that it acts on this pop-up and not on a stack
  // the next menu may have joined.
  manager->PopMenu();
  if (GameData::HitHighscore)
    manager->DisplayMenuHighScore(false);
  else
    manager->OnDeathMenuShow(false);
}

// ---- not enough gems ----

void MenuNotEnoughGems::Start() {
  PopUps::OnClick(ButtonClose, this, &MenuNotEnoughGems::CloseOnClick);
}

void MenuNotEnoughGems::Show() {
  // Outside the stack, over the revive offer: the back key closes this panel, not the
  // screen behind it.
  HoldInputWhileShown(BackWhileShown::OwnBack);
  IMenu::Show();
  GotEnoughGems = false;
  if (!isActiveAndEnabled())
    return;
  m_Animating = true;
  SetScale(ScaleParent, 0.25f);
  const engine::Handle<MenuNotEnoughGems> self(this);
  StartCoroutine(
      PopupMotion::ScaleTween(ScaleParent, {0.25f, 0.25f, 0.25f}, {1.0f, 1.0f, 1.0f}, [self] {
        if (MenuNotEnoughGems* panel = self.Get())
          panel->m_Animating = false;
      }));
}

void MenuNotEnoughGems::Update() {
  // Only while it shows: a hidden panel must not close itself, and so hide the
  // revive's panel state, each time the balance happens to cover a revive.
  if (!IsPanelShowing())
    return;
  if (engine::TextMesh2D* text = NeedMore.Get())
    text->SetText("You Need " + std::to_string(ResurrectionCost - GameData::GemsToSpend) +
                  " More Gems");
  // With a cost of 5 and a balance of 3 the text asks for 2 more; at 5 the panel closes.
  // GotEnoughGems closes it whatever the balance, and is reset first so that one setting closes it
  // once.
  if (GameData::GemsToSpend >= ResurrectionCost || GotEnoughGems) {
    GotEnoughGems = false;
    BackButtonOnClick();
  }
}

void MenuNotEnoughGems::BackButtonOnClick() {
  // Stopping the coroutines also drops the growing tween's callback, so m_Animating has to be
  // cleared by hand below.
  StopAllCoroutines();
  m_Animating = true;
  if (NMenuManager* manager = NMenuManager::Manager)
    manager->HideNotEnoughGemsMenu();
  m_Animating = false;
}
