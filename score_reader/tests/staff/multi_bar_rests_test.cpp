// Multi-bar rests and their counts.

#include "staff/multi_bar_rests.hpp"

#include <gtest/gtest.h>

#include <string>

#include "chord_events.hpp"

namespace tolvarine::score_reader {
namespace {

// Runs find_multi_bar_rests on a staff with lines from 100 to 140 and bar lines at 300 and 600,
// and checks the rests found, their counts and the culprit marks. Rests come from a glyph, a thick
// line or a pair of strokes, and digits above the staff supply the count.
constexpr float kSpace = 10;
const StaffGeometry kStaff{100, 140, 0, 1000, kSpace, false};

StaffSymbol at(float x, float y, GlyphSymbol g, float width = 8) { return {x, width, y, 10, 0, g}; }
StaffSymbol bar_rest(float x) { return at(x, 120, GlyphSymbol::of(SymbolKind::BarRest), 40); }
// The default height of 85 is 1.5 spaces above the top line, within reach of a count.
StaffSymbol digit(float x, std::uint8_t d, float y = 85) { return at(x, y, GlyphSymbol::digit(d)); }

ChordEvent chord(float x) { return testing::chord({0}, {1, 4}, x); }

struct Found {
  std::vector<MultiBarRest> rests;
  std::vector<CulpritMark> marks;
};

Found find(const std::vector<StaffSymbol>& symbols, std::vector<ChordEvent> events = {},
           std::vector<BeamLine> beams = {}, std::vector<StemLine> stems = {}) {
  Found f;
  // Every call starts with nothing claimed, and the flags are dropped afterwards, so no test here
  // checks what was claimed.
  std::vector<std::uint8_t> claimed(symbols.size());
  const std::vector<float> bars = {300, 600};
  f.rests = find_multi_bar_rests({symbols, kStaff, bars, events, beams, stems}, claimed, f.marks);
  return f;
}

TEST(MultiBarRests, CountsAndCandidates) {
  using Count = std::optional<std::uint32_t>;
  // A rejected count still leaves the rest in place, without a mark. The limits are probed at y
  // 55, which is 4.5 spaces above the staff, and y 105, half a space below its top line. The
  // eleven digits would read 12345678911, more than 32 bits can hold.
  struct Case {
    std::string name;
    std::vector<StaffSymbol> symbols;
    Count want;
  } cases[] = {
      {"a glyph with 12 above it", {bar_rest(400), digit(415, 1), digit(423, 2)}, 12},
      {"no digits", {bar_rest(400)}, std::nullopt},
      {"digits 2.5 spaces apart", {bar_rest(400), digit(415, 1), digit(440, 2)}, std::nullopt},
      {"digits more than 4 spaces above the staff", {bar_rest(400), digit(415, 5, 55)}, std::nullopt},
      {"digits below the top line", {bar_rest(400), digit(415, 5, 105)}, std::nullopt},
      {"eleven digits",
       {bar_rest(400), digit(401, 1), digit(402, 2), digit(403, 3), digit(404, 4), digit(405, 5), digit(406, 6),
        digit(407, 7), digit(408, 8), digit(409, 9), digit(410, 1), digit(411, 1)},
       std::nullopt},
  };
  for (const Case& c : cases) {
    const Found f = find(c.symbols);
    ASSERT_EQ(f.rests.size(), 1u) << c.name;
    EXPECT_EQ(f.rests[0].count, c.want) << c.name;
    EXPECT_TRUE(f.marks.empty()) << c.name;
  }
}

TEST(MultiBarRests, AGlyphInABarWithNotes) {
  // The chord at 350 shares the bar from 300 to 600 with the glyph, so the digit 4 gives no count
  // and the bar is marked.
  const Found f = find({bar_rest(400), digit(415, 4)}, {chord(350)});
  ASSERT_EQ(f.rests.size(), 1u);
  EXPECT_EQ(f.rests[0].count, std::nullopt);
  ASSERT_EQ(f.marks.size(), 1u);
  EXPECT_EQ(f.marks[0].culprit, Culprit::DoesNotFill);
}

TEST(MultiBarRests, LinesAndStrokePairs) {
  // A thick line on the middle line, and two short strokes 3 spaces apart in
  // one bar; both are found (no merging). A pair across a bar line is not.
  const std::vector<BeamLine> line = {{400, 120, 500, 120, 5}};
  const std::vector<StemLine> strokes = {{410, 110, 130}, {440, 110, 130}, {620, 110, 130}};
  const Found f = find({digit(445, 3)}, {}, line, strokes);
  ASSERT_EQ(f.rests.size(), 2u);
  // The line from 400 to 500 is placed at its midpoint, 450, and takes the digit 3.
  EXPECT_EQ(f.rests[0], (MultiBarRest{450, 3}));
  // The strokes at 410 and 440 give their midpoint, 425; the one at 620 lies past the bar line at
  // 600.
  EXPECT_EQ(f.rests[1].x, 425);
}

}  // namespace
}  // namespace tolvarine::score_reader
