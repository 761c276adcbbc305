/*
 * Lays out the consent question and wires it up: a click on an answer goes through a handle to the
 * pop-up component, and an activator keeps the pop-up to open it. The backdrop and the panel both
 * start inactive, and the backdrop is created first.
 */
#include "scenes/menus/ConsentPopUpContent.h"

#include "menuservices/consent/GDPRPopUp.h"
#include "platform/ui/ButtonEventHandler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextState.h"
#include "scenes/menus/CanvasKit.h"

namespace scenes {

namespace {

using namespace canvas;

constexpr int kSortingOrder = 500;

}  // namespace

void BuildConsentPopUp(engine::GameObject* root) {
  engine::GameObject* canvas = ScreenCanvas("PopUpCanvas", root, kSortingOrder);

  engine::GameObject* block = engine::GameObject::Create("ConsentBlock", canvas);
  Rect(block, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f});
  block->AddComponent<engine::RawImage>()->color = engine::Color{0.0f, 0.0f, 0.0f, 0.6f};
  block->SetActive(false);

  engine::GameObject* panel =
      Block("GDPRPopUp", canvas, {0.0f, 0.0f}, {560.0f, 420.0f}, kCardColor);
  panel->SetActive(false);
  engine::GameObject* question = engine::GameObject::Create("Question", panel);
  // Anchored to the panel's upper half and 40 narrower than it: on a 560 by 420 panel the text
  // gets 520 by 210, clear of the buttons.
  Rect(question, {0.0f, 0.5f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {-40.0f, 0.0f});
  question->AddComponent<engine::TextState>()->SetText(
      "May our advertising partners show you adverts chosen for you?");
  engine::ui::ButtonEventHandler* yes =
      Button("Yes", panel, {-130.0f, -120.0f}, {220.0f, 80.0f}, kButtonColor);
  engine::ui::ButtonEventHandler* no =
      Button("No", panel, {130.0f, -120.0f}, {220.0f, 80.0f}, kButtonColor);

  auto* popup = panel->AddComponent<PopUps::GDPRPopUp>();
  popup->raycastBlock = block;
  popup->canBeEscaped = false;  // the question wants an answer
  // The click handlers capture this handle, not the bare pointer, and do nothing when it yields no
  // pop-up.
  const engine::Handle<PopUps::GDPRPopUp> handle(popup);
  yes->onTouchUpInside += [handle](auto*, const auto&) {
    if (PopUps::GDPRPopUp* p = handle.Get())
      p->Agree();
  };
  no->onTouchUpInside += [handle](auto*, const auto&) {
    if (PopUps::GDPRPopUp* p = handle.Get())
      p->Disagree();
  };

  // The activator sits on the canvas, not on the panel, because the panel starts inactive.
  engine::GameObject* holder = engine::GameObject::Create("GDPRActivator", canvas);
  holder->AddComponent<Activators::GDPRActivator>()->popup = popup;
}

}  // namespace scenes
