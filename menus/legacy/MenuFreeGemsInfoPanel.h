#pragma once
// The older toolkit's one-time gift panel: its button gives 5 gems once per profile
// ("AwardedSaveMe" remembers it) and closes the panel. Nothing in the game opens it.

#include "menus/IMenu.h"
#include "platform/core/Handle.h"
#include "platform/ui/ButtonEventHandler.h"

class MenuFreeGemsInfoPanel : public IMenu {
 public:
  static constexpr const char* kAwardedKey = "AwardedSaveMe";
  static constexpr int kGiftGems = 5;
  static constexpr float kShowTime = 0.75f;

  bool m_Animating = false;
  engine::Handle<engine::GameObject> ScaleParent;
  engine::Handle<engine::ui::ButtonEventHandler> ButtonGetFreeGems;

  void Show() override;
  // Refused while the panel grows in, and once the gift was handed out (the panel stays).
  void ButtonGetFreeGemsOnClick(engine::ui::ButtonEventHandler* sender,
                                const engine::ui::ButtonEventArgs& args);
  void BackButtonOnClick(engine::ui::ButtonEventHandler* sender,
                         const engine::ui::ButtonEventArgs& args) {
    ButtonGetFreeGemsOnClick(sender, args);
  }

 protected:
  void Start() override;

 private:
  void AnimatedShow();
  void AnimatedHide();
};
