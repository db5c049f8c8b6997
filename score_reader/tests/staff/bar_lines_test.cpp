// Bar lines of engraved pages, told from stems and joined across staff gaps.

#include "staff/bar_lines.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engraved_page.hpp"
#include "source_notes.hpp"

namespace tolvarine::score_reader {
namespace {

using testing::EngravedPage;

// Noteheads per bar of a staff, the first bar from the staff's left end.
std::vector<int> heads_per_bar(const EngravedPage& e, std::size_t staff, const std::vector<float>& bars) {
  std::vector<int> counts(bars.size(), 0);
  for (const StaffSymbol& s : e.symbols[staff]) {
    if (!is_notehead(s.symbol)) continue;
    for (std::size_t b = 0; b < bars.size(); ++b)
      if (s.x < bars[b]) {
        ++counts[b];
        break;
      }
  }
  return counts;
}

// Notes per bar of music written with "|" between bars.
std::vector<int> notes_per_bar(const std::string& music, const std::function<std::size_t(const std::string&)>& count) {
  std::vector<int> out;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = music.find('|', start);
    const std::string bar = music.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (const std::size_t n = count(bar); n > 0) out.push_back(static_cast<int>(n));
    if (end == std::string::npos) return out;
    start = end + 1;
  }
}

std::vector<int> lilypond_bars(const std::string& music) {
  return notes_per_bar(music, [](const std::string& bar) { return testing::lilypond_notes(bar).size(); });
}

// The music of each "\new Staff" of a LilyPond score, in order.
std::vector<std::string> lilypond_staves(const std::string& text) {
  std::vector<std::string> parts;
  for (std::size_t at = text.find("\\new Staff"); at != std::string::npos;) {
    const std::size_t next = text.find("\\new Staff", at + 1);
    parts.push_back(text.substr(at, next == std::string::npos ? std::string::npos : next - at));
    at = next;
  }
  return parts;
}

std::vector<int> repeated(int count, int bars) { return std::vector<int>(static_cast<std::size_t>(bars), count); }

TEST(StaffBarLines, EngravedPagesSplitTheirHeadsAsTheSourcesWriteThem) {
  using testing::source_text;
  const auto piano = lilypond_staves(source_text("ly_piano.ly"));
  const auto keys = lilypond_staves(source_text("ly_keys.ly"));
  const std::string abc = source_text("abc_tune.abc");
  struct Case {
    std::string fixture;
    std::vector<std::vector<int>> parts;  // heads per bar of each part; staff s shows part s % parts
  } cases[] = {
      {"ly_piano.pdf", {lilypond_bars(piano.at(0)), lilypond_bars(piano.at(1))}},
      {"ly_keys.pdf", {lilypond_bars(keys.at(0)), lilypond_bars(keys.at(1))}},
      {"ly_clefs.pdf", {lilypond_bars(source_text("ly_clefs.ly"))}},
      {"ly_meters.pdf", {lilypond_bars(source_text("ly_meters.ly"))}},
      // ms_clefs.mscx: nine clef bars of one whole note, two halves, a
      // repeated bar and a whole note over a drum staff of whole notes.
      {"ms_clefs.pdf", {{1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 0, 1}, repeated(1, 12)}},
      // ms_dense.py: eight chords of four heads over eight of three per bar.
      {"ms_dense.pdf", {repeated(32, 8), repeated(24, 8)}},
      {"ms_piece.pdf", {{4, 3, 1}}},
      {"abc_tune.pdf",
       {notes_per_bar(abc.substr(abc.find("K:")),
                      [](const std::string& bar) { return testing::abc_notes("K:D\n" + bar).size(); })}},
      {"tex_piece.pdf", {{2, 4, 1}}},  // \qu g \qu h | i j k j | \wh g
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fixture);
    const EngravedPage e = testing::engraved_page(c.fixture);
    ASSERT_EQ(e.staves.size() % c.parts.size(), 0u);
    ASSERT_FALSE(e.staves.empty());
    std::vector<std::vector<int>> seen(c.parts.size());
    for (std::size_t s = 0; s < e.staves.size(); ++s) {
      const auto bars = find_staff_bar_lines(s, e.staves, e.symbols, e.strokes, BarLineHint::NoExactSpan);
      ASSERT_FALSE(bars.empty());
      EXPECT_LE(e.staves[s].x1 - bars.back(), 1.5f * e.staves[s].space) << "staff " << s;
      std::vector<int> counts = heads_per_bar(e, s, bars);
      // A line's end after its last bar line holds the courtesy signatures of the next line.
      if (counts.back() == 0 && s + c.parts.size() < e.staves.size()) counts.pop_back();
      for (int n : counts) seen[s % c.parts.size()].push_back(n);
    }
    for (std::size_t p = 0; p < c.parts.size(); ++p) EXPECT_EQ(seen[p], c.parts[p]) << "part " << p;
  }
}

// A staff of space 5 from y 100 to 120 and x 50 to 400.
StaffGeometry staff_box(float top = 100, bool single_line = false) { return {top, top + 20, 50, 400, 5, single_line}; }
StaffSymbol head(float x, float y, HeadKind kind = HeadKind::Black) {
  return {x, 6, y, 5, 0, GlyphSymbol::head_of(kind)};
}

// A head of another shape, as its glyph is read before the staff's notes.
StaffSymbol shaped(float x, float y, DrumShape shape) {
  StaffSymbol h = head(x, y);
  h.symbol = GlyphSymbol::x_head(shape, HeadKind::Black);
  return h;
}

TEST(StaffBarLines, StrokesAgainstTheStaffAndItsHeads) {
  const StemLine full_at_250{250, 100, 120};
  struct Case {
    std::string name;
    std::vector<StemLine> strokes;
    std::vector<StaffSymbol> symbols;
    BarLineHint hint;
    bool single_line;
    std::vector<float> bars;
  } cases[] = {
      {"no strokes: the staff's end", {}, {}, BarLineHint::Plain, false, {400}},
      {"one space from the start is not a bar line, half a unit past the end is",
       {{55, 100, 120}, {400.5f, 100, 120}},
       {},
       BarLineHint::Plain,
       false,
       {400.5f}},
      {"of a final bar line's two strokes the right one stays, near enough the end",
       {{390, 100, 120}, {396, 100, 120}},
       {},
       BarLineHint::Plain,
       false,
       {396}},
      {"a stroke short of the lines by more than 0.3 spaces", {{250, 102, 120}}, {}, BarLineHint::Plain, false, {400}},
      {"a stem at a head's left edge", {{250, 100, 130}}, {head(249, 130)}, BarLineHint::Plain, false, {400}},
      {"... at a cross's and at a triangle's",
       {{250, 100, 130}, {300, 100, 130}},
       {shaped(249, 130, DrumShape::X), shaped(299, 130, DrumShape::Triangle)},
       BarLineHint::Plain,
       false,
       {400}},
      {"a stroke spanning the staff exactly at a head with its own up stem is a bar line",
       {full_at_250, {248, 105, 120}},
       {head(244, 120)},
       BarLineHint::Plain,
       false,
       {250, 400}},
      {"without the exact-span exception it is a stem",
       {full_at_250, {248, 105, 120}},
       {head(244, 120)},
       BarLineHint::NoExactSpan,
       false,
       {400}},
      {"without the head's own stem it is a stem", {full_at_250}, {head(244, 120)}, BarLineHint::Plain, false, {400}},
      {"a half head a little further right of a long stroke: a stem with the wide window",
       {{250, 100, 130}},
       {head(242, 130, HeadKind::Half)},
       BarLineHint::WideHalfHeads,
       false,
       {400}},
      {"the same with the plain window is a bar line",
       {{250, 100, 130}},
       {head(242, 130, HeadKind::Half)},
       BarLineHint::Plain,
       false,
       {250, 400}},
      {"a single-line staff takes strokes 1.2 spaces short of its outer lines",
       {{250, 106, 114}},
       {},
       BarLineHint::Plain,
       true,
       {250, 400}},
      {"a normal staff does not", {{250, 106, 114}}, {}, BarLineHint::Plain, false, {400}},
  };
  for (const Case& c : cases) {
    const std::vector<StaffGeometry> staves = {staff_box(100, c.single_line)};
    const std::vector<std::vector<StaffSymbol>> symbols = {c.symbols};
    EXPECT_EQ(find_staff_bar_lines(0, staves, symbols, c.strokes, c.hint), c.bars) << c.name;
  }
}

TEST(StaffBarLines, HintOfAPage) {
  const EngraverProfile sibelius = EngraverProfile::of("Sibelius 7.5 \xC2\xB7 Qt 4.8.6");
  const EngraverProfile other = EngraverProfile::of("MuseScore Version: 3.2.3");
  struct Case {
    EngraverProfile engraver;
    std::optional<std::string_view> font;
    bool share;
    BarLineHint hint;
  } cases[] = {
      {sibelius, std::nullopt, false, BarLineHint::NoExactSpan},
      {sibelius, "Emmentaler", false, BarLineHint::NoExactSpan},
      {sibelius, "OpusStd", false, BarLineHint::WideHalfHeads},
      {sibelius, "HelsinkiStd", true, BarLineHint::Plain},
      {other, "Opus", false, BarLineHint::Plain},
  };
  for (const Case& c : cases) EXPECT_EQ(bar_line_hint(c.engraver, c.font, c.share), c.hint) << c.font.value_or("-");
}

TEST(StaffBarLines, CrossStaffStemsAndBadStaffIndex) {
  // Staves at 100 and 150; the stroke spans the lower staff and reaches up
  // to a head of the upper staff at y 135 (a cross-staff stem), or to 128,
  // within half a space of the upper staff's bottom line.
  const std::vector<StaffGeometry> staves = {staff_box(100), staff_box(150)};
  const std::vector<std::vector<StaffSymbol>> symbols = {{head(244, 135)}, {}};
  EXPECT_EQ(find_staff_bar_lines(1, staves, symbols, std::vector<StemLine>{{250, 135, 170}}, BarLineHint::Plain),
            std::vector<float>{400});
  const std::vector<std::vector<StaffSymbol>> near_line = {{head(244, 121)}, {}};
  EXPECT_EQ(find_staff_bar_lines(1, staves, near_line, std::vector<StemLine>{{250, 122, 170}}, BarLineHint::Plain),
            (std::vector<float>{250, 400}));
  EXPECT_TRUE(find_staff_bar_lines(2, staves, symbols, {}, BarLineHint::Plain).empty());
}

TEST(StaffBarLines, GapStrokesJoinBracedStaves) {
  // LilyPond draws each bar line of the piano staff in three pieces: on each
  // staff and in the gap. With the upper staff's piece of the second bar line
  // lost, the gap piece brings it back to the upper staff only.
  EngravedPage e = testing::engraved_page("ly_piano.pdf");
  ASSERT_EQ(e.staves.size(), 2u);
  std::vector<std::vector<float>> bars;
  for (std::size_t s = 0; s < 2; ++s)
    bars.push_back(find_staff_bar_lines(s, e.staves, e.symbols, e.strokes, BarLineHint::NoExactSpan));
  const std::vector<std::vector<float>> drawn = bars;
  EXPECT_EQ(join_bar_lines_across_gaps(e.staves, e.symbols, e.strokes, bars), (std::vector<bool>{false, false}));
  EXPECT_EQ(bars, drawn);
  const float lost = drawn[0][1];
  std::erase_if(e.strokes, [&](const StemLine& k) {
    return std::fabs(k.x - lost) < 0.5f && std::fabs(k.top - e.staves[0].top) < 1;
  });
  bars[0] = find_staff_bar_lines(0, e.staves, e.symbols, e.strokes, BarLineHint::NoExactSpan);
  ASSERT_EQ(bars[0].size(), drawn[0].size() - 1);
  EXPECT_EQ(join_bar_lines_across_gaps(e.staves, e.symbols, e.strokes, bars), (std::vector<bool>{true, false}));
  EXPECT_EQ(bars, drawn);
}

TEST(StaffBarLines, GapJoinEdges) {
  const std::vector<StemLine> gap = {{250, 120, 150}};
  struct Case {
    std::string name;
    std::vector<StaffGeometry> staves;
    std::vector<std::vector<StaffSymbol>> symbols;
    std::vector<std::vector<float>> bars, want;
    std::vector<bool> joined;
  } cases[] = {
      {"one staff", {staff_box(100)}, {{}}, {{400}}, {{400}}, {false}},
      {"touching staves have no gap",
       {staff_box(100), staff_box(120)},
       {{}, {}},
       {{400}, {400}},
       {{400}, {400}},
       {false, false}},
      {"1.4 spaces from the upper staff's bar line: only the lower staff gains it",
       {staff_box(100), staff_box(150)},
       {{}, {}},
       {{243, 400}, {400}},
       {{243, 400}, {250, 400}},
       {false, true}},
      {"a stroke from the upper staff to a head on the lower staff's top line is a stem",
       {staff_box(100), staff_box(150)},
       {{}, {head(244, 150)}},
       {{400}, {400}},
       {{400}, {400}},
       {false, false}},
      {"1.4 spaces from the lower staff's bar line: only the upper staff gains it",
       {staff_box(100), staff_box(150)},
       {{}, {}},
       {{400}, {257, 400}},
       {{250, 400}, {257, 400}},
       {true, false}},
  };
  for (Case& c : cases) {
    EXPECT_EQ(join_bar_lines_across_gaps(c.staves, c.symbols, gap, c.bars), c.joined) << c.name;
    EXPECT_EQ(c.bars, c.want) << c.name;
  }
  // Two gap strokes one space apart: of the close run the left one survives.
  std::vector<std::vector<float>> bars = {{400}, {400}};
  const std::vector<StaffGeometry> staves = {staff_box(100), staff_box(150)};
  join_bar_lines_across_gaps(staves, std::vector<std::vector<StaffSymbol>>(2),
                             std::vector<StemLine>{{250, 120, 150}, {255, 120, 150}}, bars);
  EXPECT_EQ(bars[0], (std::vector<float>{250, 400}));
}

}  // namespace
}  // namespace tolvarine::score_reader
