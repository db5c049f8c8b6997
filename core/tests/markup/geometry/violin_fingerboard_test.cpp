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
  for (const Case& c : cases) EXPECT_EQ(fingerboard_hit_test(0, 0, 1, c.x, c.y), c.hit) << c.x << "," << c.y;
  EXPECT_EQ(fingerboard_hit_test(100, 200, 2, 112, 244), (FingerboardHit{K::Cell, 0, 1}));
}

TEST(Fingerboard, Taps) {
  ViolinFingerboardData r;
  r.string_dots[1] = {{0, 0}, {2, 1}};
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
  tap_fingerboard_cell(r, 0, 0);
  EXPECT_EQ(r.half_step_brackets, on_every_string(4));
}

TEST(Fingerboard, PositionAndScale) {
  EXPECT_FLOAT_EQ(clamp_fingerboard_position({0.9f, 0.1f}, 1, 102, 1000).x, 0.5f);
  EXPECT_EQ(clamp_fingerboard_position({0.9f, 0.1f}, 1, 40, 1000).x, 0);
  EXPECT_EQ(clamp_fingerboard_position({-0.5f, 2}, 1, 0, 0), (Point{0, 0}));
  EXPECT_FLOAT_EQ(clamp_fingerboard_position({0.3f, 0.99f}, kNaN, 1000, 780).y, 0.9f);
}

TEST(ViolinStamp, Families) {
  ViolinStampData s;
  s.id = "v";
  s.size = 31;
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
