/*
 * Tests the short texts shown with marks and the estimated size of a text box. The functions are
 * pure, so each check stands alone. The hit test builds on the same estimate as the box size, and
 * a change to its factors shifts both sets of numbers.
 */
#include "tolvarine/core/markup/labels.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace tolvarine::core {
namespace {

TEST(MarkLabels, PianoMarks) {
  using N = RomanNumeral;
  using F = FiguredBass;
  using V = VoicePart;
  struct Case {
    PianoMark mark;
    const char* text;
  } cases[] = {
      {TouchGesture::ArmDrop, "Drop"},
      {TouchGesture::Cantabile, "Cant."},
      {HarmonyMark{N::V, std::nullopt, V::None}, "V"},
      {HarmonyMark{N::V7, std::nullopt, V::None}, "V7"},
      {HarmonyMark{N::V7, F::SixFive, V::None}, "V 6/5"},
      {HarmonyMark{N::IV, F::SixFour, V::Bass}, "IV 6/4 \u00B7 B"},
      {HarmonyMark{N::ViiDim, F::Seven, V::None}, "vii\u00B0 7"},
      {HarmonyMark{N::I, F::Cad64, V::None}, "I cad. 6/4"},
      {HarmonyMark{N::Iii, std::nullopt, V::Soprano}, "iii \u00B7 S"},
  };
  for (const Case& c : cases) EXPECT_EQ(piano_mark_label(c.mark), c.text);
}

TEST(MarkLabels, TextBoxes) {
  EXPECT_EQ(estimate_text_box("", 10), (TextBoxSize{0, 12}));
  const TextBoxSize two = estimate_text_box("abc\nabcde", 20);
  EXPECT_FLOAT_EQ(two.width, 60);
  EXPECT_FLOAT_EQ(two.height, 48);
  EXPECT_FLOAT_EQ(estimate_text_box("ab\n", 10).height, 24);
  EXPECT_FLOAT_EQ(estimate_text_box("\u00E9\u00E9\u00E9\u00E9", 10).width, 24);
  EXPECT_FLOAT_EQ(estimate_text_box("a\rb", 10).width, 18);

  // The box is 18 by 12 with a margin of 5 on each side, edges included: x runs from 95 to 123 and
  // y ends at 117.
  EXPECT_TRUE(text_box_hit(95, 100, 100, 100, "abc", 10));
  EXPECT_FALSE(text_box_hit(94.99f, 100, 100, 100, "abc", 10));
  EXPECT_TRUE(text_box_hit(123, 117, 100, 100, "abc", 10));
  EXPECT_FALSE(text_box_hit(123, 117.1f, 100, 100, "abc", 10));
}

TEST(MarkLabels, RecordingTime) {
  // Seconds are cut down to whole ones and held to 0 to 30, with NaN as 0.
  const std::pair<float, const char*> cases[] = {
      {-3, "00:00 / 00:30"},
      {7.9f, "00:07 / 00:30"},
      {45, "00:30 / 00:30"},
      {59.5f, "00:30 / 00:30"},
      {std::numeric_limits<float>::quiet_NaN(), "00:00 / 00:30"},
      {std::numeric_limits<float>::infinity(), "00:30 / 00:30"},
  };
  for (auto [secs, text] : cases) EXPECT_EQ(recording_time_label(secs), text) << secs;
}

TEST(MarkLabels, EraseOthersMarksPrompt) {
  // Repeated names count once and blank ones become someone else. Up to three people are listed;
  // beyond that the first two are named and the rest counted, so Cy, Di and the blank name make 3
  // others.
  struct Case {
    std::size_t count;
    std::vector<std::string> authors;
    const char* text;
  } cases[] = {
      {1, {"Lena"}, "Erase 1 mark by Lena?"},
      {3, {"Lena", "Tom", "Lena"}, "Erase 3 marks by Lena and Tom?"},
      {2, {" ", ""}, "Erase 2 marks by someone else?"},
      {0, {}, "Erase 0 marks by someone else?"},
      {3, {"Ana", " Bo", "Cy"}, "Erase 3 marks by Ana,  Bo and Cy?"},  // written as given, untrimmed
      {5, {"Ana", "Bo", "Cy", "Di", ""}, "Erase 5 marks by Ana, Bo and 3 others?"},
  };
  for (const auto& c : cases) EXPECT_EQ(erase_others_marks_prompt(c.count, c.authors), c.text) << c.text;
}

}  // namespace
}  // namespace tolvarine::core
