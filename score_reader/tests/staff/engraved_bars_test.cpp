// The bar fixtures engraved by LilyPond and MuseScore 3 (data/bars/): what
// the page pass finds on them before the staff reader, and, end to end, each
// staff's bars against the notes of the fixture's source.

#include <gtest/gtest.h>

#include <iostream>
#include <map>
#include <set>

#include "engraved_page.hpp"
#include "fixture_staves.hpp"
#include "source_notes.hpp"
#include "staff/bar_lines.hpp"

namespace tolvarine::score_reader {
namespace {

using testing::bar_fixture_path;
using testing::bar_fixtures;
using testing::BarTally;
using testing::ExpectedBar;

// Bars per system and the bars to be refused as an unknown glyph, from the notes file.
struct Layout {
  std::map<std::uint32_t, std::uint32_t> bars;
  std::set<std::pair<std::uint32_t, std::uint32_t>> unknown;
};

Layout layout_of(const std::vector<ExpectedBar>& bars) {
  Layout out;
  for (const ExpectedBar& b : bars) {
    out.bars[b.system] = std::max(out.bars[b.system], b.bar);
    if (b.refused == Culprit::UnknownGlyph) out.unknown.insert({b.system, b.bar});
  }
  return out;
}

// One staff per system; each staff's bar lines give the bars of its system
// (what stands after the last bar line is a courtesy signature); every glyph
// is one the reader knows but the ones drawn to refuse their bars (unknown
// glyphs and cross heads), and every drawn head is a notehead.
TEST(EngravedBars, PagePassFindsStavesBarsAndSymbols) {
  for (const auto& f : bar_fixtures()) {
    SCOPED_TRACE(f.pdf);
    const auto expected = testing::load_expected_bars(bar_fixture_path(f.notes));
    ASSERT_TRUE(expected) << expected.error();
    const Layout layout = layout_of(*expected);
    const auto e = testing::engraved_page("bars/" + f.pdf);
    ASSERT_EQ(e.staves.size(), layout.bars.size());
    const BarLineHint hint = bar_line_hint(e.page.engraver, std::nullopt, false);
    std::set<std::pair<std::uint32_t, std::uint32_t>> unknown;
    for (std::size_t s = 0; s < e.staves.size(); ++s) {
      const auto system = static_cast<std::uint32_t>(s + 1);
      const auto bars = find_staff_bar_lines(s, e.staves, e.symbols, e.strokes, hint);
      std::size_t drawn = bars.size();
      if (drawn > 1) {
        // A courtesy signature after the last bar line: digits on the staff
        // or accidentals, and no note or rest.
        bool notes = false, signature = false;
        for (const StaffSymbol& y : e.symbols[s]) {
          if (y.x < bars[drawn - 2] || y.x > bars[drawn - 1]) continue;
          const SymbolKind k = y.symbol.kind;
          notes = notes || is_notehead(y.symbol) || k == SymbolKind::Rest;
          signature = signature || k == SymbolKind::Accidental ||
                      (k == SymbolKind::Digit && y.y > e.staves[s].top && y.y < e.staves[s].bottom);
        }
        if (signature && !notes) --drawn;
      }
      EXPECT_EQ(drawn, layout.bars.at(system)) << "system " << system;
      for (const StaffSymbol& y : e.symbols[s]) {
        const SymbolKind k = y.symbol.kind;
        if (k != SymbolKind::Unknown && k != SymbolKind::LostHead) continue;
        const auto bar = std::upper_bound(bars.begin(), bars.end(), y.centre_x()) - bars.begin();
        unknown.insert({system, static_cast<std::uint32_t>(bar + 1)});
      }
      EXPECT_TRUE(std::any_of(e.symbols[s].begin(), e.symbols[s].end(),
                              [](const StaffSymbol& y) { return y.symbol.kind == SymbolKind::Clef; }))
          << "system " << system;
    }
    // LilyPond's cross head (noteheads.s2cross) is a glyph the reader does
    // not know; MuseScore's is an X head, read as a note on a pitched staff.
    auto refused = layout.unknown;
    if (f.pdf == "ly_cross_head.pdf") refused.insert({2, 1});
    EXPECT_EQ(unknown, refused);
    // Every drawn head of the source is a notehead but the cross heads.
    const std::string piece = f.notes.substr(0, f.notes.size() - std::string_view(".notes").size());
    const std::string source = testing::source_text("../bars/" + piece + ".ly");
    std::size_t crosses = 0;
    for (std::size_t at = source.find("'cross"); at != std::string::npos; at = source.find("'cross", at + 1)) ++crosses;
    std::size_t heads = 0;
    for (const auto& list : e.symbols)
      heads += static_cast<std::size_t>(
          std::count_if(list.begin(), list.end(), [](const StaffSymbol& y) { return is_notehead(y.symbol); }));
    EXPECT_EQ(heads + crosses, testing::lilypond_notes(source).size());
  }
}

// Each fixture's bars read end to end and tallied against its notes, read
// the way the scene reads a page (page_staves.hpp: no tuplet marks, no
// ottava lines, the default tie style, every option off but the two below). The counts of
// today are floors for the right bars and ceilings for the wrong ones, so a
// change that reads fewer bars right, or more wrong, fails here; every bar
// not right is printed with what differs.
//
// The bars not right today, and why:
//   fixture        bars (system.bar)  outcome  cause
//   *_triplets     1.2                refused  a marked triplet of unbeamed quarters: no tuplet marks are
//                                              handed to the staff reader (the scene does not gather them
//                                              yet), and the search for unmarked triplets looks only at
//                                              beamed groups (the other marked triplets read as unmarked)
//   ly_pickup      1.4                refused  the quarter after the end-repeat: LilyPond draws the repeat's
//                                              dots as plain dots, and only a repeat-dot glyph before a bar
//                                              proposes the pickup's length for it
//   ly_cross_head  2.1                refused  LilyPond's cross head glyph is not one the reader knows
//   *_ottava       1.2 1.3            wrong    an octave low: no ottava line is handed to the staff reader
//                                              here (the scene's reading resolves them: see the MusicXML
//                                              round trip)
//   ms_ties        2.1 2.2            wrong    a''1~ a''2 is not paired, so bar 2.1 ties nothing out and the
//                                              a'' of 2.2 is struck, not held; the MuseScore tie style reads
//                                              it, but choosing the page's tie style is the scene's and is
//                                              not built yet
//   ms_chord_ties  2.1 3.1            wrong    the same: the lowest head of a close chord tied over the break
//                                              is struck, not held, under the standard tie style; the
//                                              MuseScore style reads it (see the MIDI export's test)
// Bars read beyond a notes file's last bar (*_melodies, every system;
// *_mmrests, system 1) are the courtesy time signatures after a system's
// last bar line; they are printed, not counted.
TEST(EngravedBars, EveryBarReadsAsItsSource) {
  struct Bound {
    std::size_t right, wrong;
  };
  const std::map<std::string, Bound> bounds = {
      {"ly_melodies.pdf", {12, 0}},
      {"ly_chords.pdf", {5, 0}},
      {"ly_voices.pdf", {5, 0}},
      {"ly_dotted.pdf", {5, 0}},
      {"ly_triplets.pdf", {5, 0}},
      {"ly_graces.pdf", {3, 0}},
      {"ly_pickup.pdf", {6, 0}},
      {"ly_mmrests.pdf", {7, 0}},
      {"ly_ottava.pdf", {2, 2}},
      {"ly_ties.pdf", {6, 0}},
      {"ly_unknown_glyph.pdf", {4, 0}},
      {"ly_cross_head.pdf", {4, 0}},
      {"ly_chord_ties.pdf", {7, 0}},
      {"ms_chord_ties.pdf", {5, 2}},
      {"ly_grace_dots.pdf", {2, 0}},
      {"ms_grace_dots.pdf", {2, 0}},
      {"ly_same_rhythm_rests.pdf", {3, 0}},
      {"ms_same_rhythm_rests.pdf", {3, 0}},
      {"ms_melodies.pdf", {12, 0}},
      {"ms_chords.pdf", {5, 0}},
      {"ms_voices.pdf", {5, 0}},
      {"ms_dotted.pdf", {5, 0}},
      {"ms_triplets.pdf", {5, 0}},
      {"ms_graces.pdf", {3, 0}},
      {"ms_pickup.pdf", {7, 0}},
      {"ms_mmrests.pdf", {7, 0}},
      {"ms_ottava.pdf", {2, 2}},
      {"ms_ties.pdf", {4, 2}},
      {"ms_cross_head.pdf", {5, 0}},
  };
  const std::map<std::string, Bound> totals = {{"LilyPond", {76, 2}}, {"MuseScore 3", {70, 6}}};
  // A time signature starts its meter in the bar that holds it (a short
  // first bar is a pickup), and triplets without their number are looked for.
  const testing::PageSwitches switches{true, true};
  std::map<std::string, BarTally> by_engraver;
  for (const auto& f : bar_fixtures()) {
    SCOPED_TRACE(f.pdf);
    const auto expected = testing::load_expected_bars(bar_fixture_path(f.notes));
    ASSERT_TRUE(expected) << expected.error();
    const auto read = testing::read_fixture_staves(bar_fixture_path(f.pdf), switches);
    ASSERT_TRUE(read) << read.error();
    const BarTally t = testing::tally_bars(*expected, *read);
    std::cout << f.pdf << ": " << testing::tally_text(t) << "\n";
    for (const std::string& line : t.failures) std::cout << "  " << line << "\n";
    const Bound& b = bounds.at(f.pdf);
    EXPECT_GE(t.right, b.right);
    EXPECT_LE(t.wrong, b.wrong);
    by_engraver[f.engraver] += t;
  }
  for (const auto& [engraver, t] : by_engraver) {
    std::cout << engraver << ": " << testing::tally_text(t) << "\n";
    EXPECT_GE(t.right, totals.at(engraver).right) << engraver;
    EXPECT_LE(t.wrong, totals.at(engraver).wrong) << engraver;
  }
}

}  // namespace
}  // namespace tolvarine::score_reader
