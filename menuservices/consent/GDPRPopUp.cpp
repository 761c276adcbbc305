/*
 * Connects the player's consent choice to the screen: the pop-up passes a yes or no to
 * AdMobConsent, whose events then update the settings switch. The activator delays opening while
 * the interstitial hand-over is on. Callbacks and routines hold handles rather than pointers, and
 * look the object up again before using it.
 */
#include "menuservices/consent/GDPRPopUp.h"

#include "menuservices/adpopups/InterstitialActivator.h"
#include "menuservices/consent/AdMobConsent.h"
#include "platform/core/GameObject.h"
#include "platform/core/StaticState.h"

namespace PopUps {

bool GDPRPopUp::IsOpen = false;

namespace {
const bool kRegistered = engine::StaticState::Register(&GDPRPopUp::ResetStatics);
}  // namespace

void GDPRPopUp::OnEnable() {
  (void)kRegistered;
  IsOpen = true;
  PopUp::OnEnable();
  if (engine::GameObject* block = raycastBlock.Get())
    block->SetActive(true);
}

void GDPRPopUp::OnDisable() {
  IsOpen = false;
  PopUp::OnDisable();
  if (engine::GameObject* block = raycastBlock.Get())
    block->SetActive(false);
}

// The answer is set before the pop-up closes, so consent listeners run while IsOpen is still true.
void GDPRPopUp::Agree() {
  AdMobConsent::SetConsent(true);
  SetActive(false);
}

// A refusal is stored as an answer too, so ShouldShowConsentForm does not ask again.
void GDPRPopUp::Disagree() {
  AdMobConsent::SetConsent(false);
  SetActive(false);
}

}  // namespace PopUps

namespace Activators {

namespace {

// Goes back through Open, which tests the hand-over again; if the activator is gone by then,
// nothing opens.
engine::Routine OpenWhenHandOverEnds(engine::Handle<GDPRActivator> self) {
  while (InterstitialActivator::IsOn())
    co_await engine::NextFrame{};
  if (GDPRActivator* activator = self.Get())
    activator->Open();
}

}  // namespace

void GDPRActivator::Open() {
  if (InterstitialActivator::IsOn()) {
    // Repeated calls during the hand-over share one waiting routine, so the pop-up opens once.
    if (!waiting_.IsRunning())
      waiting_ = StartCoroutine(OpenWhenHandOverEnds(engine::Handle<GDPRActivator>(this)));
    return;
  }
  PopUpActivator::Open();
}

}  // namespace Activators

void PersonalizedAdsToggle::SetUp() {
  const engine::Handle<PersonalizedAdsToggle> self(this);
  consentToken_ = AdMobConsent::ConsentChangeAddListener([self](bool consent) {
    if (PersonalizedAdsToggle* toggle = self.Get())
      toggle->state(consent);
  });
  euToken_ = AdMobConsent::EUChangeAddListener([self](bool inEu) {
    if (PersonalizedAdsToggle* toggle = self.Get())
      if (engine::ui::ButtonEventHandler* b = toggle->button.Get())
        b->isEnabled = inEu;
  });
  // The events report only changes, so the current status and answer are applied here by hand.
  if (engine::ui::ButtonEventHandler* b = button.Get())
    b->isEnabled = AdMobConsent::inEU();
  state(AdMobConsent::Consent());
  SettingsToggleButton::SetUp();
}

void PersonalizedAdsToggle::OnClick() {
  AdMobConsent::ShowConsentForm();
}

void PersonalizedAdsToggle::OnDestroy() {
  AdMobConsent::ConsentChangeRemoveListener(consentToken_);
  AdMobConsent::EUChangeRemoveListener(euToken_);
}

void TEST_ConsentButton::Awake() {
#ifdef NDEBUG
  gameObject().SetActive(false);
#else
  engine::ui::ButtonEventHandler* b = button.Get();
  if (b == nullptr)
    b = gameObject().GetComponent<engine::ui::ButtonEventHandler>();
  if (b == nullptr)
    return;
  button = b;
  const engine::Handle<TEST_ConsentButton> self(this);
  // Consent is read at the press, so a value changed after Awake still counts.
  b->onTouchUpInside += [self](auto*, const auto&) {
    if (TEST_ConsentButton* test = self.Get())
      AdMobConsent::SetConsent(test->Consent);
  };
#endif
}
