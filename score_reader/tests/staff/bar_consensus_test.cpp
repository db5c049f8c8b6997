// The length most bars of a score share, given to the bars no time signature
// was read for.

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "scene/one_note_bars.hpp"
#include "staff/bar_consensus.hpp"

namespace tolvarine::score_reader {
namespace {

using testing::one_note_bar;

// The expected length equals the bar's own reading, so the bar stands for one that a time
// signature already settled.
Measure metered(Frac length) {
  Measure bar = one_note_bar(length);
  bar.expected = length;
  return bar;
}

// The pointers lead into the vector itself, so the settling writes straight to these bars. The
// vector must not grow while they are in use.
std::vector<Measure*> pointers(std::vector<Measure>& bars) {
  std::vector<Measure*> out;
  for (Measure& b : bars) out.push_back(&b);
  return out;
}

// The winner needs at least three votes as well as a majority. Two of three is too few, three
// against three is a tie, and readings of zero length do not vote, which leaves 3/4 the winner in
// the last row.
TEST(SettleUnmeteredBars, TheLengthMostBarsShareIsTrustedOnlyByAClearMajority) {
  struct Case {
    const char* name;
    std::vector<Frac> lengths;   // unmetered bars with readings, in score order
    // When empty, no bar gets an expected length and each one loses its music.
    std::optional<Frac> winner;  // the length they all receive
  };
  const Case cases[] = {
      {"three of four agree", {{1, 1}, {1, 1}, {3, 4}, {1, 1}}, Frac{1, 1}},
      {"a count of two is too few", {{3, 4}, {3, 4}, {1, 1}}, std::nullopt},
      {"a tie of three and three is no majority", {{1, 2}, {1, 2}, {1, 2}, {3, 4}, {3, 4}, {3, 4}}, std::nullopt},
      {"empty readings count for nothing", {{0, 1}, {0, 1}, {0, 1}, {3, 4}, {3, 4}, {3, 4}}, Frac{3, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Measure> bars;
    for (Frac l : c.lengths) bars.push_back(one_note_bar(l));
    settle_unmetered_bars(pointers(bars));
    for (std::size_t i = 0; i < bars.size(); ++i) {
      EXPECT_EQ(bars[i].expected, c.winner) << i;
      // A bar keeps its reading only if it matches the winner. In the first row the 3/4 bar is
      // given 1/1 and becomes a bar that does not fill.
      const bool keeps = c.winner && c.lengths[i] == *c.winner;
      EXPECT_EQ(bars[i].music.has_value(), keeps) << i;
      if (!keeps) {
        EXPECT_EQ(bars[i].music.error(), Culprit::DoesNotFill) << i;
      }
    }
  }
}

// The two unmetered bars disagree, one vote each, and could settle nothing alone. With the metered
// bars the count is eleven for 1/1 and two for 3/4.
TEST(SettleUnmeteredBars, MeteredBarsVoteButKeepTheirOwnLength) {
  // Ten read bars of 4/4 under a time signature, then two bars without one.
  std::vector<Measure> bars(10, metered({1, 1}));
  bars.push_back(one_note_bar({1, 1}));
  bars.push_back(one_note_bar({3, 4}));
  // Differs from the winner on purpose: its own length stands and its music is kept.
  bars.push_back(metered({3, 4}));
  settle_unmetered_bars(pointers(bars));
  EXPECT_EQ(bars[10].expected, (Frac{1, 1}));
  EXPECT_TRUE(bars[10].music.has_value());
  EXPECT_EQ(bars[11].expected, (Frac{1, 1}));
  // Stops the test here if the bar still has music, since asking for the error would then be
  // undefined.
  ASSERT_FALSE(bars[11].music.has_value());
  EXPECT_EQ(bars[11].music.error(), Culprit::DoesNotFill);
  EXPECT_TRUE(bars[11].partial.has_value());  // cut at the trusted length
  EXPECT_EQ(bars[12].expected, (Frac{3, 4}));
  EXPECT_TRUE(bars[12].music.has_value());
}

// A refused bar has no length to vote with but still receives the winner, here 1/1 by three votes
// to one. Its own culprit is not replaced by DoesNotFill, and no partial reading appears.
TEST(SettleUnmeteredBars, RefusedBarsTakeTheLengthAndKeepTheirCulprit) {
  std::vector<Measure> bars = {one_note_bar({3, 4}), one_note_bar({1, 1}), one_note_bar({1, 1}), one_note_bar({1, 1})};
  Measure refused;
  refused.music = unexpected(Culprit::UnknownGlyph);
  bars.push_back(refused);
  // Taken after the last push_back, because a growing vector may move its bars and leave earlier
  // pointers dangling.
  std::vector<Measure*> list = pointers(bars);
  list.push_back(nullptr);  // passed over
  settle_unmetered_bars(list);
  EXPECT_EQ(bars[4].expected, (Frac{1, 1}));
  EXPECT_EQ(bars[4].music.error(), Culprit::UnknownGlyph);
  EXPECT_FALSE(bars[4].partial);
}

}  // namespace
}  // namespace tolvarine::score_reader
