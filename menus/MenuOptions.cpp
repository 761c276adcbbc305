/*
 * Runs the settings screen: Show slides the holder in from its off-screen place, and closing
 * slides it back and then pops the menu. Both slides raise m_Animating, which refuses a close
 * until they end. The sound switch keeps its state in SoundIsOn for the label, while the audio
 * manager's mute state is what Show reads back. The remaining buttons pass straight to the link,
 * mail and consent services.
 */
#include "menus/MenuOptions.h"

#include "menus/MenuMotion.h"
#include "menus/NMenuManager.h"
#include "menuservices/consent/AdMobConsent.h"
#include "menuservices/settings/SettingsPanel.h"
#include "platform/app/Application.h"
#include "platform/device/Device.h"
#include "platform/device/UrlOpener.h"
#include "run/audio/AudioManager.h"
#include "run/audio/GameAudioController.h"
#include "run/camera/CutsceneCameraTransform.h"
#include "run/csVellDash.h"
#include "services/popups/ButtonWiring.h"
#include "shared/progress/Achievements.h"
#include "shared/progress/PlayerData.h"

void MenuOptions::Start() {
  // Both ends of the slide are reckoned from this place, so it must be read while the holder
  // stands at rest, not during a slide.
  if (engine::GameObject* holder = Holder.Get())
    OrigHolderPos = holder->transform().localPosition();
  // The saved volume, unless the player muted the music (the setter leaves it then).
  GameAudioController::SetVolume(PlayerData::Music());

  using PopUps::OnClick;
  OnClick(CloseButton, this, &MenuOptions::CloseButtonOnClick);
  OnClick(PrivacyPolicyUI, this, &MenuOptions::PrivacyOnClick);
  OnClick(ToSUI, this, &MenuOptions::TOSOnClick);
  OnClick(ContactUI, this, &MenuOptions::ContactOnClick);
  OnClick(UpdateConsent, this, &MenuOptions::UpdateConsentOnClick);
  if (engine::ui::ButtonEventHandler* toggle = SoundToggle.Get()) {
    engine::Handle<MenuOptions> self(this);
    toggle->onTouchUpInside += [self](auto*, const auto&) {
      if (MenuOptions* menu = self.Get()) {
        // ShowToggle flips SoundIsOn first, and the next line applies the new value: a press while
        // on stores false, shows "Sound: Off" and mutes.
        menu->ShowToggle(!menu->SoundIsOn);
        menu->Sound_OnToggle(menu->SoundIsOn);
      }
    };
  }
  SetVersionText();
}

void MenuOptions::SetVersionText() {
  if (engine::TextMesh2D* label = VersionNumberText.Get()) {
    const std::string version = engine::Application::version();
    // Version 1.2 shows as "v: 1.2"; an empty version clears the label rather than leaving a bare
    // prefix.
    label->SetText(version.empty() ? std::string() : "v: " + version);
  }
}

void MenuOptions::ShowToggle(bool on) {
  SoundIsOn = on;
  if (engine::TextMesh2D* label = SoundToggleLabel.Get())
    label->SetText(on ? "Sound: On" : "Sound: Off");
}

void MenuOptions::Show() {
  IMenu::Show();
  // Read afresh at each showing, so a mute changed elsewhere is shown correctly. The music's state
  // stands for the effects too, since the switch sets both.
  ShowToggle(!AudioManager::MusicMuted);
  // With a home of (0, 0, 0) and the default offset, the holder starts at (3, 0, 0) and slides
  // left to its home.
  MenuMotion::PlaceAt(Holder, OrigHolderPos + OffscreenStartPos);
  MenuMotion::SlideTo(Holder, OrigHolderPos);
  MenuMotion::Busy(*this, m_Animating, MenuMotion::kSlideTime);
  SetVersionText();
}

void MenuOptions::CloseButtonOnClick() {
  if (m_Animating)
    return;
  MenuMotion::SlideTo(Holder, OrigHolderPos + OffscreenStartPos);
  // The pop waits for the slide to end, so the holder is seen leaving. The back key comes through
  // here as well.
  MenuMotion::Busy(*this, m_Animating, MenuMotion::kSlideTime, [] {
    if (NMenuManager* manager = NMenuManager::Manager)
      manager->PopMenu();
  });
}

// The mute calls take the opposite sense, hence the negation. A run's obstacles are muted by a
// call of their own, and each part is skipped when its owner is absent.
void MenuOptions::Sound_OnToggle(bool on) {
  if (AudioManager* audio = AudioManager::Manager) {
    audio->MuteSFX(!on);
    audio->MuteMusic(!on);
  }
  if (csVellDash* run = csVellDash::Instance())
    run->MuteObstacles(!on);
}

void MenuOptions::PrivacyOnClick() {
  engine::UrlOpener::Open(PrivacyPolicyUrl);
}

void MenuOptions::TOSOnClick() {
  engine::UrlOpener::Open(TermsUrl);
}

std::string MenuOptions::ContactBody() {
  // The blank lines leave the player room to write above the details.
  return "\n\n\n\n\n\n\nname" + engine::Device::Name() +
         "\nVersion:" + engine::Application::version() + "\nmodel:" + engine::Device::Model() +
         "\nOS: " + engine::Device::OperatingSystem() +
         "\nMemory: " + std::to_string(engine::Device::SystemMemorySize()) +
         "\nType: " + engine::ToString(engine::Device::Type());
}

void MenuOptions::ContactOnClick() {
  SettingsPanel::SendEmail(SupportEmail, kMailSubject, ContactBody());
}

void MenuOptions::UpdateConsentOnClick() {
  TWPlugins::AdMobConsent::ShowConsentForm();
}

void MenuOptions::OnMusicSliderChanged(float val) {
  GameAudioController::SetVolume(val);
}

// A failed sign-in changes nothing. A successful one swaps the two sign-in objects, then brings
// the achievements up to date.
void MenuOptions::GooglePlayLogin(bool response) {
  if (!response)
    return;
  if (engine::GameObject* signIn = GooglePlay.Get())
    signIn->SetActive(false);
  if (engine::GameObject* signOut = GooglePlayLogoutObject.Get())
    signOut->SetActive(true);
  // The first success sets the stored flag and adds the progress made so far; later ones only make
  // sure that completed achievements are complete on the server.
  if (Achievements::SentToPlay()) {
    Achievements::MakeSureCompleteOnServer();
  } else {
    Achievements::SetSentToPlay(true);
    Achievements::AddProgressForGooglePlayAndGameCenter();
  }
}

void MenuOptions::StartCameraTransition() {
  if (csVellDash* run = csVellDash::Instance())
    run->ApplyCameraTransform(CutsceneCameraTransform::KDV2_OPTIONS, 0.5f);
}
