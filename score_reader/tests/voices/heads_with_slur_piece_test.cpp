// The heads that a slur-piece glyph stands in front of.
#include <gtest/gtest.h>

#include "voices/slur_pieces.hpp"

namespace tolvarine::score_reader {
namespace {

// Each symbol gets a 1 by 1 box and the test passes a staff space of 1, so differences in x and y
// read directly as spaces. A head is built by head_of because it needs a HeadKind; the other
// kinds, Note among them, go through of.
StaffSymbol at(SymbolKind kind, float x, float y) {
  StaffSymbol s;
  s.x = x;
  s.y = y;
  s.width = 1;
  s.height = 1;
  s.symbol = kind == SymbolKind::Head ? GlyphSymbol::head_of(HeadKind::Black) : GlyphSymbol::of(kind);
  return s;
}

TEST(HeadsWithSlurPiece, LooksBackToThePreviousHead) {
  using K = SymbolKind;
  // Staff space 1.
  const struct {
    const char* what;
    std::vector<StaffSymbol> symbols;
    // Indices into symbols, as a set, so the order in which heads are found does not matter.
    std::set<std::size_t> want;
  } cases[] = {
      {"no slur piece", {at(K::Head, 10, 0), at(K::Head, 12, 0)}, {}},
      {"a piece just before a head", {at(K::SlurPiece, 8, 0.5f), at(K::Head, 10, 0)}, {1}},
      {"a piece over the head's right edge plus a space", {at(K::Head, 10, 0), at(K::SlurPiece, 12.1f, 0)}, {}},
      {"a first head looks back 6 spaces", {at(K::SlurPiece, 4.1f, 0), at(K::Note, 10, 0)}, {1}},
      {"not further", {at(K::SlurPiece, 3.9f, 0), at(K::Head, 10, 0)}, {}},
      {"a piece before the previous head of the line marks that head only",
       {at(K::SlurPiece, 3, 0), at(K::Head, 5, 0), at(K::Head, 10, 0)},
       {1}},
      {"within 1.5 spaces of the previous head it marks both",
       {at(K::Head, 5, 0), at(K::SlurPiece, 3.6f, 0), at(K::Head, 10, 0)},
       {0, 2}},
      {"a head on another line does not limit",
       {at(K::SlurPiece, 5, 0), at(K::Head, 7, 2), at(K::Head, 10, 0)},
       {1, 2}},
      {"a piece 3.5 spaces away vertically", {at(K::SlurPiece, 8, 3.5f), at(K::Head, 10, 0)}, {}},
  };
  // The rows sit close to the limits: a piece at 4.1 is 5.9 from the head at 10 and marks it, one
  // at 3.9 is 6.1 away and does not.
  for (const auto& c : cases) EXPECT_EQ(heads_with_slur_piece(c.symbols, 1), c.want) << c.what;
  // Row 5 has its only slur piece at index 0; adding or moving rows above it changes what is
  // checked here.
  EXPECT_EQ(slur_piece_items(cases[5].symbols), std::vector<std::size_t>{0});
}

}  // namespace
}  // namespace tolvarine::score_reader
