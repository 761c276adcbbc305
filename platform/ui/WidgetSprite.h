#pragma once
// The older widget toolkit's sprites, as state (namespace engine::ui).
//
//   ui::Sprite         an atlas sprite by name, tinted by a colour
//   ui::FilledSprite   a sprite shown up to its fill amount (loading bars, meters)

#include "platform/ui/SpriteState.h"

namespace engine::ui {

class Sprite : public SpriteState {};

class FilledSprite : public Sprite {
 public:
  float fillAmount() const { return fillAmount_; }
  // 0 shows nothing, 1 all of it; values beyond are held to that range (and a
  // value that is not a number shows nothing), so a bar never overfills.
  void SetFillAmount(float amount);

 private:
  float fillAmount_ = 1.0f;
};

}  // namespace engine::ui
