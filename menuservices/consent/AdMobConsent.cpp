/*
 * Keeps two stored answers, the European status and the player's consent, and passes them on to
 * mediation, advert requests and listeners. OnLoad runs the consent check once; with no stored
 * status that check sends a web request, whose reply goes through OnCheckAnswer to SetInEU, or to
 * CheckFailed, which waits and enters CheckIsInEu again. All mutable data sits in one State, and
 * its checking flag keeps a request and a retry wait from overlapping. Consent() may return a mere
 * default, so code that needs a real answer also asks DoesHaveConsent().
 */
#include "menuservices/consent/AdMobConsent.h"

#include <cmath>
#include <memory>
#include <optional>

#include <nlohmann/json.hpp>

#include "foundation/logging/EditorDebug.h"
#include "foundation/prefs/TWPref.h"
#include "foundation/services/ProcessState.h"
#include "foundation/services/Singleton.h"
#include "foundation/web/WebRequest.h"
#include "menuservices/consent/GDPRPopUp.h"
#include "menuservices/houseads/HouseAdLimits.h"
#include "platform/core/Console.h"
#include "platform/core/StaticState.h"
#include "platform/net/HttpRequest.h"
#include "services/keystore/PluginInterface.h"

namespace TWPlugins {

namespace {

// Hosts the wait between failed checks; kept across scene loads.
class ConsentCheckRetry : public Singleton<ConsentCheckRetry> {
 protected:
  void Constructor() override { engine::Object::DontDestroyOnLoad(&gameObject()); }
};

struct State {
  bool started = false;
  std::optional<TWPrefBool> inEU;
  std::optional<TWPrefBool> consent;
  bool hasInternetListener = false;
  engine::EventToken internetListener = 0;
  // An outside answer equals the preference's default and is never written, so this flag is what
  // tells "outside" from "not known yet".
  bool knownOutside = false;
  bool checking = false;  // a request is out or a retry waits
  int failures = 0;
  engine::RoutineHandle retry{};
  engine::Event<> OnConsentChange;
  engine::Event<> OnEUChange;
  engine::Event<bool> OnEUChangeBool;
  engine::Event<bool> OnConsentChangeBool;
};

State& Shared() {
  return ProcessState<State>::Get();
}

// The initialiser is here for its side effect, registering Reset; the value itself means nothing.
const bool kRegistered = engine::StaticState::Register(&AdMobConsent::Reset);

TWPrefBool& InEuPref() {
  State& s = Shared();
  if (!s.inEU)
    s.inEU.emplace(AdMobConsent::inEUPlayerPref, false);
  return *s.inEU;
}

// The default is worked out once, when the preference is first used: with inEU() false it is true.
// It is not recomputed if the status later turns European, so Consent() alone does not prove that
// the player agreed.
TWPrefBool& ConsentPref() {
  State& s = Shared();
  if (!s.consent)
    s.consent.emplace(AdMobConsent::consentPlayerPref, !InEuPref().Value());
  return *s.consent;
}

// The flag must be cleared before the call, because CheckIsInEu returns at once while checking is
// set and the retry would be lost.
engine::Routine RetryAfter(float seconds) {
  co_await engine::WaitForSecondsRealtime{seconds};
  Shared().checking = false;
  AdMobConsent::CheckIsInEu();
}

void RaiseEU(bool value) {
  State& s = Shared();
  s.OnEUChangeBool.Raise(value);
  s.OnEUChange.Raise();
}

}  // namespace

void AdMobConsent::OnLoad() {
  (void)kRegistered;
  State& s = Shared();
  if (s.started)
    return;
  s.started = true;
  ShouldShowConsentForm();
  engine::ads::MediationConsent::SetFirstGdprRequired(inEU());
  // Nobody has said yes yet: the mediated networks must not personalise either.
  if (!KnownOutsideEu() && !DoesHaveConsent())
    SetMediationConsent(false);
}

// Returns true only when it opened the form. With no stored status it starts a check and returns
// false, so a player found to be European is asked on a later call.
bool AdMobConsent::ShouldShowConsentForm() {
  if (!DoesHaveInEu()) {
    State& s = Shared();
    // A call made while a request is out or a retry waits leaves the count alone; otherwise it
    // would restart the doubling of the waits.
    if (!s.checking)
      s.failures = 0;  // a new round of checks
    CheckIsInEu();
    return false;
  }
  if (!DoesHaveConsent() && inEU()) {
    ShowConsentForm();
    return true;
  }
  return false;
}

void AdMobConsent::ShowConsentForm() {
  Activators::GDPRActivator::Activate();
}

void AdMobConsent::SetConsent(bool consent) {
  TWUtils::EditorDebug::Log(std::string("setting consent to : ") + (consent ? "True" : "False"));
  // Equality alone is not enough: a first "yes" outside the area equals the default of true, yet
  // must still be stored and announced. Only a repeat of a stored answer is dropped.
  if (consent == Consent() && DoesHaveConsent())
    return;
  ConsentPref().SetValue(consent);
  SetMediationConsent(consent);
  State& s = Shared();
  s.OnConsentChangeBool.Raise(consent);
  s.OnConsentChange.Raise();
}

bool AdMobConsent::inEU() {
  return InEuPref().Value();
}

bool AdMobConsent::Consent() {
  return ConsentPref().Value();
}

bool AdMobConsent::DoesHaveInEu() {
  return InEuPref().HasKey();
}

bool AdMobConsent::DoesHaveConsent() {
  return ConsentPref().HasKey();
}

// On a first run inEU() is false, but so are the flag and the key test, so the result is false:
// unknown counts as possibly European.
bool AdMobConsent::KnownOutsideEu() {
  return !inEU() && (Shared().knownOutside || DoesHaveInEu());
}

void AdMobConsent::AddConsentExtra(engine::ads::AdRequestBuilder& builder) {
  if (KnownOutsideEu())
    return;
  // All three must hold for "0". A European player without an answer gets "1" even if Consent()
  // returns a default of true, and so does a player whose status is still unknown.
  const bool personalised = inEU() && DoesHaveConsent() && Consent();
  builder.AddExtra("npa", personalised ? "0" : "1");
}

void AdMobConsent::SetMediationConsent(bool consent) {
  engine::ads::MediationConsent::SetFirstConsentText(consent ? "1" : "0");
  engine::ads::MediationConsent::SetSecondConsent(consent);
  engine::ads::MediationConsent::SetThirdGdprConsentMetadata(consent);
}

void AdMobConsent::CheckIsInEu() {
  CheckIsInEu(InternetConnectionHandler::internetStatus());
}

// The guards run in order: a stored status ends the matter, a check in progress is left alone, and
// without a connection one listener is registered to call back here. The listener stays until a
// valid answer arrives; its extra calls stop at the first two guards.
void AdMobConsent::CheckIsInEu(Reachability reachability) {
  if (DoesHaveInEu())
    return;
  State& s = Shared();
  if (s.checking)
    return;  // one request or one wait at a time
  if (reachability == Reachability::NotReachable) {
    if (!s.hasInternetListener) {
      s.internetListener =
          InternetConnectionHandler::AddListener([](Reachability r) { CheckIsInEu(r); });
      s.hasInternetListener = true;
    }
    return;
  }
  const std::string url = EndpointAddress();
  if (url.empty())
    return;
  // Set only after the address is known to be usable, so a missing server does not block later
  // checks, and before Send, because OnCheckAnswer is what clears it.
  s.checking = true;
  // A redirect to another host is held to the same rule as the address itself.
  auto request = engine::HttpRequest::Get(url);
  request.redirectRule = FeedAddressRule();
  TWUtils::WebRequest::Send(
      std::move(request),
      TWUtils::WebRequest::TextCallback([](const std::string&, const std::string& text,
                                           bool failed) { OnCheckAnswer(text, failed); }));
}

void AdMobConsent::OnCheckAnswer(const std::string& text, bool failed) {
  State& s = Shared();
  s.checking = false;
  if (failed) {
    CheckFailed("no answer");
    return;
  }
  // With exceptions turned off, bad JSON comes back as a discarded value. The tests below depend
  // on their order: the key may be read from a const object only once contains has confirmed it.
  const nlohmann::json reply = nlohmann::json::parse(text, nullptr, false);
  const char* key = "is_request_in_eea_or_unknown";
  if (reply.is_discarded() || !reply.is_object() || !reply.contains(key) ||
      !reply[key].is_boolean()) {
    CheckFailed("the answer holds no European status");
    return;
  }
  s.failures = 0;
  const bool inEu = reply[key].get<bool>();
  SetInEU(inEu);
  // SetInEU has just stored the status and run its listeners, so this reads the consent as it
  // stands after them.
  if (inEu && !DoesHaveConsent()) {
    engine::ads::MediationConsent::SetFirstGdprRequired(true);
    SetMediationConsent(false);
  }
  if (s.hasInternetListener) {
    InternetConnectionHandler::RemoveListener(s.internetListener);
    s.internetListener = 0;
    s.hasInternetListener = false;
  }
}

// Failures 1 to 5 wait 30, 60, 120, 240 and 480 s; the sixth gives up. Checking is then still
// false, so the next ShouldShowConsentForm can reset the count and start again.
void AdMobConsent::CheckFailed(const std::string& why) {
  State& s = Shared();
  s.failures += 1;
  if (s.failures >= kMaxCheckAttempts) {
    engine::Console::Warning("Consent:/ the European check failed " + std::to_string(s.failures) +
                             " times (" + why + "); it is tried again at the next consent check");
    return;
  }
  // The third failure, for example, gives 30 * 2^2 = 120 s.
  const float wait = kFirstRetrySeconds * std::pow(2.0f, static_cast<float>(s.failures - 1));
  engine::Console::Warning("Consent:/ the European check failed (" + why + "); again in " +
                           std::to_string(static_cast<int>(wait)) + " s");
  ConsentCheckRetry* host = ConsentCheckRetry::Instance();
  if (host == nullptr)
    return;
  // The wait counts as a check in progress, so no other caller sends a request before RetryAfter
  // clears the flag.
  s.checking = true;
  s.retry = host->StartCoroutine(RetryAfter(wait));
}

// A first European answer differs from the default false, so it is stored and raised. A first
// outside answer matches it, so only the flag changes and listeners hear false once; further
// outside answers are silent.
void AdMobConsent::SetInEU(bool value) {
  State& s = Shared();
  if (value != inEU()) {
    InEuPref().SetValue(value);
    RaiseEU(value);
    return;
  }
  if (!value && !s.knownOutside) {
    // Unknown became outside: requests stop asking for non-personalised adverts.
    s.knownOutside = true;
    if (!DoesHaveConsent())
      SetMediationConsent(Consent());
    RaiseEU(false);
  }
}

std::string AdMobConsent::EndpointAddress() {
  const std::string server = PluginInterface::GetKey(kServerKey);
  if (server.empty()) {
    engine::Console::Warning(std::string("Consent:/ no \"") + kServerKey +
                             "\" in the key store; the European status stays unknown");
    return {};
  }
  std::string url = server;
  // Trailing slashes go because kEndpointPath starts with one.
  while (!url.empty() && url.back() == '/')
    url.pop_back();
  url += kEndpointPath;
  if (!IsAllowedFeedAddress(url)) {
    engine::Console::Warning("Consent:/ the consent server must be an https address");
    return {};
  }
  return url;
}

int AdMobConsent::FailedChecks() {
  return Shared().failures;
}

bool AdMobConsent::RetryWaiting() {
  return Shared().retry.IsRunning();
}

engine::EventToken AdMobConsent::EUChangeAddListener(std::function<void(bool)> listener) {
  return Shared().OnEUChangeBool.Subscribe(std::move(listener));
}
engine::EventToken AdMobConsent::EUChangeAddListener(std::function<void()> listener) {
  return Shared().OnEUChange.Subscribe(std::move(listener));
}
void AdMobConsent::EUChangeRemoveListener(engine::EventToken token) {
  // A token may come from either overload, so the second event is tried when the first does not
  // recognise it.
  if (!Shared().OnEUChangeBool.Unsubscribe(token))
    Shared().OnEUChange.Unsubscribe(token);
}
engine::EventToken AdMobConsent::ConsentChangeAddListener(std::function<void(bool)> listener) {
  return Shared().OnConsentChangeBool.Subscribe(std::move(listener));
}
engine::EventToken AdMobConsent::ConsentChangeAddListener(std::function<void()> listener) {
  return Shared().OnConsentChange.Subscribe(std::move(listener));
}
void AdMobConsent::ConsentChangeRemoveListener(engine::EventToken token) {
  if (!Shared().OnConsentChangeBool.Unsubscribe(token))
    Shared().OnConsentChange.Unsubscribe(token);
}

// Renewing the one State also drops the cached preferences, so the consent default is worked out
// afresh.
void AdMobConsent::Reset() {
  ProcessState<State>::Renew();
}

}  // namespace TWPlugins
