/*
 * Runs the UTF-8 and text functions over tables of byte strings and compares the results with
 * values written out by hand. The decoding tests come first, and the helper that splits a text
 * into scalar values lets them compare whole sequences instead of bytes. White space, lower casing
 * and grapheme clusters follow, with invalid bytes among their inputs. The last test needs the
 * internal header, because it chooses the piece size into which a long text is cut and expects the
 * results not to depend on it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "tolvarine/base/unicode.hpp"
#include "unicode_pieces.hpp"

namespace {

using namespace tolvarine::base;
using Offsets = std::vector<std::size_t>;

std::vector<char32_t> scalars(std::string_view text) {
  std::vector<char32_t> out;
  // The loop has no step of its own: next_scalar moves pos past what it read. It has to advance on
  // ill-formed bytes too, or this would never end.
  for (std::size_t pos = 0; pos < text.size();) out.push_back(next_scalar(text, pos));
  return out;
}

TEST(Utf8, IllFormedSubpartsBecomeOneReplacementEach) {
  struct Case {
    std::string text;
    std::vector<char32_t> expected;
  };
  // U+FFFD stands for each ill-formed subpart. F0 9F 8E at the end of a text gives one, since the
  // three bytes begin a valid sequence, while ED A0 80 gives three, since A0 cannot follow ED.
  const char32_t R = 0xFFFD;
  const Case cases[] = {
      {"a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8E\xB5", {'a', 0xE9, 0x20AC, 0x1F3B5}},
      {"\xEF\xBF\xBD", {R}},  // a real U+FFFD is valid
      // The example of the Unicode Standard, chapter 3.
      {"\x61\xF1\x80\x80\xE1\x80\xC2\x62\x80\x63\x80\xBF\x64", {'a', R, R, R, 'b', R, 'c', R, R, 'd'}},
      {"\xC0\xAF", {R, R}},                // overlong
      {"\xE0\x80\xAF", {R, R, R}},         // overlong
      {"\xED\xA0\x80", {R, R, R}},         // surrogate
      {"\xF4\x90\x80\x80", {R, R, R, R}},  // above U+10FFFF
      {"\xF0\x9F\x8E", {R}},               // cut short at the end
      {"\xF0\x9F\x8Ex", {R, 'x'}},
      {"\xFF\xFE", {R, R}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(scalars(c.text), c.expected) << c.text;
    EXPECT_EQ(count_scalars(c.text), c.expected.size()) << c.text;
    // A replacement character in the expected list means the input was ill-formed, except for EF
    // BF BD, which is U+FFFD properly encoded and so counts as valid.
    bool valid = std::find(c.expected.begin(), c.expected.end(), R) == c.expected.end() || c.text == "\xEF\xBF\xBD";
    EXPECT_EQ(is_valid_utf8(c.text), valid) << c.text;
    std::string lossy = utf8_lossy(c.text);
    EXPECT_TRUE(is_valid_utf8(lossy));
    EXPECT_EQ(scalars(lossy), c.expected);
  }
  // The literal is split because a hexadecimal escape takes every hex digit after it, so a "b"
  // right behind \xFF would become part of the escape.
  EXPECT_EQ(utf8_lossy("a\xFF"
                       "b"),
            "a\xEF\xBF\xBD"
            "b");
}

TEST(Utf8, StrictDecodingRefusesWhatLossyDecodingReplaces) {
  struct Case {
    std::string text;
    // Empty text decodes to an empty string, not to nullopt, so a caller can tell it from a
    // failure.
    std::optional<std::u32string> expected;
  };
  const Case cases[] = {
      {"", std::u32string{}},
      {"a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8E\xB5", std::u32string{'a', 0xE9, 0x20AC, 0x1F3B5}},
      {"\xC0\xAF", std::nullopt},          // overlong
      {"\xED\xA0\x80", std::nullopt},      // surrogate
      {"\xF4\x90\x80\x80", std::nullopt},  // above U+10FFFF
      {"ab\xE2\x82", std::nullopt},        // cut short
      {"\x80", std::nullopt},              // lone continuation
  };
  for (const auto& c : cases) {
    EXPECT_EQ(decode_utf8_strict(c.text), c.expected) << c.text;
    EXPECT_EQ(is_valid_utf8(c.text), c.expected.has_value()) << c.text;
  }
  // Decoding starts at the cut-short sequence behind "ab". On failure the position stays at 2, so
  // the caller still knows where the bad bytes begin.
  std::size_t pos = 2;
  char32_t out = 0;
  EXPECT_FALSE(next_scalar_strict("ab\xE2\x82", pos, out));
  EXPECT_EQ(pos, 2u);

  // A value comes back only when the text is exactly one well-formed scalar; empty, longer and
  // cut-short texts all give nullopt.
  EXPECT_EQ(single_scalar("\xE2\x82\xAC"), char32_t{0x20AC});
  EXPECT_EQ(single_scalar(""), std::nullopt);
  EXPECT_EQ(single_scalar("ab"), std::nullopt);
  EXPECT_EQ(single_scalar("\xE2\x82"), std::nullopt);
}

TEST(WhiteSpace, PropertyAndTrimming) {
  for (char32_t c : std::initializer_list<char32_t>{0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x20, 0x85, 0xA0, 0x1680, 0x2000,
                                                    0x200A, 0x2028, 0x2029, 0x202F, 0x205F, 0x3000})
    EXPECT_TRUE(is_white_space(c)) << std::hex << static_cast<unsigned>(c);
  // U+200B, U+180E and U+FEFF lack the White_Space property despite their names or use, and
  // 0x110000 lies above the last code point, so the function must also answer for values that are
  // no characters.
  for (char32_t c : std::initializer_list<char32_t>{'a', 0x200B, 0x180E, 0xFEFF, 0x1F, 0xFFFD, 0x110000})
    EXPECT_FALSE(is_white_space(c)) << std::hex << static_cast<unsigned>(c);

  struct Case {
    // Expected results of trim_start, trim_end and trim, in that order. Spaces between letters
    // stay, as in "a  b", and a text is blank exactly when trimming both ends leaves nothing.
    std::string text, start, end, both;
  };
  const Case cases[] = {
      {"", "", "", ""},
      {" \t\n", "", "", ""},
      {"\xE3\x80\x80 a  b\xC2\xA0", "a  b\xC2\xA0", "\xE3\x80\x80 a  b", "a  b"},
      {"\xE2\x80\x8B"
       "a",
       "\xE2\x80\x8B"
       "a",
       "\xE2\x80\x8B"
       "a",
       "\xE2\x80\x8B"
       "a"},                                 // zero width space stays
      {" \xFF ", "\xFF ", " \xFF", "\xFF"},  // invalid bytes are kept as they are
  };
  for (const Case& c : cases) {
    EXPECT_EQ(trim_start(c.text), c.start) << c.text;
    EXPECT_EQ(trim_end(c.text), c.end) << c.text;
    EXPECT_EQ(trim(c.text), c.both) << c.text;
    EXPECT_EQ(is_blank(c.text), c.both.empty()) << c.text;
  }
}

TEST(Lower, FullUnicodeLowerCasing) {
  struct Case {
    std::string text, lower;
  };
  // Lower casing can change the byte length: C4 B0 grows from two bytes to three, and E1 BA 9E
  // shrinks from three to two. Offsets into the original therefore do not fit the result.
  const Case cases[] = {
      {"", ""},
      {"Score.PDF", "score.pdf"},
      {"\xC3\x80\xC3\x89\xC3\x8E", "\xC3\xA0\xC3\xA9\xC3\xAE"},                  // ÀÉÎ
      {"\xC4\xB0", "i\xCC\x87"},                                                 // İ becomes i + combining dot
      {"I", "i"},                                                                // no Turkish rule
      {"\xCE\x9F\xCE\x94\xCE\x9F\xCE\xA3", "\xCE\xBF\xCE\xB4\xCE\xBF\xCF\x82"},  // ΟΔΟΣ: final sigma
      {"\xCE\xA3\xCE\x91", "\xCF\x83\xCE\xB1"},                                  // ΣΑ: sigma not final
      {"\xE1\xBA\x9E", "\xC3\x9F"},                                              // ẞ
      {"\xF0\x90\x90\x80", "\xF0\x90\x90\xA8"},                                  // Deseret, outside the BMP
      {"A\xFF"
       "B",
       "a\xEF\xBF\xBD"
       "b"},  // invalid byte replaced
  };
  for (const Case& c : cases) EXPECT_EQ(to_lower(c.text), c.lower) << c.text;
}

TEST(Graphemes, ClusterStartsAsByteOffsets) {
  struct Case {
    std::string text;
    // Holds the start of each cluster and then the size of the text, so n clusters give n + 1
    // offsets and empty text gives {0}. The family takes 4 + 3 + 4 + 3 + 4 = 18 bytes, hence 0,
    // 18, 19. Offsets count the original bytes: an invalid FF counts as one, not as the three of
    // its replacement.
    Offsets starts;
  };
  const Case cases[] = {
      {"", {0}},
      {"ab", {0, 1, 2}},
      {"e\xCC\x81x", {0, 3, 4}},  // e + combining acute
      {"\r\na", {0, 2, 3}},
      // family: man ZWJ woman ZWJ girl, then a letter
      {"\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7z", {0, 18, 19}},
      {"\xF0\x9F\x87\xAB\xF0\x9F\x87\xB7\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA", {0, 8, 16}},  // two flags
      {"\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD", {0, 8}},                                      // thumbs up + skin tone
      {"a\xFF\xFE"
       "b",
       {0, 1, 2, 3, 4}},             // each invalid byte is a cluster of its own
      {"\xFF\xCC\x81x", {0, 3, 4}},  // a combining mark joins the replaced byte
      {"a\xF0\x9F\x8E"
       "b",
       {0, 1, 4, 5}},  // a cut-short sequence is one cluster
  };
  for (const Case& c : cases) EXPECT_EQ(grapheme_boundaries(c.text), c.starts) << c.text;
}

TEST(Pieces, LongTextsCutWhereNoContextReachesAcross) {
  // Cut before control characters, pieces give what the whole text gives.
  std::string text;
  // Each round is 25 bytes with a line break at 18 and a tab at 24, so even a 48-byte piece has a
  // control character to end at. The sigmas, combining marks and flag pairs between them depend on
  // their neighbours and would show a cut in the wrong place.
  for (int i = 0; i < 50; ++i)
    text += "\xCE\x9F\xCE\xA3\xCC\x81 e\xCC\x81\xF0\x9F\x87\xAB\xF0\x9F\x87\xB7\r\nAB\xCE\xA3\t";
  const std::size_t whole = unicode_detail::kMaxPiece;
  for (std::size_t piece : {48u, 64u, 500u}) {
    EXPECT_EQ(unicode_detail::to_lower_pieces(text, piece), unicode_detail::to_lower_pieces(text, whole)) << piece;
    EXPECT_EQ(unicode_detail::grapheme_boundaries_pieces(text, piece),
              unicode_detail::grapheme_boundaries_pieces(text, whole))
        << piece;
  }
  // Without control characters a piece ends between two scalar values.
  std::string letters;
  // Each round is 2 + 1 + 4 = 7 bytes, so a cut at exactly 13 would fall inside the second round's
  // four-byte letter, at bytes 10 to 13, and turn it into replacement characters.
  for (int i = 0; i < 40; ++i)
    letters +=
        "\xC3\x80"
        "B\xF0\x90\x90\x80";
  EXPECT_EQ(unicode_detail::to_lower_pieces(letters, 13), unicode_detail::to_lower_pieces(letters, whole));
  EXPECT_EQ(unicode_detail::grapheme_boundaries_pieces(letters, 13),
            unicode_detail::grapheme_boundaries_pieces(letters, whole));
}

}  // namespace
