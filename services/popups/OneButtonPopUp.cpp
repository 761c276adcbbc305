/*
 * Fills the prompts' labels and joins each button to its event through CloseThenRaise, which both
 * Awake methods call. Setters for an unassigned label or button do nothing.
 */
#include "services/popups/OneButtonPopUp.h"

namespace PopUps {

namespace {

void SetText(const engine::Handle<engine::TextState>& label, const std::string& text) {
  if (engine::TextState* l = label.Get())
    l->SetText(text);
}

}  // namespace

void OneButtonPopUp::SetGenericPopUp(const std::string& _title, const std::string& _description) {
  SetText(title, _title);
  SetText(description, _description);
}

void OneButtonPopUp::SetPositiveButtonText(const std::string& text) {
  SetText(positiveButtonText, text);
}

void OneButtonPopUp::SetPositiveButtonInteraction(bool interaction) {
  if (engine::ui::ButtonEventHandler* button = positiveButton.Get())
    button->isEnabled = interaction;
}

// `raised` must belong to this pop-up, because the click handler keeps a bare pointer to it,
// guarded only by the handle to the pop-up.
void OneButtonPopUp::CloseThenRaise(engine::ui::ButtonEventHandler* button,
                                    engine::Event<>& raised) {
  if (button == nullptr)
    return;
  engine::Handle<OneButtonPopUp> self(this);
  engine::Event<>* event = &raised;  // a member: alive while the pop-up is
  button->onTouchUpInside += [self, event](auto*, const auto&) {
    if (OneButtonPopUp* p = self.Get()) {
      // Only starts the closing: the event is raised before the transition ends, without waiting
      // for OnFinishedClose.
      p->SetActive(false);
      event->Raise();
    }
  };
}

void OneButtonPopUp::Awake() {
  PopUp::Awake();
  CloseThenRaise(positiveButton.Get(), positiveEvent);
}

void TwoButtonPopUp::SetNegativeButtonText(const std::string& text) {
  SetText(negativeButtonText, text);
}

void TwoButtonPopUp::Awake() {
  OneButtonPopUp::Awake();
  CloseThenRaise(negativeButton.Get(), negativeEvent);
}

}  // namespace PopUps
