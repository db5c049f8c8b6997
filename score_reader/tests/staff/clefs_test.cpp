// Clefs of engraved pages: plain, octave clefs in one glyph or with a small
// 8, C clefs on two lines and the percussion clef; and the small digits the
// clef reader explains.

#include "staff/clefs.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "engraved_page.hpp"
#include "source_notes.hpp"

namespace tolvarine::score_reader {
namespace {

// The absolute step of a notehead under the last clef mark left of it.
std::optional<int> step_under(const std::vector<ClefMark>& marks, const StaffGeometry& g, const StaffSymbol& h) {
  const ClefMark* clef = nullptr;
  for (const ClefMark& m : marks)
    if (m.x < h.x) clef = &m;
  if (!clef) return std::nullopt;
  return clef->line_step - clef->line_position + static_cast<int>(std::lround((g.bottom - h.y) / (0.5f * g.space)));
}

// The step of a natural MIDI number (middle C 60 is step 28).
int natural_step(int midi) {
  const int octave = midi / 12 - 1;
  return 7 * octave + std::vector<int>{0, 0, 1, 1, 2, 3, 3, 4, 4, 5, 5, 6}[static_cast<std::size_t>(midi % 12)];
}

struct ClefCase {
  std::string fixture;
  std::vector<std::vector<std::pair<Clef, int>>> clefs;  // per staff: kind and line position
  std::vector<int> steps;                                // of every head, staff by staff, left to right
};

TEST(ClefReading, EngravedClefsGiveEveryHeadItsSourceStep) {
  std::vector<int> ly_steps;
  for (const auto& n : testing::lilypond_notes(testing::source_text("ly_clefs.ly"))) ly_steps.push_back(n.step);
  // ms_clefs.mscx: the first staff's whole notes on their clefs' lines, two
  // halves and a whole note (MIDI numbers of the file), the drum staff's
  // twelve notes drawn on the C5 space.
  std::vector<int> ms_steps;
  for (int midi : {67, 55, 79, 91, 53, 41, 65, 60, 60, 64, 62, 60}) ms_steps.push_back(natural_step(midi));
  ms_steps.insert(ms_steps.end(), 12, natural_step(72));
  const ClefCase cases[] = {
      {"ly_clefs.pdf",
       {{{Clef::G, 2}, {Clef::G8vb, 2}, {Clef::G8va, 2}, {Clef::F, 6}, {Clef::F8va, 6}},
        {{Clef::F8va, 6}, {Clef::G8vb, 2}, {Clef::C, 4}, {Clef::C, 6}}},
       ly_steps},
      {"ms_clefs.pdf",
       {{{Clef::G, 2},
         {Clef::G8vb, 2},
         {Clef::G8va, 2},
         {Clef::G15ma, 2},
         {Clef::F, 6},
         {Clef::F8vb, 6},
         {Clef::F8va, 6},
         {Clef::C, 4},
         {Clef::C, 6},
         {Clef::G, 2}},
        {{Clef::Percussion, 2}}},
       ms_steps},
  };
  for (const ClefCase& c : cases) {
    SCOPED_TRACE(c.fixture);
    const auto e = testing::engraved_page(c.fixture);
    ASSERT_EQ(e.staves.size(), c.clefs.size());
    std::vector<int> steps;
    for (std::size_t s = 0; s < e.staves.size(); ++s) {
      std::vector<std::uint8_t> claimed(e.symbols[s].size(), 0);
      const ClefReading r = read_clefs(e.symbols[s], e.staves[s], claimed);
      EXPECT_FLOAT_EQ(r.typical_head_height, e.symbols[s].front().height);  // every glyph at the staff's size
      std::vector<std::pair<Clef, int>> kinds;
      for (const ClefMark& m : r.marks) kinds.emplace_back(*m.clef, m.line_position);
      EXPECT_EQ(kinds, c.clefs[s]) << "staff " << s;
      for (std::size_t i = 0; i < e.symbols[s].size(); ++i) {
        const SymbolKind k = e.symbols[s][i].symbol.kind;
        // The octave marks are claimed; time-signature digits are not.
        EXPECT_EQ(claimed[i] != 0,
                  k == SymbolKind::ClefOctave ||
                      (k == SymbolKind::Digit && e.symbols[s][i].height < 0.8f * r.typical_head_height))
            << "symbol " << i;
      }
      for (std::size_t h : e.heads_in_x_order(s))
        if (auto step = step_under(r.marks, e.staves[s], e.symbols[s][h])) steps.push_back(*step);
    }
    EXPECT_EQ(steps, c.steps);
  }
}

// A staff of space 10 from y 100 to 140, a G clef at x 20 (centre 30) and an
// F clef at x 120 (centre 130).
const StaffGeometry kStaff{100, 140, 0, 600, 10, false};
StaffSymbol sym(float x, float y, GlyphSymbol s, float height = 40, float width = 20) {
  return {x, width, y, height, 0, s};
}
const StaffSymbol kG = sym(20, 130, GlyphSymbol::clef_of(ClefKind::G));
const StaffSymbol kF = sym(120, 110, GlyphSymbol::clef_of(ClefKind::F));
StaffSymbol octave_mark(float centre_x, float y) {
  return sym(centre_x - 4, y, GlyphSymbol::of(SymbolKind::ClefOctave), 15, 8);
}
StaffSymbol small_digit(std::uint8_t d, float centre_x, float y) {
  return sym(centre_x - 4, y, GlyphSymbol::digit(d), 15, 8);
}
StaffSymbol black(float x, float y, float height = 40) {
  return sym(x, y, GlyphSymbol::head_of(HeadKind::Black), height, 12);
}

TEST(ClefReading, OctaveMarksAndSmallDigits) {
  struct Case {
    std::string name;
    std::vector<StaffSymbol> symbols;
    std::vector<Clef> clefs;
    std::vector<std::uint8_t> claimed;
  } cases[] = {
      {"an octave glyph 1.4 spaces right of a G clef's centre, above the staff",
       {kG, octave_mark(44, 95)},
       {Clef::G8va},
       {0, 1}},
      {"at 1.5 spaces it is no clef's, yet claimed", {kG, octave_mark(45, 95)}, {Clef::G}, {0, 1}},
      {"an F clef takes no octave mark below", {kF, octave_mark(130, 150)}, {Clef::F}, {0, 1}},
      {"an F clef takes one above", {kF, octave_mark(130, 95)}, {Clef::F8va}, {0, 1}},
      {"a G clef marked below and above reads below",
       {kG, octave_mark(30, 150), octave_mark(30, 95)},
       {Clef::G8vb},
       {0, 1, 1}},
      {"a small 8 below a G clef", {kG, small_digit(8, 30, 150)}, {Clef::G8vb}, {0, 1}},
      {"a small 8 above a G clef", {kG, small_digit(8, 30, 95)}, {Clef::G8va}, {0, 1}},
      {"a small 8 above with another small glyph beside it is not the clef's",
       {kG, small_digit(8, 30, 95), sym(36, 97, GlyphSymbol::of(SymbolKind::Dot), 5, 4)},
       {Clef::G},
       {0, 0, 0}},
      {"... and is claimed when it stands by a head",
       {kG, small_digit(8, 30, 95), sym(36, 97, GlyphSymbol::of(SymbolKind::Dot), 5, 4), black(40, 100)},
       {Clef::G},
       {0, 1, 0, 0}},
      {"a small 3 near a head is claimed", {black(200, 100), small_digit(3, 225, 90)}, {}, {0, 1}},
      {"a digit of a head's height never is",
       {black(200, 100), sym(226, 90, GlyphSymbol::digit(3), 40, 8)},
       {},
       {0, 0}},
      {"a small 5 below a G clef is not an octave mark", {kG, small_digit(5, 30, 150)}, {Clef::G}, {0, 0}},
  };
  for (Case& c : cases) {
    // A head far to the right sets the typical height the digits are small against.
    c.symbols.push_back(black(560, 120));
    c.claimed.push_back(0);
    std::vector<std::uint8_t> claimed(c.symbols.size(), 0);
    const ClefReading r = read_clefs(c.symbols, kStaff, claimed);
    std::vector<Clef> clefs;
    for (const ClefMark& m : r.marks) clefs.push_back(*m.clef);
    EXPECT_EQ(clefs, c.clefs) << c.name;
    EXPECT_EQ(claimed, c.claimed) << c.name;
  }
}

TEST(ClefReading, TableValuesHeightsAndPercussion) {
  struct Case {
    ClefKind kind;
    float y;
    ClefMark mark;
  } cases[] = {
      {ClefKind::G15ma, 130, {20, Clef::G15ma, 46, 2}}, {ClefKind::F8vb, 110, {20, Clef::F8vb, 17, 6}},
      {ClefKind::C, 120, {20, Clef::C, 28, 4}},         {ClefKind::C, 110, {20, Clef::C, 28, 6}},
      {ClefKind::C, 137.5f, {20, Clef::C, 28, 1}},  // half a half space up rounds away from zero
  };
  for (const Case& c : cases) {
    std::vector<std::uint8_t> claimed(1);
    EXPECT_EQ(read_clefs(std::vector<StaffSymbol>{sym(20, c.y, GlyphSymbol::clef_of(c.kind))}, kStaff, claimed).marks,
              std::vector<ClefMark>{c.mark});
  }
  const std::vector<StaffSymbol> percussion = {sym(20, 120, GlyphSymbol::of(SymbolKind::PercussionClef))};
  std::vector<std::uint8_t> claimed(1);
  StaffGeometry one_line = kStaff;
  one_line.single_line = true;
  EXPECT_EQ(read_clefs(percussion, one_line, claimed).marks,
            (std::vector<ClefMark>{{20, Clef::PercussionOneLine, 30, 4}}));
  EXPECT_EQ(read_clefs(percussion, kStaff, claimed).marks, (std::vector<ClefMark>{{20, Clef::Percussion, 32, 2}}));

  EXPECT_EQ(typical_head_height(std::vector<StaffSymbol>{black(0, 0, 4), black(0, 0, 6)}), 6);
  EXPECT_EQ(typical_head_height(std::vector<StaffSymbol>{black(0, 0, 9), black(0, 0, 8), black(0, 0, 10)}), 9);
  // Heads under 0.8 of the tallest are graces, even as the greater number.
  EXPECT_EQ(typical_head_height(std::vector<StaffSymbol>{black(0, 0, 9), black(0, 0, 4), black(0, 0, 5)}), 9);
  EXPECT_EQ(typical_head_height(std::vector<StaffSymbol>{kG}), 0);
  // Grace heads (0.7 of a full head) outnumbering the full heads.
  EXPECT_EQ(typical_head_height(std::vector<StaffSymbol>{black(0, 0, 28), black(0, 0, 40), black(0, 0, 28),
                                                         black(0, 0, 28), black(0, 0, 40)}),
            40);
  // A head of no number height (a damaged page) counts for none, and heights
  // that leave no head at 0.8 of the tallest all count.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_EQ(typical_head_height(std::vector<StaffSymbol>{black(0, 0, 9), black(0, 0, nan), black(0, 0, 10)}), 10);
  EXPECT_EQ(typical_head_height(std::vector<StaffSymbol>{black(0, 0, nan)}), 0);
  EXPECT_EQ(typical_head_height(std::vector<StaffSymbol>{black(0, 0, -3), black(0, 0, -2), black(0, 0, -1)}), -2);
  // Without heads no digit is small.
  std::vector<std::uint8_t> flags(2, 0);
  read_clefs(std::vector<StaffSymbol>{kG, small_digit(8, 30, 150)}, kStaff, flags);
  EXPECT_EQ(flags, (std::vector<std::uint8_t>{0, 0}));
}

// A clef whose middle stands left of where the staff's lines start (abcm2ps
// sets a line's clefs so, a C clef two spaces off its line) is known to stand
// there, but not which clef it is: the notes after it are not pitched by it.
TEST(ClefReading, ClefLeftOfTheLines) {
  StaffGeometry staff = kStaff;
  staff.x0 = 50;
  const struct {
    float x;
    ClefKind kind;
    std::optional<Clef> clef;
  } cases[] = {
      {20, ClefKind::C, std::nullopt},  // its middle 20 left of the lines
      {29, ClefKind::C, std::nullopt},  // its right edge short of them by one point
      {40, ClefKind::C, Clef::C},       // its middle where they start
      {52, ClefKind::G, Clef::G},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.x);
    std::vector<std::uint8_t> claimed(1);
    const ClefReading r = read_clefs(std::vector<StaffSymbol>{sym(c.x, 140, GlyphSymbol::clef_of(c.kind))}, staff,
                                     claimed);
    ASSERT_EQ(r.marks.size(), 1u);
    EXPECT_EQ(r.marks[0].clef, c.clef);
  }
}

}  // namespace
}  // namespace tolvarine::score_reader
