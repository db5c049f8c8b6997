// Ornaments attached to their noteheads.

#include "staff/ornament_table.hpp"

#include <gtest/gtest.h>

#include <string>

#include "staff/head_list.hpp"

namespace tolvarine::score_reader {
namespace {

// Places ornaments over noteheads and compares the whole resulting table. Each case lists symbols;
// chords_of turns every notehead among them into a chord of its own, and place_ornaments gets both
// lists together with the bar lines.
constexpr float kSpace = 10;

StaffSymbol head(float x, float y) { return {x, 12, y, 10, 0, GlyphSymbol::head_of(HeadKind::Black)}; }
StaffSymbol ornament(float x, float y, OrnamentKind k) { return {x, 12, y, 10, 0, GlyphSymbol::ornament_of(k)}; }

std::vector<ChordEvent> chords_of(const std::vector<StaffSymbol>& symbols) {
  std::vector<ChordEvent> events;
  for (std::size_t i = 0; i < symbols.size(); ++i)
    if (is_notehead(symbols[i].symbol)) {
      ChordEvent e;
      // The head is stored as its index in the full symbol list, ornaments included, so the chords
      // are valid only with the list they were built from.
      e.heads = HeadList{i};
      e.x = symbols[i].centre_x();
      e.up = Stem::Up;
      events.push_back(e);
    }
  return events;
}

TEST(OrnamentTable, Placement) {
  // The last number of an entry is the ornament's symbol index, and the flag is true for the turn
  // standing between two notes. Under the shared trill both heads are 4 units away sideways, so
  // height decides: 15 units to the head at 110 against 35 to the one at 130.
  struct Case {
    std::string name;
    std::vector<StaffSymbol> symbols;
    std::vector<float> bars;
    OrnamentTable want;
  } cases[] = {
      {"a trill two spaces over a note",
       {head(100, 120), ornament(100, 100, OrnamentKind::Trill)},
       {},
       {{0, {false, OrnamentKind::Trill, 1}}}},
      {"a mordent nine spaces over it", {head(100, 120), ornament(100, 30, OrnamentKind::Mordent)}, {}, {}},
      {"a mordent 0.4 space over it", {head(100, 120), ornament(100, 116, OrnamentKind::Mordent)}, {}, {}},
      {"two chords under one trill: the nearer head",
       {head(100, 130), head(108, 110), ornament(104, 95, OrnamentKind::Trill)},
       {},
       {{1, {false, OrnamentKind::Trill, 2}}}},
      {"a turn between two notes",
       {head(100, 120), ornament(120, 90, OrnamentKind::Turn), head(140, 120)},
       {},
       {{0, {true, OrnamentKind::Turn, 1}}}},
      {"... with a bar line between",
       {head(100, 120), ornament(120, 90, OrnamentKind::Turn), head(140, 120)},
       {115},
       {}},
      {"a trill between two notes", {head(100, 120), ornament(120, 90, OrnamentKind::Trill), head(140, 120)}, {}, {}},
      {"two ornaments over one head: the later",
       {head(100, 120), ornament(100, 100, OrnamentKind::Trill), ornament(100, 90, OrnamentKind::Prall)},
       {},
       {{0, {false, OrnamentKind::Prall, 2}}}},
  };
  for (const Case& c : cases) {
    // Fresh flags for each case keep one case's claims from affecting the next.
    std::vector<std::uint8_t> claimed(c.symbols.size());
    EXPECT_EQ(place_ornaments(c.symbols, chords_of(c.symbols), c.bars, kSpace, claimed), c.want) << c.name;
  }
}

}  // namespace
}  // namespace tolvarine::score_reader
