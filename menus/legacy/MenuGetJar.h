#pragma once
// The older toolkit's offers screen: the coin and gem balances over a background that
// fades in, eight offer buttons that nothing wires, and a back button. Its top and
// bottom parts slide in from above and below. Nothing in the game opens it.

#include "menus/IMenu.h"
#include "platform/core/Handle.h"
#include "platform/core/math/Vector3.h"
#include "platform/ui/ButtonEventHandler.h"
#include "platform/ui/Sprite2D.h"
#include "platform/ui/TextMesh2D.h"

class MenuGetJar : public IMenu {
 public:
  using ButtonHandle = engine::Handle<engine::ui::ButtonEventHandler>;
  using ObjectHandle = engine::Handle<engine::GameObject>;

  static constexpr float TWEEN_COLOR_TIME = 0.4f;
  static constexpr float OfferSpacing = 150.0f;
  static constexpr engine::Vector3 kTopStart{0.0f, 100.0f, 0.0f};
  static constexpr engine::Vector3 kBottomStart{0.0f, -100.0f, 0.0f};

  bool m_AnimatingMenu = false;
  ButtonHandle BackButton;
  ButtonHandle OfferAButton, OfferBButton, OfferCButton, OfferDButton, OfferEButton, OfferFButton,
      OfferGButton, OfferHButton;
  engine::Handle<engine::TextMesh2D> CurrentCoinsLabel, CurrentGemsLabel;
  engine::Handle<engine::Sprite2D> BackgroundSprite;
  ObjectHandle TopAnchorOffsetObject, BottomAnchorOffsetObject;
  ObjectHandle OfferAOffsetObject, OfferBOffsetObject, OfferCOffsetObject, OfferDOffsetObject;

  void Show() override;
  void Hide() override;
  void OnBackButtonPressed() override { BackButtonOnClick(nullptr, {}); }

  // Refused while the screen slides out.
  void BackButtonOnClick(engine::ui::ButtonEventHandler* sender,
                         const engine::ui::ButtonEventArgs& args);
  void UpdateCoins();

 protected:
  void Start() override;

 private:
  void AnimatedShow();
  void AnimatedHide();
  void SetBackgroundAlpha(float alpha);
};
