/*
 * Checks the geometry behind the fretboard, violin harmonic and keyboard diagrams by comparing
 * sizes, shapes, texts and hits with numbers worked out by hand. Fretboard margins feed both the
 * extent and the hit test, so a position label or a custom tuning moves all three together.
 * Harmonics go from a record to shapes and hits, and also to and from a settings style. Many sizes
 * are 100, so that an offset reads as a percentage of the diagram. The tests build their own
 * records and share only constants and one builder, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "tolvarine/core/markup/geometry/diagram_shapes.hpp"
#include "tolvarine/core/markup/geometry/fretboard.hpp"
#include "tolvarine/core/markup/geometry/keyboard_diagram.hpp"
#include "tolvarine/core/markup/geometry/violin_fingerboard.hpp"
#include "tolvarine/core/markup/geometry/violin_harmonic.hpp"

namespace tolvarine::core {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();
// An empty list stands for no custom tuning, so no tuning line is added to the top margin.
const std::vector<std::string> kNoTuning;

TEST(Fretboard, MarginsLabelsAndExtent) {
  EXPECT_EQ(fret_position_label(0), std::nullopt);
  // Frets 0 and 1 need no label, and 25 is held to 19, the highest numeral given.
  EXPECT_EQ(fret_position_label(1), std::nullopt);
  EXPECT_EQ(fret_position_label(2), "II");
  EXPECT_EQ(fret_position_label(18), "XVIII");
  EXPECT_EQ(fret_position_label(25), "XIX");
  EXPECT_EQ(fretboard_diagram_margins(100, 1, kNoTuning), (FretboardMargins{0, 19}));
  EXPECT_FLOAT_EQ(fretboard_diagram_margins(100, 2, kNoTuning).left, 34);
  // The height is the top margin 19 plus 28 for each row: 19 + 4 * 28 = 131. Row counts above 5
  // are held to 5, so 12 rows also give 159. A position label adds 34 to the width.
  EXPECT_FLOAT_EQ(fretboard_diagram_extent(100, 4, 0, kNoTuning).height, 131);
  EXPECT_FLOAT_EQ(fretboard_diagram_extent(100, 5, 0, kNoTuning).height, 159);
  EXPECT_FLOAT_EQ(fretboard_diagram_extent(100, 12, 0, kNoTuning).height, 159);
  EXPECT_FLOAT_EQ(fretboard_diagram_extent(100, 12, 3, kNoTuning).width, 134);
  // String 1 is at the right edge and string 6 at the left; numbers outside 1..6 are held to the
  // nearest end.
  EXPECT_FLOAT_EQ(string_x_offset(0, 100), 100);
  EXPECT_FLOAT_EQ(string_x_offset(1, 100), 100);
  EXPECT_FLOAT_EQ(string_x_offset(6, 100), 0);
  EXPECT_FLOAT_EQ(string_x_offset(9, 100), 0);
}

TEST(Fretboard, Tuning) {
  using T = std::vector<std::string>;
  // The list starts at string 1 and the text reads the other way, from string 6. A list without
  // six strings and the standard tuning both give no text; the match is case-sensitive, so a
  // lower-case e counts as custom.
  EXPECT_EQ(custom_tuning_text(T{"E", "B", "G", "D", "A"}), std::nullopt);
  EXPECT_EQ(custom_tuning_text(T{"E", "B", "G", "D", "A", "E"}), std::nullopt);
  EXPECT_EQ(custom_tuning_text(T{"e", "B", "G", "D", "A", "E"}), "E A D G B e");
  EXPECT_EQ(custom_tuning_text(T{"E", "B", "G", "D", "A", "D"}), "D A D G B E");
  const T drop{"E", "B", "G", "D", "A", "D"};
  // The tuning line raises the top margin from 19 to 36, and the height by the same 17, from 131
  // to 148.
  EXPECT_FLOAT_EQ(fretboard_diagram_margins(100, 0, drop).top, 36);
  EXPECT_FLOAT_EQ(fretboard_diagram_extent(100, 4, 0, drop).height, 148);
}

TEST(Fretboard, Hits) {
  const float s = 100;  // strings 20 apart, rows 28 high, grid top at 19
  // A point takes the nearest string, up to half a spacing outside the grid: x 49 is 2.45 spacings
  // in and goes to string 4, x 51 is 2.55 in and goes to string 3. Rows count from 0, and the
  // bottom edge of the last row is already outside.
  struct Case {
    float x, y;
    FretboardHit hit;
  } cases[] = {
      {-8, 30, {true, 6, 0}},   // 0.4 spacings left of the sixth string
      {-12, 30, {}},            // 0.6 spacings left
      {100, 30, {true, 1, 0}},  // the first string
      {109, 30, {true, 1, 0}},
      {111, 30, {}},
      {49, 30, {true, 4, 0}},
      {51, 30, {true, 3, 0}},
      {0, 9, {true, 6, kMarkerRow}},  // 0.1 s above the grid
      {0, -1, {}},                    // 0.2 s above it
      {0, 19 + 28 * 3.5f, {true, 6, 3}},
      {0, 19 + 28 * 4.0f, {}},
      {kNaN, 30, {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(fretboard_diagram_hit(c.x, c.y, 0, 0, s, 4, 0, kNoTuning), c.hit) << c.x << "," << c.y;
  // The same kind of point, half a row below the fourth row, is a hit once the diagram has five
  // rows.
  EXPECT_EQ(fretboard_diagram_hit(0, 19 + 28 * 4.5f, 0, 0, s, 5, 0, kNoTuning), (FretboardHit{true, 6, 4}));
  // A diagram of size zero cannot be hit, whatever the point.
  EXPECT_EQ(fretboard_diagram_hit(10, 10, 0, 0, 0, 5, 0, kNoTuning), FretboardHit{});
  // With a position label the grid moves right by 0.34 s.
  EXPECT_EQ(fretboard_diagram_hit(34, 30, 0, 0, s, 5, 7, kNoTuning), (FretboardHit{true, 6, 0}));
}

TEST(DiagramShapes, Bounds) {
  DiagramShapes d;
  EXPECT_EQ(piano_layout_bounds(d), ShapeBounds{});
  d.rects.push_back({10, 20, 30, 40, {}});
  // A line grows the bounds by half its width, so x 0 with width 4 gives the left edge -2. The
  // point with a NaN coordinate must not spoil the result.
  d.lines.push_back({{{0, 50}, {kNaN, 60}}, 4, false});
  d.dots.push_back({100, 100, 5});
  // Labels are centred on their point, so this one reaches up to y -5 and sets the top edge; the
  // dot sets the right and bottom edges at 100 + 5.
  d.labels.push_back({"ab\u266F", 50, 0, 10});  // three characters: 18 wide, 10 high
  EXPECT_EQ(piano_layout_bounds(d), (ShapeBounds{-2, -5, 105, 105}));
}

// The position is a fraction of the page: on the 200 by 100 page used below it lands at (100, 50).
ViolinHarmonicData harmonic(HarmonicType type, std::optional<std::uint8_t> pitch, TouchInterval interval, bool badge) {
  ViolinHarmonicData h;
  h.pos = {0.5f, 0.5f};
  h.harmonic_type = type;
  h.stopped_pitch = pitch;
  h.touch_interval = interval;
  h.show_sounding_pitch = badge;
  return h;
}

// The settings record's harmonic style, as the settings code declares it.
enum class TestString : std::uint8_t { G, D, A, E };
// The style functions accept and return this local type, so they must be generic and reach its
// members by name; a renamed member here would no longer compile.
struct TestHarmonicStyle {
  HarmonicType harmonic_type = HarmonicType::Natural;
  TouchInterval touch_interval = TouchInterval::Fourth;
  TestString string = TestString::A;
  std::uint8_t stopped_pitch = 69;
  bool show_sounding_pitch = true;
};

TEST(ViolinHarmonic, Badges) {
  using I = TouchInterval;
  // The touch interval adds semitones to the stopped pitch: a fourth 24, a fifth 19, an octave 12.
  // So 69 + 24 = 93 is A6.
  EXPECT_EQ(sounding_pitch_text(harmonic(HarmonicType::Natural, 69, I::Fourth, true)), "(A6)");
  EXPECT_EQ(sounding_pitch_text(harmonic(HarmonicType::Natural, 55, I::Octave, true)), "(G4)");
  EXPECT_EQ(sounding_pitch_text(harmonic(HarmonicType::Artificial, 120, I::MajorThird, true)), "(G9)");
  // 250 plus the 28 of a major third is 278, which would wrap to 22 in a byte; the sum has to be
  // held to 127, G9, before it is narrowed.
  EXPECT_EQ(sounding_pitch_text(harmonic(HarmonicType::Artificial, 250, I::MajorThird, true)), "(G9)");
  EXPECT_EQ(sounding_pitch_text(harmonic(HarmonicType::Artificial, 61, I::Octave, true)), "(C\u266F5)");
  EXPECT_EQ(sounding_pitch_text(harmonic(HarmonicType::Natural, 69, I::Fourth, false)), std::nullopt);
  EXPECT_EQ(sounding_pitch_text(harmonic(HarmonicType::Natural, std::nullopt, I::Fourth, true)), std::nullopt);
}

TEST(ViolinHarmonic, Shapes) {
  DiagramShapes s = harmonic_layout_in_page(harmonic(HarmonicType::Natural, std::nullopt, TouchInterval::Fourth, true),
                                            200, 100);
  EXPECT_TRUE(s.dots.empty());
  EXPECT_TRUE(s.labels.empty());
  ASSERT_EQ(s.lines.size(), 1u);
  // The diamond reaches 4.2 sideways and 3.6 up and down from (100, 50), and repeats its first
  // point to close the outline.
  EXPECT_EQ(s.lines[0].points,
            (std::vector<ShapePoint>{{95.8f, 50}, {100, 46.4f}, {104.2f, 50}, {100, 53.6f}, {95.8f, 50}}));

  // Scale 2 doubles every offset: the dot marks the stopped note, the diamond's centre sits 26
  // above it, and the badge 13 above the diamond's top point. The badge is 60 + 19 = 79, G5.
  s = layout_violin_harmonic(harmonic(HarmonicType::Artificial, 60, TouchInterval::Fifth, true), 100, 100, 2);
  ASSERT_EQ(s.dots.size(), 1u);
  EXPECT_EQ(s.dots[0], (ShapeDot{100, 100, 6.5f}));
  EXPECT_FLOAT_EQ(s.lines[0].points[1].y, 100 - 26 - 7.2f);
  EXPECT_FLOAT_EQ(s.lines[0].width, 2);
  ASSERT_EQ(s.labels.size(), 1u);
  EXPECT_EQ(s.labels[0].text, "(G5)");
  EXPECT_FLOAT_EQ(s.labels[0].y, 100 - 26 - 7.2f - 13);
  EXPECT_FLOAT_EQ(s.labels[0].size, 14);
}

TEST(ViolinHarmonic, HitMargin) {
  const auto h = harmonic(HarmonicType::Natural, std::nullopt, TouchInterval::Octave, false);
  // The diamond spans x 95.3 .. 104.7 (grown by half the line width) at (100, 50).
  EXPECT_TRUE(harmonic_layout_hit(h, 200, 100, 104.7f + 6, 50, 0));
  // The margin is 6 around the grown diamond. The last argument scales it, so 0.5 leaves 3; 0
  // still gives the full 6, and a negative value gives no more than that.
  EXPECT_FALSE(harmonic_layout_hit(h, 200, 100, 104.7f + 6.1f, 50, -1));
  EXPECT_TRUE(harmonic_layout_hit(h, 200, 100, 104.7f + 2.9f, 50, 0.5f));
  EXPECT_FALSE(harmonic_layout_hit(h, 200, 100, 104.7f + 3.1f, 50, 0.5f));
  EXPECT_TRUE(harmonic_layout_hit(h, 200, 100, 104.7f + 5.9f, 50, kInf));
}

TEST(ViolinHarmonic, StyleRules) {
  TestHarmonicStyle style;
  style.string = TestString::E;
  style.stopped_pitch = 40;
  const ViolinHarmonicData base = harmonic(HarmonicType::Artificial, 1, TouchInterval::Octave, false);
  // A natural harmonic takes the open string, E = 76, and ignores the style's own pitch of 40. An
  // artificial one uses that pitch, held to 55..96.
  EXPECT_EQ(harmonic_from_style(base, style).stopped_pitch, 76);
  EXPECT_EQ(harmonic_from_style(base, style).touch_interval, TouchInterval::Fourth);
  style.harmonic_type = HarmonicType::Artificial;
  EXPECT_EQ(harmonic_from_style(base, style).stopped_pitch, 55);
  style.stopped_pitch = 100;
  EXPECT_EQ(harmonic_from_style(base, style).stopped_pitch, 96);
  EXPECT_EQ(clamp_violin_midi(style).stopped_pitch, 96);

  TestHarmonicStyle current;
  // 64 is no open string, so the current string A stays. 62 is the open D and selects it, while
  // the style's pitch keeps its 69; only an artificial harmonic brings its pitch over, held to 96.
  auto back = harmonic_style_from_record(harmonic(HarmonicType::Natural, 64, TouchInterval::Fifth, true), current);
  EXPECT_EQ(back.string, TestString::A);
  EXPECT_EQ(back.touch_interval, TouchInterval::Fifth);
  back = harmonic_style_from_record(harmonic(HarmonicType::Natural, 62, TouchInterval::Fifth, true), current);
  EXPECT_EQ(back.string, TestString::D);
  EXPECT_EQ(back.stopped_pitch, 69);
  back = harmonic_style_from_record(harmonic(HarmonicType::Artificial, 120, TouchInterval::Fifth, true), current);
  EXPECT_EQ(back.stopped_pitch, 96);
  EXPECT_EQ(back.string, TestString::A);
}

TEST(KeyboardDiagram, SizesAndPlacement) {
  // Two octaves is the least and three the most, so other counts take the width of the nearer one.
  for (std::uint8_t o : {0, 1, 2}) EXPECT_EQ(keyboard_base_width(o), 109) << int(o);
  for (std::uint8_t o : {3, 4, 255}) EXPECT_EQ(keyboard_base_width(o), 158) << int(o);
  EXPECT_EQ(keyboard_diagram_size(2, 1), (KeyboardSize{109, 46}));
  EXPECT_EQ(keyboard_diagram_size(3, 1), (KeyboardSize{158, 46}));
  EXPECT_FLOAT_EQ(keyboard_inspector_scale(3).scale * 158, 320);
  PianoKeyboardData k;
  k.pos = {0.25f, 0.5f};
  // A NaN scale becomes 1, and other values are held to 0.5..1.5.
  const std::pair<float, float> scales[] = {{kNaN, 1}, {0.2f, 0.5f}, {4, 1.5f}, {1.2f, 1.2f}};
  for (auto [in, out] : scales) {
    k.scale = in;
    EXPECT_EQ(keyboard_placement_in_page(k, 400, 200), (KeyboardPlacement{100, 100, out})) << in;
  }
}

TEST(KeyboardDiagram, PianoStampText) {
  using S = PianoStampSymbol;
  using H = PianoHand;
  // Only fingerings take the hand letter and the editorial brackets; pedal signs and words stay
  // the same whatever the hand and the flag.
  struct Case {
    S symbol;
    H hand;
    bool editorial;
    const char* text;
  } cases[] = {
      {S::Finger3, H::Left, true, "(3L)"},         {S::Finger1, H::None, false, "1"},
      {S::Finger5, H::Right, false, "5R"},         {S::UnaCorda, H::Right, true, "U.C."},
      {S::PedalDown, H::Left, true, "\U0001D1AE"}, {S::PedalUp, H::None, false, "\U0001D1AF"},
      {S::TreCorde, H::None, false, "T.C."},       {S::Sostenuto, H::None, true, "Sost."},
  };
  for (const Case& c : cases) EXPECT_EQ(piano_stamp_text(c.symbol, c.hand, c.editorial), c.text);
}

}  // namespace
}  // namespace tolvarine::core

namespace tolvarine::core {
namespace {

// A barre between two strings of a fret (strings held to 1..6) takes the
// dots of that fret it covers; the same barre again takes itself off and
// leaves the dots as they were; no fret, or one string alone, changes
// nothing.
TEST(Fretboard, Barre) {
  FretboardDiagramData d;
  // Dots are (string, fret, finger).
  d.dots = {{2, 3, 1}, {4, 3, 2}, {3, 5, 3}, {1, 2, 1}};
  set_fretboard_barre(d, 3, 0, 9);
  ASSERT_TRUE(d.barre);
  // The barre uses the dots' type with another meaning: (fret, lowest string, highest string).
  EXPECT_EQ(*d.barre, (FretTriple{3, 1, 6}));
  const std::vector<FretTriple> kept{{3, 5, 3}, {1, 2, 1}};
  EXPECT_EQ(d.dots, kept) << "the covered dots of fret 3 went, in order";
  // The ends may come in either order: 9 and 0 become 1 and 6, which equals the barre already set.
  set_fretboard_barre(d, 3, 9, 0);
  EXPECT_FALSE(d.barre) << "the same barre again takes itself off";
  EXPECT_EQ(d.dots, kept);

  struct Case {
    const char* name;
    std::uint8_t fret, from, to;
    std::optional<FretTriple> barre;
    std::size_t dots;
  };
  const Case cases[] = {
      {"part of the strings", 2, 5, 3, FretTriple{2, 3, 5}, 3},
      {"the dot's string just outside", 2, 2, 3, FretTriple{2, 2, 3}, 3},
      {"the dot's string at the edge", 2, 1, 3, FretTriple{2, 1, 3}, 2},
      {"one string alone", 2, 4, 4, std::nullopt, 3},
      {"one string after holding", 2, 6, 9, std::nullopt, 3},
      {"no fret", 255, 1, 6, std::nullopt, 3},
  };
  for (const Case& c : cases) {
    // A fresh diagram for each case, because setting a barre depends on the one already there.
    FretboardDiagramData e;
    e.dots = {{1, 2, 1}, {5, 4, 2}, {6, 1, 1}};
    set_fretboard_barre(e, c.fret, c.from, c.to);
    EXPECT_EQ(e.barre, c.barre) << c.name;
    EXPECT_EQ(e.dots.size(), c.dots) << c.name;
  }
}

}  // namespace
}  // namespace tolvarine::core
