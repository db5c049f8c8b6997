#include "tolvarine/core/tools/choice_dials.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace tolvarine::core {
namespace {

// A pointer at `degrees` clockwise from straight up, `r` away from the centre.
base::Point towards(double degrees, double r) {
  const double a = degrees * std::numbers::pi / 180.0;
  return {static_cast<float>(r * std::sin(a)), static_cast<float>(-r * std::cos(a))};
}

TEST(ChoiceDials, RingSectors) {
  struct Case {
    std::size_t n;
    base::Point offset;
    std::optional<std::size_t> item;
  } cases[] = {
      {15, {0, 0}, std::nullopt},        // on the centre
      {15, {0, -13.99f}, std::nullopt},  // inside the dead zone
      {15, {0, -14}, 0},                 // on its edge
      {15, {20, 0}, 4},                  // 90 / 24 = 3.75
      {15, {0, 20}, 8},                  // 180 / 24 = 7.5, half away from zero
      {15, towards(-11.9, 30), 0},       // just left of the top
      {15, towards(348.1, 30), 0},       // the same sector from the other side
      {15, towards(12.1, 30), 1},        // past half a sector
      {5, {0, -40}, 0},                  // "Ped."
      {5, {-40, 0}, 4},                  // 270 / 72 = 3.75
      {4, {40, 0}, 1},                   // "Lift"
      {4, {0, 40}, 2},                   // "Roll"
      {0, {0, -40}, std::nullopt},       // no items
      {5, {NAN, 30}, std::nullopt},      // not finite
      {5, {INFINITY, 0}, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(radial_sector_at(c.n, c.offset.x, c.offset.y), c.item) << c.n << " " << c.offset.x << "," << c.offset.y;
  }
}

TEST(ChoiceDials, PositionPicks) {
  struct Case {
    base::Point offset;
    std::optional<std::uint8_t> position;
  } cases[] = {
      {{0, 0}, std::nullopt},
      {{0, -9.99f}, std::nullopt},
      {{0, -10}, 1},  // "I" straight up
      {{20, 0}, 5},   // straight right: 84 to 108 degrees is "V"
      {{0, 20}, 9},   // straight down: the edge of "VIII" and "IX" goes to "IX"
      {towards(11.9, 50), 1},
      {towards(12.1, 50), 2},
      {towards(-11.9, 50), 1},
      {towards(-12.1, 50), 15},  // "XV" just left of the top
      {towards(335.9, 50), 15},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(position_dial_pick(c.offset.x, c.offset.y), c.position) << c.offset.x << "," << c.offset.y;
  }
}

TEST(ChoiceDials, PositionLabelsAndGuideTexts) {
  const auto labels = position_dial_labels(78);
  EXPECT_EQ(labels[0].label, "I");
  EXPECT_NEAR(labels[0].offset.x, 0, 1e-4);
  EXPECT_NEAR(labels[0].offset.y, -78, 1e-4);
  EXPECT_EQ(labels[14].label, "XV");
  EXPECT_EQ(labels[8].label, "IX");
  EXPECT_NEAR(labels[8].offset.x, 78 * std::sin(192 * std::numbers::pi / 180), 1e-4);
  for (std::uint8_t k = 1; k <= 15; ++k) {
    EXPECT_EQ(position_numeral(k), labels[k - 1].label);
    // Each numeral is picked from its own direction.
    EXPECT_EQ(position_dial_pick(labels[k - 1].offset.x, labels[k - 1].offset.y), k);
  }
  EXPECT_EQ(position_numeral(0), "");
  EXPECT_EQ(position_numeral(16), "");

  using K = PianoGuideKind;
  EXPECT_EQ(piano_guide_choice_count(K::PedalLine), 0u);
  EXPECT_EQ(piano_guide_choice_text(K::PedalLine, 0), "");
  EXPECT_EQ(piano_guide_choice_text(K::Substitution, 0), "1\u20132");
  EXPECT_EQ(piano_guide_choice_text(K::Substitution, 6), "1\u20133");
  EXPECT_EQ(piano_guide_choice_text(K::Substitution, 7), "1_");
  EXPECT_EQ(piano_guide_choice_text(K::Substitution, 9), "4^");
  EXPECT_EQ(piano_guide_choice_text(K::Substitution, 10), "");
  EXPECT_EQ(piano_guide_choice_text(K::HandDistribution, 0), "RH");
  EXPECT_EQ(piano_guide_choice_text(K::HandDistribution, 4), "Split");
  EXPECT_EQ(piano_guide_choice_text(K::HandDistribution, 5), "");
  EXPECT_EQ(substitution_text(3), "5\u20134");
}

TEST(ChoiceDials, FingeringFlicks) {
  using enum Tool;
  struct Case {
    Tool tool;
    base::Point v;
    std::optional<std::uint8_t> value;
  } cases[] = {
      {ZelkStamp, {0, 0}, std::nullopt},  // held still: nothing
      {ZelkStamp, {9.9f, 0}, std::nullopt},
      {ZelkStamp, {0, -30}, 0},    // "p"
      {ZelkStamp, {30, 0}, 1},     // "i"
      {ZelkStamp, {0, 30}, 2},     // "m"
      {ZelkStamp, {-30, 0}, 3},    // "a"
      {ZelkStamp, {30, -30}, 1},   // -45 degrees is right
      {ZelkStamp, {30, 30}, 2},    // 45 degrees is down
      {ZelkStamp, {-30, -30}, 0},  // -135 degrees is up
      {LhStamp, {0, 0}, 4},        // open string
      {LhStamp, {4.9f, 0}, 4},
      {LhStamp, {30, 0}, 1},  // "2"
      {LhStamp, {-30, 0}, 3},
      {StringStamp, {0, 0}, 0},
      {StringStamp, {0, -30}, 0},   // sector 0 starts straight up
      {StringStamp, {-1, -30}, 5},  // just left of up: string 6
      {StringStamp, {30, 0}, 1},    // 90 degrees: string 2
      {StringStamp, {0, 30}, 3},    // 180 degrees
      {Pen, {30, 0}, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(fingering_choice(c.tool, c.v.x, c.v.y), c.value)
        << tool_variant_name(c.tool) << " " << c.v.x << "," << c.v.y;
  }
  EXPECT_EQ(fingering_gesture(ZelkStamp)->cross, 4);
  EXPECT_EQ(fingering_gesture(LhStamp)->cross, 5);
  EXPECT_EQ(fingering_gesture(StringStamp)->cross, 6);
  EXPECT_FALSE(fingering_gesture(Pen));
}

TEST(ChoiceDials, RomanNumeralRings) {
  struct Step {
    base::Point v;
    RomanPick after;
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
  } cases[] = {
      {"up: a degree, then a figure, then back in",
       {{{0, -40}, {0, std::nullopt}}, {{0, -100}, {0, 0}}, {{0, -40}, {0, std::nullopt}}}},
      {"right: iii, then the figure nearest 90 degrees", {{{60, 0}, {2, std::nullopt}}, {{120, 0}, {2, 2}}}},
      {"outwards keeps the inner degree", {{{0, -40}, {0, std::nullopt}}, {{120, 0}, {0, 2}}}},
      {"straight out picks both", {{{0, 100}, {4, 4}}}},
      {"the dead zone keeps the choice", {{{-40, 0}, {6, std::nullopt}}, {{3, 3}, {6, std::nullopt}}}},
      {"not finite keeps it", {{{NAN, 50}, {}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RomanPick pick;
    for (const Step& s : c.steps) {
      pick = pick_roman_choice(pick, s.v.x, s.v.y);
      EXPECT_EQ(pick, s.after) << s.v.x << "," << s.v.y;
    }
  }
  EXPECT_EQ(roman_degree_label(7), "vii\u00B0");
  EXPECT_EQ(roman_figure_label(6), "Cad.");
  EXPECT_EQ(roman_figure_label(7), "");
}

}  // namespace
}  // namespace tolvarine::core
