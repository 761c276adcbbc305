#pragma once
// The main menu, the bottom of the stack for as long as the game runs. It stands over
// the menu camera's view of the selected car: tap to play, the way to the settings,
// missions, cars, shop and what's new, a free-gem video and a mystery-card video, and
// the quit question on the back key.
//
// Its parts slide in from off-screen each time it shows and slide out before it hands
// over; the first show after the game starts runs a 6 s loading bar before they come
// in. While a slide-out runs (m_Animating) the navigation buttons and a second slide-out
// are refused; the first press also raises ScreenMask over everything until the next
// show.

#include <functional>
#include <vector>

#include "menus/IMenu.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/core/math/Vector3.h"
#include "platform/ui/ButtonEventHandler.h"
#include "platform/ui/Sprite2D.h"

class MenuMain2 : public IMenu {
 public:
  using ButtonHandle = engine::Handle<engine::ui::ButtonEventHandler>;
  using ObjectHandle = engine::Handle<engine::GameObject>;

  static constexpr float kLoadingSeconds = 6.0f;
  static constexpr float kConsentDelay = 0.5f;

  // The buttons; FreeStuff is the free-gem video, RobotButton has no action. The
  // mystery-card and what's-new buttons slide with their own objects.
  ButtonHandle TapToPlay, Settings, Daily, Characters, Shop, FreeStuff, MysteryCards,
      WhatsNewButton, RobotButton;
  // The parts that slide.
  ObjectHandle TapToPlayObject, SettingsObject, DailyObject, CharactersObject, ShopObject,
      PaintSplatObject, FreeButtonObject, RobotButtonObject;
  // Off-screen displacement per direction, in the panel's local units.
  engine::Vector3 RightOffset{3.0f, 0.0f, 1.0f};
  engine::Vector3 UpOffset{0.0f, 5.0f, 1.0f};
  engine::Vector3 DownOffset{0.0f, -5.0f, 1.0f};
  engine::Handle<engine::Sprite2D> PaintSplat;
  ObjectHandle Preloader, LoadingText;
  engine::Handle<engine::ClippedSprite2D> LoadingBar;
  ObjectHandle ScreenMask;
  ObjectHandle LogoObject;  // what the logo's wobble moves

  bool m_Animating = false;
  bool movingButtons = false;
  bool createdCharacter = false;

  void Show() override;
  void Hide() override;
  void OnBackButtonPressed() override;
  void StartCameraTransition() override;

  void TapToPlayOnClick();
  void SettingsButtonOnClick();
  void DailyButtonOnClick();
  void MissionsButtonOnClick() { DailyButtonOnClick(); }
  void CharactersButtonOnClick();
  void ShopButtonOnClick();
  void MonthlyPopupOnClick();
  void FreeGemOnClick();
  void MysteryCardOnClick();
  void MysteryCardVideoShown(bool watched);
  void OnLogoClick();
  void HideRobotButton();
  void MoveBottomButtons(engine::Vector3 pos);

  // The slide-out, then the follow-up (none for tap to play); refused while one runs.
  void SlideOut(std::function<void()> followUp);
  void SlideIn();

 protected:
  void Start() override;

 private:
  struct Slider {
    ObjectHandle object;
    engine::Vector3 home;
    engine::Vector3 offset;
  };

  // Captures the home places once and puts the parts off-screen.
  void CollectSliders();
  // Navigation: refused while animating; else the mask (when asked), the slide-out and
  // then the screen.
  template <class Open>
  void Navigate(bool mask, Open open);
  void ShowLoadingDisplay(bool shown);
  void FinishLoading();
  engine::Routine LoadingBarRoutine();

  std::vector<Slider> sliders_;
  bool slidersReady_ = false;
};
