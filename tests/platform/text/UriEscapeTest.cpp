/*
 * Escapes each text as a whole address and as a single component, so a row shows where the two
 * rules part: "k=v&x=/?#" passes the first unchanged but has its separators encoded by the second.
 */
#include "platform/text/UriEscape.h"

#include <gtest/gtest.h>

namespace engine::text {
namespace {

TEST(UriEscapeTest, WholeAddressKeepsReservedComponentKeepsUnreservedOnly) {
  const struct {
    const char* text;
    const char* address;
    const char* component;
  } cases[] = {
      {"a-b_c.d~e", "a-b_c.d~e", "a-b_c.d~e"},
      {"a b", "a%20b", "a%20b"},
      {"k=v&x=/?#", "k=v&x=/?#", "k%3Dv%26x%3D%2F%3F%23"},
      {"100%", "100%25", "100%25"},
      {"\"<>\\^`{|}", "%22%3C%3E%5C%5E%60%7B%7C%7D", "%22%3C%3E%5C%5E%60%7B%7C%7D"},
      {"\xC3\xA9", "%C3%A9", "%C3%A9"},
      {"", "", ""},
  };
  // Escaping works byte by byte, so the two UTF-8 bytes C3 A9 become two codes.
  for (const auto& c : cases) {
    EXPECT_EQ(EscapeUriString(c.text), c.address) << c.text;
    EXPECT_EQ(EscapeDataString(c.text), c.component) << c.text;
  }
}

}  // namespace
}  // namespace engine::text
