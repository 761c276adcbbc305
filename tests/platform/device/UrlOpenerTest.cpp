/*
 * Checks which addresses may be opened: web pages with a host, mail to an address, and store pages
 * that name a package id. Each row of the table runs as its own test, which starts from reset
 * state and looks both at what Open returns and at the list of addresses it has opened.
 */
#include "platform/device/UrlOpener.h"

#include <gtest/gtest.h>

#include "platform/core/StaticState.h"

namespace {

using engine::UrlOpener;

struct UrlCase {
  const char* url;
  bool allowed;
};

class UrlOpenerTest : public ::testing::TestWithParam<UrlCase> {
 protected:
  // The list of opened addresses is static; without the reset, entries of one case would count
  // towards the next.
  void SetUp() override { engine::StaticState::ResetAll(); }
};

TEST_P(UrlOpenerTest, OpensOnlyPagesMailAndStoreDetails) {
  const UrlCase& c = GetParam();
  EXPECT_EQ(UrlOpener::Open(c.url), c.allowed) << c.url;
  // A refused address must also leave no entry behind, not merely return false.
  EXPECT_EQ(UrlOpener::Opened().size(), c.allowed ? 1u : 0u) << c.url;
}

// Many refused rows are one step away from an allowed one: no host, a space, a line break that
// would start another mail header, an extra parameter after the id, or a slash within it. The
// HTTPS row shows that the scheme's case does not matter.
INSTANTIATE_TEST_SUITE_P(
    Addresses, UrlOpenerTest,
    ::testing::Values(
        UrlCase{"https://example.com/privacy.php", true}, UrlCase{"http://example.com", true},
        UrlCase{"HTTPS://example.com/tos.php", true},
        UrlCase{"mailto:support@example.com?subject=a%20b&body=c", true},
        UrlCase{"market://details?id=com.example.runner_2", true}, UrlCase{"", false},
        UrlCase{"example.com", false}, UrlCase{"file:///etc/passwd", false},
        UrlCase{"javascript:alert(1)", false},
        UrlCase{"intent://scan/#Intent;scheme=zxing;end", false},
        UrlCase{"ftp://example.com/x", false}, UrlCase{"https:///nohost", false},
        UrlCase{"https://example.com/a b", false}, UrlCase{"mailto:", false},
        UrlCase{"mailto:a@b.c\r\nBcc: x@y.z", false}, UrlCase{"market://details?id=", false},
        UrlCase{"market://details?id=com.x&referrer=y", false},
        UrlCase{"market://search?q=com.x", false}, UrlCase{"market://details?id=com/../x", false}));

}  // namespace
