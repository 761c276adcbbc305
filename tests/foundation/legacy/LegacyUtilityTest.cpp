/*
 * Pins down how the legacy helpers behave, partly by comparing them with their live counterparts
 * in TWUtility. It covers URL escaping, the scrambler, tweens, debug logging and the PHP request.
 * The request test swaps in a fake transport that records what is sent, then drains the main
 * thread so that the completion arrives before it is checked.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "foundation/legacy/LegacyDebug.h"
#include "foundation/legacy/LegacyPHPRequest.h"
#include "foundation/legacy/Utility.h"
#include "foundation/utility/TWUtility.h"
#include "platform/core/Console.h"
#include "platform/core/MainThread.h"
#include "platform/net/Http.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/FakeHttpTransport.h"

namespace TWSharedScripts {
namespace {

TEST(LegacyUtilityTest, UrlEscapeWorksSegmentBySegment) {
  const struct {
    const char* text;
    const char* escaped;
  } cases[] = {
      {"http://example.com/a b/c&d.png", "http://example.com/a%20b/c%26d.png"},
      {"https://example.com/x", "https%3A//example.com/x"},
      {"folder/file name", "folder/file%20name"},
      {"", ""},
      {"http://", "http://"},
      {"/lead/", "/lead/"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Utility::URLEscape(c.text), c.escaped) << c.text;
}

TEST(LegacyUtilityTest, ScramblerAgreesWithTheLiveOne) {
  for (const char* text : {"", "Coins", "1250", "Zo\xC3\xAB & co", "~!{}", "a b\tc"})
    EXPECT_EQ(Utility::ScrambleStringFlip(text), TWUtility::ScrambleStringFlip(text)) << text;
}

class LegacyTweenTest : public engine::testing::EngineFixture {};

TEST_F(LegacyTweenTest, TweensDoNothingWhereTheLiveOnesMove) {
  LoadEmptyScene();
  engine::GameObject* legacy = engine::GameObject::Create("Legacy");
  engine::GameObject* live = engine::GameObject::Create("Live");
  Utility::TweenPositionEaseInOut(legacy, 0.1f, engine::Vector3{5, 0, 0});
  Utility::TweenScaleEaseInOut(legacy, 0.1f, engine::Vector3{2, 2, 2});
  TWUtility::TweenPositionEaseInOut(live, 0.1f, engine::Vector3{5, 0, 0});
  // The live object is the control: its arrival shows that enough frames ran for a 0.1 second
  // tween, so the legacy object staying put means something.
  StepFrames(20);
  EXPECT_EQ(legacy->transform().localPosition(), engine::Vector3::zero());
  EXPECT_EQ(legacy->transform().localScale(), engine::Vector3::one());
  EXPECT_EQ(live->transform().localPosition(), (engine::Vector3{5, 0, 0}));
}

TEST(LegacyDebugTest, ExceptionDetailsRepeatTheMessageLine) {
  engine::ConsoleCapture console;
  TWDebug::Log("off");
  TWDebug::LogNetworkAction("off");
  TWDebug::LogNetworkAction("quiet", false);
  EXPECT_TRUE(console.Entries().empty());
  TWDebug::LogNetworkAction("down", true);
  TWDebug::DumpException(std::runtime_error("broken"));
  const auto errors = console.Entries(engine::LogType::Error);
  ASSERT_EQ(errors.size(), 1u);
  // Searching backwards from position 0 can match only at the start, which makes this a prefix
  // test.
  EXPECT_EQ(errors[0].message.rfind("Message: broken\nMessage: broken\nException Type: ", 0), 0u);
  EXPECT_TRUE(console.Contains(engine::LogType::Warning, "[Network]down"));
  EXPECT_TRUE(console.Contains(engine::LogType::Warning, "--------- Outer Exception Data"));
  EXPECT_EQ(console.Count(engine::LogType::Exception), 1);
}

TEST(LegacyPHPRequestTest, PostCarriesTheDigestAndGetTheEscapedFields) {
  EXPECT_EQ(TWPHPRequest::Md5Sum(""), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(TWPHPRequest::Md5Sum("abc"), "900150983cd24fb0d6963f7d28e17f72");

  auto fake = testsupport::FakeHttpTransport::Install();
  engine::ConsoleCapture console;
  TWPHPRequest request("http://h/api.php", "level/add");
  // The value contains "&" and "=". Joined raw it looks like two fields, while escaping keeps it
  // one: tok%26x%3D1.
  request.AddKeyValue("t", "tok&x=1");
  EXPECT_EQ(request.ConstructGetData(), "_f=level/add&t=tok&x=1");
  EXPECT_TRUE(request.StartRequest(true));
  // A second start is refused while the first is pending and sends nothing, which is why two
  // requests are counted below. After CompleteRequest the same object can start again.
  EXPECT_FALSE(request.StartRequest(false));
  engine::MainThread::Drain();
  ASSERT_TRUE(request.IsFinished());
  request.CompleteRequest();
  EXPECT_FALSE(request.DidErrorOccur());
  EXPECT_TRUE(request.StartRequest(false));

  ASSERT_EQ(fake->Requests().size(), 2u);
  // The digest covers the raw field string, whereas the body carries the escaped one.
  EXPECT_EQ(fake->Requests()[0].url,
            "http://h/api.php?" + TWPHPRequest::Md5Sum("_f=level/add&t=tok&x=1"));
  EXPECT_EQ(fake->Requests()[0].body, "_f=level%2Fadd&t=tok%26x%3D1");
  EXPECT_EQ(fake->Requests()[1].url, "http://h/api.php?_f=level%2Fadd&t=tok%26x%3D1");
  EXPECT_TRUE(console.Contains(engine::LogType::Log, "STRING DATA _f=...&t=..."));
  // The log shows field names with their values masked.
  EXPECT_FALSE(console.Contains("tok"));
}

}  // namespace
}  // namespace TWSharedScripts
