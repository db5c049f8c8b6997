// Which notehead an accidental, a parenthesis or a mark belongs to.

#include "staff/accidentals.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tolvarine::score_reader {
namespace {

// One staff space; the gaps in the cases are multiples of it.
constexpr float kSpace = 10;

StaffSymbol head(float x, float y) { return {x, 12, y, 10, 0, GlyphSymbol::head_of(HeadKind::Black)}; }
// Eight wide, so an accidental at x 80 ends at 88 and a head at 93 is half a space away.
StaffSymbol acc(float x, float y, AccidentalKind k = AccidentalKind::Sharp) {
  return {x, 8, y, 25, 0, GlyphSymbol::accidental_of(k)};
}
StaffSymbol paren(float x, float y) { return {x, 4, y, 12, 0, GlyphSymbol::of(SymbolKind::Paren)}; }
StaffSymbol ornament(float x, float y, OrnamentKind k = OrnamentKind::Trill) {
  return {x, 12, y, 10, 0, GlyphSymbol::ornament_of(k)};
}

// The closing parenthesis at 103 is 4 wide and moves the edge from 100 to 107. The one at 106
// starts too far past the edge and the one at y 55 lies too far off the row. With no match the
// given edge, 100, comes back.
TEST(AccidentalSearch, ParenRightEdge) {
  // A symbol from x 90, 10 wide, at y 50; unit 10.
  StaffSymbol dot = paren(102, 50);
  // Keeps the box of a parenthesis and changes only the kind, so position alone cannot rule it
  // out.
  dot.symbol = GlyphSymbol::of(SymbolKind::Dot);
  const std::vector<StaffSymbol> symbols = {paren(103, 50), paren(106, 50), paren(103, 55), dot, paren(98.5f, 50)};
  EXPECT_FLOAT_EQ(paren_right_edge(symbols, 90, 10, 50, 100, 10), 107);
  EXPECT_FLOAT_EQ(paren_right_edge({}, 90, 10, 50, 100, 10), 100);
  // Half a unit off its height, or half a unit past its edge: no closing parenthesis.
  EXPECT_FLOAT_EQ(paren_right_edge(std::vector<StaffSymbol>{paren(101, 55), paren(105, 50)}, 90, 10, 50, 100, 10), 100);
}

// The gap runs from the accidental's right edge, 88, to the head. A head at 103 is 1.5 spaces off,
// which only the plain search accepts. A parenthesis ending at 93 cuts the gap to one space, so
// the strict search accepts it too. In a chord with a second, the nearer column at 95 vouches for
// the head at 103. A head at 118 is exactly 3 spaces off and is refused.
TEST(AccidentalSearch, HeadOfAccidental) {
  struct Case {
    std::string name;
    std::vector<StaffSymbol> symbols;  // the accidental first
    // Indexes into the symbols. The accidental is at 0, so a head's index also counts any
    // parenthesis before it.
    std::optional<std::size_t> plain, strict;
  } cases[] = {
      {"half a space before a head on its line", {acc(80, 120), head(93, 120)}, 1, 1},
      {"1.5 spaces before the staff's first note", {acc(80, 120), head(103, 120)}, 1, std::nullopt},
      {"... followed by a closing parenthesis", {acc(80, 120), paren(89, 120), head(103, 120)}, 2, 2},
      {"before the left column of a chord with a second", {acc(80, 120), head(103, 120), head(95, 125)}, 1, 1},
      {"a head 0.3 spaces off its row", {acc(80, 120), head(93, 123)}, std::nullopt, std::nullopt},
      {"two heads at one x: the earlier", {acc(80, 120), head(93, 121), head(93, 119)}, 1, 1},
      {"the nearest head in x", {acc(80, 120), head(110, 120), head(93, 120)}, 2, 2},
      {"a head 3 spaces or more past the right edge", {acc(80, 120), head(118, 120)}, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    const float first = first_note_x(c.symbols);
    EXPECT_EQ(head_of_accidental(c.symbols, 0, kSpace, first, false), c.plain) << c.name;
    EXPECT_EQ(head_of_accidental(c.symbols, 0, kSpace, first, true), c.strict) << c.name;
  }
  // An index beyond the end of the list gives no head.
  EXPECT_EQ(head_of_accidental(std::vector<StaffSymbol>{}, 0, kSpace, 0, false), std::nullopt);
}

TEST(AccidentalSearch, StackedAccidentalsReachTheFirstChordFromTheirRightmostColumn) {
  // Three columns of accidentals before the staff's first chord at x 100,
  // and the same before a later chord.
  for (const float shift : {0.0f, 200.0f}) {
    std::vector<StaffSymbol> symbols = {acc(50 + shift, 100),   acc(60 + shift, 130),   acc(70 + shift, 110),
                                        head(100 + shift, 100), head(100 + shift, 130), head(100 + shift, 110)};
    // This earlier head makes the shifted chord no longer the first. It is appended last so that
    // the chord's heads keep indexes 3 to 5, and it sits on a row none of the accidentals use.
    if (shift > 0) symbols.push_back(head(20, 150));
    const float first = first_note_x(symbols);
    const bool first_chord = shift == 0;
    EXPECT_EQ(head_of_accidental(symbols, 0, kSpace, first, false),
              first_chord ? std::optional<std::size_t>(3) : std::nullopt);
    EXPECT_EQ(head_of_accidental(symbols, 1, kSpace, first, false),
              first_chord ? std::optional<std::size_t>(4) : std::nullopt);
    EXPECT_EQ(head_of_accidental(symbols, 2, kSpace, first, false), std::optional<std::size_t>(5));
  }
}

// A head needs a parenthesis on both sides, and the opening one may stand before its accidental.
// Heads 5 and 6 have only one side each and are left out.
TEST(AccidentalSearch, ParenthesisedHeads) {
  const std::vector<StaffSymbol> symbols = {
      paren(75, 120),  acc(82, 120),    head(100, 120), paren(113, 120),  // ( # head )
      paren(180, 160), head(200, 160),                                    // ( head
      head(300, 200),  paren(313, 200),                                   // head )
  };
  EXPECT_EQ(find_parenthesised_heads(symbols, kSpace), (std::set<std::size_t>{2}));
}

// An accidental that already belongs to a head is not offered to an ornament. Otherwise the
// nearest ornament in height wins, and the earlier one on a tie: from y 100, ornaments at 90 and
// 110 are equally far, so index 0 is taken. Centres 114 and 106 are 0.8 spaces apart, too far to
// match.
TEST(OrnamentAccidentals, AccidentalsOverAndUnderOrnaments) {
  struct Case {
    std::string name;
    std::vector<StaffSymbol> symbols;
    // Keyed by the accidental's index. The value holds the ornament's index, the alteration, and
    // whether the accidental is above the ornament.
    std::map<std::size_t, OrnamentAccidental> want;
  } cases[] = {
      {"a sharp a space above a trill two spaces above a note",
       {head(100, 130), ornament(100, 110), acc(102, 100)},
       {{2, {1, 1, true}}}},
      {"a flat under a mordent",
       {ornament(100, 110, OrnamentKind::Mordent), acc(102, 120, AccidentalKind::Flat)},
       {{1, {0, -1, false}}}},
      {"a natural tied to a head is the note's",
       {ornament(100, 90), acc(80, 120, AccidentalKind::Natural), head(93, 120)},
       {}},
      {"the nearer of two ornaments", {ornament(100, 110), ornament(100, 115), acc(102, 100)}, {{2, {0, 1, true}}}},
      {"the earlier of two as near", {ornament(100, 90), ornament(100, 110), acc(102, 100)}, {{2, {0, 1, false}}}},
      {"six spaces away", {ornament(100, 160), acc(102, 100)}, {}},
      {"0.8 spaces off in centre x", {ornament(100, 110), acc(110, 100)}, {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(read_ornament_accidentals(c.symbols, kSpace, first_note_x(c.symbols)), c.want) << c.name;
}

// A mark above the chord goes to the top head and one below to the bottom head; between them it
// has none. It must clear the head by more than a small margin, as 94 passes and 96 does not
// against the head at 100, and be less than 8 spaces away: 21 passes and 20 does not.
TEST(OrnamentAccidentals, MarkToChord) {
  const std::vector<StaffSymbol> chord = {head(100, 120), head(100, 100), head(100, 140)};
  // Not sorted by height: the top head is index 1 and the bottom one index 2, so the search has to
  // compare positions.
  const std::vector<std::size_t> heads = {0, 1, 2};
  struct Case {
    float y;
    std::optional<std::size_t> head;
  } cases[] = {{96, std::nullopt},  {94, 1},  {21, 1},  {20, std::nullopt},
               {110, std::nullopt}, {146, 2}, {219, 2}, {220, std::nullopt}};
  for (const Case& c : cases) EXPECT_EQ(mark_head_of_chord(chord, heads, c.y, kSpace), c.head) << c.y;
  // Two heads at one height: the first is the top one, the second the bottom one.
  const std::vector<StaffSymbol> unison = {head(100, 120), head(100, 120)};
  const std::vector<std::size_t> both = {0, 1};
  EXPECT_EQ(mark_head_of_chord(unison, both, 110, kSpace), 0u);
  EXPECT_EQ(mark_head_of_chord(unison, both, 130, kSpace), 1u);
  // An empty chord has no head to give.
  EXPECT_EQ(mark_head_of_chord(unison, {}, 130, kSpace), std::nullopt);
}

}  // namespace
}  // namespace tolvarine::score_reader
