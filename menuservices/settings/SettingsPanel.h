#pragma once
// The settings panel: the product, maker and version labels and the contact,
// privacy and terms links. The support address and the maker's site are
// configuration set on the panel.
//
// Every text that goes into a link is escaped for its place in it: the mail
// link's address, subject and body are percent-encoded as mail links require, so
// a device name or any other outside text cannot add a recipient, a header or a
// second query.

#include <string>

#include "platform/audio/AudioMixer.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/ButtonEventHandler.h"
#include "platform/ui/TextState.h"

class SettingsPanel : public engine::Component {
 public:
  engine::Handle<engine::TextState> developedByText;
  engine::Handle<engine::TextState> versionText;
  engine::Handle<engine::ui::ButtonEventHandler> contactButton;
  engine::Handle<engine::ui::ButtonEventHandler> privacyButton;
  engine::Handle<engine::ui::ButtonEventHandler> termsOfServiceButton;
  std::string contactEmail;
  // The maker's web site, "https://host" without a trailing '/'.
  std::string makerSite;

  void Contact();
  void Privacy();
  void TermsOfService();
  // False (and logged) when the address is not one mail address.
  static bool SendEmail(const std::string& address, const std::string& subject,
                        const std::string& body);
  // Percent-encoding for a mail link's part: spaces as "%20", never "+".
  static std::string MyEscapeURL(const std::string& text);
  void QuitGame();
  void MuteGroup(const engine::AudioMixerGroupPtr& group);

 protected:
  void Awake() override;
};
