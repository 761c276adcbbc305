#pragma once
// Every screen of the game is a menu: a scene component that owns one root display
// object, its panel, and counts as shown while that panel is active. Menus never open
// one another; they ask the scene's menu manager (NMenuManager::Manager), which keeps
// them in a stack and reads the four flags below every time it shows one.
//
// Overrides of Show and Hide call the base first, so IsPanelShowing always tells
// whether a menu is on screen.

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

class IMenu : public engine::Component {
 public:
  IMenu() = default;

  // The menu's root display object.
  engine::Handle<engine::GameObject> Panel;
  // While shown: the manager's low-pass filter muffles the game sound.
  bool RequiresAudioFilter = false;
  // Shown: the manager resumes the music; false pauses it.
  bool ShouldPlayMusic = true;
  // Shown: the shared dark backdrop and the paint-splat strips behind it.
  bool RequiresShadowBackground = false;
  bool RequiresPaintSplat = false;

  virtual void Show();
  virtual void Hide();
  // The back key reaches the top menu here. The base pops it (and warns that the menu
  // has no back handling of its own).
  virtual void OnBackButtonPressed();
  // Moves the menu camera to this menu's preset; the base has none.
  virtual void StartCameraTransition() {}

  bool IsPanelShowing() const;

 protected:
  // What the back key does over a screen that holds all input.
  enum class BackWhileShown { OwnBack, Nothing };
  // For a screen shown over another it does not hide: while its panel shows it is a modal
  // layer (engine::ui::ModalLayer), so nothing behind it takes a click or the back key,
  // which reaches this menu's OnBackButtonPressed or nothing.
  void HoldInputWhileShown(BackWhileShown back);
};
