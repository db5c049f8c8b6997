// Stemless chords and rests.

#include "staff/stemless.hpp"

#include <gtest/gtest.h>

#include <string>

namespace tolvarine::score_reader {
namespace {

// Runs the reader of stemless chords and rests on small hand-placed staves and checks the grouping
// of heads, the written values, and the marks and claims it leaves. The builders make symbols from
// a left edge and a height, and read() passes them on with bar lines, stems and earlier claims.
// Events, marks and claims come back together, so a test can check what was read and what was
// refused in one call.
constexpr float kSpace = 10;
// Four spaces of 10 from 100 to 140: heads 5 apart in y are a second apart, heads 10 apart a
// third.
const StaffGeometry kStaff{100, 140, 0, 1000, kSpace, false};

StaffSymbol at(float x, float y, GlyphSymbol g, float width = 14) { return {x, width, y, 10, 0, g}; }
StaffSymbol head(float x, float y, HeadKind k = HeadKind::Whole) { return at(x, y, GlyphSymbol::head_of(k)); }
StaffSymbol rest(float x, float y, RestKind k) { return at(x, y, GlyphSymbol::rest_of(k), 10); }
StaffSymbol dot(float x, float y) { return at(x, y, GlyphSymbol::of(SymbolKind::Dot), 3); }

struct Read {
  std::vector<ChordEvent> events;
  std::vector<CulpritMark> marks;
  std::vector<std::uint8_t> claimed;
};

// Without claims given, each symbol starts unclaimed; a list that is given needs one entry per
// symbol, in the same order. The reader writes into r.claimed, so the caller's list stays as it
// was.
Read read(const std::vector<StaffSymbol>& symbols, std::vector<float> bars = {},
          std::vector<std::optional<std::size_t>> stem_of = {}, std::vector<std::uint8_t> claimed = {}) {
  Read r;
  r.claimed = claimed.empty() ? std::vector<std::uint8_t>(symbols.size()) : claimed;
  const DotContext dots{symbols, kStaff, bars, {}};
  read_stemless_chords_and_rests({dots, stem_of}, r.claimed, r.events, r.marks);
  return r;
}

// A rest has no head list, so the null check turns it into an empty vector.
std::vector<std::size_t> heads(const ChordEvent& e) {
  return e.heads ? std::vector<std::size_t>(e.heads->begin(), e.heads->end()) : std::vector<std::size_t>{};
}

// Heads are 14 wide, so one at x 100 ends at 114: a neighbour at 112 overlaps it by 2, while one
// at 130 leaves a gap of 1.6 spaces and stays its own chord.
TEST(StemlessChords, Grouping) {
  struct Case {
    std::string name;
    std::vector<StaffSymbol> symbols;
    std::vector<float> bars;
    std::size_t chords;
  } cases[] = {
      {"a third apart at one x", {head(100, 120), head(100, 110)}, {}, 1},
      {"a second, side by side", {head(100, 120), head(112, 115)}, {}, 1},
      {"... with a bar line between", {head(100, 120), head(112, 115)}, {110}, 2},
      {"... apart", {head(100, 120), head(130, 115)}, {}, 2},
      {"side by side a third apart", {head(100, 120), head(112, 110)}, {}, 2},
      {"a whole head and a breve at one x", {head(100, 120), head(100, 110, HeadKind::Breve)}, {}, 2},
  };
  for (const Case& c : cases) {
    const Read r = read(c.symbols, c.bars);
    EXPECT_EQ(r.events.size(), c.chords) << c.name;
    EXPECT_TRUE(r.marks.empty()) << c.name;
    for (const ChordEvent& e : r.events) EXPECT_EQ(e.up, Stem::None) << c.name;
  }
}

// A dot adds half the value, so the square head's 1/4 becomes 3/8. It also settles full_bar: the
// plain whole rest may stand for a full bar, the dotted one is exactly 3/2.
TEST(StemlessChords, Values) {
  struct Case {
    std::string name;
    std::vector<StaffSymbol> symbols;
    Frac dur;
    bool full_bar;
  } cases[] = {
      {"whole", {head(100, 120)}, {1, 1}, false},
      {"breve", {head(100, 120, HeadKind::Breve)}, {2, 1}, false},
      {"square", {head(100, 120, HeadKind::Square)}, {1, 4}, false},
      {"dotted square", {head(100, 120, HeadKind::Square), dot(117, 120)}, {3, 8}, false},
      {"dotted half rest", {rest(100, 120, RestKind::Half), dot(113, 120)}, {3, 4}, false},
      {"dotted whole rest", {rest(100, 120, RestKind::Whole), dot(113, 120)}, {3, 2}, false},
      {"whole rest", {rest(100, 120, RestKind::Whole)}, {1, 1}, true},
      {"eighth rest", {rest(100, 120, RestKind::Eighth)}, {1, 8}, false},
      {"breve rest", {at(100, 120, GlyphSymbol::of(SymbolKind::BreveRest))}, {2, 1}, true},
  };
  for (const Case& c : cases) {
    const Read r = read(c.symbols);
    ASSERT_EQ(r.events.size(), 1u) << c.name;
    EXPECT_EQ(r.events[0].dur, c.dur) << c.name;
    EXPECT_EQ(r.events[0].full_bar, c.full_bar) << c.name;
  }
}

TEST(StemlessChords, MarksAndClaims) {
  // A black head without a stem, a diamond on a stem, a rest claimed before.
  const std::vector<StaffSymbol> symbols = {head(100, 120, HeadKind::Black), head(200, 120, HeadKind::Diamond),
                                            rest(300, 120, RestKind::Quarter)};
  const Read r = read(symbols, {}, {std::nullopt, 0, std::nullopt}, {0, 0, 1});
  ASSERT_EQ(r.marks.size(), 2u);
  // The mark sits at the middle of the head: 100 plus half its width of 14 is 107.
  EXPECT_EQ(r.marks[0], (CulpritMark{107, Culprit::UnreadNote, PagePoint{107, 120}}));
  EXPECT_EQ(r.marks[1].culprit, Culprit::Harmonic);
  // The one event is the rest, read although it was claimed beforehand. The two heads give no
  // event here, yet both end up claimed.
  ASSERT_EQ(r.events.size(), 1u);
  EXPECT_TRUE(r.events[0].is_rest());
  EXPECT_EQ(r.claimed, (std::vector<std::uint8_t>{1, 1, 1}));
  EXPECT_EQ(heads(r.events[0]), std::vector<std::size_t>{});
}

}  // namespace
}  // namespace tolvarine::score_reader
