/*
 * Tests the violin fingerboard diagram from preset to drawing. Presets fill the dots of four
 * strings, taps and toggles edit dots and half step brackets in place, and the layout turns the
 * record into rectangles, lines and labels. Brackets depend on the dots: each joins two touching
 * slots on one string, and an edit of the dots rebuilds the list. A separate test covers which
 * violin symbols a stamp may change into.
 */
#include "tolvarine/core/markup/geometry/violin_fingerboard.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace tolvarine::core {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

FingerboardPreset preset(int i) { return static_cast<FingerboardPreset>(i); }

std::vector<HalfStepBracket> on_every_string(std::uint8_t slot) { return {{0, slot}, {1, slot}, {2, slot}, {3, slot}}; }

TEST(Fingerboard, Presets) {
  // A pair is named by its string and its lower slot, so slot 4 here means dots in slots 4 and 5.
  EXPECT_EQ(touching_pairs(fingerboard_preset_dots(preset(0))), on_every_string(4));
  EXPECT_EQ(touching_pairs(fingerboard_preset_dots(preset(2))), on_every_string(0));
  EXPECT_EQ(touching_pairs(fingerboard_preset_dots(preset(5))), on_every_string(2));
  EXPECT_STREQ(fingerboard_preset_text(preset(0)), "1st Pos \u00B7 High 2");
  EXPECT_STREQ(fingerboard_preset_text(preset(4)), "3rd Pos");

  ViolinFingerboardData r;
  r.id = "f";
  r.pos = {0.2f, 0.3f};
  r.color = {1, 2, 3, 4};
  r.instrument = FingerboardInstrument::Cello;
  // Finite scales are held to 0.5 to 1.5, while NaN and infinity fall back to 1 rather than to a
  // limit.
  const std::pair<float, float> scales[] = {{3, 1.5f}, {kNaN, 1}, {0, 0.5f}, {kInf, 1}};
  for (auto [in, out] : scales) {
    r.scale = in;
    const ViolinFingerboardData p = apply_fingerboard_preset(r, preset(4));
    EXPECT_EQ(p.scale, out) << in;
    EXPECT_EQ(p.instrument, FingerboardInstrument::Cello);
    EXPECT_EQ(p.color, r.color);
    EXPECT_EQ(p.pos, r.pos);
    EXPECT_EQ(p.position_window, 3);
    EXPECT_EQ(p.string_dots[3], (std::vector<FingerboardDot>{{2, 1}, {4, 2}, {5, 3}, {7, 4}}));
  }
}

TEST(Fingerboard, HitTest) {
  using K = FingerboardHit::Kind;
  struct Case {
    float x, y;
    FingerboardHit hit;
  } cases[] = {
      {6, 22, {K::Cell, 0, 1}},
      {11, 26, {K::Gap, 0, 1}},
      {11, 30, {K::Cell, 0, 2}},
      {52, 30, {}},
      {20, 9, {}},
      {50, 30, {K::Cell, 3, 2}},
      {8.7f, 18.5f, {K::Cell, 0, 0}},
      {9, 18.5f, {K::Gap, 0, 0}},
      {0, 26, {K::Cell, 0, 1}},
  };
  // Slots are 7 high, with slot 1 centred at 22.5 and slot 2 at 29.5, so y = 26 lies midway. At x
  // = 11, to the right of string 0, that is the gap, but at x = 0 it is still the cell.
  for (const Case& c : cases) EXPECT_EQ(fingerboard_hit_test(0, 0, 1, c.x, c.y), c.hit) << c.x << "," << c.y;
  // Offset and scale are undone first: (112 - 100) / 2 = 6 and (244 - 200) / 2 = 22, the first
  // case above.
  EXPECT_EQ(fingerboard_hit_test(100, 200, 2, 112, 244), (FingerboardHit{K::Cell, 0, 1}));
}

TEST(Fingerboard, Taps) {
  ViolinFingerboardData r;
  r.string_dots[1] = {{0, 0}, {2, 1}};
  // A new dot starts one finger above the nearest lower dot, here 1 + 1 = 2. Further taps step
  // through 3, 4 and 1, and the tap that would return to 2 removes the dot.
  const int fingers[] = {2, 3, 4, 1};
  for (int f : fingers) {
    tap_fingerboard_cell(r, 1, 5);
    ASSERT_EQ(r.string_dots[1].size(), 3u);
    EXPECT_EQ(r.string_dots[1][2], (FingerboardDot{5, static_cast<std::uint8_t>(f)}));
  }
  tap_fingerboard_cell(r, 1, 5);
  EXPECT_EQ(r.string_dots[1], (std::vector<FingerboardDot>{{0, 0}, {2, 1}}));

  tap_fingerboard_cell(r, 2, 0);
  EXPECT_EQ(r.string_dots[2], (std::vector<FingerboardDot>{{0, 0}}));
  tap_fingerboard_cell(r, 2, 0);
  EXPECT_TRUE(r.string_dots[2].empty());

  // Slot 9 is past the last slot and lands on 7. String 4, tapped next, does not exist, so that
  // tap must change nothing.
  tap_fingerboard_cell(r, 0, 9);
  EXPECT_EQ(r.string_dots[0], (std::vector<FingerboardDot>{{7, 1}}));
  const ViolinFingerboardData before = r;
  tap_fingerboard_cell(r, 4, 1);
  EXPECT_EQ(r, before);

  // Dots are kept sorted, other fingers stay, and brackets follow every edit.
  tap_fingerboard_cell(r, 1, 1);
  EXPECT_EQ(r.string_dots[1], (std::vector<FingerboardDot>{{0, 0}, {1, 1}, {2, 1}}));
  EXPECT_EQ(r.half_step_brackets, (std::vector<HalfStepBracket>{{1, 0}, {1, 1}}));
}

TEST(Fingerboard, Brackets) {
  ViolinFingerboardData r = apply_fingerboard_preset({}, preset(0));
  EXPECT_FALSE(toggle_half_step_bracket(r, 0, 0));  // slots 0 and 2 are not a half step apart
  EXPECT_EQ(r.half_step_brackets.size(), 4u);
  EXPECT_TRUE(toggle_half_step_bracket(r, 1, 4));
  EXPECT_EQ(r.half_step_brackets, (std::vector<HalfStepBracket>{{0, 4}, {2, 4}, {3, 4}}));
  EXPECT_TRUE(toggle_half_step_bracket(r, 1, 4));
  EXPECT_EQ(r.half_step_brackets, on_every_string(4));
  // A removed bracket comes back when the grid is edited.
  EXPECT_TRUE(toggle_half_step_bracket(r, 2, 4));
  // The tap is on string 0, yet it restores the bracket on string 2, because the brackets of all
  // strings are rebuilt from the dots.
  tap_fingerboard_cell(r, 0, 0);
  EXPECT_EQ(r.half_step_brackets, on_every_string(4));
}

TEST(Fingerboard, PositionAndScale) {
  // At scale 1 the board is 51 pixels wide and 78 high. On a page 102 wide, x can reach 1 - 51 /
  // 102 = 0.5; a page 40 wide cannot hold the board, so x is 0. A NaN scale counts as 1, hence 1 -
  // 78 / 780 = 0.9 in the last check.
  EXPECT_FLOAT_EQ(clamp_fingerboard_position({0.9f, 0.1f}, 1, 102, 1000).x, 0.5f);
  EXPECT_EQ(clamp_fingerboard_position({0.9f, 0.1f}, 1, 40, 1000).x, 0);
  EXPECT_EQ(clamp_fingerboard_position({-0.5f, 2}, 1, 0, 0), (Point{0, 0}));
  EXPECT_FLOAT_EQ(clamp_fingerboard_position({0.3f, 0.99f}, kNaN, 1000, 780).y, 0.9f);
}

TEST(ViolinStamp, Families) {
  ViolinStampData s;
  s.id = "v";
  s.size = 31;
  // Symbol numbers form families with edges after 4, 12, 20 and 26. A stamp may change only within
  // its family, and a change to its own symbol is accepted.
  struct Case {
    std::uint8_t from, to;
    bool accepted;
  } cases[] = {{0, 4, true},    {4, 5, false},  {12, 13, false}, {20, 13, true},
               {20, 21, false}, {21, 26, true}, {26, 27, false}, {7, 7, true}};
  for (const Case& c : cases) {
    s.symbol = static_cast<ViolinSymbol>(c.from);
    const auto out = retarget_violin_stamp(s, c.to);
    ASSERT_EQ(out.has_value(), c.accepted) << int(c.from) << "->" << int(c.to);
    if (!out) continue;
    ViolinStampData want = s;
    want.symbol = static_cast<ViolinSymbol>(c.to);
    EXPECT_EQ(*out, want);
  }
}

}  // namespace
}  // namespace tolvarine::core

namespace tolvarine::core {

TEST(ViolinFingerboardLayout, NormalisedAndDrawn) {
  auto labels = [](const DiagramShapes& s) {
    std::vector<std::string> out;
    for (const auto& l : s.labels) out.push_back(l.text);
    return out;
  };
  using Labels = std::vector<std::string>;
  ViolinFingerboardData empty{};
  {
    const DiagramShapes s = layout_violin_fingerboard(empty, 0, 0, 1);
    EXPECT_EQ(labels(s), (Labels{"1st Pos.", "G", "D", "A", "E"}));
    EXPECT_EQ(s.rects.size(), 6u);
    ASSERT_EQ(s.lines.size(), 5u);  // the nut and four strings
    EXPECT_FLOAT_EQ(s.lines[0].width, 2.4f) << "position 1 has the thick nut";
    EXPECT_EQ(s.rects[0].color, (Color{128, 128, 128, 110}));
  }
  struct Case {
    std::uint8_t window;
    FingerboardInstrument instrument;
    Labels want;
    float nut;
  };
  const Case cases[] = {
      {2, FingerboardInstrument::Violin, {"2nd Pos.", "G", "D", "A", "E"}, 0.8f},
      {13, FingerboardInstrument::Cello, {"12th Pos.", "C", "G", "D", "A"}, 0.8f},
      {3, FingerboardInstrument::Viola, {"3rd Pos.", "C", "G", "D", "A"}, 0.8f},
  };
  for (const Case& c : cases) {
    ViolinFingerboardData r{};
    r.position_window = c.window, r.instrument = c.instrument;
    const DiagramShapes s = layout_violin_fingerboard(r, 0, 0, 2);
    EXPECT_EQ(labels(s), c.want);
    EXPECT_FLOAT_EQ(s.lines[0].width, c.nut * 2);
  }
  ViolinFingerboardData r{};
  // Cleaning sorts the dots, drops slot 8 as past the last, and keeps the first of the two dots in
  // slot 3. Fingers are held to 1 to 4, except in slot 0, where the finger becomes 0. The brackets
  // lose the duplicate and the two that have no touching dots.
  r.string_dots[1] = {{3, 2}, {8, 1}, {3, 4}, {2, 0}, {0, 3}};
  r.string_dots[2] = {{5, 7}};
  r.half_step_brackets = {{1, 2}, {1, 2}, {2, 4}, {0, 0}};
  const ViolinFingerboardData clean = sanitize_violin_fingerboard(r);
  EXPECT_EQ(clean.string_dots[1], (std::vector<FingerboardDot>{{0, 0}, {2, 1}, {3, 2}}));
  EXPECT_EQ(clean.string_dots[2], (std::vector<FingerboardDot>{{5, 4}}));
  EXPECT_EQ(clean.half_step_brackets, (std::vector<HalfStepBracket>{{1, 2}}));
  // The layout gets the uncleaned record and has to draw the cleaned one. The dot in slot 0 has a
  // ring but no number, so four rings go with three finger labels.
  const DiagramShapes s = layout_violin_fingerboard(r, 10, 20, 1);
  EXPECT_EQ(labels(s), (Labels{"1st Pos.", "1", "2", "4", "G", "D", "A", "E"}));
  // Five lines, four rings and one bracket to the right of string 1, from slot 2 to slot 3.
  ASSERT_EQ(s.lines.size(), 10u);
  const auto& bracket = s.lines.back().points;
  ASSERT_EQ(bracket.size(), 4u);
  EXPECT_FLOAT_EQ(bracket[1].x, 10 + 18 + 7.2f);
  EXPECT_FLOAT_EQ(bracket[1].y, 20 + 19 + 1.5f * 7);
  EXPECT_FLOAT_EQ(bracket[2].y, 20 + 19 + 2.5f * 7);
}

}  // namespace tolvarine::core
