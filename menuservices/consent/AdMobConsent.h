#pragma once
// Whether a player in the European area has agreed to personalised adverts.
//
// The European check asks the advertising service's consent-configuration endpoint
// (its server is configuration: "AdMob/ConsentServer" in the key store, followed by
// "/getconfig/pubvendors"). A European answer is stored in "TWInEU" for good; an
// answer outside it is kept only for this process, so the next consent check asks
// again. The player's answer is stored in "TWPrivacyConsent".
//
// Until the player is known to be outside the area, every request asks for
// non-personalised adverts ("npa" 1) unless the player has agreed, and mediation is
// told there is no consent; outside it no extra is added. Listeners hear each change
// of the answer and of the European status (the advert formats reload on both).
//
// A failed check (no answer, not JSON, no boolean status) is tried again after 30 s,
// doubling each time, at most kMaxCheckAttempts times; the next consent check starts
// again.

#include <functional>
#include <string>

#include "foundation/services/InternetConnectionHandler.h"
#include "platform/ads/AdService.h"
#include "platform/core/Event.h"

namespace TWPlugins {

class AdMobConsent {
 public:
  static constexpr const char* inEUPlayerPref = "TWInEU";
  static constexpr const char* consentPlayerPref = "TWPrivacyConsent";
  static constexpr const char* kServerKey = "AdMob/ConsentServer";
  static constexpr const char* kEndpointPath = "/getconfig/pubvendors";
  static constexpr float kFirstRetrySeconds = 30.0f;
  static constexpr int kMaxCheckAttempts = 6;

  // Once per process.
  static void OnLoad();
  // Starts the European check when the status is not known; opens the consent
  // pop-up (and answers true) when a European player has not answered.
  static bool ShouldShowConsentForm();
  static void ShowConsentForm();
  static void SetConsent(bool consent);

  static bool inEU();
  static bool Consent();
  static bool DoesHaveInEu();
  static bool DoesHaveConsent();
  // This process's check answered that the player is outside the area, or a stored
  // status says so.
  static bool KnownOutsideEu();

  static void AddConsentExtra(engine::ads::AdRequestBuilder& builder);
  static void SetMediationConsent(bool consent);

  static void CheckIsInEu();
  static void CheckIsInEu(Reachability reachability);
  // The endpoint's address; empty (with a warning) when not configured or not https.
  static std::string EndpointAddress();
  // Failed checks since the last success or the last new round of checks.
  static int FailedChecks();
  static bool RetryWaiting();

  static engine::EventToken EUChangeAddListener(std::function<void(bool)> listener);
  static engine::EventToken EUChangeAddListener(std::function<void()> listener);
  static void EUChangeRemoveListener(engine::EventToken token);
  static engine::EventToken ConsentChangeAddListener(std::function<void(bool)> listener);
  static engine::EventToken ConsentChangeAddListener(std::function<void()> listener);
  static void ConsentChangeRemoveListener(engine::EventToken token);

  static void Reset();

 private:
  static void SetInEU(bool value);
  static void OnCheckAnswer(const std::string& text, bool failed);
  static void CheckFailed(const std::string& why);
};

}  // namespace TWPlugins

using TWPlugins::AdMobConsent;
