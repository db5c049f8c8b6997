// Unwritten ratios of long tuplets settled by the reading that fills the bar.

#include <gtest/gtest.h>

#include <vector>

#include "scene/tuplet_alternatives.hpp"

namespace tolvarine::score_reader {
namespace {

TEST(UnwrittenTupletRatios, PowersOfTwoBelowAndAbove) {
  using R = std::optional<std::array<std::uint8_t, 2>>;
  EXPECT_EQ(unwritten_tuplet_ratios(7), (R{{4, 8}}));
  EXPECT_EQ(unwritten_tuplet_ratios(9), (R{{8, 16}}));
  EXPECT_EQ(unwritten_tuplet_ratios(13), (R{{8, 16}}));
  EXPECT_EQ(unwritten_tuplet_ratios(8), std::nullopt);
  EXPECT_EQ(unwritten_tuplet_ratios(5), std::nullopt);
  EXPECT_EQ(unwritten_tuplet_ratios(3), std::nullopt);
}

Measure bar(float x0, std::optional<Frac> length, Frac expected = {1, 1}) {
  Measure m;
  m.x0 = x0;
  m.expected = expected;
  if (length) {
    MeasureMusic music;
    music.length = *length;
    m.music = music;
  } else {
    m.music = unexpected(Culprit::Tuplet);
  }
  return m;
}

TEST(SettleTupletBars, ABarTakesTheOneAlternativeThatFillsIt) {
  struct Case {
    const char* name;
    Measure alt0, alt1;
    bool replaced;
    std::optional<std::size_t> from;
  };
  const Case cases[] = {
      {"only 7:4 fills the bar", bar(0.5f, Frac{1, 1}), bar(0.5f, Frac{1, 2}), true, 0},
      {"only 7:8 fills the bar", bar(0.5f, std::nullopt), bar(0.5f, Frac{1, 1}), true, 1},
      {"both fill it", bar(0.5f, Frac{1, 1}), bar(0.5f, Frac{1, 1}), false, std::nullopt},
      {"neither fills it", bar(0.5f, Frac{3, 4}), bar(0.5f, std::nullopt), false, std::nullopt},
      {"the filling bar starts elsewhere", bar(0.6f, Frac{1, 1}), bar(0.5f, Frac{1, 2}), false, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Measure> bars = {bar(0.1f, Frac{1, 1}), bar(0.5f, std::nullopt)};
    const std::vector<Measure> a0 = {bar(0.1f, Frac{1, 1}), c.alt0}, a1 = {bar(0.1f, Frac{1, 1}), c.alt1};
    const auto from = settle_tuplet_bars(bars, {TupletAlternative{a0}, TupletAlternative{a1}});
    EXPECT_EQ(from, c.from);
    EXPECT_EQ(bars[1].music.has_value(), c.replaced);
  }
  // An alternative with fewer bars gives nothing for the bars it lacks.
  std::vector<Measure> bars = {bar(0.1f, std::nullopt)};
  EXPECT_EQ(settle_tuplet_bars(bars, {TupletAlternative{}, TupletAlternative{}}), std::nullopt);
}

}  // namespace
}  // namespace tolvarine::score_reader
