/*
 * Checks how text with right-to-left letters is turned from reading order into display order, and
 * how Arabic letters take their joined forms. Whole strings are tested first, where reordering and
 * shaping act together, and then the steps on their own: character classes, line direction,
 * shaping and visual order. Most tests walk a table of literals, so a new rule is usually a new
 * row. The order is also held against GNU FriBidi as an independent answer, on texts where both
 * follow the same rules. The tests share no state and can run in any order.
 */
#include "tolvarine/client/ui/bidi/bidi.hpp"

#include <fribidi.h>
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "tolvarine/base/unicode.hpp"

using namespace tolvarine;
using namespace tolvarine::client::ui;

namespace tolvarine::client::ui {

namespace {

// The result is dereferenced without a check, so the text must be valid UTF-8, as the literals
// here are.
std::u32string decode(std::string_view text) { return *base::decode_utf8_strict(text); }

// Drops the direction flag and keeps the logical index of each displayed character, the form
// FriBidi's position list has.
std::vector<std::uint64_t> indices(const std::vector<VisualEntry>& order) {
  std::vector<std::uint64_t> out;
  for (const auto& e : order) out.push_back(e.index);
  return out;
}

}  // namespace

TEST(BidiDisplayText, MixedTextsInDisplayOrder) {
  struct Case {
    const char* logical;
    const char* display;
  };
  // In the first row the line runs left to right and just the three Hebrew letters are reversed.
  // In the second it runs right to left: the two words change sides and are reversed, while 123
  // keeps its digit order. A newline ends a line and stays in place, but a carriage return is
  // ordered as part of its line, so it moves to the left end.
  const Case cases[] = {
      {"abc 123 \u05D0\u05D1\u05D2", "abc 123 \u05D2\u05D1\u05D0"},
      {"\u05D0\u05D1\u05D2 123 \u05D3\u05D4", "\u05D4\u05D3 123 \u05D2\u05D1\u05D0"},
      {"123 \u05E9\u05DC\u05D5\u05DD", "\u05DD\u05D5\u05DC\u05E9 123"},
      {"\u05E9\u05DC\u05D5\u05DD world", "world \u05DD\u05D5\u05DC\u05E9"},
      {"(\u05E9\u05DC\u05D5\u05DD)", ")\u05DD\u05D5\u05DC\u05E9("},  // brackets keep their code points
      {"\n\n\u05E9\u05DC\u05D5\u05DD", "\n\n\u05DD\u05D5\u05DC\u05E9"},
      {"\u05E9\u05DC\u05D5\u05DD\n", "\u05DD\u05D5\u05DC\u05E9\n"},
      {"\u05E9\u05DC\u05D5\u05DD\r\nabc", "\r\u05DD\u05D5\u05DC\u05E9\nabc"},
      {"\u05D0\u200E\u05D1", "\u05D1\u200E\u05D0"},  // a direction mark is a plain neutral
      {"\u0628\u0644\u0627", "\uFEFC\uFE91"},        // beh, lam-alef
      {"\u0627\u0644\u0639\u0631\u0628\u064A\u0629 2026", "2026 \uFE94\uFEF4\uFE91\uFEAE\uFECC\uFEDF\uFE8D"},
      {"\u0710\u0712 \u05D0", "\u0710\u0712 \u05D0"},  // Syriac letters are left-to-right and lead the line
  };
  // The view points into a temporary, which lives until the end of this statement; keeping the
  // view longer would need a named DisplayText.
  for (const auto& c : cases) EXPECT_EQ(bidi_display_text(c.logical).view(), c.display) << c.logical;
}

TEST(BidiDisplayText, TextsWithoutRightToLeftAreHandedBackUncopied) {
  // The loop variable is a named string that outlives the result, so comparing addresses below is
  // valid. Arabic digits are in the list because they do not count as right-to-left.
  for (const std::string text : {"Hello", "\u0660\u0661\u06F5", "", "Gala \u00B7 1 of 3"}) {
    const DisplayText shown = bidi_display_text(text);
    EXPECT_FALSE(shown.owns()) << text;
    // Equal addresses show that the caller's own bytes come back; equal text alone would not rule
    // out a copy.
    EXPECT_EQ(shown.view().data(), text.data());
  }
  EXPECT_TRUE(bidi_display_text("a\uFEFFb").owns());  // U+FEFF lies in the right-to-left set
}

TEST(BidiDisplayText, RightToLeftSetAndClasses) {
  struct Case {
    char32_t c;
    BidiClass cls;
  };
  // These classes are simpler than Unicode's. Arabic digits such as U+0660 count as left-to-right,
  // while the percent sign U+066A just after the digits is right-to-left, and the Thaana letter
  // U+0780 is left-to-right.
  const Case cases[] = {
      {0x0591, BidiClass::RightToLeft},    {0x05C8, BidiClass::Neutral},        {0x05EF, BidiClass::RightToLeft},
      {0x0660, BidiClass::LeftToRight},    {0x06F9, BidiClass::LeftToRight},    {0x066A, BidiClass::RightToLeft},
      {0x10EFF, BidiClass::RightToLeft},   {0xFEFF, BidiClass::RightToLeft},    {0x0780, BidiClass::LeftToRight},
      {U'\u200F', BidiClass::Neutral},     {U'(', BidiClass::Neutral},          {0x0301, BidiClass::Neutral},
      {U'\u00BD', BidiClass::LeftToRight}, {U'\u2164', BidiClass::LeftToRight},
  };
  for (const auto& c : cases) EXPECT_EQ(bidi_char_class(c.c), c.cls) << std::hex << static_cast<unsigned>(c.c);
  // With no letter to decide it, an empty line or one of digits and signs runs left to right.
  EXPECT_TRUE(paragraph_is_ltr(U""));
  EXPECT_TRUE(paragraph_is_ltr(U"12 \u0660 !"));
  // Leading digits do not settle the direction: the alef comes before abc and turns the line. In
  // the next check U+00AA comes before the alef, so the line stays left to right.
  EXPECT_FALSE(paragraph_is_ltr(U"12 \u05D0 abc"));
  EXPECT_TRUE(paragraph_is_ltr(U"\u00AA\u05D0"));
}

TEST(BidiDisplayText, ArabicShaping) {
  struct Case {
    std::u32string logical, shaped;
  };
  // Both sides are in logical order, as shaping does not reverse anything. In the second row beh,
  // lam, alef become two characters: beh in its initial form FE91, then the lam-alef ligature in
  // its final form FEFC, because beh joins on to it. Shaped text can thus be shorter than its
  // source.
  const Case cases[] = {
      {U"\u0644\u0627", U"\uFEFB"},
      {U"\u0628\u0644\u0627", U"\uFE91\uFEFC"},
      {U"\u0644\u064E\u0627", U"\uFEDF\u064E\uFE8E"},                    // a mark in between: no ligature
      {U"\u0628\u064E\u0644\u0627", U"\uFE91\u064E\uFEFB"},              // a mark before the pair isolates the ligature
      {U"\u0644\u0622\u0644\u0623\u0644\u0625", U"\uFEF5\uFEF7\uFEF9"},  // after an alef nothing joins
      {U"\u0644\u0624", U"\uFEDF\uFE86"},                                // no ligature with waw-hamza
      {U"\u0644\u0627\u0628", U"\uFEFB\uFE8F"},                          // the alef does not join forward
      {U"\u0628 \u0628", U"\uFE8F \uFE8F"},
      {U"\u0628\u0640\u0628", U"\uFE91\u0640\uFE90"},
      {U"\u06A9\u06AF\u06CC", U"\uFB90\uFB95\uFBFD"},
      {U"\u0621\u0628", U"\uFE80\uFE8F"},
  };
  for (const auto& c : cases) EXPECT_EQ(shape_arabic(c.logical), c.shaped);
}

// The letter table: the forms in isolated, initial, medial and final order,
// the right-joining letters' initial form their isolated one, transparent
// marks and other characters without forms.
TEST(BidiDisplayText, ArabicLetterFormsTable) {
  using Forms = std::array<char32_t, 4>;
  // The forms are optional, so a character without any differs from hamza or tatweel, which have
  // one form repeated four times.
  struct Case {
    char32_t c;
    Joining joining;
    std::optional<Forms> forms;
  };
  const Case cases[] = {
      {0x0628, Joining::Dual, Forms{0xFE8F, 0xFE91, 0xFE92, 0xFE90}},   // beh
      {0x0627, Joining::Right, Forms{0xFE8D, 0xFE8D, 0xFE8E, 0xFE8E}},  // alef
      {0x0649, Joining::Right, Forms{0xFEEF, 0xFEEF, 0xFEF0, 0xFEF0}},  // alef maksura
      {0x0621, Joining::None, Forms{0xFE80, 0xFE80, 0xFE80, 0xFE80}},   // hamza
      {0x0640, Joining::Dual, Forms{0x0640, 0x0640, 0x0640, 0x0640}},   // tatweel
      {0x064A, Joining::Dual, Forms{0xFEF1, 0xFEF3, 0xFEF4, 0xFEF2}},   // yeh, the block's last
      {0x0698, Joining::Right, Forms{0xFB8A, 0xFB8A, 0xFB8B, 0xFB8B}},  // jeh
      {0x067E, Joining::Dual, Forms{0xFB56, 0xFB58, 0xFB59, 0xFB57}},   // peh
      {0x064E, Joining::Transparent, std::nullopt},                     // fatha
      {0x0670, Joining::Transparent, std::nullopt},
      {0x063B, Joining::None, std::nullopt},
      {U'A', Joining::None, std::nullopt},
  };
  for (const auto& c : cases) {
    const ArabicLetterForms f = arabic_letter_forms(c.c);
    EXPECT_EQ(f.joining, c.joining) << std::hex << static_cast<std::uint32_t>(c.c);
    EXPECT_EQ(f.forms, c.forms) << std::hex << static_cast<std::uint32_t>(c.c);
  }
  EXPECT_EQ(visual_order_text(U"plain text 12", true), "plain text 12") << "left to right comes back unchanged";
}

// GNU FriBidi orders the same texts the same way wherever the rules here and
// the Unicode algorithm agree (no number next to a left-to-right word in a
// right-to-left line, no explicit marks).
TEST(BidiDisplayText, VisualOrderMatchesFriBidi) {
  const char* texts[] = {
      "abc 123 \u05D0\u05D1\u05D2",
      "\u05D0\u05D1\u05D2 123 \u05D3\u05D4",
      "123 \u05E9\u05DC\u05D5\u05DD",
      "\u05E9\u05DC\u05D5\u05DD world",
      "(\u05E9\u05DC\u05D5\u05DD)",
      "Score: \u05D0\u05D1, \u05D2\u05D3 - Mozart",
      "\u0645\u0631\u062D\u0628\u0627 Bach \u0645\u0639",
      "\u05D0 b \u05D1 c",
      "Tr\u00E4umerei \u05D0\u05D1\u05D2!",
      "\u05E9\u05D9\u05E8 \u05DE\u05E1' 3",
      "plain text",
  };
  for (const char* text : texts) {
    // Decoded to code points first, so that positions count characters as FriBidi does, not UTF-8
    // bytes.
    const std::u32string line = decode(text);
    // The same direction goes to both sides, so a mismatch can come only from the ordering and not
    // from a different choice of direction.
    const bool ltr = paragraph_is_ltr(line);
    std::vector<FriBidiChar> logical(line.begin(), line.end());
    std::vector<FriBidiStrIndex> to_logical(logical.size());
    std::vector<FriBidiChar> visual(logical.size());
    FriBidiParType direction = ltr ? FRIBIDI_PAR_LTR : FRIBIDI_PAR_RTL;
    // Of the optional outputs just the visual-to-logical list is asked for, which gives the
    // logical index at each display position; the null arguments leave out the reverse list and
    // the levels.
    ASSERT_TRUE(fribidi_log2vis(logical.data(), static_cast<FriBidiStrIndex>(logical.size()), &direction, visual.data(),
                                nullptr, to_logical.data(), nullptr));
    const std::vector<std::uint64_t> expected(to_logical.begin(), to_logical.end());
    EXPECT_EQ(indices(visual_order(line, ltr)), expected) << text;
  }
}

TEST(BidiDisplayText, VisualOrderFlagsRightToLeftRuns) {
  // Letters a and b keep places 0 and 1, and the Hebrew run 2, 3, 4 is listed backwards with its
  // flag set.
  const std::vector<VisualEntry> expected = {{0, false}, {1, false}, {4, true}, {3, true}, {2, true}};
  EXPECT_EQ(visual_order(U"ab\u05D0\u05D1\u05D2", true), expected);
  EXPECT_TRUE(visual_order(U"", false).empty());
  // The same text in a right-to-left line: the Hebrew run is reversed as before but now stands
  // left of ab, whose own order is kept.
  EXPECT_EQ(visual_order_text(U"ab\u05D0\u05D1\u05D2", false), "\u05D2\u05D1\u05D0ab");
}

}  // namespace tolvarine::client::ui
