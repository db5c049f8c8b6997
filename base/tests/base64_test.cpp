/*
 * Checks base64 encoding with and without padding, in the standard and the URL alphabet.
 */
#include "tolvarine/base/base64.hpp"

#include <gtest/gtest.h>

namespace tolvarine::base {
namespace {

TEST(Base64, TheVectorsOfRfc4648) {
  const std::pair<std::string, std::string> vectors[] = {
      {"", ""},
      {"f", "Zg=="},
      {"fo", "Zm8="},
      {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="},
      {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"},
  };
  for (const auto& [plain, encoded] : vectors) EXPECT_EQ(base64_encode(byte_span(plain)), encoded) << plain;
  // These 24 bits split into the 6-bit values 62, 63, 63, 62, the two digits in which the
  // alphabets differ.
  const std::uint8_t high[] = {0xfb, 0xff, 0xfe};
  EXPECT_EQ(base64_encode(high), "+//+");
  EXPECT_EQ(base64url_encode_unpadded(high), "-__-");
  EXPECT_EQ(base64url_encode_unpadded(byte_span("f")), "Zg");
}

}  // namespace
}  // namespace tolvarine::base
