// Culprit marks of what the symbol phases left unexplained.

#include "staff/leftover_marks.hpp"

#include <gtest/gtest.h>

#include <string>

#include "staff/head_list.hpp"

namespace tolvarine::score_reader {
namespace {

// Feeds mark_leftovers hand-built symbols on one staff and compares the culprits it appends, in
// order. The helper culprits supplies bar lines at 300, 600 and 900 and drops the rest of each
// mark, so a failure shows which culprit was raised but not where. One test varies symbols, claims
// and nearby chords; the other varies ottava lines.
constexpr float kSpace = 10;
const StaffGeometry kStaff{100, 140, 0, 1000, kSpace, false};

StaffSymbol at(float x, float y, GlyphSymbol g, float height = 10) { return {x, 10, y, height, 0, g}; }

std::vector<Culprit> culprits(const std::vector<StaffSymbol>& symbols, std::vector<std::uint8_t> claimed = {},
                              bool short_beamed = false, std::vector<ChordEvent> small = {},
                              std::vector<const OttavaLine*> ottavas = {}) {
  // An empty claim list stands for nothing claimed; it is widened so that there is one flag per
  // symbol.
  if (claimed.empty()) claimed.assign(symbols.size(), 0);
  const std::vector<float> bars = {300, 600, 900};
  std::vector<CulpritMark> marks;
  mark_leftovers({symbols, claimed, kStaff, bars, {}, small, ottavas, 10, short_beamed, false, false}, marks);
  std::vector<Culprit> out;
  for (const CulpritMark& m : marks) out.push_back(m.culprit);
  return out;
}

TEST(LeftoverMarks, Symbols) {
  using V = std::vector<Culprit>;
  const GlyphSymbol paren = GlyphSymbol::of(SymbolKind::Paren), unknown = GlyphSymbol::of(SymbolKind::Unknown);
  ChordEvent grace;
  grace.heads = HeadList{0};
  grace.x = 115;
  EXPECT_EQ(culprits({at(100, 120, GlyphSymbol::digit(3))}), V{Culprit::Tuplet});
  EXPECT_EQ(culprits({at(100, 120, GlyphSymbol::digit(3))}, {1}), V{});
  EXPECT_EQ(culprits({at(100, 120, paren)}, {}, true), V{Culprit::UnknownGlyph});
  EXPECT_EQ(culprits({at(100, 120, paren)}), V{});
  // The sharp 8 units to the right is claimed, and the paren beside it then stays unmarked even
  // with short_beamed set.
  EXPECT_EQ(
      culprits({at(100, 120, paren), at(108, 120, GlyphSymbol::accidental_of(AccidentalKind::Sharp))}, {0, 1}, true),
      V{});
  EXPECT_EQ(culprits({at(100, 120, GlyphSymbol::of(SymbolKind::GraceSlash))}, {}, false, {grace}), V{});
  // Moving the small chord from 15 to 25 units right of the slash's x leaves the slash
  // unexplained.
  grace.x = 125;
  EXPECT_EQ(culprits({at(100, 120, GlyphSymbol::of(SymbolKind::GraceSlash))}, {}, false, {grace}),
            V{Culprit::GraceOrCue});
  // At y 70 the glyph lies three spaces above the top line; there height decides, 10 being ignored
  // and 30 marked.
  EXPECT_EQ(culprits({at(100, 70, unknown, 10)}), V{});
  EXPECT_EQ(culprits({at(100, 70, unknown, 30)}), V{Culprit::UnknownGlyph});
  EXPECT_EQ(culprits({at(100, 120, GlyphSymbol::of(SymbolKind::Head))}), V{});
}

TEST(LeftoverMarks, AnOttavaLineMarksEveryBarItSpans) {
  OttavaLine line;
  line.x0 = 400;
  line.x1 = 750;
  OttavaLine resolved = line;
  resolved.resolved = true;
  resolved.shift = 1;
  using V = std::vector<Culprit>;
  // The span 400 to 750 crosses the line at 600, so it touches two bars and gives two marks; the
  // resolved line adds none.
  EXPECT_EQ(culprits({}, {}, false, {}, {&line, &resolved}), (V{Culprit::Ottava, Culprit::Ottava}));
}

}  // namespace
}  // namespace tolvarine::score_reader
