/*
 * Checks percent-escaping and the splitting of absolute URLs through two tables of cases. Each
 * escape row is run through both escapers and back through the one Unescape, while each parse row
 * either gives all its parts or is refused.
 */
#include "platform/net/UrlEncoding.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// One text with its two escaped forms, which differ only in the space: %20 in a component, a plus
// sign in a form field.
struct EscapeCase {
  const char* text;
  const char* component;
  const char* formField;
};

// GoogleTest finds this by argument type and uses it to name the case in its messages, instead of
// dumping the struct's bytes.
void PrintTo(const EscapeCase& c, std::ostream* os) {
  *os << '\'' << c.text << '\'';
}

class UrlEscapeTest : public ::testing::TestWithParam<EscapeCase> {};

// One Unescape can undo both forms because a literal plus is always escaped as %2B, leaving a bare
// plus to mean a space.
TEST_P(UrlEscapeTest, EscapesEveryReservedByteAndRoundTrips) {
  const EscapeCase& c = GetParam();
  EXPECT_EQ(UrlEncoding::EscapeComponent(c.text), c.component);
  EXPECT_EQ(UrlEncoding::EscapeFormField(c.text), c.formField);
  EXPECT_EQ(UrlEncoding::Unescape(c.component), c.text);
  EXPECT_EQ(UrlEncoding::Unescape(c.formField), c.text);
}

// The fourth row shows a value that looks like a second field staying a single value. The last
// shows escaping byte by byte: one character of two UTF-8 bytes gives two escapes.
INSTANTIATE_TEST_SUITE_P(Cases, UrlEscapeTest,
                         ::testing::Values(EscapeCase{"", "", ""},
                                           EscapeCase{"Az09-._~", "Az09-._~", "Az09-._~"},
                                           EscapeCase{"a b", "a%20b", "a+b"},
                                           EscapeCase{"x&_f=level/delete",
                                                      "x%26_f%3Dlevel%2Fdelete",
                                                      "x%26_f%3Dlevel%2Fdelete"},
                                           EscapeCase{"?#%+", "%3F%23%25%2B", "%3F%23%25%2B"},
                                           EscapeCase{"\xC3\xA9", "%C3%A9", "%C3%A9"}));

// A percent sign needs two hex digits after it. At the end of the text, before "zz" or before a
// lone "4", it is copied through and nothing is dropped.
TEST(UrlUnescapeTest, LeavesMalformedEscapesAsTheyAre) {
  EXPECT_EQ(UrlEncoding::Unescape("100%"), "100%");
  EXPECT_EQ(UrlEncoding::Unescape("%zz%4"), "%zz%4");
}

// When parses is false the remaining fields are not looked at.
struct ParseCase {
  const char* url;
  bool parses;
  const char* scheme;
  const char* host;
  const char* path;
  const char* query;
};

void PrintTo(const ParseCase& c, std::ostream* os) {
  *os << '\'' << c.url << '\'';
}

class ParseAbsoluteUrlTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseAbsoluteUrlTest, SplitsOnlyAbsoluteAddresses) {
  const ParseCase& c = GetParam();
  const auto parts = ParseAbsoluteUrl(c.url);
  // Stops here if parsing and expectation disagree, so the fields below are read only for rows
  // meant to parse.
  ASSERT_EQ(parts.has_value(), c.parses) << c.url;
  if (!parts)
    return;
  EXPECT_EQ(parts->scheme, c.scheme);
  EXPECT_EQ(parts->host, c.host);
  EXPECT_EQ(parts->path, c.path);
  EXPECT_EQ(parts->query, c.query);
}

// Pins the normal form: the scheme is lowercased, a missing path becomes "/", and the query comes
// without its question mark. Relative addresses are refused, as are spaces and line breaks, which
// could otherwise end up in a request's header lines.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseAbsoluteUrlTest,
    ::testing::Values(ParseCase{"http://example.com", true, "http", "example.com", "/", ""},
                      ParseCase{"HTTPS://example.com/a/b.png?x=1&y=2", true, "https", "example.com",
                                "/a/b.png", "x=1&y=2"},
                      ParseCase{"ftp://example.com/file", true, "ftp", "example.com", "/file", ""},
                      ParseCase{"images/ad.png", false, "", "", "", ""},
                      ParseCase{"/absolute/path", false, "", "", "", ""},
                      ParseCase{"", false, "", "", "", ""},
                      ParseCase{"http://exa mple.com/", false, "", "", "", ""},
                      ParseCase{"http://example.com/\nHost: evil", false, "", "", "", ""}));

}  // namespace
}  // namespace engine
