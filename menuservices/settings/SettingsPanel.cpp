/*
 * Fills the panel's labels and ties its three link buttons to their actions at Awake; from then on
 * the buttons open web pages or a prefilled mail through the platform's URL opener. Contact
 * collects product and device facts and hands them to SendEmail, which checks the address and
 * passes each part through MyEscapeURL before it joins the mailto link. Quitting stands apart from
 * the links and saves the preferences on its way out.
 */
#include "menuservices/settings/SettingsPanel.h"

#include <algorithm>

#include "platform/app/Application.h"
#include "platform/core/Console.h"
#include "platform/core/Engine.h"
#include "platform/device/Device.h"
#include "platform/device/UrlOpener.h"
#include "platform/net/UrlEncoding.h"
#include "platform/prefs/PreferenceStore.h"
#include "services/popups/ButtonWiring.h"

namespace {

using PopUps::OnClick;

}  // namespace

void SettingsPanel::Awake() {
  OnClick(contactButton, this, &SettingsPanel::Contact);
  OnClick(privacyButton, this, &SettingsPanel::Privacy);
  OnClick(termsOfServiceButton, this, &SettingsPanel::TermsOfService);
  // A label that is not set is skipped; the rest of the panel still works.
  if (engine::TextState* label = developedByText.Get())
    label->SetText(engine::Application::productName() + "\nDeveloped by " +
                   engine::Application::companyName());
  if (engine::TextState* label = versionText.Get())
    label->SetText("Version " + engine::Application::version());
}

void SettingsPanel::Contact() {
  const std::string subject =
      engine::Application::productName() + " V:" + engine::Application::version();
  const std::string body = "[OS: " + engine::Device::OperatingSystem() +
                           "]\n[Model: " + engine::Device::Model() +
                           "]\n[System: " + engine::Device::GraphicsDeviceVendor() +
                           "]\n[GPU: " + engine::Device::GraphicsDeviceName() + "]\n\n";
  SendEmail(contactEmail, subject, body);
}

void SettingsPanel::Privacy() {
  engine::UrlOpener::Open(makerSite + "/privacy.php");
}

void SettingsPanel::TermsOfService() {
  engine::UrlOpener::Open(makerSite + "/tos.php");
}

std::string SettingsPanel::MyEscapeURL(const std::string& text) {
  std::string escaped = engine::UrlEncoding::EscapeComponent(text);
  // The search goes on from the replaced spot, which is enough because "%20" holds no '+': "a+b"
  // becomes "a%20b". A plus sign typed by the user survives only if EscapeComponent has already
  // written it as "%2B".
  for (std::size_t at = escaped.find('+'); at != std::string::npos; at = escaped.find('+', at))
    escaped.replace(at, 1, "%20");
  return escaped;
}

bool SettingsPanel::SendEmail(const std::string& address, const std::string& subject,
                              const std::string& body) {
  const std::size_t at = address.find('@');
  // The npos test has to come first, since npos + 1 wraps to 0. "a@b" passes (at is 1, size 3);
  // "a@", "@b" and "a@b@c" are refused.
  if (at == std::string::npos || at == 0 || at + 1 == address.size() ||
      address.find('@', at + 1) != std::string::npos) {
    engine::Console::Warning("SettingsPanel: no mail sent, \"" + address +
                             "\" is not one mail address");
    return false;
  }
  // Each side of the address is escaped on its own, so the '@' stays the only one.
  const std::string to =
      MyEscapeURL(address.substr(0, at)) + "@" + MyEscapeURL(address.substr(at + 1));
  return engine::UrlOpener::Open("mailto:" + to + "?subject=" + MyEscapeURL(subject) +
                                 "&body=" + MyEscapeURL(body));
}

void SettingsPanel::QuitGame() {
  // Saved before the engine is asked to quit, and also when no engine is running.
  engine::PlayerPrefs::Save();
  if (engine::Engine* engine = engine::Engine::Current())
    engine->Quit();
}

void SettingsPanel::MuteGroup(const engine::AudioMixerGroupPtr& group) {
  engine::Console::Log("attempting to mute group: " + (group ? group->name() : std::string()));
}
