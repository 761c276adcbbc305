#pragma once
// The consent pop-up, its activator, the settings panel's personalised-adverts
// switch and a test aid that sets a fixed answer.

#include "menuservices/settings/SettingsToggleButton.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/ui/ButtonEventHandler.h"
#include "services/popups/PopUp.h"
#include "services/popups/PopUpActivator.h"

namespace PopUps {

// Asks a European player whether adverts may be personalised.
class GDPRPopUp : public PopUp {
 public:
  // Open while the pop-up is enabled (the pause menu and the interstitial pacing wait).
  static bool IsOpen;
  // Blocks input behind the pop-up while it is up.
  engine::Handle<engine::GameObject> raycastBlock;

  void Agree();
  void Disagree();

  static void ResetStatics() { IsOpen = false; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace PopUps

namespace Activators {

// Opens the consent pop-up, but never over the interstitial hand-over: while that
// step is on it looks again every frame.
class GDPRActivator : public PopUps::PopUpActivator<GDPRActivator> {
 public:
  void Open() override;

 private:
  engine::RoutineHandle waiting_{};
};

}  // namespace Activators

// The settings panel's switch: shows the answer, usable only in the European area,
// and opens the consent pop-up when tapped (it changes only when the answer does).
class PersonalizedAdsToggle : public SettingsToggleButton {
 public:
  void OnClick() override;

 protected:
  void SetUp() override;
  void OnDestroy() override;

 private:
  engine::EventToken consentToken_ = 0;
  engine::EventToken euToken_ = 0;
};

// A test aid: its button sets a fixed answer. Release builds never offer it: the
// component switches its object off and wires nothing.
class TEST_ConsentButton : public engine::Component {
 public:
  bool Consent = false;
  engine::Handle<engine::ui::ButtonEventHandler> button;

 protected:
  void Awake() override;
};
