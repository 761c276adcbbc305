// The European check against a consent endpoint on a loopback server.
#include <gtest/gtest.h>

#include "menuservices/ads/Ads.h"
#include "menuservices/consent/AdMobConsent.h"
#include "menuservices/consent/GDPRPopUp.h"
#include "menuservices/houseads/HouseAdLimits.h"
#include "platform/prefs/PreferenceStore.h"
#include "tests/foundation/web/WebIdle.h"
#include "tests/menuservices/ads/AdsFixture.h"
#include "tests/support/LoopbackServer.h"

namespace {

using namespace adtest;
using testsupport::ScriptedReply;

constexpr const char* kPath = "/getconfig/pubvendors";

// Runs the real web path: the keys point at a local server whose scripted replies stand for the
// consent service. The server is a member, so it is already listening when SetUp asks for its
// address.
class AdMobConsentLoopbackTest : public AdsFixture {
 protected:
  void SetUp() override {
    AdsFixture::SetUp();
    // Written over the base fixture's keys before any test starts a check, so no check goes to
    // another address.
    WriteKeys(KeysWith(server.Url("")));
    TWPlugins::HouseAdLimits::AllowLoopbackHttp(true);
  }
  // Sets the reply for the consent path. Call it before the check is started, or the request may
  // arrive with no reply scripted.
  void Answer(const std::string& body, int status = 200) {
    server.Reply(kPath, ScriptedReply{status, body, "application/json"});
  }
  // Steps one frame at a time until no web request is left, so the replies have been handled when
  // it returns.
  void RunUntilIdle() {
    testsupport::StepUntilWebIdle([this] { StepFrames(1); }, 1);
  }
  // Counts only exact requests for the consent path. A redirect's second hop to another path is
  // logged as a different line and does not count.
  int Checks() const {
    int count = 0;
    for (const auto& line : server.Log())
      count += line == std::string("GET ") + kPath;
    return count;
  }

  testsupport::LoopbackServer server;
};

TEST_F(AdMobConsentLoopbackTest, AEuropeanAnswerIsStoredAndTheNextCheckOpensThePopUp) {
  Answer(R"({"is_request_in_eea_or_unknown":true})");
  Ads::OnLoad();
  RunUntilIdle();
  EXPECT_EQ(Checks(), 1);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("TWInEU", -1), 1);
  const auto& calls = Network::MediationCalls();
  EXPECT_NE(std::find(calls.begin(), calls.end(), "first.gdprRequired=true"), calls.end());
  // Mediation learns that the rules apply but hears no consent, as the player has not answered
  // yet.
  EXPECT_EQ(calls.back(), "third.gdprConsent=false");
  EXPECT_TRUE(AdMobConsent::ShouldShowConsentForm());
  EXPECT_TRUE(Activators::GDPRActivator::IsRequested());
  RunUntilIdle();
  EXPECT_EQ(Checks(), 1);  // known for good
}

TEST_F(AdMobConsentLoopbackTest, AnAnswerOutsideIsKeptForTheProcessAndAskedAgainNextTime) {
  Answer(R"({"is_request_in_eea_or_unknown":false})");
  Ads::OnLoad();
  EXPECT_EQ(Ads::RequestAd().Extra("npa"), "1");  // not known yet
  RunUntilIdle();
  // Only a European answer is stored. The outside one lives in memory, which is enough to drop the
  // extra from the requests that follow.
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("TWInEU"));
  EXPECT_FALSE(Ads::RequestAd().HasExtra("npa"));
  // The outside answer changed the requests: the banner asked again without the extra.
  EXPECT_FALSE(Network::LoadsOf(AdFormat::Banner).back().request.HasExtra("npa"));
  // Reading this also starts a fresh check, since nothing is stored; that is the second request
  // counted below.
  EXPECT_FALSE(AdMobConsent::ShouldShowConsentForm());
  RunUntilIdle();
  EXPECT_EQ(Checks(), 2);
}

TEST_F(AdMobConsentLoopbackTest, AFailingEndpointIsAskedAgainLaterAndLaterThenLeftAlone) {
  Answer("", 500);
  AdMobConsent::CheckIsInEu();
  RunUntilIdle();
  EXPECT_EQ(Checks(), 1);
  EXPECT_EQ(AdMobConsent::FailedChecks(), 1);
  // The wait doubles after each failure: w before the second attempt, 2w before the third, and so
  // on up to kMaxCheckAttempts.
  float wait = AdMobConsent::kFirstRetrySeconds;
  for (int attempt = 2; attempt <= AdMobConsent::kMaxCheckAttempts; ++attempt) {
    // Stops one second short of the wait, where no new request may be logged yet, then goes half a
    // second past it.
    StepSeconds(wait - 1.0f);
    EXPECT_EQ(Checks(), attempt - 1) << "before wait " << wait;
    StepSeconds(1.5f);
    RunUntilIdle();
    EXPECT_EQ(Checks(), attempt) << "after wait " << wait;
    wait *= 2.0f;
  }
  EXPECT_FALSE(AdMobConsent::RetryWaiting());
  // By now the wait has doubled once more than was used, so stepping past it would catch an
  // attempt beyond the limit.
  StepSeconds(wait + 10.0f);
  EXPECT_EQ(Checks(), AdMobConsent::kMaxCheckAttempts);
  EXPECT_TRUE(
      console.Contains(engine::LogType::Warning, "it is tried again at the next consent check"));
  // The next consent check starts a new round.
  AdMobConsent::ShouldShowConsentForm();
  RunUntilIdle();
  EXPECT_EQ(Checks(), AdMobConsent::kMaxCheckAttempts + 1);
}

// These replies arrive with status 200, so only reading the body can reject them: text that is not
// JSON, an array, an object without the field, and the field as a string instead of a boolean.
class BadConsentAnswer : public AdMobConsentLoopbackTest,
                         public ::testing::WithParamInterface<const char*> {};

TEST_P(BadConsentAnswer, CountsAsAFailedCheckAndStoresNothing) {
  Answer(GetParam());
  AdMobConsent::CheckIsInEu();
  RunUntilIdle();
  EXPECT_EQ(AdMobConsent::FailedChecks(), 1);
  EXPECT_TRUE(AdMobConsent::RetryWaiting());
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("TWInEU"));
  // After a failed check the status is still unknown, and unknown is treated like Europe without
  // consent.
  EXPECT_EQ(Ads::RequestAd().Extra("npa"), "1");
}

INSTANTIATE_TEST_SUITE_P(Answers, BadConsentAnswer,
                         ::testing::Values("not json", "[]", "{}",
                                           R"({"is_request_in_eea_or_unknown":"yes"})"));

// A consent check redirected to another host is not believed: the hop is held to the same
// rule as the configured address (the other host here is another loopback address,
// which the rule does not allow), so it is never asked and the check fails.
TEST_F(AdMobConsentLoopbackTest, AnAnswerFromARedirectToARefusedHostIsNotBelieved) {
  testsupport::LoopbackServer other("127.0.0.2");
  // The refused host would answer "outside", which is not stored even when believed. The missing
  // key alone would therefore prove nothing; the empty log and the failed check do.
  other.Reply(kPath,
              ScriptedReply{200, R"({"is_request_in_eea_or_unknown":false})", "application/json"});
  server.Redirect(kPath, other.Url(kPath));
  AdMobConsent::CheckIsInEu();
  RunUntilIdle();
  EXPECT_EQ(Checks(), 1);
  EXPECT_TRUE(other.Log().empty()) << "the refused host was asked";
  EXPECT_EQ(AdMobConsent::FailedChecks(), 1);
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("TWInEU"));
}

TEST_F(AdMobConsentLoopbackTest, AnAnswerFromARedirectWithinTheRuleCounts) {
  // The hop stays on the configured server, so it passes the rule and its European answer is
  // stored as a direct one would be.
  server.Redirect(kPath, server.Url("/moved"));
  server.Reply("/moved",
               ScriptedReply{200, R"({"is_request_in_eea_or_unknown":true})", "application/json"});
  AdMobConsent::CheckIsInEu();
  RunUntilIdle();
  EXPECT_EQ(engine::PlayerPrefs::GetInt("TWInEU", -1), 1);
}

}  // namespace
