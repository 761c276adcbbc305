/*
 * Checks the settings panel's labels, page links and contact mail by clicking its buttons and
 * reading the links that UrlOpener recorded. The fixture sets the product data and wires the panel
 * while its object is inactive, then activates it, so the panel wakes with everything in place.
 * The mail tests take the recorded link apart again and compare the unescaped values with the text
 * that went in.
 */
#include "menuservices/settings/SettingsPanel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/app/Application.h"
#include "platform/device/Device.h"
#include "platform/device/UrlOpener.h"
#include "platform/net/UrlEncoding.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::UrlOpener;

class SettingsPanelTest : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    LoadEmptyScene();
    engine::Application::SetProduct("Winged Runner", "Maker", "2.1");
    engine::GameObject* go = engine::GameObject::Create("Settings");
    go->SetActive(false);
    panel_ = go->AddComponent<SettingsPanel>();
    for (auto* field :
         {&panel_->contactButton, &panel_->privacyButton, &panel_->termsOfServiceButton})
      *field = engine::GameObject::Create("B", go)->AddComponent<engine::ui::ButtonEventHandler>();
    panel_->developedByText = go->AddComponent<engine::TextState>();
    panel_->versionText = engine::GameObject::Create("V", go)->AddComponent<engine::TextState>();
    panel_->contactEmail = "support@example.com";
    panel_->makerSite = "https://example.com";
    go->SetActive(true);
  }
  // The mail link's query values by key, unescaped; the address before the '?'.
  static std::string Part(const std::string& link, const std::string& key) {
    const std::size_t start = link.find(key + "=");
    if (start == std::string::npos)
      return {};
    const std::size_t from = start + key.size() + 1;
    // For the last value there is no further '&', so find gives npos; the length is then larger
    // than what is left, and substr stops at the end of the link.
    return engine::UrlEncoding::Unescape(link.substr(from, link.find('&', from) - from));
  }

  SettingsPanel* panel_ = nullptr;
};

TEST_F(SettingsPanelTest, LabelsAndPageLinks) {
  EXPECT_EQ(panel_->developedByText.Get()->text(), "Winged Runner\nDeveloped by Maker");
  EXPECT_EQ(panel_->versionText.Get()->text(), "Version 2.1");
  panel_->privacyButton.Get()->Click();
  panel_->termsOfServiceButton.Get()->Click();
  EXPECT_EQ(UrlOpener::Opened(), (std::vector<std::string>{"https://example.com/privacy.php",
                                                           "https://example.com/tos.php"}));
}

TEST_F(SettingsPanelTest, AContactMailWithHostileDeviceTextStaysOneWellFormedAddress) {
  // These characters all have a meaning in a link or a mail header. The literal "%20" shows that
  // '%' is escaped too: left alone, it would come back as a space and the model would no longer
  // match.
  const std::string model = "Evil Phone&cc=x@evil.test?body=hi\r\nBcc: y@evil.test #%20+";
  engine::Device::SetModel(model);
  panel_->contactButton.Get()->Click();
  ASSERT_EQ(UrlOpener::Opened().size(), 1u);
  const std::string link = UrlOpener::Opened()[0];
  EXPECT_EQ(link.rfind("mailto:support@example.com?subject=", 0), 0u) << link;
  // One '?' opens the query, one '&' parts subject from body, and one '@' belongs to the address;
  // a second of any would have come from the model unescaped.
  EXPECT_EQ(std::count(link.begin(), link.end(), '?'), 1);
  EXPECT_EQ(std::count(link.begin(), link.end(), '&'), 1);
  EXPECT_EQ(std::count(link.begin(), link.end(), '@'), 1);
  EXPECT_EQ(link.find_first_of(" \r\n#+"), std::string::npos) << link;
  EXPECT_EQ(Part(link, "subject"), "Winged Runner V:2.1");
  EXPECT_NE(link.find("subject=Winged%20Runner%20V%3A2.1"), std::string::npos) << link;
  const std::string body = Part(link, "body");
  EXPECT_NE(body.find("[Model: " + model + "]"), std::string::npos) << body;
  EXPECT_EQ(body.substr(body.size() - 3), "]\n\n");
}

// The refused addresses are empty, without '@', without a name, without a domain, and with two
// '@'.
TEST_F(SettingsPanelTest, AnAddressThatIsNotOneMailAddressSendsNothing) {
  for (const char* address : {"", "support", "@example.com", "support@", "a@b@c.test"})
    EXPECT_FALSE(SettingsPanel::SendEmail(address, "s", "b")) << address;
  EXPECT_TRUE(UrlOpener::Opened().empty());
  EXPECT_TRUE(SettingsPanel::SendEmail("first.last+tag@example.com", "s", "b"));
  // The '+' in the name is escaped, while the dots and the '@' stay as they are.
  EXPECT_EQ(UrlOpener::Opened()[0], "mailto:first.last%2Btag@example.com?subject=s&body=b");
}

}  // namespace
