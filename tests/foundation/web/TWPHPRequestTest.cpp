#include "foundation/web/TWPHPRequest.h"

#include <gtest/gtest.h>

#include "platform/core/Console.h"
#include "platform/net/Http.h"
#include "platform/net/UrlEncoding.h"
#include "tests/support/FakeHttpTransport.h"

namespace {

using engine::ConsoleCapture;
using engine::HttpMethod;
using engine::LogType;
using testsupport::FakeHttpTransport;
using Type = TWPHPRequest::PHPResponseType;

constexpr const char* kServer = "http://levels.test/api.php?app=runner";
constexpr const char* kToken = "s3cret-token";

class TWPHPRequestTest : public ::testing::Test {
 protected:
  // Runs the request to its end as the editor's runner would.
  static void Run(TWPHPRequest& request, bool post) {
    request.StartRequest(post);
    for (int frame = 0; frame < 100 && !request.IsFinished(); ++frame)
      engine::Http::DeliverCompleted();
    ASSERT_TRUE(request.IsFinished());
    request.CompleteRequest();
  }

  std::shared_ptr<FakeHttpTransport> fake = FakeHttpTransport::Install();
  ConsoleCapture console;
};

TEST_F(TWPHPRequestTest, PostSendsTheFunctionFirstThenFieldsInOrder) {
  TWPHPRequest request(kServer, "level/delete");
  request.AddKeyValue("n", "Bridge 2");
  request.AddKeyValue("t", kToken);
  Run(request, true);
  ASSERT_EQ(fake->Requests().size(), 1u);
  const auto& sent = fake->Requests()[0];
  EXPECT_EQ(sent.method, HttpMethod::Post);
  EXPECT_EQ(sent.url, kServer);
  EXPECT_EQ(sent.body, "_f=level%2Fdelete&n=Bridge+2&t=s3cret-token");
  EXPECT_EQ(sent.contentType, "application/x-www-form-urlencoded");
}

TEST_F(TWPHPRequestTest, AKeyIsAddedOnceAndTheFirstValueStays) {
  TWPHPRequest request(kServer, "level/add");
  EXPECT_TRUE(request.AddKeyValue("t", kToken));
  EXPECT_FALSE(request.AddKeyValue("_f", "level/delete"));
  EXPECT_FALSE(request.AddKeyValue("t", "other"));
  ASSERT_EQ(request.KeyValues().size(), 2u);
  EXPECT_EQ(request.KeyValues()[0].second, "level/add");
  EXPECT_EQ(request.KeyValues()[1].second, kToken);
  EXPECT_EQ(console.Count(LogType::Error), 2);
  EXPECT_FALSE(console.Contains(kToken));
}

TEST_F(TWPHPRequestTest, GetQueryEscapesEachPartSoNoValueAddsAField) {
  const struct {
    const char* base;
    const char* url;
  } cases[] = {
      {"http://h/api.php", "http://h/api.php?_f=level%2FloadAll&n=x%26_f%3Dlevel%2Fdelete"},
      {"http://h/api.php?app=1",
       "http://h/api.php?app=1&_f=level%2FloadAll&n=x%26_f%3Dlevel%2Fdelete"},
      {"http://h/api.php?", "http://h/api.php?_f=level%2FloadAll&n=x%26_f%3Dlevel%2Fdelete"},
  };
  for (const auto& c : cases) {
    TWPHPRequest request(c.base, "level/loadAll");
    request.AddKeyValue("n", "x&_f=level/delete");
    EXPECT_EQ(request.ConstructGetURL(), c.url);
    Run(request, false);
    EXPECT_EQ(fake->Requests().back().method, HttpMethod::Get);
    EXPECT_EQ(fake->Requests().back().url, c.url);
  }
  // Decoding the query gives back exactly the two fields that were added.
  TWPHPRequest request("http://h/", "level/loadAll");
  request.AddKeyValue("n", "a=b&c d/\xC3\xA9");
  EXPECT_EQ(engine::UrlEncoding::Unescape(request.ConstructGetData()),
            "_f=level/loadAll&n=a=b&c d/\xC3\xA9");
  EXPECT_EQ(request.ConstructGetData().find('&'), request.ConstructGetData().rfind('&'));
}

struct EnvelopeCase {
  const char* reply;
  Type type;
  bool logsError;
  bool hasJson;
};

void PrintTo(const EnvelopeCase& c, std::ostream* os) {
  *os << '\'' << c.reply << '\'';
}

class TWPHPReplyTest : public ::testing::TestWithParam<EnvelopeCase> {};

TEST_P(TWPHPReplyTest, ReadsTheOutcomeByItsExactName) {
  const EnvelopeCase& c = GetParam();
  ConsoleCapture console;
  TWPHPRequest request(kServer, "level/add");
  request.ReadReply(c.reply);
  EXPECT_EQ(request.ResponseType, c.type);
  EXPECT_EQ(console.Count(LogType::Error), c.logsError ? 1 : 0);
  EXPECT_EQ(request.JSONData.has_value(), c.hasJson);
}

INSTANTIATE_TEST_SUITE_P(
    Envelopes, TWPHPReplyTest,
    ::testing::Values(
        EnvelopeCase{R"({"fR":{"m":"success","tiles":[]}})", Type::success, false, true},
        EnvelopeCase{R"({"fR":{"m":"name_in_use"}})", Type::name_in_use, false, true},
        EnvelopeCase{R"({"fR":{"m":"dns"}})", Type::dns, false, true},
        EnvelopeCase{R"({"fR":{"m":"bad_input"}})", Type::bad_input, false, true},
        EnvelopeCase{R"({"fR":{"m":"not_found"}})", Type::not_found, false, true},
        EnvelopeCase{R"({"fR":{"m":"failed"}})", Type::failed, false, true},
        EnvelopeCase{R"({"fR":{"m":"BadParse"}})", Type::BadParse, false, true},
        EnvelopeCase{R"({"fR":{"m":"Success"}})", Type::BadParse, true, true},
        EnvelopeCase{R"({"fR":{"m":6}})", Type::BadParse, true, true},
        EnvelopeCase{R"({"fR":{}})", Type::BadParse, true, true},
        EnvelopeCase{R"({"fr":{"m":"success"}})", Type::BadParse, true, true},
        EnvelopeCase{R"({"fR":"success"})", Type::BadParse, true, true},
        EnvelopeCase{R"(["fR"])", Type::BadParse, true, true},
        EnvelopeCase{"<html><body>Internal error</body></html>", Type::BadParse, true, false},
        EnvelopeCase{"", Type::BadParse, true, false}));

TEST_F(TWPHPRequestTest, ErrorBeforeAnyTransferAndAfterAFailedOne) {
  TWPHPRequest request(kServer, "level/add");
  request.AddKeyValue("t", kToken);
  EXPECT_TRUE(request.DidErrorOccur());
  EXPECT_EQ(request.Error(), "Download data was null");

  fake->Script(HttpMethod::Post, kServer, FakeHttpTransport::Status(500));
  Run(request, true);
  EXPECT_TRUE(request.DidErrorOccur());
  EXPECT_EQ(request.ResponseType, Type::BadParse);
  EXPECT_TRUE(console.Contains(LogType::Warning, "[Network]TWPHPRequest.PerformRequest Error: "));
  EXPECT_FALSE(console.Contains(kToken));

  // A second run with a good reply replaces the error and reads the outcome.
  fake->Script(HttpMethod::Post, kServer, FakeHttpTransport::Ok(R"({"fR":{"m":"success"}})"));
  Run(request, true);
  EXPECT_FALSE(request.DidErrorOccur());
  EXPECT_EQ(request.ResponseType, Type::success);
  EXPECT_EQ(fake->Requests().size(), 2u);
}

TEST_F(TWPHPRequestTest, AnHtmlPageWithStatus200IsABadParseNotATransferError) {
  fake->Script(HttpMethod::Post, kServer, FakeHttpTransport::Ok("<html>Oops</html>"));
  TWPHPRequest request(kServer, "level/loadAll");
  Run(request, true);
  EXPECT_FALSE(request.DidErrorOccur());
  EXPECT_EQ(request.ResponseType, Type::BadParse);
  EXPECT_FALSE(request.JSONData.has_value());
  EXPECT_EQ(console.Count(LogType::Error), 1);
}

TEST_F(TWPHPRequestTest, StartingTwiceWhileUnderWaySendsOnce) {
  fake->SetHolding(true);
  TWPHPRequest request(kServer, "level/rename");
  EXPECT_TRUE(request.StartRequest(true));
  EXPECT_FALSE(request.StartRequest(true));
  EXPECT_FALSE(request.StartRequest(false));
  EXPECT_EQ(fake->Requests().size(), 1u);
  fake->Release();
  engine::Http::DeliverCompleted();
  EXPECT_TRUE(request.IsFinished());
}

}  // namespace
