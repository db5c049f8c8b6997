/*
 * Checks the arithmetic behind marks that are dragged out or picked on a dial. The range tests
 * cover drag ends, taps on tape and pedal lines with their notches, where positions are fractions
 * of the page or of the line. The dial tests cover barre labels in both directions and the mapping
 * from a pointer offset to a sector. Most tests are tables, and a refused input is expected as an
 * empty optional or an unchanged value.
 */
#include "tolvarine/core/markup/ranges.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "tolvarine/core/markup/dials.hpp"

namespace tolvarine::core {
namespace {

constexpr float kNan = std::nanf("");

// Lengths are judged in page points: 0.503 - 0.5 on a width of 1000 is 3 points. A level drag that
// short gets the default length of 0.2, cut off at the page edge, while a free drag of 5 points
// gives no range at all.
TEST(Ranges, DraggedEnds) {
  // A page 1000 by 800 points.
  struct Case {
    const char* name;
    RangeDirection direction;
    Point end;
    std::optional<Point> want;
  } cases[] = {
      {"level drag 3 points: default length", RangeDirection::Horizontal, {0.503f, 0.9f}, Point{0.7f, 0.5f}},
      {"level drag keeps the start's height", RangeDirection::Horizontal, {0.8f, 0.9f}, Point{0.8f, 0.5f}},
      {"level drag past the edge", RangeDirection::Horizontal, {1.4f, 0.5f}, Point{1.0f, 0.5f}},
      {"free drag 5 points: none", RangeDirection::Free, {0.505f, 0.5f}, std::nullopt},
      {"free drag 7 points", RangeDirection::Free, {0.507f, 0.5f}, Point{0.507f, 0.5f}},
      {"free drag clamped", RangeDirection::Free, {-0.5f, 1.5f}, Point{0.0f, 1.0f}},
      {"free drag not a number", RangeDirection::Free, {kNan, kNan}, Point{0.0f, 0.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto got = drag_range_end(c.direction, {0.5f, 0.5f}, c.end, 1000, 800);
    // Stopping here on a mismatch ensures that the expected point exists when it is read below.
    ASSERT_EQ(got.has_value(), c.want.has_value());
    if (got) {
      EXPECT_NEAR(got->x, c.want->x, 1e-6);
      EXPECT_NEAR(got->y, c.want->y, 1e-6);
    }
  }
  // A level range near the right edge stops at it.
  EXPECT_FLOAT_EQ(drag_range_end(RangeDirection::Horizontal, {0.9f, 0.1f}, {0.9f, 0.1f}, 1000, 800)->x, 1.0f);
}

// In the rows for roles 0 and 1, times of 2000 and 3000 flash, while 1500 or no time toggles. Role
// 2 does nothing whatever the time.
TEST(Ranges, TapeTapRule) {
  struct Case {
    std::optional<std::uint32_t> flash_ms;
    std::uint8_t role;
    TapeTapAction want;
  } cases[] = {
      {2000, 0, TapeTapAction::Flash}, {3000, 1, TapeTapAction::Flash},   {1500, 0, TapeTapAction::Toggle},
      {{}, 1, TapeTapAction::Toggle},  {2000, 2, TapeTapAction::Nothing}, {{}, 2, TapeTapAction::Nothing},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(masking_tape_flash_rule(c.flash_ms, c.role), c.want) << c.flash_ms.value_or(0) << " " << int(c.role);
  }
}

// The fraction runs from the left end whichever way the line was drawn: for the reversed line, x
// 0.3 gives (0.3 - 0.2) / 0.4 = 0.25. A line without a usable width answers 0.5, which avoids
// dividing by zero.
TEST(Ranges, PedalLineFraction) {
  PianoGuideData line;
  line.start = {0.2f, 0.5f};
  line.end = {0.6f, 0.5f};
  PianoGuideData reversed = line;
  std::swap(reversed.start, reversed.end);
  PianoGuideData dot = line;
  dot.end = dot.start;
  PianoGuideData no_end = line;
  no_end.end.x = kNan;
  const struct {
    const char* name;
    // The rows refer to the guides above, so those must stay alive and unchanged while the table
    // is used.
    const PianoGuideData& guide;
    float x, want;
  } cases[] = {
      {"middle", line, 0.4f, 0.5f},           {"past the end", line, 0.9f, 1.0f},
      {"before the start", line, 0.1f, 0.0f}, {"drawn right to left", reversed, 0.3f, 0.25f},
      {"zero width", dot, 0.9f, 0.5f},        {"end not a number", no_end, 0.9f, 0.5f},
  };
  for (const auto& c : cases) EXPECT_FLOAT_EQ(pedal_line_fraction(c.guide, {c.x, 0.5f}, 500), c.want) << c.name;
  // Narrower than 0.001 points on the page counts as a dot.
  PianoGuideData thin = line;
  thin.end.x = thin.start.x + 0.0005f / 500;
  EXPECT_FLOAT_EQ(pedal_line_fraction(thin, {0.9f, 0.5f}, 500), 0.5f);
}

TEST(Ranges, PedalNotches) {
  PianoGuideData line;
  line.id = "p1";
  line.start = {0.2f, 0.5f};
  line.end = {0.6f, 0.5f};
  line.notches = {0.56f};
  PianoGuideData full = line;
  full.notches.clear();
  // The last of the sixteen notches is at 0.05 + 0.055 * 15 = 0.875. A notch at 0.94 would keep
  // its distance and stay under 0.95, so only the count can refuse it.
  for (int i = 0; i < 16; ++i) full.notches.push_back(0.05f + 0.055f * static_cast<float>(i));
  // Position 0.2 would fit on the pedal line, so this guide is refused for its kind alone.
  PianoGuideData substitution = line;
  substitution.kind = PianoGuideKind::Substitution;
  const std::vector<float> refused;
  const struct {
    const char* name;
    const PianoGuideData& guide;
    float t;
    std::vector<float> want;  // empty: refused
  } cases[] = {
      {"before a notch", line, 0.5f, {0.5f, 0.56f}},
      {"after a notch", line, 0.8f, {0.56f, 0.8f}},
      {"lowest allowed", line, 0.05f, {0.05f, 0.56f}},
      {"highest allowed", line, 0.95f, {0.56f, 0.95f}},
      {"within 0.05 below a notch", line, 0.52f, refused},
      {"within 0.05 above a notch", line, 0.6f, refused},
      {"too near the start", line, 0.04f, refused},
      {"too near the end", line, 0.96f, refused},
      {"not a number", line, kNan, refused},
      {"infinite", line, std::numeric_limits<float>::infinity(), refused},
      {"sixteen notches already", full, 0.94f, refused},
      {"not a pedal line", substitution, 0.2f, refused},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto got = add_pedal_notch(c.guide, c.t);
    if (c.want.empty()) {
      EXPECT_FALSE(got);
      continue;
    }
    PianoGuideData want = c.guide;  // every other field kept
    want.notches = c.want;
    // The whole guide is compared, so a changed id or end point would fail as well.
    EXPECT_EQ(got, want);
  }
  // Added one after another they stay in order.
  const auto three = add_pedal_notch(*add_pedal_notch(line, 0.5f), 0.2f);
  ASSERT_TRUE(three);
  EXPECT_EQ(three->notches, (std::vector<float>{0.2f, 0.5f, 0.56f}));

  PianoGuideData without_middle = *three;
  without_middle.notches = {0.2f, 0.56f};
  EXPECT_EQ(remove_pedal_notch(*three, 1), without_middle);
  EXPECT_EQ(remove_pedal_notch(*three, 0)->notches, (std::vector<float>{0.5f, 0.56f}));
  // Index 3 is one past the last notch. An index out of range is refused, also on a guide without
  // notches.
  EXPECT_FALSE(remove_pedal_notch(*three, 3));
  EXPECT_FALSE(remove_pedal_notch(PianoGuideData{}, 0));
}

// The count is held between 1 and 19.
TEST(Ranges, FretCount) {
  EXPECT_EQ(clamp_fret_count(0), 1);
  EXPECT_EQ(clamp_fret_count(7), 7);
  EXPECT_EQ(clamp_fret_count(25), 19);
}

TEST(Dials, BarreLabels) {
  struct Case {
    const char* fraction;
    const char* prefix;
    unsigned fret;
    const char* want;
  } cases[] = {
      {"", "C", 5, "C.V"},    {"½", "C", 5, "½C.V"}, {" ⅔ ", " B ", 12, "⅔B.XII"},
      {"1/2", "C", 1, "C.I"}, {"", "X", 15, "C.XV"}, {"⅓", "", 0, "⅓C.I"},
      {"", "B", 99, "B.XV"},  {"", "C", 9, "C.IX"},  {"", "C", 14, "C.XIV"},
  };
  for (const Case& c : cases) EXPECT_EQ(format_barre_label(c.fraction, c.prefix, c.fret), c.want);
}

// Reading is strict where writing is lenient: no trimming, no lower case, a prefix of B or C only,
// and just the one numeral form used for each fret. IIII is therefore refused although it could be
// read as 4.
TEST(Dials, BarreLabelsParseByteForByte) {
  struct Case {
    const char* label;
    std::optional<BarreLabelParts> want;
  } cases[] = {
      {"C.VII", BarreLabelParts{"", "C", 7}},
      {"½B.I", BarreLabelParts{"½", "B", 1}},
      {"⅔C.XV", BarreLabelParts{"⅔", "C", 15}},
      {"⅓B.XIV", BarreLabelParts{"⅓", "B", 14}},
      {"C.XVI", std::nullopt},
      {"C.IIII", std::nullopt},
      {"C.VV", std::nullopt},
      {"c.V", std::nullopt},
      {"C V", std::nullopt},
      {"C.V ", std::nullopt},
      {"CV", std::nullopt},
      {"C.", std::nullopt},
      {"½", std::nullopt},
      {"B", std::nullopt},
      {"D.V", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(parse_barre_label(c.label), c.want) << c.label;
  // Every label written with a fret of 1..15 reads back as written.
  for (const char* fraction : {"", "½", "⅓", "⅔"})
    for (const char* prefix : {"B", "C"})
      for (std::uint8_t fret = 1; fret <= 15; ++fret)
        EXPECT_EQ(parse_barre_label(format_barre_label(fraction, prefix, fret)),
                  (BarreLabelParts{fraction, prefix, fret}));
}

// Fifteen sectors of 24 degrees each, the first centred on straight up, so it covers 348 to 12
// degrees. For 90 degrees, (90 + 12) / 24 = 4.25 lands in the fifth sector, fret 5. At 348.1 the
// sum passes 360 and wraps back to fret 1.
TEST(Dials, BarreFretSectors) {
  const auto at = [](double degrees, float r) {
    const double a = degrees * 3.14159265358979323846 / 180;  // clockwise from straight up
    // The cosine is negated because y grows downwards: 0 degrees must give a negative y.
    return barre_fret_at(static_cast<float>(r * std::sin(a)), static_cast<float>(-r * std::cos(a)));
  };
  struct Case {
    double degrees;
    std::optional<unsigned> fret;
  } cases[] = {
      {0, 1u}, {11.9, 1u}, {12.1, 2u}, {90, 5u}, {270, 12u}, {347.9, 15u}, {348.1, 1u}, {324.1, 15u}, {323.9, 14u},
  };
  for (const Case& c : cases) EXPECT_EQ(at(c.degrees, 50), c.fret) << c.degrees;
  // A pointer 9 from the centre picks nothing, while 10 is enough; straight right is 90 degrees,
  // fret 5.
  EXPECT_FALSE(barre_fret_at(9, 0));
  EXPECT_EQ(barre_fret_at(10, 0), 5u);
}

// Sectors count from the left, where sector 0 is centred, and turn through positive y.
// Substitution has ten of 36 degrees, so the right side, 180 degrees on, is sector 5. Hand
// distribution has five of 72 degrees, a pedal line has none, and a pointer 13 from the centre is
// too close to pick one.
TEST(Dials, PianoGuideSectors) {
  using K = PianoGuideKind;
  struct Case {
    K kind;
    float dx, dy;
    std::optional<std::uint8_t> sector;
  } cases[] = {
      {K::Substitution, -50, 0, 0},           {K::Substitution, 50, 0, 5},
      {K::Substitution, -15.45f, 47.55f, 2},  {K::Substitution, 15.45f, -47.55f, 7},
      {K::HandDistribution, 50, 0, 3},  // a / (2π/5) = 2.5 goes to 3
      {K::HandDistribution, -50, 0, 0},       {K::PedalLine, 50, 0, std::nullopt},
      {K::Substitution, 13, 0, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(piano_guide_dial_sector(c.kind, c.dx, c.dy), c.sector) << c.dx << "," << c.dy;
  PianoGuideStyle style;
  // Sector 9 is the last of the ten.
  EXPECT_EQ(set_piano_guide_style_part(style, K::Substitution, 9).substitution, SubstitutionMark::CrossOver4);
  EXPECT_EQ(set_piano_guide_style_part(style, K::HandDistribution, 4).hand, HandMark::ChordSplit);
  // Sector 5 is one past the last of five, so the style comes back unchanged, as it does for a
  // kind without sectors.
  EXPECT_EQ(set_piano_guide_style_part(style, K::HandDistribution, 5), style);
  EXPECT_EQ(set_piano_guide_style_part(style, K::PedalLine, 1), style);
}

}  // namespace
}  // namespace tolvarine::core
