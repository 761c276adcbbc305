#pragma once
// The two steps of asking for a rating: "enjoying the game?" (yes leads on to the
// rate prompt), then the rate prompt itself (yes opens the store's rating page).
// Any answer but the first yes marks the question as asked.

#include "platform/core/Handle.h"
#include "platform/ui/ButtonEventHandler.h"
#include "services/popups/PopUp.h"

namespace PopUps {

// A question with a yes and a no button, wired at creation.
class YesNoPopUp : public PopUp {
 public:
  engine::Handle<engine::ui::ButtonEventHandler> noButton;
  engine::Handle<engine::ui::ButtonEventHandler> yesButton;

  virtual void YesAction() = 0;
  virtual void NoAction() = 0;

 protected:
  void Awake() override;
};

class EnjoyGamePopUp : public YesNoPopUp {
 public:
  engine::Handle<PopUp> ratePopUp;

  void YesAction() override;
  void NoAction() override;
};

class RateGamePopUp : public YesNoPopUp {
 public:
  void YesAction() override;
  void NoAction() override;
};

// The coin-shortage notice: the base pop-up's behaviour only.
class NotEnoughCoinsPopUp : public PopUp {};

}  // namespace PopUps
