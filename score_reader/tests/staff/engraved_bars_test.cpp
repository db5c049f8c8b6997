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
    const BarLineHint hint = bar_line_hint(EngraverProfile::of(e.page.producer), std::nullopt, false);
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
        if (k != SymbolKind::Unknown && k != SymbolKind::XHead && k != SymbolKind::LostHead) continue;
        const auto bar = std::upper_bound(bars.begin(), bars.end(), y.centre_x()) - bars.begin();
        unknown.insert({system, static_cast<std::uint32_t>(bar + 1)});
      }
      EXPECT_TRUE(std::any_of(e.symbols[s].begin(), e.symbols[s].end(),
                              [](const StaffSymbol& y) { return y.symbol.kind == SymbolKind::Clef; }))
          << "system " << system;
    }
    EXPECT_EQ(unknown, layout.unknown);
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

// Disabled until read_staff is in place: read_fixture_staves has no body yet.
TEST(EngravedBars, DISABLED_EveryBarReadsAsItsSource) {
  std::map<std::string, BarTally> by_engraver;
  for (const auto& f : bar_fixtures()) {
    SCOPED_TRACE(f.pdf);
    const auto expected = testing::load_expected_bars(bar_fixture_path(f.notes));
    ASSERT_TRUE(expected) << expected.error();
    const auto read = testing::read_fixture_staves(bar_fixture_path(f.pdf));
    ASSERT_TRUE(read) << read.error();
    const BarTally t = testing::tally_bars(*expected, *read);
    std::cout << f.pdf << ": " << testing::tally_text(t) << "\n";
    for (const std::string& line : t.failures) ADD_FAILURE() << line;
    by_engraver[f.engraver] += t;
  }
  for (const auto& [engraver, t] : by_engraver) std::cout << engraver << ": " << testing::tally_text(t) << "\n";
}

}  // namespace
}  // namespace tolvarine::score_reader
