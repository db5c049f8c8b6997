// Which stem each notehead of an engraved page hangs on, and the tie-breaks
// of the stem reader case by case.

#include "staff/stems.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <numeric>
#include <set>
#include <string>
#include <vector>

#include "engraved_page.hpp"
#include "source_notes.hpp"
#include "staff/bar_lines.hpp"
#include "staff/head_list.hpp"

namespace tolvarine::score_reader {
namespace {

bool stemmed(const GlyphSymbol& s) {
  return s.kind == SymbolKind::Note || (s.kind == SymbolKind::Head && s.head != HeadKind::Whole &&
                                        s.head != HeadKind::Breve && s.head != HeadKind::Square);
}

TEST(StemReader, EveryHeadOfAnEngravedPageHangsOnItsStem) {
  // ly_stems.ly: beamed eighths and sixteenths, flagged notes, tremolo
  // strokes across stems, chords with seconds and two voices sharing a head.
  const auto e = testing::engraved_page("ly_stems.pdf");
  ASSERT_EQ(e.staves.size(), 1u);
  const auto& symbols = e.symbols[0];
  const float s = e.staves[0].space;
  std::vector<StemLine> stems;  // the strokes long enough to be stems
  for (const StemLine& k : e.strokes)
    if (k.bottom - k.top >= 2 * s) stems.push_back(k);
  const auto twins = find_stem_twins(stems, s);
  const auto attached = attach_heads_to_stems(symbols, stems, twins, e.beams, s, false, false);
  ASSERT_EQ(attached.size(), symbols.size());
  std::set<std::size_t> used;
  for (std::size_t i = 0; i < symbols.size(); ++i) {
    const StaffSymbol& h = symbols[i];
    if (!stemmed(h.symbol)) {
      EXPECT_FALSE(attached[i]) << i;
      continue;
    }
    ASSERT_TRUE(attached[i]) << "head " << i;
    const StemLine& st = stems[*attached[i]];
    EXPECT_TRUE(std::fabs(st.x - h.x) < 0.35f * s || std::fabs(st.x - h.right()) < 0.45f * s) << "head " << i;
    EXPECT_TRUE(st.top - 0.6f * s <= h.y && h.y <= st.bottom + 0.6f * s) << "head " << i;
    used.insert(*attached[i]);
  }
  // The source's stems: 8 in the first bar, 3, 3, the two voices' 6 and 9.
  EXPECT_EQ(used.size(), 29u);
  // LilyPond draws the two voices' shared half head twice, one glyph over
  // the other: each copy hangs on its own voice's stem.
  std::vector<std::size_t> shared;
  for (std::size_t i = 0; i < symbols.size(); ++i)
    for (std::size_t j = 0; j < i; ++j)
      if (is_notehead(symbols[i].symbol) && symbols[j].symbol == symbols[i].symbol && symbols[j].x == symbols[i].x &&
          symbols[j].y == symbols[i].y)
        shared = {j, i};
  ASSERT_EQ(shared.size(), 2u);
  EXPECT_NE(attached[shared[0]], attached[shared[1]]);
  // The chords of the third bar, seconds and all, hang on one stem each:
  // its heads left to right are the source's chords of two, three and two.
  const auto bars = find_staff_bar_lines(0, e.staves, e.symbols, e.strokes, BarLineHint::NoExactSpan);
  ASSERT_GE(bars.size(), 3u);
  std::vector<std::size_t> bar3;
  for (std::size_t i = 0; i < symbols.size(); ++i)
    if (is_notehead(symbols[i].symbol) && symbols[i].x >= bars[1] && symbols[i].x < bars[2]) bar3.push_back(i);
  std::stable_sort(bar3.begin(), bar3.end(), [&](std::size_t a, std::size_t b) { return symbols[a].x < symbols[b].x; });
  const auto source = testing::lilypond_notes("<c'' d''>4 <f' g' a'>4 <b' c''>2");
  ASSERT_EQ(bar3.size(), source.size());
  auto step_of = [&](const StaffSymbol& h) {  // treble clef: the bottom line is E4, step 30
    return 30 + static_cast<int>(std::lround((e.staves[0].bottom - h.y) / (0.5f * s)));
  };
  std::set<std::size_t> chord_stems;
  std::size_t at = 0;
  for (const std::size_t size : {2, 3, 2}) {
    std::multiset<int> want, got;
    std::set<std::size_t> one;
    for (std::size_t k = at; k < at + size; ++k) {
      want.insert(source[k].step);
      got.insert(step_of(symbols[bar3[k]]));
      one.insert(*attached[bar3[k]]);
    }
    EXPECT_EQ(got, want);
    EXPECT_EQ(one.size(), 1u);
    chord_stems.insert(one.begin(), one.end());
    at += size;
  }
  EXPECT_EQ(chord_stems.size(), 3u);
}

constexpr float kSpace = 10;
StaffSymbol head(float x, float y, HeadKind k = HeadKind::Black, float width = 12) {
  return {x, width, y, 10, 0, GlyphSymbol::head_of(k)};
}

TEST(StemReader, SplitStemsJoinAroundAHead) {
  const std::vector<StemLine> pieces = {{112, 100, 140}, {112, 145, 190}};
  const StaffSymbol in_gap = head(100, 142), at_bottom = head(100, 190), at_top = head(100, 100);
  struct Case {
    std::string name;
    std::vector<StaffSymbol> symbols;
    std::vector<BeamLine> beams;
    std::vector<StemLine> want;
  } cases[] = {
      {"a head in the gap and one at the lower end", {in_gap, at_bottom}, {}, {{112, 100, 190}}},
      {"heads at both outer ends", {in_gap, at_bottom, at_top}, {}, pieces},
      {"no head in the gap", {at_bottom}, {}, pieces},
      {"a beam at the gap", {in_gap, at_bottom}, {{100, 141, 200, 141, 2}}, pieces},
  };
  for (const Case& c : cases) {
    const auto joined = join_split_stems(c.symbols, pieces, c.beams, kSpace);
    ASSERT_EQ(joined.size(), c.want.size()) << c.name;
    for (std::size_t i = 0; i < joined.size(); ++i)
      EXPECT_TRUE(joined[i].x == c.want[i].x && joined[i].top == c.want[i].top && joined[i].bottom == c.want[i].bottom)
          << c.name;
  }
  // Three pieces chain onto one.
  const std::vector<StemLine> three = {{112, 100, 140}, {112, 145, 190}, {112, 195, 230}};
  const auto chained = join_split_stems(std::vector<StaffSymbol>{in_gap, head(100, 192), head(100, 230)}, three, {},
                                        kSpace);
  ASSERT_EQ(chained.size(), 1u);
  EXPECT_EQ(chained[0].bottom, 230);
}

std::vector<std::optional<std::size_t>> attach(const std::vector<StaffSymbol>& symbols,
                                               const std::vector<StemLine>& stems,
                                               const std::vector<BeamLine>& beams = {}) {
  return attach_heads_to_stems(symbols, stems, find_stem_twins(stems, kSpace), beams, kSpace, false, false);
}
using Attached = std::vector<std::optional<std::size_t>>;

TEST(StemReader, OneStemPerHead) {
  const StemLine up{112, 110, 150}, up_near{112.1f, 112, 151}, short_up{112.1f, 100, 145};
  // A stem down from a head's lower left corner, 0.7 spaces under its middle.
  const StemLine from_corner{100.5f, 157, 190};
  StaffSymbol triangle = head(100, 150);
  triangle.symbol.drum.shape = DrumShape::Triangle;
  const BeamLine beam_on_up{100, 106, 130, 106, 2};
  struct Case {
    std::string name;
    std::vector<StaffSymbol> symbols;
    std::vector<StemLine> stems;
    std::vector<BeamLine> beams;
    Attached want;
  } cases[] = {
      {"0.3 spaces from the left edge", {head(100, 150)}, {{103, 150, 185}}, {}, {0}},
      {"0.4 from the left edge, 0.5 from the right stem point",
       {head(100, 150, HeadKind::Black, 9)},
       {{104, 150, 185}},
       {},
       {std::nullopt}},
      {"whole, breve and square heads take no stem",
       {head(100, 150, HeadKind::Whole), head(100, 150, HeadKind::Breve), head(100, 150, HeadKind::Square)},
       {{100, 150, 190}, {112, 110, 150}},
       {},
       {std::nullopt, std::nullopt, std::nullopt}},
      {"of two as near, the one that spans the head", {head(100, 150)}, {short_up, up}, {}, {1}},
      {"... in either order", {head(100, 150)}, {up, short_up}, {}, {0}},
      {"both span: the later only with a beam at its far end", {head(100, 150)}, {up_near, up}, {beam_on_up}, {1}},
      {"both span, no beam: the earlier", {head(100, 150)}, {up_near, up}, {}, {0}},
      {"a stem drawn twice: the second head at the spot takes the second drawing",
       {head(100, 150), head(100, 150)},
       {up, up},
       {},
       {0, 1}},
      {"... a head less than a tenth of a space aside is at the spot",
       {head(100, 150), head(100.9f, 150)},
       {up, up},
       {},
       {0, 1}},
      {"... one a tenth aside is not, and shares the stem", {head(100, 150), head(101, 150)}, {up, up}, {}, {0, 0}},
      {"a half and a black head at one spot: the beamed stem goes to the black head",
       {head(100, 150, HeadKind::Half), head(100, 150)},
       {up, {100, 150, 190}},
       {beam_on_up},
       {1, 0}},
      // Crossed voices a third apart in one column: the lower head's stem up
      // runs through the upper head, the upper head's stem down through the
      // lower one; each head takes the stem that ends at it.
      {"crossed voices: each head the stem it ends",
       {head(100, 140), head(100, 150)},
       {{112, 110, 150}, {100, 140, 180}},
       {},
       {1, 0}},
      // A chord of a third with its stem down, a note a step over its lower
      // head set close after it, the note's stem down from its left edge
      // just past the chord: that stem ends by the lower head but hangs down
      // from its right side, and is not the chord's.
      {"a stem down from a next note close after a chord",
       {head(100, 140), head(100, 150), head(115.8f, 145)},
       {{100.5f, 141, 185}, {116, 147.5f, 180}},
       {},
       {0, 0, 1}},
      {"a triangle's stem from the corner of its base", {triangle}, {from_corner}, {}, {0}},
      {"... a round head's stem never starts so far off", {head(100, 150)}, {from_corner}, {}, {std::nullopt}},
      {"collinear stems: black and half heads go to the stem at whose end their kind sits",
       {head(100, 150), head(100, 170, HeadKind::Half)},
       {{112, 120, 170}, {112, 100, 150}},
       {},
       {1, 0}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(
        attach_heads_to_stems(c.symbols, c.stems, find_stem_twins(c.stems, kSpace), c.beams, kSpace, false, false),
        c.want)
        << c.name;
  EXPECT_EQ(find_stem_twins(std::vector<StemLine>{up, up_near, up, short_up}, kSpace),
            (std::vector<std::size_t>{0, 1, 0, 3}));
  EXPECT_EQ(attach({}, {up}), Attached{});
  EXPECT_EQ(attach({head(100, 150)}, {}), Attached{std::nullopt});
}

// A stem's twin is the first stem before it, in the stems' order, that is
// its own twin and stands at its place (x, top and bottom each within 0.1
// space): not the nearest, and never one at no number x.
TEST(StemReader, StemTwinsAreTheFirstEarlierStemAtTheirPlace) {
  constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
  constexpr float kInf = std::numeric_limits<float>::infinity();
  struct Case {
    std::string name;
    std::vector<StemLine> stems;
    std::vector<std::size_t> want;
  };
  const std::vector<Case> cases = {
      {"none", {}, {}},
      {"apart by just under and just over a tenth of a space",
       {{100, 110, 150}, {100.99f, 110, 150}, {101.01f, 110, 150}},
       {0, 0, 2}},
      {"the first in order, not the nearest in x",
       {{100, 110, 150}, {101.5f, 110, 150}, {100.8f, 110, 150}, {101.5f, 110, 150}},
       {0, 1, 0, 1}},
      {"the first in order, also where it stands right of the nearer",
       {{101.5f, 110, 150}, {100, 110, 150}, {100.7f, 110, 150}},
       {0, 1, 0}},
      {"a stem twinned to another is no twin itself",
       {{100, 110, 150}, {100.8f, 110, 150}, {101.6f, 110, 150}},
       {0, 0, 2}},
      {"out of x order, one stem after its twin's twin",
       {{300, 110, 150}, {100, 110, 150}, {200, 110, 150}, {100.5f, 110, 150}, {300.5f, 110.5f, 150.5f}},
       {0, 1, 2, 1, 0}},
      {"the ends must meet too", {{100, 110, 150}, {100, 112, 150}, {100, 110, 148}}, {0, 1, 2}},
      {"a stem at no number x twins with none",
       {{kNan, 110, 150}, {kNan, 110, 150}, {kInf, 110, 150}, {kInf, 110, 150}, {-kInf, 110, 150}, {100, 110, 150}},
       {0, 1, 2, 3, 4, 5}},
  };
  // Each case again among many stems far from its own, before and after
  // them: the same twins.
  for (const Case& c : cases) {
    EXPECT_EQ(find_stem_twins(c.stems, kSpace), c.want) << c.name;
    std::vector<StemLine> many;
    for (int i = 0; i < 60; ++i) many.push_back({1000.0f + 20.0f * static_cast<float>(i), 110, 150});
    many.insert(many.end(), c.stems.begin(), c.stems.end());
    for (int i = 0; i < 60; ++i) many.push_back({3000.0f + 20.0f * static_cast<float>(i), 110, 150});
    std::vector<std::size_t> want(60);
    std::iota(want.begin(), want.end(), std::size_t{0});
    for (const std::size_t k : c.want) want.push_back(k + 60);
    for (std::size_t i = 0; i < 60; ++i) want.push_back(want.size());
    EXPECT_EQ(find_stem_twins(many, kSpace), want) << c.name << ", among many";
  }
  // No distance is within a space at no number, or at none or less.
  const std::vector<StemLine> same = {{100, 110, 150}, {100, 110, 150}};
  EXPECT_EQ(find_stem_twins(same, kNan), (std::vector<std::size_t>{0, 1}));
  EXPECT_EQ(find_stem_twins(same, 0), (std::vector<std::size_t>{0, 1}));
  EXPECT_EQ(find_stem_twins(same, -kSpace), (std::vector<std::size_t>{0, 1}));
  EXPECT_EQ(find_stem_twins(same, kInf), (std::vector<std::size_t>{0, 0}));
}

TEST(StemReader, SharedDotGoesToTheLongerChord) {
  const std::vector<StaffSymbol> symbols = {head(100, 150), head(100.5f, 150.5f), head(200, 150)};
  auto chord = [](std::size_t h, Frac dur, Stem up) {
    ChordEvent e;
    e.heads = HeadList{h};
    e.dur = dur;
    e.up = up;
    return e;
  };
  struct Case {
    std::string name;
    std::vector<ChordEvent> events;
    std::vector<std::uint8_t> dots;
    std::vector<Frac> want;
    bool one_value = false;  // the engraver shares heads only between notes of one value and dots
    SharedHead way = SharedHead::DotToLonger;
  } cases[] = {
      {"a dotted quarter up over a half down",
       {chord(0, {3, 8}, Stem::Up), chord(1, {1, 2}, Stem::Down)},
       {1, 0},
       {{1, 4}, {3, 4}}},
      {"two dots", {chord(0, {7, 16}, Stem::Up), chord(1, {1, 2}, Stem::Down)}, {2, 0}, {{1, 4}, {7, 8}}},
      {"the undotted value not shorter",
       {chord(0, {3, 8}, Stem::Up), chord(1, {1, 4}, Stem::Down)},
       {1, 0},
       {{3, 8}, {1, 4}}},
      {"one stem direction", {chord(0, {3, 8}, Stem::Up), chord(1, {1, 2}, Stem::Up)}, {1, 0}, {{3, 8}, {1, 2}}},
      {"another head", {chord(0, {3, 8}, Stem::Up), chord(2, {1, 2}, Stem::Down)}, {1, 0}, {{3, 8}, {1, 2}}},
      {"the dots list shorter than the events",
       {chord(0, {3, 8}, Stem::Up), chord(1, {1, 2}, Stem::Down)},
       {1},
       {{3, 8}, {1, 2}}},
      {"one value, where engravers may share a head between a dotted and a plain note",
       {chord(0, {3, 8}, Stem::Up), chord(1, {1, 4}, Stem::Down)},
       {1, 0},
       {{3, 8}, {1, 4}}},
      {"one value, where they share it only between notes of one value and dots",
       {chord(0, {3, 8}, Stem::Up), chord(1, {1, 4}, Stem::Down)},
       {1, 0},
       {{3, 8}, {3, 8}},
       true},
      {"a shorter value than the dotted one's stays",
       {chord(0, {3, 8}, Stem::Up), chord(1, {1, 8}, Stem::Down)},
       {1, 0},
       {{3, 8}, {1, 8}},
       true},
      // The readings of a bar that did not fill.
      {"swapped: the dot stays on the shorter chord",
       {chord(0, {3, 8}, Stem::Up), chord(1, {1, 2}, Stem::Down)},
       {1, 0},
       {{3, 8}, {1, 2}},
       false,
       SharedHead::DotSwapped},
      {"swapped: two dots one of each",
       {chord(0, {7, 16}, Stem::Up), chord(1, {1, 2}, Stem::Down)},
       {2, 0},
       {{3, 8}, {3, 4}},
       false,
       SharedHead::DotSwapped},
      {"kept: a single dot dots both halves",
       {chord(0, {3, 4}, Stem::Up), chord(1, {1, 2}, Stem::Down)},
       {1, 0},
       {{3, 4}, {3, 4}},
       false,
       SharedHead::DotKept},
      {"kept: two dots stay on the eighth over a quarter",
       {chord(0, {7, 32}, Stem::Up), chord(1, {1, 4}, Stem::Down)},
       {2, 0},
       {{7, 32}, {1, 4}},
       false,
       SharedHead::DotKept},
  };
  for (Case& c : cases) {
    move_shared_dot(c.events, c.dots, symbols, kSpace, c.one_value, c.way);
    std::vector<Frac> durs;
    for (const ChordEvent& e : c.events) durs.push_back(e.dur);
    EXPECT_EQ(durs, c.want) << c.name;
  }
}

// abcm2ps sets one hollow head for a triplet's quarter and the other
// voice's half: the chord of the direction asked takes a quarter's value
// where the head stands under a tuplet, another voice's chord shares it and
// neither has a flag or beam.
TEST(StemReader, HollowHeadTwoVoicesShareIsAQuartersUnderATuplet) {
  const std::vector<StaffSymbol> symbols = {head(100, 150, HeadKind::Half), head(100, 150, HeadKind::Half),
                                            head(200, 150, HeadKind::Half), head(200, 150)};
  auto chord = [](std::size_t h, Stem up, std::uint8_t flags = 0) {
    ChordEvent e;
    e.heads = HeadList{h};
    e.dur = h == 3 ? Frac{1, 4} : Frac{1, 2};
    e.up = up;
    e.flags = flags;
    return e;
  };
  const std::pair<float, float> tuplet[] = {{95, 250}};
  struct Case {
    const char* name;
    std::vector<ChordEvent> events;
    Stem up;
    std::span<const std::pair<float, float>> spans;
    std::vector<Frac> want;
  } cases[] = {
      {"the chord up", {chord(0, Stem::Up), chord(1, Stem::Down)}, Stem::Up, tuplet, {{1, 4}, {1, 2}}},
      {"the chord down", {chord(0, Stem::Up), chord(1, Stem::Down)}, Stem::Down, tuplet, {{1, 2}, {1, 4}}},
      {"no tuplet over the head", {chord(0, Stem::Up), chord(1, Stem::Down)}, Stem::Up, {}, {{1, 2}, {1, 2}}},
      {"a flagged chord is no half's",
       {chord(0, Stem::Up), chord(1, Stem::Down, 1)},
       Stem::Up,
       tuplet,
       {{1, 2}, {1, 2}}},
      {"the other head black", {chord(2, Stem::Up), chord(3, Stem::Down)}, Stem::Up, tuplet, {{1, 2}, {1, 4}}},
      {"one stem direction", {chord(0, Stem::Up), chord(1, Stem::Up)}, Stem::Up, tuplet, {{1, 2}, {1, 2}}},
  };
  for (Case& c : cases) {
    read_hollow_quarter(c.events, symbols, kSpace, c.up, c.spans);
    std::vector<Frac> durs;
    for (const ChordEvent& e : c.events) durs.push_back(e.dur);
    EXPECT_EQ(durs, c.want) << c.name;
  }
}

}  // namespace
}  // namespace tolvarine::score_reader
