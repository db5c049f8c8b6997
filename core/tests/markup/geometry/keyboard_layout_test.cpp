/*
 * Checks how a piano keyboard record is put in order and then laid out as lines, rectangles, dots
 * and labels. The layout applies the same finger limits and key order as the sanitising step, so
 * raw records can be passed to it directly. Expected positions are in units of the unscaled
 * diagram, with a border of 2 and white keys 7 wide, multiplied by the scale and added to the
 * origin.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tolvarine/core/markup/geometry/keyboard_diagram.hpp"

namespace tolvarine::core {
namespace {

PianoKeyboardData keyboard(std::uint8_t octaves, std::vector<KeyDot> keys, float scale = 1) {
  PianoKeyboardData k;
  k.octaves = octaves;
  k.keys = std::move(keys);
  k.scale = scale;
  return k;
}

TEST(PianoKeyboardLayout, SanitisingRules) {
  struct Case {
    PianoKeyboardData in;
    std::uint8_t octaves;
    std::vector<KeyDot> keys;
    float scale;
  };
  // The octave count is corrected before keys are filtered: 1 becomes 2, so key 24 stays and 25
  // goes; 4 becomes 3, so 36 stays. Keys are then sorted, the first of two equal keys wins, and
  // fingers are held to 1..5.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const Case cases[] = {
      {keyboard(0, {{25, 1}}), 2, {}, 1},
      {keyboard(1, {{24, 2}}), 2, {{24, 2}}, 1},
      {keyboard(4, {{25, 1}, {36, 2}, {37, 3}}), 3, {{25, 1}, {36, 2}}, 1},
      {keyboard(2, {{7, 3}, {7, 1}, {2, 0}, {5, 9}}), 2, {{2, 1}, {5, 5}, {7, 3}}, 1},
      {keyboard(2, {}, nan), 2, {}, 1},
      {keyboard(2, {}, 3), 2, {}, 1.5f},
      {keyboard(2, {}, 0.2f), 2, {}, 0.5f},
  };
  for (const Case& c : cases) {
    const PianoKeyboardData out = sanitize_piano_keyboard(c.in);
    EXPECT_EQ(out.octaves, c.octaves);
    EXPECT_EQ(out.keys, c.keys);
    EXPECT_EQ(out.scale, c.scale);
  }
}

TEST(PianoKeyboardLayout, EmptyKeyboardDrawsOutlineSeparatorsAndBlackKeys) {
  struct Case {
    std::uint8_t octaves;
    std::size_t lines, rects;
    float right;
  };
  // Two octaves have 15 white keys, which makes one outline and 14 separators, and a right edge at
  // 2 + 15 * 7 = 107.
  for (const Case c : {Case{2, 15, 10, 2 + 105}, Case{3, 22, 15, 2 + 154}}) {
    const DiagramShapes s = layout_piano_keyboard(keyboard(c.octaves, {}), 0, 0, 1);
    EXPECT_EQ(s.lines.size(), c.lines);
    EXPECT_EQ(s.rects.size(), c.rects);
    EXPECT_TRUE(s.dots.empty());
    EXPECT_EQ(s.lines[0].points[1].x, c.right);
    // The B-C and E-F boundaries run the full height; the others start below the black keys.
    EXPECT_EQ(s.lines[3].points[0].y, 8);   // k = 3, E-F
    EXPECT_EQ(s.lines[1].points[0].y, 26);  // k = 1, under C#-D
    EXPECT_EQ(s.lines[7].points[0].y, 8);   // k = 7, B-C
  }
  const DiagramShapes s = layout_piano_keyboard(keyboard(2, {}), 0, 0, 1);
  // The first black key is centred on the boundary at 2 + 7 = 9.
  EXPECT_EQ(s.rects[0], (ShapeRect{9 - 2.2f, 8, 9 + 2.2f, 26, kOpaqueBlack}));
}

TEST(PianoKeyboardLayout, DotsAndLabels) {
  PianoKeyboardData k = keyboard(2, {{13, 2}, {0, 0}, {4, 9}});
  k.labels = KeyboardLabels::Pitches;
  DiagramShapes s = layout_piano_keyboard(k, 10, 20, 2);
  ASSERT_EQ(s.labels.size(), 3u);
  // Sorted by key: C (white, below), E (white), C sharp of the second octave (black, above).
  EXPECT_EQ(s.labels[0], (ShapeLabel{"C", 10 + 4 + 7, 20 + 76 + 8, 11}));
  EXPECT_EQ(s.labels[2].text, "C\u266F");
  EXPECT_EQ(s.labels[2].y, 20 + 8);
  // Key 13 sits on the boundary after eight white keys, each 14 wide at scale 2.
  EXPECT_EQ(s.dots[2], (ShapeDot{10 + 4 + 14 * 8, 20 + 16 + 28, 3}));
  EXPECT_EQ(s.rects.back().color, (Color{255, 255, 255, 255}));

  k.labels = KeyboardLabels::Fingers;
  s = layout_piano_keyboard(k, 0, 0, 1);
  // Finger 0 shows as 1 and finger 9 as 5.
  EXPECT_EQ(s.labels[0].text, "1");
  EXPECT_EQ(s.labels[1].text, "5");
}

TEST(PianoKeyboardLayout, InPageUsesPositionAndClampedScale) {
  PianoKeyboardData k = keyboard(2, {}, std::numeric_limits<float>::infinity());
  k.pos = {0.5f, 0.25f};
  // An infinite scale falls back to 1, and the position becomes (0.5 * 800, 0.25 * 400).
  EXPECT_EQ(diagram_layout_in_page(k, 800, 400), layout_piano_keyboard(k, 400, 100, 1));
}

}  // namespace
}  // namespace tolvarine::core
