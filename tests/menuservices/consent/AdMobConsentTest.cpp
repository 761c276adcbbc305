// Consent: what every request carries, what mediation is told, and the answer's flow.
#include "menuservices/consent/AdMobConsent.h"

#include <gtest/gtest.h>

#include <optional>

#include "menuservices/adpopups/InterstitialActivator.h"
#include "menuservices/ads/Banner.h"
#include "menuservices/ads/Interstitials.h"
#include "menuservices/consent/GDPRPopUp.h"
#include "platform/prefs/PreferenceStore.h"
#include "tests/menuservices/ads/AdsFixture.h"

namespace {

using namespace adtest;

class AdMobConsentTest : public AdsFixture {};

// An empty optional for a stored value leaves its key unwritten, which is different from storing
// "no".
struct ExtraCase {
  const char* name;
  std::optional<bool> inEuStored;
  std::optional<bool> consentStored;
  std::optional<std::string> npa;  // none: no extra
};

class ConsentExtra : public AdMobConsentTest, public ::testing::WithParamInterface<ExtraCase> {};

TEST_P(ConsentExtra, EveryRequestCarriesTheRightPersonalisationExtra) {
  const ExtraCase& c = GetParam();
  // The settings are written before OnLoad, since the banner's request is built there.
  if (c.inEuStored)
    engine::PlayerPrefs::SetInt("TWInEU", *c.inEuStored ? 1 : 0);
  if (c.consentStored)
    engine::PlayerPrefs::SetInt("TWPrivacyConsent", *c.consentStored ? 1 : 0);
  Ads::OnLoad();
  // The banner's first load was built by the facade, like every other.
  const auto loads = Network::LoadsOf(AdFormat::Banner);
  ASSERT_EQ(loads.size(), 1u);
  EXPECT_EQ(loads[0].request.HasExtra("npa"), c.npa.has_value());
  if (c.npa) {
    EXPECT_EQ(loads[0].request.Extra("npa"), *c.npa);
  }
  // A request built now must match the one the banner sent, so both come from the same rule.
  EXPECT_EQ(Ads::RequestAd().extras, loads[0].request.extras);
}

// Only Europe with a yes gives 0. An unknown status gives 1 even when a yes is stored, and outside
// Europe the extra is absent whatever was answered.
INSTANTIATE_TEST_SUITE_P(
    Matrix, ConsentExtra,
    ::testing::Values(ExtraCase{"UnknownNoAnswer", std::nullopt, std::nullopt, "1"},
                      ExtraCase{"UnknownWithAnAnswer", std::nullopt, true, "1"},
                      ExtraCase{"EuropeNoAnswer", true, std::nullopt, "1"},
                      ExtraCase{"EuropeAgreed", true, true, "0"},
                      ExtraCase{"EuropeRefused", true, false, "1"},
                      ExtraCase{"OutsideNoAnswer", false, std::nullopt, std::nullopt},
                      ExtraCase{"OutsideRefused", false, false, std::nullopt}),
    [](const ::testing::TestParamInfo<ExtraCase>& param) { return std::string(param.param.name); });

TEST_F(AdMobConsentTest, MediationHearsNoConsentUntilThePlayerAgrees) {
  Ads::OnLoad();
  // The whole list is compared, so an additional call or a changed order fails as well. The status
  // is unknown here, which is reported as not required but still without consent.
  EXPECT_EQ(Network::MediationCalls(),
            (std::vector<std::string>{"first.gdprRequired=false", "first.consent=0",
                                      "second.consent=false", "third.gdprConsent=false"}));
}

TEST_F(AdMobConsentTest, AgreeingStoresTellsEveryoneAndReloadsTheFormatsWithTheNewExtra) {
  engine::PlayerPrefs::SetInt("TWInEU", 1);
  Ads::OnLoad();
  ASSERT_TRUE(Network::Fill(AdFormat::Banner));
  ASSERT_TRUE(Network::Fill(AdFormat::Interstitial));  // "DeathScreen" is loaded
  int changes = 0;
  // Listeners come in two forms, with and without the answer. Wrapping the lambda in std::function
  // names the form that is meant.
  AdMobConsent::ConsentChangeAddListener(std::function<void()>([&] { ++changes; }));

  AdMobConsent::SetConsent(true);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("TWPrivacyConsent", -1), 1);
  EXPECT_EQ(changes, 1);
  const auto& calls = Network::MediationCalls();
  // Only the last three calls are compared, because the start-up calls stand before them. A new
  // answer repeats the consent to each partner but not whether it is required.
  EXPECT_EQ(std::vector<std::string>(calls.end() - 3, calls.end()),
            (std::vector<std::string>{"first.consent=1", "second.consent=true",
                                      "third.gdprConsent=true"}));
  // The banner is rebuilt and the loaded placement replaced: both ask again with npa 0.
  EXPECT_FALSE(Ads::Banner::loaded());
  EXPECT_EQ(Network::LoadsOf(AdFormat::Banner).back().request.Extra("npa"), "0");
  const auto interstitials = Network::LoadsOf(AdFormat::Interstitial);
  // The replacement for the loaded placement is the last of the three; it is unanswered, so
  // DeathScreen no longer counts as loaded.
  ASSERT_EQ(interstitials.size(), 3u);
  EXPECT_EQ(interstitials.back().unitId, "unit/death");
  EXPECT_EQ(interstitials.back().request.Extra("npa"), "0");
  EXPECT_FALSE(Ads::InterstitialController::IsLoaded("DeathScreen"));

  const std::size_t loads = Network::Loads().size();
  AdMobConsent::SetConsent(true);  // the same answer again changes nothing
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(Network::Loads().size(), loads);
}

TEST_F(AdMobConsentTest, TheFirstAnswerIsAnnouncedEvenWhenItEqualsTheDefault) {
  engine::PlayerPrefs::SetInt("TWInEU", 1);  // the default answer is then "no"
  int changes = 0;
  AdMobConsent::ConsentChangeAddListener(std::function<void(bool)>([&](bool) { ++changes; }));
  // Refusing leaves the effective answer as it was, but nothing had been stored yet, so listeners
  // are still told.
  AdMobConsent::SetConsent(false);
  EXPECT_EQ(changes, 1);
  // True after a refusal too, so it must not be read as the player having agreed.
  EXPECT_TRUE(AdMobConsent::DoesHaveConsent());
}

// Adds the pop-up with its activator but leaves both inactive. The activator is built on an
// inactive object so that its link to the pop-up is set before it first runs; each test activates
// it when ready.
class ConsentPopUpTest : public AdMobConsentTest {
 protected:
  void SetUp() override {
    AdMobConsentTest::SetUp();
    engine::GameObject* go = engine::GameObject::Create("GDPR");
    popup = go->AddComponent<PopUps::GDPRPopUp>();
    go->SetActive(false);
    engine::GameObject* holder = engine::GameObject::Create("GDPRActivator");
    holder->SetActive(false);
    activator = holder->AddComponent<Activators::GDPRActivator>();
    activator->popup = popup;
  }
  PopUps::GDPRPopUp* popup = nullptr;
  Activators::GDPRActivator* activator = nullptr;
};

TEST_F(ConsentPopUpTest, AEuropeanWithoutAnAnswerIsAskedAndTheAnswerClosesThePopUp) {
  engine::PlayerPrefs::SetInt("TWInEU", 1);
  activator->gameObject().SetActive(true);
  // This call does more than read: besides returning true it requests the form, which the
  // activator opens within the next frames.
  EXPECT_TRUE(AdMobConsent::ShouldShowConsentForm());
  StepFrames(2);
  EXPECT_TRUE(PopUps::GDPRPopUp::IsOpen);
  popup->Disagree();
  StepFrames(2);
  EXPECT_FALSE(PopUps::GDPRPopUp::IsOpen);
  // A refusal is stored as 0, not left out. That is why the form is not wanted again afterwards.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("TWPrivacyConsent", -1), 0);
  EXPECT_FALSE(AdMobConsent::ShouldShowConsentForm());
}

TEST_F(ConsentPopUpTest, ThePopUpWaitsForTheInterstitialHandOverToEnd) {
  engine::GameObject* pacing = engine::GameObject::Create("Pacing");
  pacing->AddComponent<Activators::InterstitialActivator>();
  // The count is set before Activate, which uses it to decide whether this slot gets the
  // hand-over.
  Activators::InterstitialActivator::shown = 1;  // an odd slot: the hand-over is on
  Activators::InterstitialActivator::Activate(true);
  ASSERT_TRUE(Activators::InterstitialActivator::IsOn());

  activator->gameObject().SetActive(true);
  AdMobConsent::ShowConsentForm();
  StepFrames(3);
  EXPECT_FALSE(PopUps::GDPRPopUp::IsOpen);
  Activators::InterstitialActivator::ResetInterstitialRequirement();
  // The form is not requested a second time: the earlier request is kept while the hand-over lasts
  // and is served once it ends.
  StepFrames(2);
  EXPECT_TRUE(PopUps::GDPRPopUp::IsOpen);
}

TEST_F(ConsentPopUpTest, TheStartUpCheckAsksAndThePacingWaitsForTheAnswer) {
  engine::PlayerPrefs::SetInt("TWInEU", 1);
  activator->gameObject().SetActive(true);
  Ads::OnLoad();  // its own check opens the pop-up
  StepFrames(2);
  ASSERT_TRUE(PopUps::GDPRPopUp::IsOpen);

  engine::GameObject::Create("Pacing")->AddComponent<Activators::InterstitialActivator>();
  Activators::InterstitialActivator::Activate(true);
  // While the pop-up is open, Activate does not even count an attempt, so the question costs the
  // player's pacing nothing. The same call counts after the answer.
  EXPECT_EQ(Activators::InterstitialActivator::attempts, 0);  // not while the question is up
  popup->Agree();
  StepFrames(2);
  Activators::InterstitialActivator::Activate(true);
  EXPECT_EQ(Activators::InterstitialActivator::attempts, 1);
}

TEST_F(AdMobConsentTest, TheSettingsSwitchFollowsTheAnswerAndWorksOnlyInEurope) {
  engine::GameObject* go = engine::GameObject::Create("Toggle");
  auto* button = go->AddComponent<engine::ui::ButtonEventHandler>();
  // Deactivated before the toggle is added, so that the toggle finds its button when the object is
  // activated.
  go->SetActive(false);
  auto* toggle = go->AddComponent<PersonalizedAdsToggle>();
  toggle->button = button;
  go->SetActive(true);
  EXPECT_FALSE(button->isEnabled);  // status unknown: not in Europe
  EXPECT_TRUE(toggle->state());     // the default answer outside Europe

  engine::PlayerPrefs::SetInt("TWInEU", 1);
  AdMobConsent::Reset();  // read the stored status afresh, as a new process would
  // A second toggle is built because the first took its enabled state while the status was
  // unknown.
  engine::GameObject* go2 = engine::GameObject::Create("Toggle2");
  auto* button2 = go2->AddComponent<engine::ui::ButtonEventHandler>();
  go2->SetActive(false);
  auto* toggle2 = go2->AddComponent<PersonalizedAdsToggle>();
  toggle2->button = button2;
  go2->SetActive(true);
  EXPECT_TRUE(button2->isEnabled);
  toggle2->OnClick();
  EXPECT_TRUE(Activators::GDPRActivator::IsRequested());
  // The switch shows the default for Europe, which is no, until SetConsent changes it.
  EXPECT_FALSE(toggle2->state());  // a tap asks; only the answer moves the switch
  AdMobConsent::SetConsent(true);
  EXPECT_TRUE(toggle2->state());
}

}  // namespace
