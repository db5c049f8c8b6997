// Accidentals placed on their heads, outside the staff, ignored or stray.

#include "staff/accidental_maps.hpp"

#include <gtest/gtest.h>

#include <string>

namespace tolvarine::score_reader {
namespace {

// All distances below are in these units, so 10 is one staff space. The staff runs from y 100 to
// 140 and y grows downwards: 90 is above it, 160 below.
constexpr float kSpace = 10;
const StaffGeometry kStaff{100, 140, 0, 1000, kSpace, false};

// The first value is the left edge and the third the vertical centre, so a head at x 100 reaches
// to 112 and has its centre at 106.
StaffSymbol head(float x, float y) { return {x, 12, y, 10, 0, GlyphSymbol::head_of(HeadKind::Black)}; }
// The default height of 2.5 spaces is a full-size accidental; the cases pass 10 for a small one.
StaffSymbol acc(float x, float y, float height = 25, AccidentalKind k = AccidentalKind::Flat) {
  return {x, 8, y, height, 0, GlyphSymbol::accidental_of(k)};
}
StaffSymbol ornament(float x, float y) { return {x, 12, y, 10, 0, GlyphSymbol::ornament_of(OrnamentKind::Trill)}; }

struct Placed {
  AccidentalMaps maps;
  std::vector<CulpritMark> marks;
  std::vector<std::uint8_t> claimed;
};

// Runs one placement from a clean state. The claimed list needs one entry per symbol, as it is
// indexed like the symbols, and the first note's x is taken from the same list.
Placed place(const std::vector<StaffSymbol>& symbols, bool option, std::vector<float> bars = {},
             std::set<std::size_t> taken = {}) {
  Placed p;
  p.claimed.assign(symbols.size(), 0);
  const AccidentalPlacementInput in{symbols, kStaff, bars, first_note_x(symbols), 25, option, std::move(taken)};
  p.maps = place_accidentals(in, p.claimed, p.marks);
  return p;
}

// The flat ends at x 96, just before the two heads at 100 on its row. Both get the alteration, at
// indexes 2 and 3, while the earlier head on another row gets none. Only the accidental itself is
// claimed.
TEST(AccidentalPlacement, OnItsHeadAndItsDoubledTwin) {
  // The head at x 100 was doubled for a second voice.
  const auto p = place({head(50, 130), acc(88, 120), head(100, 120), head(100, 120)}, false);
  EXPECT_EQ(p.maps.beside, (AlterationMap{{2, -1}, {3, -1}}));
  EXPECT_TRUE(p.marks.empty());
  EXPECT_EQ(p.claimed, (std::vector<std::uint8_t>{0, 1, 0, 0}));
}

// An accidental without a head beside it is passed over, given to a head as an outside accidental,
// or marked as stray. The beside map stays empty in each case.
TEST(AccidentalPlacement, UnattachedAccidentals) {
  struct Case {
    std::string name;
    std::vector<StaffSymbol> symbols;
    bool option;
    // X positions of bar lines. With a line at 150, a head at 50 belongs to an earlier bar and the
    // small accidental at 200 is ignored; a head at 160 is in the same bar and makes it stray.
    std::vector<float> bars;
    bool stray;
    // Head index to alteration. The flat at y 90 goes to the head at 110, index 1, and not to the
    // one at 140.
    AlterationMap outside;
  } cases[] = {
      {"left of every head, full size", {acc(10, 120), head(100, 120)}, false, {}, false, {}},
      {"full size inside the staff", {head(50, 120), acc(200, 120)}, false, {}, true, {}},
      {"small, inside the staff, without the option", {head(50, 120), acc(200, 120, 10)}, false, {}, true, {}},
      {"small, with the option, no note since the bar line",
       {head(50, 120), acc(200, 120, 10)},
       true,
       {150},
       false,
       {}},
      {"small, with the option, a note since the bar line", {head(160, 120), acc(200, 120, 10)}, true, {150}, true, {}},
      {"small, below the staff under a head", {head(200, 130), acc(202, 160, 10)}, false, {}, false, {}},
      {"small, below the staff under a head and an ornament",
       {head(200, 130), ornament(200, 90), acc(202, 160, 10)},
       false,
       {},
       true,
       {}},
      {"above the staff, the nearer head wins",
       {head(200, 140), head(200, 110), acc(202, 90)},
       true,
       {},
       false,
       {{1, -1}}},
      {"above the staff with no head under it", {head(50, 120), acc(202, 90)}, true, {}, true, {}},
  };
  for (const Case& c : cases) {
    const auto p = place(c.symbols, c.option, c.bars);
    EXPECT_EQ(p.marks.size(), c.stray ? 1u : 0u) << c.name;
    if (c.stray) {
      EXPECT_EQ(p.marks[0].culprit, Culprit::StrayAccidental) << c.name;
      // In a stray row the accidental has to be the last symbol, because the expected position is
      // taken from there.
      EXPECT_EQ(p.marks[0].x, c.symbols.back().centre_x()) << c.name;
    }
    EXPECT_EQ(p.maps.outside, c.outside) << c.name;
    EXPECT_TRUE(p.maps.beside.empty()) << c.name;
  }
}

// The same layout is stray in the table above. Listing index 1 as taken suppresses the mark, yet
// the symbol still ends up claimed.
TEST(AccidentalPlacement, SignatureAndOrnamentAccidentalsAreOnlyClaimed) {
  const auto p = place({head(50, 120), acc(200, 120)}, false, {}, {1});
  EXPECT_TRUE(p.marks.empty());
  EXPECT_EQ(p.claimed[1], 1);
}

}  // namespace
}  // namespace tolvarine::score_reader
