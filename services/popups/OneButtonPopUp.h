#pragma once
// The generic prompts: a title, a description and one button (or two). A click
// closes the prompt first, then raises the button's event, so a listener may open
// the next pop-up.

#include <functional>
#include <string>

#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/ui/ButtonEventHandler.h"
#include "platform/ui/TextState.h"
#include "services/popups/PopUp.h"

namespace PopUps {

class OneButtonPopUp : public PopUp {
 public:
  engine::Handle<engine::TextState> title;
  engine::Handle<engine::TextState> description;
  engine::Event<> positiveEvent;
  engine::Handle<engine::ui::ButtonEventHandler> positiveButton;
  engine::Handle<engine::TextState> positiveButtonText;

  void SetGenericPopUp(const std::string& _title, const std::string& _description);
  void SetPositiveButtonText(const std::string& text);
  void SetPositiveButtonInteraction(bool interaction);
  void SetPositiveDelegate(std::function<void()> action) { positiveEvent += std::move(action); }
  void RemovePositiveDelegate() { positiveEvent.UnsubscribeAll(); }

 protected:
  void Awake() override;
  // A click on `button` closes this prompt, then raises `raised`.
  void CloseThenRaise(engine::ui::ButtonEventHandler* button, engine::Event<>& raised);
};

class TwoButtonPopUp : public OneButtonPopUp {
 public:
  engine::Event<> negativeEvent;
  engine::Handle<engine::ui::ButtonEventHandler> negativeButton;
  engine::Handle<engine::TextState> negativeButtonText;

  void SetNegativeButtonText(const std::string& text);
  void SetNegativeDelegate(std::function<void()> action) { negativeEvent += std::move(action); }
  void RemoveNegativeDelegate() { negativeEvent.UnsubscribeAll(); }

 protected:
  void Awake() override;
};

}  // namespace PopUps
