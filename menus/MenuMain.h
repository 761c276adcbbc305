#pragma once
// The first menu the manager pushes when the game scene starts. Its show gives a new
// profile its first car and wings (the glider too) and hands over at once, in the same
// frame, to the main menu, so the player never works with it.
//
// It also carries an older main menu: a chooser of two cars (left and right tap areas
// and two car buttons), the logo's wobble and slides of its title, settings and tap
// areas; its buttons are bound at start, but only a scene that keeps this menu on
// screen reaches them.

#include <functional>

#include "menus/IMenu.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/core/math/Vector3.h"
#include "platform/ui/ButtonEventHandler.h"

class MenuMain : public IMenu {
 public:
  using ButtonHandle = engine::Handle<engine::ui::ButtonEventHandler>;
  using ObjectHandle = engine::Handle<engine::GameObject>;

  // The main menu's loading bar has been started in this run of the game (set and
  // read by MenuMain2; cleared when the player confirms quitting).
  static bool ShownMenuBefore;

  // What a new profile starts with.
  static constexpr int kFirstCar = 0;
  static constexpr int kFirstWings = 4;
  // The chooser's other car and its wings.
  static constexpr int kOtherCar = 4;
  static constexpr int kOtherWings = 1;

  ButtonHandle TapToPlayLeft, TapToPlayRight, BoyButton, GirlButton, Title, Settings;
  ObjectHandle TapToPlayObject, TitleObject, SettingsObject;

  bool selectedChar = false;
  bool m_Animating = false;
  bool movingButtons = false;
  bool createdCharacter = false;

  void Show() override;
  void Hide() override;
  void OnBackButtonPressed() override;
  void StartCameraTransition() override;

  // A profile that has not played gets the first car and wings, selected and saved.
  static void ApplyFirstRunDefaults();

  void TapToPlayLeftOnClick();
  void TapToPlayRightOnClick();
  void TapToPlayOnClick(bool isGirl);
  void SettingsButtonOnClick();
  void OnLogoClick();
  void MoveBottomButtons(engine::Vector3 pos);
  void SlideOut(std::function<void()> followUp);
  void SlideIn();

  static void Reset();

 protected:
  void Start() override;

 private:
  // Each sliding part's hidden place, slide-out target and slide-in target.
  struct Slide {
    engine::Vector3 hidden, out, in;
  };
  static constexpr Slide kTitleSlide{{0.0f, 1.0f, 0.0f}, {0.0f, 1.0f, 0.2f}, {0.0f, -0.5f, 0.2f}};
  static constexpr Slide kSettingsSlide{
      {3.0f, -0.15f, 0.0f}, {3.0f, -0.15f, 0.2f}, {-0.12f, -0.12f, 0.2f}};
  static constexpr Slide kTapSlide{
      {0.0f, -1.0f, 0.6912702f}, {0.0f, -1.0f, 0.6912702f}, {0.0f, -0.64f, 0.6912702f}};

  engine::Routine PlayRoutine();
};
