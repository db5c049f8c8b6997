/*
 * Checks the byte forms of comment signs and echo takes, and the rounding of alarm times. A sign
 * is one byte for its number, then an optional alarm in milliseconds as four bytes, lowest first.
 * Decoding and making a sign both snap the alarm to the same steps, so a made sign survives being
 * encoded and decoded.
 */
#include "tolvarine/core/markup/comment_signs.hpp"

#include <gtest/gtest.h>

#include <limits>

#include "records/support.hpp"
#include "tolvarine/core/records/codec.hpp"

namespace tolvarine::core {
namespace {

using testing::hex;

TEST(CommentSigns, Decode) {
  // C4 09 is 0x09C4, or 2500. E2 04 is 1250 and rounds up to 1500, while E1 04 is 1249 and falls
  // to 1000. A zero or cut-off time leaves the sign without an alarm, and bytes after the time are
  // ignored. An unknown number or empty input gives no sign.
  struct Case {
    const char* bytes;
    std::optional<CommentSign> sign;
  } cases[] = {
      {"02 C4 09 00 00", CommentSign{2, 2500}},
      {"03 E2 04 00 00", CommentSign{3, 1500}},
      {"03 E1 04 00 00", CommentSign{3, 1000}},
      {"04 C4 09 00 00", CommentSign{4, std::nullopt}},
      {"02 00 00 00 00", CommentSign{2, std::nullopt}},
      {"02 C4 09 00", CommentSign{2, std::nullopt}},
      {"03 60 EA 00 00 FF", CommentSign{3, 10000}},
      {"03", CommentSign{3, std::nullopt}},
      {"00 C4 09 00 00", std::nullopt},
      {"06", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(decode_comment_sign(hex(c.bytes)), c.sign) << c.bytes;
  EXPECT_EQ(comment_sign_label(2), "Caution / Accidental");
  EXPECT_EQ(comment_sign_label(3), "Don't Rush");
}

TEST(CommentSigns, SnapAndMake) {
  // Rounds to the nearest 500, halves upwards, and keeps the result between 1000 and 10000.
  const std::pair<std::uint32_t, std::uint32_t> snaps[] = {{60'000, 10'000}, {1, 1'000},     {9'749, 9'500},
                                                           {9'750, 10'000},  {1'250, 1'500}, {1'249, 1'000}};
  for (auto [in, out] : snaps) EXPECT_EQ(snap_alarm_ms(in), out) << in;
  // Values such as 1e12 and NaN do not fit the integer type, and converting them directly is
  // undefined in C++, so they must be dealt with before the conversion.
  const std::pair<float, std::uint32_t> seconds[] = {
      {2.5f, 2'500},  {2.74f, 2'500},  {2.75f, 3'000},  {0.0f, 1'000},
      {-3.0f, 1'000}, {10.0f, 10'000}, {1e12f, 10'000}, {std::numeric_limits<float>::quiet_NaN(), 1'000}};
  for (auto [in, out] : seconds) EXPECT_EQ(alarm_ms_of_seconds(in), out) << in;
  // Sign 1 takes no alarm even when one is asked for.
  EXPECT_EQ(make_comment_sign(1, true, 3000), (CommentSign{1, std::nullopt}));
  EXPECT_EQ(make_comment_sign(3, false, 3000), (CommentSign{3, std::nullopt}));
  EXPECT_EQ(make_comment_sign(2, true, 2600), (CommentSign{2, 2500}));
  const auto bytes = encode_comment_sign({2, 2500});
  EXPECT_EQ(testing::to_hex(bytes), "02 c4 09 00 00");
  EXPECT_EQ(decode_comment_sign(bytes), (CommentSign{2, 2500}));
}

TEST(CommentSigns, EchoTakeBytes) {
  // Each string is an eight-byte length and then its bytes; 1.5 is stored as a four-byte float,
  // and the empty last field as a zero count.
  const Bytes bytes = encode_echo_take({"a", "b", 1.5f, {}});
  EXPECT_EQ(testing::to_hex(bytes),
            "01 00 00 00 00 00 00 00 61 01 00 00 00 00 00 00 00 62 00 00 c0 3f 00 00 00 00 00 00 00 00");
  EXPECT_EQ(echo_take_parent_id(bytes), "a");
  // Eight bytes hold just the length, which promises one more byte that is not there.
  const auto cut = echo_take_parent_id(ByteView(bytes).first(8));
  ASSERT_FALSE(cut);
  EXPECT_EQ(cut.error().kind, DecodeError::Kind::UnexpectedEnd);
}

}  // namespace
}  // namespace tolvarine::core
