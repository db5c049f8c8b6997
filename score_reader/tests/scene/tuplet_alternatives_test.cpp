// Unwritten ratios of long tuplets settled by the reading that fills the bar.

#include <gtest/gtest.h>

#include <vector>

#include "scene/tuplet_alternatives.hpp"

namespace tolvarine::score_reader {
namespace {

// Trial 0 is the nearest power of two below the count and trial 1 the nearest above, so 12 gives 8
// and 16. Counts below 7 and exact powers of two have no trial at all. For 129 the lower trial is
// 128, but the upper would be 256, more than the 8-bit result can hold, so it is empty.
TEST(TupletTrialNormal, PowersOfTwoBelowAndAbove) {
  struct Case {
    unsigned actual;
    // Wider than the 8-bit values under test, so that a failure prints numbers; gtest shows an
    // 8-bit unsigned value as a character.
    std::optional<unsigned> trial0, trial1;
  };
  const Case cases[] = {
      {7, 4, 8},      {9, 8, 16},  {12, 8, 16}, {13, 8, 16},   {127, 64, 128}, {8, {}, {}},
      {6, {}, {}},    {5, {}, {}}, {3, {}, {}}, {128, {}, {}}, {129, 128, {}},  // 256 does not fit the count
      {255, 128, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.actual);
    // The rows must stay within 0 to 255, as a larger count would wrap here without notice and
    // test another number.
    const auto a = static_cast<std::uint8_t>(c.actual);
    const auto t0 = tuplet_trial_normal(a, 0), t1 = tuplet_trial_normal(a, 1);
    EXPECT_EQ(t0 ? std::optional<unsigned>(*t0) : std::nullopt, c.trial0);
    EXPECT_EQ(t1 ? std::optional<unsigned>(*t1) : std::nullopt, c.trial1);
  }
}

// The staff and centre get distinctive values that no trial should touch, so the test can tell a
// copied mark from a freshly built one.
TupletMark mark(std::uint8_t n, std::uint8_t m, bool known) {
  TupletMark t;
  t.n = n;
  t.m = m;
  t.known_ratio = known ? 1 : 0;
  t.staff = 3;
  t.cx = 0.25f;
  return t;
}

// A trial fills in the missing count and sets the ratio as known. A mark it cannot help comes back
// unchanged: 200 takes 128 in trial 0, but in trial 1 it would need 256, so its count stays 0 and
// its ratio unknown.
TEST(TupletTrialMarks, OnlyUnwrittenLongRatiosTakeTheTrialCount) {
  struct Case {
    const char* name;
    TupletMark in;
    std::uint8_t m0, m1;
    bool known0, known1;
  };
  const Case cases[] = {
      {"7 without a count: 7:4, then 7:8", mark(7, 0, false), 4, 8, true, true},
      {"11 without a count: 11:8, then 11:16", mark(11, 0, false), 8, 16, true, true},
      {"6 is below 7", mark(6, 0, false), 0, 0, false, false},
      {"8 is a power of two", mark(8, 0, false), 0, 0, false, false},
      {"a known count stays", mark(7, 6, true), 6, 6, true, true},
      {"200 has no count in trial 1", mark(200, 0, false), 128, 0, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<TupletMark> page = {c.in};
    const auto t0 = tuplet_trial_marks(page, 0), t1 = tuplet_trial_marks(page, 1);
    // Marks without a trial count are still returned, one out for one in. The assertion also
    // guards the indexing that follows.
    ASSERT_EQ(t0.size(), 1u);
    ASSERT_EQ(t1.size(), 1u);
    EXPECT_EQ(t0[0].m, c.m0);
    EXPECT_EQ(t1[0].m, c.m1);
    EXPECT_EQ(t0[0].known_ratio != 0, c.known0);
    EXPECT_EQ(t1[0].known_ratio != 0, c.known1);
    EXPECT_EQ(t1[0].valid(), c.known1);
    // The rest of the mark is copied unchanged.
    EXPECT_EQ(t1[0].staff, 3u);
    EXPECT_EQ(t1[0].cx, 0.25f);
    EXPECT_EQ(t1[0].n, c.in.n);
  }
}

// Without a length the bar is one whose reading failed on a tuplet. With a length it is a reading
// without notes, which fills the bar only if the length equals the expected one, 1/1 by default.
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

// The bar must already hold a reading, since the music is dereferenced unchecked. The added note
// makes the music differ while the length stays the same.
Measure with_note(Measure m) {
  m.music->notes.push_back({60, Frac{0, 1}, Frac{1, 1}, 0});
  return m;
}

// An alternative counts only if its bar reads, has the expected length and starts at the same x as
// the open bar. If both count they must hold equal music, and the first is then reported; with
// different music neither is taken and the bar stays unread.
TEST(SettleTupletBars, ABarTakesTheOneAlternativeThatFillsIt) {
  struct Case {
    const char* name;
    Measure alt0, alt1;
    bool replaced;
    // Index of the alternative the music came from, or empty when nothing was settled.
    std::optional<std::size_t> from;
  };
  const Case cases[] = {
      {"only 7:4 fills the bar", bar(0.5f, Frac{1, 1}), bar(0.5f, Frac{1, 2}), true, 0},
      {"only 7:8 fills the bar", bar(0.5f, std::nullopt), bar(0.5f, Frac{1, 1}), true, 1},
      {"both fill it alike", bar(0.5f, Frac{1, 1}), bar(0.5f, Frac{1, 1}), true, 0},
      {"both fill it, otherwise", bar(0.5f, Frac{1, 1}), with_note(bar(0.5f, Frac{1, 1})), false, std::nullopt},
      {"neither fills it", bar(0.5f, Frac{3, 4}), bar(0.5f, std::nullopt), false, std::nullopt},
      {"the filling bar starts elsewhere", bar(0.6f, Frac{1, 1}), bar(0.5f, Frac{1, 2}), false, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Built anew for each case because the call changes the bars in place. The first bar is
    // already read and equal everywhere, so only the second one is open.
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
