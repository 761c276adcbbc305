#pragma once
// The settings screen, opened from the main menu and from the pause menu. Its holder
// slides in from the side; it offers one sound switch (music and effects together),
// the privacy and terms pages, a support mail with the device's details, the
// advertising consent form again, and the version. Close and the back key slide it out
// and pop it.
//
// The pages and the mail box are configuration set by the scene. Every link goes
// through the device's URL opener, which opens only what its allow-list lets through;
// the mail link escapes each of its parts, so device texts cannot add a recipient or a
// header.

#include <string>

#include "menus/IMenu.h"
#include "platform/core/Handle.h"
#include "platform/core/math/Vector3.h"
#include "platform/ui/ButtonEventHandler.h"
#include "platform/ui/TextMesh2D.h"

class MenuOptions : public IMenu {
 public:
  using ButtonHandle = engine::Handle<engine::ui::ButtonEventHandler>;
  using ObjectHandle = engine::Handle<engine::GameObject>;

  static constexpr const char* kMailSubject = "Lanehopper ";

  ObjectHandle Holder;
  // Where the holder is moved to leave the screen, in its parent's local units.
  engine::Vector3 OffscreenStartPos{3.0f, 0.0f, 0.0f};
  engine::Vector3 OrigHolderPos;
  ButtonHandle CloseButton, PrivacyPolicyUI, ContactUI, ToSUI, UpdateConsent;
  // The sound switch: a button that flips SoundIsOn and shows it on its label.
  ButtonHandle SoundToggle;
  engine::Handle<engine::TextMesh2D> SoundToggleLabel;
  bool SoundIsOn = true;
  engine::Handle<engine::TextMesh2D> VersionNumberText;
  ObjectHandle GooglePlay, GooglePlayLogoutObject;

  std::string PrivacyPolicyUrl;
  std::string TermsUrl;
  std::string SupportEmail;

  bool m_Animating = false;

  void Show() override;
  void OnBackButtonPressed() override { CloseButtonOnClick(); }
  void StartCameraTransition() override;

  void CloseButtonOnClick();
  void Sound_OnToggle(bool on);
  void PrivacyOnClick();
  void TOSOnClick();
  void ContactOnClick();
  void UpdateConsentOnClick();
  void OnMusicSliderChanged(float val);
  void GooglePlayLogin(bool response);

  // The support mail's body: the device's name, the version, model, system, memory and
  // kind, one to a line after seven blank lines.
  static std::string ContactBody();

 protected:
  void Start() override;

 private:
  void SetVersionText();
  void ShowToggle(bool on);
};
