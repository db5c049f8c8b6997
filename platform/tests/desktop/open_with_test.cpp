/*
 * Checks which addresses may be handed to the desktop's browser opener: a table runs through the
 * address check, then one refused address goes through the opening call itself.
 */
#include "tolvarine/platform/desktop/open_with.hpp"

#include <gtest/gtest.h>

namespace tolvarine::platform {
namespace {

TEST(BrowserAddress, OnlyWebAndMailAddressesAsOneArgument) {
  // The scheme is compared without regard to case, and a blank or control character refuses even
  // an https address.
  const struct {
    const char* url;
    bool allowed;
  } cases[] = {
      {"https://example.org/a?b=c#d", true},
      {"http://example.org", true},
      {"HTTPS://Example.org", true},
      {"mailto:teacher@example.org", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"smb://host/share", false},
      {"/usr/bin/xterm", false},
      {"--help", false},
      {"https://example.org/a b", false},
      {"https://example.org/\n--option", false},
      {"https://example.org/\x1b[31m", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(check_browser_address(c.url).has_value(), c.allowed) << c.url;
  // A refused address reaches no opener.
  EXPECT_FALSE(open_in_browser("file:///etc/passwd"));
}

}  // namespace
}  // namespace tolvarine::platform
