// Piano marks laid out round their anchor, and their hit box.

#include "tolvarine/core/markup/geometry/piano_mark.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace tolvarine::core {
namespace {

std::vector<std::string> texts(const DiagramShapes& s) {
  std::vector<std::string> out;
  for (const auto& l : s.labels) out.push_back(l.text);
  return out;
}

HarmonyMark harmony(RomanNumeral n, std::optional<FiguredBass> f = std::nullopt, VoicePart v = VoicePart::None) {
  return {n, f, v};
}

TEST(PianoMarkLayout, SizesFallBackTo20) {
  const DiagramShapes at20 = layout_piano_mark(TouchGesture::ArmDrop, 5, 5, 20);
  for (float size : {0.0f, -3.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()})
    EXPECT_EQ(layout_piano_mark(TouchGesture::ArmDrop, 5, 5, size), at20) << size;
  EXPECT_EQ(at20.lines.size(), 9u);  // eight fill rows and the outline
}

TEST(PianoMarkLayout, HarmonyMarks) {
  using Texts = std::vector<std::string>;
  struct Case {
    HarmonyMark mark;
    Texts want;
  };
  const Case cases[] = {
      {harmony(RomanNumeral::V7), {"V", "7"}},
      {harmony(RomanNumeral::V7, FiguredBass::SixFive), {"V", "6", "5"}},
      {harmony(RomanNumeral::I, FiguredBass::Cad64), {"I", "6", "4", "cad."}},
      {harmony(RomanNumeral::IV, std::nullopt, VoicePart::Alto), {"IV", "A"}},
  };
  for (const Case& c : cases) EXPECT_EQ(texts(layout_piano_mark(c.mark, 0, 0, 20)), c.want);
  // A lone numeral sits centred on the anchor; "vii°" counts four characters.
  const DiagramShapes lone = layout_piano_mark(harmony(RomanNumeral::ViiDim), 100, 50, 20);
  ASSERT_EQ(lone.labels.size(), 1u);
  EXPECT_FLOAT_EQ(lone.labels[0].x, 100);
  const DiagramShapes with_voice = layout_piano_mark(harmony(RomanNumeral::ViiDim, std::nullopt, VoicePart::Bass), 0, 0,
                                                     20);
  // Numeral 4 x 16 x 0.6 = 38.4 wide, then the gap 1.6 and the ring of radius 6.
  const float left = -(38.4f + 13.6f) / 2;
  EXPECT_NEAR(with_voice.labels[0].x, left + 19.2f, 1e-4);
  EXPECT_NEAR(with_voice.labels[1].x, left + 38.4f + 1.6f + 6, 1e-4);
  // A raised single digit; a stacked pair either side of the middle.
  const DiagramShapes v7 = layout_piano_mark(harmony(RomanNumeral::V7), 0, 0, 20);
  EXPECT_FLOAT_EQ(v7.labels[1].y, -5);
}

TEST(PianoMarkLayout, HitBoxIsSymmetric) {
  const PianoMark roll = TouchGesture::DropRoll;
  const ShapeBounds b = piano_layout_bounds(layout_piano_mark(roll, 0, 0, 20));
  const float reach = std::max(-b.min_x, b.max_x);
  EXPECT_TRUE(piano_mark_hit(roll, {50, 50}, 20, {50 + reach - 1e-3f, 50}));
  EXPECT_TRUE(piano_mark_hit(roll, {50, 50}, 20, {50 - reach + 1e-3f, 50}));
  EXPECT_FALSE(piano_mark_hit(roll, {50, 50}, 20, {50 + reach + 0.01f, 50}));
  const PianoMark drop = TouchGesture::ArmDrop;
  EXPECT_TRUE(piano_mark_hit(drop, {0, 0}, 20, {7.79f, 7.79f}));  // 0.39 of the size
  EXPECT_FALSE(piano_mark_hit(drop, {0, 0}, 20, {7.81f, 0}));
}

}  // namespace
}  // namespace tolvarine::core
