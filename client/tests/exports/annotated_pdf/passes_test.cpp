// The drawing passes of the annotated PDF export on a 600 x 800 page: where
// each mark's paths and texts land, at what width and size, in which font.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "../export_fixture.hpp"
#include "exports/annotated_pdf/page_marks.hpp"
#include "tolvarine/client/ui/embedded.hpp"
#include "tolvarine/core/markup/geometry/chord_symbol.hpp"
#include "tolvarine/core/markup/geometry/hairpin_guide.hpp"
#include "tolvarine/core/markup/geometry/keyboard_diagram.hpp"
#include "tolvarine/core/markup/geometry/violin_harmonic.hpp"
#include "tolvarine/core/markup/notation_symbols.hpp"
#include "tolvarine/core/rhythm/ruler_beams.hpp"
#include "tolvarine/core/rhythm/ruler_layout.hpp"

namespace tolvarine::client::exports::annotated_pdf {
namespace {

using render::PathObject;
using render::PathOp;
using render::TextObject;

using Pass = std::function<void(PageMarks&, const core::SidecarState&)>;

// Runs one drawing pass at a time over marks placed by hand and inspects the path and text objects
// it produces, without writing or drawing a PDF. A rig holds an open editor and its fonts, makes
// fresh page marks for each run and splits the resulting objects into paths and texts. Each list
// keeps its drawing order, but the order between a path and a text is lost. Marks are placed in
// shares of the page from the top, while the objects are in points from the bottom, so a mark at
// (0.5, 0.25) is expected at (300, 600). Most sizes are divided by the zoom.
struct Drawn {
  std::vector<PathObject> paths;
  std::vector<TextObject> texts;
};

struct PassRig {
  // Declared before the fonts because they are loaded into this editor. The score only supplies an
  // open document: the passes are given a page size of their own in `run`.
  render::PdfEditor editor = std::move(*render::PdfEditor::open(exports::fixture_bytes("ly_song.pdf")));
  FontSet fonts;
  explicit PassRig(bool music_fonts = true) {
    if (music_fonts) {
      fonts.noto_music = *editor.load_font(ui::embedded_font_noto_music());
      fonts.bravura = *editor.load_font(ui::embedded_font_bravura());
    }
    fonts.label = *editor.load_font(ui::embedded_font_dejavu_sans());
    fonts.helvetica = editor.standard_font(render::StandardFont::helvetica);
    fonts.times_italic = editor.standard_font(render::StandardFont::times_italic);
  }
  Drawn run(const Pass& pass, const core::SidecarState& s, float zoom = 1) {
    // New page marks for each run, so nothing drawn by an earlier run is counted. The page is
    // index 0 and taken as 600 by 800 points, numbers chosen here so that expected positions come
    // out round.
    PageMarks marks(editor, fonts, 0, 600, 800, zoom);
    pass(marks, s);
    Drawn out;
    for (auto& object : marks.objects()) {
      if (auto* path = std::get_if<PathObject>(&object)) out.paths.push_back(*path);
      else out.texts.push_back(std::get<TextObject>(object));
    }
    return out;
  }
};

// The x and y extent of a path's points.
std::array<float, 4> extent(const PathObject& path) {
  // Left, bottom, right, top, since y grows upwards. The start values are turned inside out so
  // that the first point replaces them all; a path without points gives them back unchanged.
  std::array<float, 4> e{1e9f, 1e9f, -1e9f, -1e9f};
  for (const auto& step : path.steps) {
    // A curve step carries three points, its two controls and its end, a close step none, any
    // other step one. Controls count as well, so for a curve this is the box of its points, which
    // may be larger than its ink.
    const int n = step.op == PathOp::curve ? 3 : step.op == PathOp::close ? 0 : 1;
    for (int i = 0; i < n; ++i) {
      e[0] = std::min(e[0], step.p[static_cast<std::size_t>(2 * i)]);
      e[1] = std::min(e[1], step.p[static_cast<std::size_t>(2 * i + 1)]);
      e[2] = std::max(e[2], step.p[static_cast<std::size_t>(2 * i)]);
      e[3] = std::max(e[3], step.p[static_cast<std::size_t>(2 * i + 1)]);
    }
  }
  return e;
}

core::StrokeData stroke(std::vector<core::Point> points, float thickness) {
  core::StrokeData s;
  s.id = "s";
  s.points = std::move(points);
  s.thickness = thickness;
  // The alpha of 128 shows that a pass carries transparency over to the object.
  s.color = {10, 20, 30, 128};
  return s;
}

TEST(AnnotatedPdfPasses, InkStrokesAndVoiceHighlights) {
  PassRig rig;
  // The width means two things here: the line width for a stroke, the radius for a single point
  // drawn as a filled dot. A thickness of 4 gives a dot of radius 2, from 298 to 302 around 300;
  // at zoom 2 the radius is 1.
  const struct {
    const char* name;
    core::StrokeData stroke;
    float zoom;
    std::size_t paths;
    bool filled;
    float width;                  // stroke width, or the dot's radius
    std::array<float, 4> extent;  // of the points
  } cases[] = {
      {"a dot", stroke({{0.5f, 0.5f}}, 4), 1, 1, true, 2, {298, 398, 302, 402}},
      {"a dot at zoom 2", stroke({{0.5f, 0.5f}}, 4), 2, 1, true, 1, {299, 399, 301, 401}},
      {"corner to corner", stroke({{0, 0}, {1, 1}}, 4), 1, 1, false, 4, {0, 0, 600, 800}},
      {"no points", stroke({}, 4), 1, 0, false, 0, {}},
  };
  for (const auto& c : cases) {
    core::SidecarState s;
    s.strokes[c.stroke.id] = c.stroke;
    const Drawn drawn = rig.run(draw_ink_strokes, s, c.zoom);
    ASSERT_EQ(drawn.paths.size(), c.paths) << c.name;
    // With no path there is no front element to look at.
    if (c.paths == 0) continue;
    const PathObject& p = drawn.paths.front();
    EXPECT_EQ(p.fill != render::FillRule::none, c.filled) << c.name;
    EXPECT_EQ(p.stroke, !c.filled) << c.name;
    if (!c.filled) {
      EXPECT_FLOAT_EQ(p.width, c.width) << c.name;
      EXPECT_TRUE(p.rounded) << c.name;
    } else {
      // A dot is checked by its diameter, twice the radius in the table.
      EXPECT_NEAR(extent(p)[2] - extent(p)[0], 2 * c.width, 1e-3) << c.name;
    }
    for (std::size_t i = 0; i < 4; ++i) EXPECT_NEAR(extent(p)[i], c.extent[i], 0.01f) << c.name;
    EXPECT_EQ(c.filled ? p.fill_color : p.stroke_color, (core::Color{10, 20, 30, 128})) << c.name;
  }
  // A band of size 3 at zoom 1.5 is 4 points wide, its dot of radius 2; butt ends.
  core::SidecarState s;
  core::VoiceHighlightData band;
  band.id = "v";
  band.size = 3;
  band.points = {{0.1f, 0.1f}, {0.2f, 0.1f}};
  s.voice_highlights[band.id] = band;
  // The same value is changed and stored again under a second id: "v" is the line and "w" the dot,
  // and the checks below count on that order.
  band.id = "w";
  band.points = {{0.5f, 0.5f}};
  s.voice_highlights[band.id] = band;
  const Drawn drawn = rig.run(draw_voice_highlights, s, 1.5f);
  ASSERT_EQ(drawn.paths.size(), 2u);
  EXPECT_FLOAT_EQ(drawn.paths[0].width, 4);
  EXPECT_FALSE(drawn.paths[0].rounded);
  // The dot's centre is at 0.5 * 600 = 300, so its right edge lies one radius further, at 302.
  EXPECT_NEAR(extent(drawn.paths[1])[2] - 300, 2, 1e-3);
}

TEST(AnnotatedPdfPasses, TextBoxesAndBarres) {
  {
    PassRig rig;  // one editor at a time: each holds the library
    core::SidecarState s;
    core::TextData text;
    text.id = "t";
    text.pos = {0.1f, 0.1f};
    text.text = "Dolce\nrit.";
    text.size = 16;
    s.texts[text.id] = text;
    const Drawn texts = rig.run(draw_text_boxes, s, 2);
    ASSERT_EQ(texts.texts.size(), 2u);  // one a line
    EXPECT_EQ(texts.texts[0].text, "Dolce");
    EXPECT_EQ(texts.texts[0].font, rig.fonts.helvetica);
    // 16 divided by the zoom of 2.
    EXPECT_FLOAT_EQ(texts.texts[0].size, 8);
    EXPECT_FLOAT_EQ(texts.texts[0].x, 60);
    // The box's top is 0.1 * 800 = 80 points down, at 720, and the first baseline lies 0.8 of the
    // size below it: 720 - 6.4 = 713.6. The second line is one size lower, at 705.6.
    EXPECT_NEAR(texts.texts[0].y, 720 - 0.8f * 8, 1e-3);
    EXPECT_NEAR(texts.texts[1].y, texts.texts[0].y - 8, 1e-3);
  }

  // Dashes of 5 every 8 points along the line, whatever the zoom.
  const struct {
    // A dash that would run past the end is cut there: on 20 points the third goes from 16 to 20.
    // On 8 points the second would begin just at the end and is left out. A line of no length
    // still gives a path, with a single move.
    const char* name;
    float length;
    std::vector<std::pair<PathOp, float>> steps;  // x from the start
  } barres[] = {
      {"20 points",
       20,
       {{PathOp::move, 0},
        {PathOp::line, 5},
        {PathOp::move, 8},
        {PathOp::line, 13},
        {PathOp::move, 16},
        {PathOp::line, 20}}},
      {"8 points", 8, {{PathOp::move, 0}, {PathOp::line, 5}}},
      {"a point", 0, {{PathOp::move, 0}}},
  };
  for (const auto& c : barres) {
    core::SidecarState b;
    core::BarreData barre;
    barre.id = "b";
    barre.start = {0.5f, 0.25f};
    // The length is turned back into a share of the page width, so that the table can speak in
    // points.
    barre.end = {0.5f + c.length / 600, 0.25f};
    barre.thickness = 3;
    barre.label = "C\u00BD";
    b.barres[barre.id] = barre;
    for (const bool label_font : {true, false}) {
      // A fresh rig for each run, because the next line may take its label font away.
      PassRig local(true);
      if (!label_font) local.fonts.label.reset();
      const Drawn drawn = local.run(draw_barres, b, 2);
      ASSERT_EQ(drawn.paths.size(), 1u) << c.name;
      const PathObject& p = drawn.paths.front();
      ASSERT_EQ(p.steps.size(), c.steps.size()) << c.name;
      for (std::size_t i = 0; i < c.steps.size(); ++i) {
        EXPECT_EQ(p.steps[i].op, c.steps[i].first) << c.name << " " << i;
        EXPECT_NEAR(p.steps[i].p[0] - 300, c.steps[i].second, 1e-3) << c.name << " " << i;
      }
      // The thickness of 3 over the zoom of 2; the dashes above keep their length.
      EXPECT_FLOAT_EQ(p.width, 1.5f);
      // The label, right-aligned 5 / zoom points left of the line.
      ASSERT_EQ(drawn.texts.size(), 1u) << c.name;
      const TextObject& t = drawn.texts.front();
      // Without the label font the half sign is spelled out as "1/2 ", with a space after it that
      // belongs to the text.
      EXPECT_EQ(t.text, label_font ? "C\u00BD" : "C1/2 ") << c.name;
      EXPECT_FLOAT_EQ(t.size, 8);
      auto box = local.editor.text_bounds(t.font, t.text, t.size);
      // The bounds are relative to the text's origin. The expected right edge is 300 - 5 / 2 =
      // 297.5.
      EXPECT_NEAR(t.x + box->right - box->left, 300 - 2.5f, 1e-3);
      // The line starts at 0.25 of the height, which is 600 from the bottom; the baseline is set
      // 0.35 of the text's height below it.
      EXPECT_NEAR(t.y, 600 - 0.35f * (box->top - box->bottom), 1e-3);
    }
  }
}

TEST(AnnotatedPdfPasses, FingeringAndStringStamps) {
  PassRig rig;
  const struct {
    const char* name;
    // The stamps live in differently typed maps, so each case brings its own function to put one
    // in.
    std::function<void(core::SidecarState&)> add;
    float zoom;
    const char* text;
    // All stamps have size 20. It is divided by the zoom, so 10 at zoom 2 and 40 at zoom 0.5. A
    // string number is 19, a little smaller to fit its ring, while the string X has no ring and is
    // 24.
    float size;
    bool ring;
  } cases[] = {
      {"right hand X",
       [](auto& s) {
         s.zelk_stamps["a"] = {"a", "", 0, {0.5f, 0.5f}, core::RightHandFinger::X, {}, 20};
       },
       2, "X", 10, false},
      {"left hand 0",
       [](auto& s) {
         s.lh_stamps["a"] = {"a", "", 0, {0.5f, 0.5f}, core::LeftHandFinger::F0, {}, 20};
       },
       0.5f, "0", 40, false},
      {"string 1",
       [](auto& s) {
         s.string_stamps["a"] = {"a", "", 0, {0.5f, 0.5f}, core::StringNumber::S1, {}, 20};
       },
       1, "1", 19, true},
      {"string X",
       [](auto& s) {
         s.string_stamps["a"] = {"a", "", 0, {0.5f, 0.5f}, core::StringNumber::X, {}, 20};
       },
       1, "X", 24, false},
  };
  for (const auto& c : cases) {
    core::SidecarState s;
    c.add(s);
    const Drawn drawn = rig.run(draw_fingering_stamps, s, c.zoom);
    ASSERT_EQ(drawn.texts.size(), 1u) << c.name;
    const TextObject& t = drawn.texts.front();
    EXPECT_EQ(t.text, c.text) << c.name;
    EXPECT_FLOAT_EQ(t.size, c.size) << c.name;
    // The glyph's box centred on the stamp's point.
    auto box = rig.editor.text_bounds(t.font, t.text, t.size);
    // The text's origin is at its baseline and not in its middle, so the measured box is added
    // before comparing with the stamp's point.
    EXPECT_NEAR(t.x + (box->left + box->right) / 2, 300, 1e-3) << c.name;
    EXPECT_NEAR(t.y + (box->bottom + box->top) / 2, 400, 1e-3) << c.name;
    ASSERT_EQ(drawn.paths.size(), c.ring ? 1u : 0u) << c.name;
    if (!c.ring) continue;
    EXPECT_EQ(drawn.paths[0].steps.size(), 33u);
    EXPECT_FLOAT_EQ(drawn.paths[0].width, 1.6f);
    // The ring has a radius of 14 around x = 300.
    EXPECT_NEAR(extent(drawn.paths[0])[2], 300 + 14, 1e-3);
  }
}

// Checks the bow as one cubic curve and its text beside the apex. The table covers both
// directions, a straight bow, swapped ends, zoom and an empty articulation.
TEST(AnnotatedPdfPasses, Ligados) {
  PassRig rig;
  const core::Point left{0.25f, 0.5f}, right{0.75f, 0.5f};  // (150, 400) and (450, 400)
  const struct {
    const char* name;
    core::Point start, end;
    float bow;
    const char* text;
    float zoom;
    // The bow is a share of the page height and positive is down: 0.1 * 800 = 80 points below 400
    // is 320, and -0.1 gives 480. Swapping the ends must not flip it, and the zoom must not move
    // it.
    float apex_y;
    float width, size;
  } cases[] = {
      {"bowed down", left, right, 0.1f, "H", 1, 320, 3, 12},  {"flipped above", left, right, -0.1f, "P", 1, 480, 3, 12},
      {"straight", left, right, 0, "sl.", 1, 400, 3, 12},     {"ends swapped", right, left, 0.1f, "H", 1, 320, 3, 12},
      {"at zoom 2", left, right, 0.1f, "H", 2, 320, 1.5f, 6}, {"no articulation", left, right, 0.1f, "", 1, 320, 3, 0},
  };
  for (const auto& c : cases) {
    core::SidecarState s;
    core::LigadoData ligado;
    ligado.id = "l";
    ligado.start = c.start;
    ligado.end = c.end;
    ligado.bow = c.bow;
    ligado.articulation = c.text;
    ligado.color = {0, 0, 200, 255};
    ligado.thickness = 3;
    ligado.text_size = 12;
    s.ligados[ligado.id] = ligado;
    const Drawn drawn = rig.run(draw_ligados, s, c.zoom);
    ASSERT_EQ(drawn.paths.size(), 1u) << c.name;
    const PathObject& p = drawn.paths.front();
    // One move and one curve; the checks below read both by index.
    ASSERT_EQ(p.steps.size(), 2u) << c.name;
    ASSERT_EQ(p.steps[1].op, PathOp::curve) << c.name;
    EXPECT_TRUE(p.stroke && p.fill == render::FillRule::none) << c.name;
    EXPECT_FLOAT_EQ(p.width, c.width) << c.name;
    // The cubic's middle is the apex, the bow's share of the page height
    // from the chord's middle.
    const auto& a = p.steps[0].p;
    // At its middle a cubic is (P0 + 3 P1 + 3 P2 + P3) / 8. With ends at 400 and both controls at
    // 293.3 that is (800 + 1760) / 8 = 320, so the controls lie further out than the apex.
    const auto& q = p.steps[1].p;
    EXPECT_NEAR((a[0] + 3 * q[0] + 3 * q[2] + q[4]) / 8, 300, 1e-3) << c.name;
    EXPECT_NEAR((a[1] + 3 * q[1] + 3 * q[3] + q[5]) / 8, c.apex_y, 1e-3) << c.name;
    // An empty articulation draws no text object at all, not an empty one.
    ASSERT_EQ(drawn.texts.size(), c.text[0] ? 1u : 0u) << c.name;
    if (drawn.texts.empty()) continue;
    const TextObject& t = drawn.texts.front();
    EXPECT_EQ(t.text, c.text);
    EXPECT_EQ(t.font, rig.fonts.helvetica);
    EXPECT_FLOAT_EQ(t.size, c.size) << c.name;
    // Centred, 4 points outside the apex whatever the zoom.
    auto box = rig.editor.text_bounds(t.font, t.text, t.size);
    EXPECT_NEAR(t.x + (box->left + box->right) / 2, 300, 1e-3) << c.name;
    // The text stays on the outer side of the bow: above an upward one its bottom is at 480 + 4 =
    // 484, below a downward one its top is at 320 - 4 = 316. A straight ligado counts as downward
    // and has its text below.
    if (c.bow < 0) EXPECT_NEAR(t.y + box->bottom, c.apex_y + 4, 1e-3) << c.name;
    else EXPECT_NEAR(t.y + box->top, c.apex_y - 4, 1e-3) << c.name;
  }
}

// A diagram of size 100 at zoom 2 (s = 50) with its corner at (300, 600).
core::FretboardDiagramData chord_box(std::uint8_t starting_fret, std::uint8_t num_frets) {
  core::FretboardDiagramData d;
  d.id = "f";
  d.pos = {0.5f, 0.25f};
  d.starting_fret = starting_fret;
  d.num_frets = num_frets;
  d.size = 100;
  // The alpha of 200 must reach the lines, the dots and even the white finger numbers.
  d.color = {20, 30, 40, 200};
  return d;
}

TEST(AnnotatedPdfPasses, FretboardDiagrams) {
  struct Text {
    std::string text;
    // The expected point is the middle of the drawn glyphs; it is compared with the measured box,
    // not with the text's origin.
    float x, y, size;  // the glyphs' centre
  };
  core::FretboardDiagramData open = chord_box(1, 4);
  // A barre given from string 6 to string 1 on the first row; a dot beyond
  // the four rows; finger 5 the thumb, finger 0 no number.
  open.barre = core::FretTriple{0, 6, 1};
  // Each dot is string, row from 0, finger. With strings 10 apart and the sixth at x = 300, string
  // 2 lies at 300 + 4 * 10 = 340 and row 1 has its middle 21 below the top line. Of the five dots
  // the one in row 4 is dropped, and the one with finger 0 is drawn without a number, so four dots
  // but three numbers remain.
  open.dots = {{2, 1, 2}, {3, 1, 3}, {4, 4, 1}, {6, 0, 5}, {5, 2, 0}};
  // The entries go from string 1 to string 6: the open mark (1) lands on the right at 350, the
  // muted one (2) on the left at 300.
  open.open_mute = {1, 0, 0, 0, 0, 2};
  core::FretboardDiagramData high = chord_box(5, 5);
  // The margin of 17 moves the strings to the right: string 3 is at 317 + 30 = 347, and the fifth
  // row has its middle 4.5 * 14 = 63 below the top line.
  high.dots = {{3, 4, 1}};
  // The tuning is stored from string 1 on but written from the sixth string, left to right, so
  // this reads "D A D G B E".
  high.tuning = {"E", "B", "G", "D", "A", "D"};
  // A starting fret of 0 is drawn like open position, with a nut and no numeral.
  core::FretboardDiagramData sharp = chord_box(0, 4);
  sharp.tuning = {"E", "B", "G", "D", "A", "F\u266F"};
  // Open position: no margin, the top line 9.5 below the corner, rows of 14.
  const float t0 = 590.5f;
  // With a tuning, its band of 8.5 more on top; from the fifth fret, the
  // numeral's margin of 17 on the left.
  const float t1 = 582;
  const struct {
    const char* name;
    core::FretboardDiagramData diagram;
    bool music_font;
    // A width above 0 is that of a stroked path; 0 stands for a filled dot.
    std::vector<float> widths;  // of the paths in order: grid, nut, barre, then dots
    // Twelve steps are the six strings, two each, and the rest two for each line across. With a
    // nut the top line is a path of its own, so four rows leave 4 lines and 8 steps; five rows
    // without a nut have 6 lines and 12 steps.
    std::size_t grid_steps;
    float top;  // the grid's top line
    std::vector<Text> texts;
  } cases[] = {
      {"open position",
       open,
       true,
       {1, 3.5f, 6.8f, 0, 0, 0, 0},
       1 + 12 + 8,
       t0,
       {{"2", 340, t0 - 21, 5.25f},
        {"3", 330, t0 - 21, 5.25f},
        {"T", 300, t0 - 7, 5.25f},
        {"O", 350, t0 + 4.75f, 6.5f},
        {"X", 300, t0 + 4.75f, 6.5f}}},
      {"from the fifth fret",
       high,
       true,
       {1, 0},
       1 + 12 + 12,
       t1,
       {{"1", 347, t1 - 63, 5.25f}, {"V", 308.5f, t1 - 7, 7.5f}, {"D A D G B E", 342, 595.75f, 5.25f}}},
      {"a sharp in the tuning", sharp, true, {1, 3.5f}, 1 + 12 + 8, t1, {{"F\u266F A D G B E", 325, 595.75f, 5.25f}}},
      {"a sharp without its font", sharp, false, {1, 3.5f}, 1 + 12 + 8, t1, {{"F# A D G B E", 325, 595.75f, 5.25f}}},
  };
  for (const auto& c : cases) {
    PassRig rig(c.music_font);
    core::SidecarState s;
    s.fretboard_diagrams[c.diagram.id] = c.diagram;
    const Drawn drawn = rig.run(draw_fretboard_diagrams, s, 2);
    ASSERT_EQ(drawn.paths.size(), c.widths.size()) << c.name;
    for (std::size_t i = 0; i < c.widths.size(); ++i) {
      const PathObject& p = drawn.paths[i];
      if (c.widths[i] > 0) {
        EXPECT_FLOAT_EQ(p.width, c.widths[i]) << c.name << " " << i;
        EXPECT_TRUE(p.stroke && p.fill == render::FillRule::none) << c.name << " " << i;
      } else {
        EXPECT_TRUE(!p.stroke && p.fill == render::FillRule::nonzero) << c.name << " " << i;
        EXPECT_NEAR(extent(p)[2] - extent(p)[0], 6.8f, 1e-3) << c.name << " " << i;
        // A dot's path ends without a close step; filling closes it anyway.
        EXPECT_NE(p.steps.back().op, PathOp::close) << c.name << " " << i;
      }
      EXPECT_EQ(c.widths[i] > 0 ? p.stroke_color : p.fill_color, c.diagram.color) << c.name << " " << i;
    }
    // The grid spans the six strings, from the top line to the last row.
    const PathObject& grid = drawn.paths[0];
    EXPECT_EQ(grid.steps.size(), c.grid_steps) << c.name;
    // The grid has at least four rows here, and five when the diagram asks for five.
    const float rows = c.diagram.num_frets < 5 ? 4 : 5;
    const auto e = extent(grid);
    EXPECT_NEAR(e[2] - e[0], 50, 1e-3) << c.name;
    EXPECT_NEAR(e[3], c.top, 1e-3) << c.name;
    EXPECT_NEAR(e[1], c.top - rows * 14, 1e-3) << c.name;
    // Only the first case has a barre, so it is picked out by its address in the table. Moving
    // another case to the front would break this check and the colour check below.
    if (&c == &cases[0]) {
      // The barre across the first row, the same whichever end it names first.
      const auto b = extent(drawn.paths[2]);
      EXPECT_NEAR(b[0], 300, 1e-3);
      EXPECT_NEAR(b[2], 350, 1e-3);
      EXPECT_NEAR(b[1], t0 - 7, 1e-3);
    }
    ASSERT_EQ(drawn.texts.size(), c.texts.size()) << c.name;
    for (std::size_t i = 0; i < c.texts.size(); ++i) {
      const TextObject& t = drawn.texts[i];
      EXPECT_EQ(t.text, c.texts[i].text) << c.name;
      EXPECT_FLOAT_EQ(t.size, c.texts[i].size) << c.name << " " << t.text;
      const bool ascii = std::all_of(t.text.begin(), t.text.end(),
                                     [](char ch) { return static_cast<unsigned char>(ch) < 0x80; });
      // One sign outside ASCII puts the whole text in the music font. The optional font is read
      // only in that branch, and the case without it expects "F#", which is ASCII, so an empty
      // font is never read.
      EXPECT_EQ(t.font, ascii ? rig.fonts.helvetica : *rig.fonts.noto_music) << c.name << " " << t.text;
      auto box = rig.editor.text_bounds(t.font, t.text, t.size);
      EXPECT_NEAR(t.x + (box->left + box->right) / 2, c.texts[i].x, 1e-3) << c.name << " " << t.text;
      EXPECT_NEAR(t.y + (box->bottom + box->top) / 2, c.texts[i].y, 1e-3) << c.name << " " << t.text;
    }
    // Finger numbers in white over the dots, at the diagram's alpha.
    if (&c == &cases[0]) {
      // The texts begin with the finger numbers, so index 0 is a number on a dot and index 3 the
      // open string's "O" in the diagram's own colour.
      EXPECT_EQ(drawn.texts[0].color, (core::Color{255, 255, 255, 200}));
      EXPECT_EQ(drawn.texts[3].color, c.diagram.color);
    }
  }
}

TEST(AnnotatedPdfPasses, SymbolStampsAndTheirStandIns) {
  // The first music symbol and the first italic one are taken from the symbol table itself, so the
  // cases do not depend on a particular symbol. Glyph, short text and scale are then read from the
  // same entry.
  const core::NotationSymbolInfo* music = nullptr;
  const core::NotationSymbolInfo* italic = nullptr;
  for (const auto& info : core::notation_symbols()) {
    if (!music && info.font == core::NotationFont::Music) music = &info;
    if (!italic && info.font == core::NotationFont::Italic) italic = &info;
  }
  // The table of cases reads through both pointers while it is being built, so the test must stop
  // here if either is missing.
  ASSERT_TRUE(music && italic);
  using PS = core::PianoStampSymbol;
  const struct {
    const char* name;
    std::function<void(core::SidecarState&)> add;
    bool music_fonts;
    std::vector<std::string> texts;
    // Stamps of 20 at zoom 2 start from 10, and a notation symbol is multiplied by its own scale.
    // String II has a stamp of 48, so 24 after the zoom, and its numeral is half of that, 12.
    float size;  // of the first text
    std::size_t paths;
  } cases[] = {
      {"sharp",
       [](auto& s) {
         // The symbol is left at its default, which is the sharp.
         s.accidental_stamps["a"] = {"a", "", 0, {0.5f, 0.5f}, {}, {}, 20};
       },
       true,
       {"\u266F"},
       10,
       0},
      {"sharp without its font",
       [](auto& s) {
         s.accidental_stamps["a"] = {"a", "", 0, {0.5f, 0.5f}, {}, {}, 20};
       },
       false,
       {"#"},
       10,
       0},
      {"notation in the music font",
       [&](auto& s) {
         s.notation_stamps["a"] = {"a", "", 0, {0.5f, 0.5f}, music->symbol, {}, 20};
       },
       true,
       {std::string(music->glyph)},
       10 * music->scale,
       0},
      {"notation without the music font",
       [&](auto& s) {
         s.notation_stamps["a"] = {"a", "", 0, {0.5f, 0.5f}, music->symbol, {}, 20};
       },
       false,
       {std::string(music->short_text)},
       10 * music->scale,
       0},
      {"a word in italics",
       [&](auto& s) {
         // Run without the music fonts on purpose: a word in italics must keep its own text and
         // not fall back to the short one.
         s.notation_stamps["a"] = {"a", "", 0, {0.5f, 0.5f}, italic->symbol, {}, 20};
       },
       false,
       {std::string(italic->glyph)},
       10 * italic->scale,
       0},
      {"string II",
       [](auto& s) {
         s.violin_stamps["a"] = {"a", "", 0, {0.5f, 0.5f}, core::ViolinSymbol::StringII, {}, 48};
       },
       true,
       {"II"},
       12,
       1},
      {"down bow",
       [](auto& s) {
         // The default violin symbol is the down bow, made of three paths and no text; its size in
         // the table is not checked.
         s.violin_stamps["a"] = {"a", "", 0, {0.5f, 0.5f}, {}, {}, 20};
       },
       true,
       {},
       0,
       3},
      {"left-hand pizzicato",
       [](auto& s) {
         s.violin_stamps["a"] = {"a", "", 0, {0.5f, 0.5f}, core::ViolinSymbol::LeftHandPizz, {}, 20};
       },
       true,
       {"+"},
       10,
       0},
      {"pedal without its font",
       [](auto& s) {
         // The pedal sign falls back to the word "Ped.", set at 16, larger than the 10 that the
         // stamp's size alone would give.
         s.piano_stamps["a"] = {"a", "", 0, {0.5f, 0.5f}, PS::PedalDown, core::PianoHand::None, false, {}, 20};
       },
       false,
       {"Ped."},
       16,
       0},
  };
  for (const auto& c : cases) {
    PassRig rig(c.music_fonts);
    core::SidecarState s;
    c.add(s);
    const Drawn drawn = rig.run(draw_symbol_stamps, s, 2);
    std::vector<std::string> texts;
    for (const auto& t : drawn.texts) texts.push_back(t.text);
    // Whole lists are compared, so an extra text fails as well as a wrong one.
    EXPECT_EQ(texts, c.texts) << c.name;
    EXPECT_EQ(drawn.paths.size(), c.paths) << c.name;
    if (!drawn.texts.empty()) {
      EXPECT_FLOAT_EQ(drawn.texts[0].size, c.size) << c.name;
    }
  }
  // The string circle: radius 12 and width 1.92 for a stamp of 24 at zoom 1.
  PassRig rig;
  core::SidecarState s;
  s.violin_stamps["a"] = {"a", "", 0, {0.5f, 0.5f}, core::ViolinSymbol::StringII, {}, 24};
  const Drawn drawn = rig.run(draw_symbol_stamps, s, 1);
  ASSERT_EQ(drawn.paths.size(), 1u);
  EXPECT_FLOAT_EQ(drawn.paths[0].width, 1.92f);
  // The top of the circle is 12 points, half the stamp's size, above the centre at 400.
  EXPECT_NEAR(extent(drawn.paths[0])[3] - 400, 12, 1e-3);
  // A left-hand third finger marked editorial reads as on the board: the hand,
  // the digit, in parentheses.
  core::SidecarState p;
  p.piano_stamps["a"] = {"a", "", 0, {0.5f, 0.5f}, PS::Finger3, core::PianoHand::Left, true, {}, 20};
  const Drawn finger = rig.run(draw_symbol_stamps, p, 1);
  ASSERT_EQ(finger.texts.size(), 1u);
  EXPECT_EQ(finger.texts[0].text, "(L3)");
  EXPECT_FLOAT_EQ(finger.texts[0].size, 16);
}

TEST(AnnotatedPdfPasses, ViolinWordsWithoutTheirFonts) {
  // Without the label's and the music font, violin words are their plain
  // ASCII names in Helvetica.
  PassRig bare(false);
  // The constructor leaves out only the music fonts, so the label font has to be taken away by
  // hand.
  bare.fonts.label.reset();
  // Each name must be spelled with plain letters, digits and signs, since Helvetica is the only
  // font it may use.
  const std::pair<core::ViolinSymbol, std::string> plain[] = {
      {core::ViolinSymbol::HalfPosition, "1/2 Pos."},
      {core::ViolinSymbol::Pos2, "II"},
      {core::ViolinSymbol::Retake, ","},
      {core::ViolinSymbol::SulD, "sul D"},
  };
  for (const auto& [symbol, text] : plain) {
    core::SidecarState v;
    v.violin_stamps["a"] = {"a", "", 0, {0.5f, 0.5f}, symbol, {}, 20};
    const Drawn words = bare.run(draw_symbol_stamps, v, 1);
    ASSERT_EQ(words.texts.size(), 1u) << text;
    EXPECT_EQ(words.texts[0].text, text);
    EXPECT_EQ(words.texts[0].font, bare.fonts.helvetica);
  }
}

// Checks two different drawing orders in one pass, which matter because later objects cover
// earlier ones: staff bars go by id, tapes by their creation time and then by id.
TEST(AnnotatedPdfPasses, StaffBarsInIdOrderAndTapesInCreationOrder) {
  core::SidecarState s;
  // Added in reverse order of their ids, so drawing them in the order they were added would fail.
  for (const char* id : {"staff-b", "staff-a"}) {
    core::StaffBarData bar;
    bar.id = id;
    // "staff-" has six characters, so index 6 is the letter. Staff-a is put on the right at 0.6 *
    // 600 = 360 and staff-b on the left at 60, which lets the position of a path tell whose it is.
    bar.pos = {id[6] == 'a' ? 0.6f : 0.1f, 0.5f};
    bar.length = 120;
    bar.space = 8;
    bar.time = core::TimeSig{3, 4};
    s.staff_bars[id] = bar;
  }
  for (const bool bravura : {true, false}) {
    PassRig rig;
    if (!bravura) rig.fonts.bravura.reset();
    const Drawn drawn = rig.run(draw_staff_bars_and_tapes, s, 2);
    ASSERT_GE(drawn.paths.size(), 10u);  // five staff lines each
    EXPECT_NEAR(extent(drawn.paths.front())[0], 360, 1e-3) << "staff-a first";
    // The wide tolerance takes in the whole length of staff-b, up to 190, and still keeps out
    // staff-a at 360.
    EXPECT_NEAR(extent(drawn.paths.back())[0], 60, 130) << "staff-b last";
    EXPECT_EQ(drawn.texts.empty(), !bravura);
    // Staff sizes are the layout's, not divided by the zoom.
    if (bravura) {
      // The bar's space is 8, and the text must stay larger than that even at zoom 2.
      EXPECT_GT(drawn.texts.front().size, 8.0f);
    }
  }

  core::SidecarState t;
  // Each tape is a tenth of the page wide and high. Two share the creation time 2, so that the id
  // has to decide between them.
  auto tape = [&](const char* id, float x, std::int64_t created) {
    core::MaskingTapeData m;
    m.id = id;
    m.start = {x, 0.2f};
    m.end = {x + 0.1f, 0.3f};
    m.created_at = created;
    t.masks[id] = m;
  };
  tape("mask-a", 0.1f, 5);
  tape("mask-b", 0.5f, 2);
  tape("mask-c", 0.8f, 2);
  // Start and end are the same point, and with the time 9 it is the newest.
  t.masks["mask-d"] = {"mask-d", "", 0, {}, {0.3f, 0.6f}, {0.3f, 0.6f}, {}, {}, 9};  // a point
  PassRig rig;
  const Drawn drawn = rig.run(draw_staff_bars_and_tapes, t, 1);
  // Which tape each path belongs to, by where it starts.
  std::vector<char> order;
  for (const auto& p : drawn.paths) {
    const float left = extent(p)[0];
    // The tapes begin at 60 (a), 180 (d), 300 (b) and 480 (c), so limits at 120, 200 and 400 tell
    // them apart.
    const char tape_of = left < 120 ? 'a' : left < 200 ? 'd' : left < 400 ? 'b' : 'c';
    // A tape may be made of several paths, so a run of the same letter is kept once. A tape drawn
    // in two separate turns would appear twice and fail the comparison.
    if (order.empty() || order.back() != tape_of) order.push_back(tape_of);
  }
  // Created first drawn first, the smaller id first among equals; the tape
  // of no size still drawn.
  EXPECT_EQ(order, (std::vector<char>{'b', 'c', 'a', 'd'}));
  EXPECT_TRUE(drawn.texts.empty());
}

// Shared by the pass and the expected layout, so both start from equal data. The sounding pitch is
// switched on to get a text label.
core::ViolinHarmonicData artificial_harmonic(const char* id, core::Point pos) {
  core::ViolinHarmonicData h;
  h.id = id;
  h.pos = pos;
  h.harmonic_type = core::HarmonicType::Artificial;
  h.stopped_pitch = 61;
  h.show_sounding_pitch = true;
  h.color = {0, 90, 0, 255};
  return h;
}

// Two keys are marked, and every other field is set the same on each call, so a keyboard rebuilt
// for the expected layout matches the one in the state.
core::PianoKeyboardData keyboard(const char* id, core::Point pos) {
  core::PianoKeyboardData k;
  k.id = id;
  k.pos = pos;
  k.octaves = 1;
  k.keys = {{1, 2}, {4, 3}};
  k.scale = 1;
  k.color = {0, 0, 160, 255};
  return k;
}

// A drawn point is the builder's pixel over the zoom, flipped up.
float px(float x, float z) { return x / z; }
// At zoom 2 a builder's y of 400 is 200 points from the top, so 600 from the bottom.
float py(float y, float z) { return 800 - y / z; }

// Each mark is laid out a second time by its shared builder and compared with the pass shape by
// shape. This proves that the export keeps the layout; it does not judge the layout itself.
TEST(AnnotatedPdfPasses, SharedShapesAsTheBuildersLayThemOut) {
  PassRig rig;
  core::HairpinGuideData guide;
  guide.id = "g";
  guide.start = {0.2f, 0.3f};
  guide.end = {0.5f, 0.3f};
  guide.aperture = 16;
  guide.width = 2;
  guide.color = {120, 0, 120, 200};
  core::ChordStampData chord;
  chord.id = "c";
  chord.pos = {0.4f, 0.6f};
  chord.chord = {{core::NoteLetter::F, core::PitchAccidental::Sharp}, core::ChordKind::Dominant7, {}, {}, {}};
  chord.size = 24;
  const struct {
    const char* name;
    std::function<void(core::SidecarState&)> add;
    // Takes the page size in pixels at the tested zoom, not in points.
    std::function<core::DiagramShapes(float W, float H)> build;
    core::Color colour;
  } cases[] = {
      {"keyboard: filled keys, dots and finger labels",
       [](auto& s) {
         s.piano_keyboards["k"] = keyboard("k", {0.3f, 0.2f});
       },
       [](float W, float H) {
         return core::diagram_layout_in_page(keyboard("k", {0.3f, 0.2f}), W, H);
       },
       {0, 0, 160, 255}},
      {"harmonic: a diamond, a dot and its sounding pitch",
       [](auto& s) {
         s.violin_harmonics["h"] = artificial_harmonic("h", {0.6f, 0.4f});
       },
       [](float W, float H) {
         return core::harmonic_layout_in_page(artificial_harmonic("h", {0.6f, 0.4f}), W, H);
       },
       {0, 90, 0, 255}},
      {"hairpin", [&](auto& s) { s.hairpin_guides["g"] = guide; },
       [&](float W, float H) { return core::layout_hairpin_guide(guide, W, H); }, guide.color},
      {"chord symbol", [&](auto& s) { s.chord_stamps["c"] = chord; },
       [&](float W, float H) {
         return core::chord_symbol_runs(chord.chord, chord.style, 0.4f * W, 0.6f * H, chord.size);
       },
       chord.color},
  };
  for (const float z : {1.0f, 2.0f})
    for (const auto& c : cases) {
      core::SidecarState s;
      c.add(s);
      const Drawn drawn = rig.run(draw_shared_shape_marks, s, z);
      // The builders work on the zoomed page, 1200 by 1600 at zoom 2, so their results have to be
      // divided by the zoom before they are compared.
      const core::DiagramShapes shapes = c.build(600 * z, 800 * z);
      const std::string name = std::string(c.name) + " at zoom " + std::to_string(z);
      ASSERT_EQ(drawn.paths.size(), shapes.rects.size() + shapes.lines.size() + shapes.dots.size()) << name;
      // One index runs on through the three loops below: rectangles come first, then lines, then
      // dots. A change of that order in the pass shows up here as wrong shapes.
      std::size_t i = 0;
      for (const core::ShapeRect& r : shapes.rects) {
        const PathObject& p = drawn.paths[i++];
        // A rectangle has a colour of its own, as the keys of a keyboard need, while lines and
        // dots take the mark's colour.
        EXPECT_EQ(p.fill_color, r.color) << name;
        EXPECT_FALSE(p.stroke) << name;
        const auto e = extent(p);
        EXPECT_NEAR(e[0], px(r.min_x, z), 1e-3) << name;
        // Flipping the page swaps the ends: the builder's largest y is the lowest edge in points.
        EXPECT_NEAR(e[1], py(r.max_y, z), 1e-3) << name;
        EXPECT_NEAR(e[3], py(r.min_y, z), 1e-3) << name;
      }
      for (const core::ShapeLine& line : shapes.lines) {
        const PathObject& p = drawn.paths[i++];
        // A dashed line becomes one path for each dash, which would break the count of one path
        // per shape.
        ASSERT_FALSE(line.dashed) << name;
        EXPECT_EQ(p.stroke_color, c.colour) << name;
        EXPECT_FLOAT_EQ(p.width, line.width / z) << name;
        ASSERT_EQ(p.steps.size(), line.points.size()) << name;
        for (std::size_t k = 0; k < line.points.size(); ++k) {
          EXPECT_NEAR(p.steps[k].p[0], px(line.points[k].x, z), 1e-3) << name;
          EXPECT_NEAR(p.steps[k].p[1], py(line.points[k].y, z), 1e-3) << name;
        }
      }
      for (const core::ShapeDot& dot : shapes.dots) {
        const PathObject& p = drawn.paths[i++];
        EXPECT_EQ(p.fill_color, c.colour) << name;
        const auto e = extent(p);
        EXPECT_NEAR((e[0] + e[2]) / 2, px(dot.x, z), 1e-3) << name;
        EXPECT_NEAR((e[1] + e[3]) / 2, py(dot.y, z), 1e-3) << name;
        EXPECT_NEAR(e[2] - e[0], 2 * dot.radius / z, 1e-3) << name;
      }
      // The labels' texts in order, the sharps in the music font and apart.
      std::string labels, texts;
      // The texts are joined before comparing because one label may be drawn as several runs,
      // split at its sharps.
      for (const auto& l : shapes.labels) labels += l.text;
      for (const auto& t : drawn.texts) {
        texts += t.text;
        EXPECT_EQ(t.color, c.colour) << name;
        const bool sign = t.text == "\u266F";
        EXPECT_TRUE(sign || t.text.find("\u266F") == std::string::npos) << name << " " << t.text;
        EXPECT_EQ(t.font, sign ? *rig.fonts.noto_music : *rig.fonts.label) << name << " " << t.text;
      }
      EXPECT_EQ(texts, labels) << name;
      // The place is checked only for a label drawn as one run; a run that is part of a split
      // label is not centred on the label's point.
      if (shapes.labels.size() == 1 && drawn.texts.size() == 1) {
        const TextObject& t = drawn.texts[0];
        EXPECT_FLOAT_EQ(t.size, shapes.labels[0].size / z) << name;
        auto box = rig.editor.text_bounds(t.font, t.text, t.size);
        EXPECT_NEAR(t.x + (box->left + box->right) / 2, px(shapes.labels[0].x, z), 1e-3) << name;
        EXPECT_NEAR(t.y + (box->bottom + box->top) / 2, py(shapes.labels[0].y, z), 1e-3) << name;
      }
    }
}

TEST(AnnotatedPdfPasses, SharedShapesSignsDashesAndKindOrder) {
  // A sounding pitch with a sharp: three runs side by side, centred together;
  // without the music font the sharp stays a run of its own.
  for (const bool music : {true, false}) {
    PassRig rig(music);
    core::SidecarState s;
    auto h = artificial_harmonic("h", {0.5f, 0.5f});
    // The helper makes an artificial harmonic; with this type the layout gives a single label that
    // has a sharp inside it, as the checks below require.
    h.harmonic_type = core::HarmonicType::Natural;
    s.violin_harmonics["h"] = h;
    const Drawn drawn = rig.run(draw_shared_shape_marks, s, 1);
    std::vector<std::string> texts;
    for (const auto& t : drawn.texts) texts.push_back(t.text);
    const core::DiagramShapes shapes = core::harmonic_layout_in_page(h, 600, 800);
    ASSERT_EQ(shapes.labels.size(), 1u);
    const std::string& label = shapes.labels[0].text;
    const std::size_t sharp = label.find("\u266F");
    ASSERT_NE(sharp, std::string::npos) << label;
    // The sharp takes three bytes in UTF-8, so the part after it starts at sharp + 3.
    EXPECT_EQ(texts, (std::vector<std::string>{label.substr(0, sharp), "\u266F", label.substr(sharp + 3)}));
    ASSERT_EQ(drawn.texts.size(), 3u);
    // Without the music font the sign is set in the label font, not replaced by "#".
    EXPECT_EQ(drawn.texts[1].font, music ? *rig.fonts.noto_music : *rig.fonts.label);
    EXPECT_LT(drawn.texts[0].x, drawn.texts[1].x);
    EXPECT_LT(drawn.texts[1].x, drawn.texts[2].x);
  }

  // A dashed hairpin of width 0.5 (drawn 1 wide at least): dashes of 4 and
  // gaps of 3 points at zoom 1, of 2 and 1.5 at zoom 2, strokes halved.
  PassRig rig;
  core::HairpinGuideData pin;
  pin.id = "p";
  pin.start = {0.2f, 0.5f};
  pin.end = {0.6f, 0.5f};
  pin.aperture = 20;
  pin.width = 0.5f;
  pin.style.dashed = true;
  // The dash pattern is fixed on the screen, so in points it is divided by the zoom: 4 / 2 = 2 and
  // 3 / 2 = 1.5.
  for (const auto& [z, dash, gap] : {std::tuple{1.0f, 4.0f, 3.0f}, std::tuple{2.0f, 2.0f, 1.5f}}) {
    core::SidecarState s;
    s.hairpin_guides["p"] = pin;
    const core::DiagramShapes shapes = core::layout_hairpin_guide(pin, 600 * z, 800 * z);
    ASSERT_FALSE(shapes.lines.empty());
    ASSERT_TRUE(shapes.lines[0].dashed);
    const Drawn drawn = rig.run(draw_shared_shape_marks, s, z);
    // Each dash is a path of its own; the gap is measured between the first two.
    ASSERT_GE(drawn.paths.size(), 3u) << z;
    auto at = [](const PathObject& p, std::size_t k) { return base::Point{p.steps[k].p[0], p.steps[k].p[1]}; };
    auto dist = [](base::Point a, base::Point b) { return std::hypot(a.x - b.x, a.y - b.y); };
    const PathObject& first = drawn.paths[0];
    EXPECT_FLOAT_EQ(first.width, shapes.lines[0].width / z);
    EXPECT_NEAR(first.steps.front().p[0], px(shapes.lines[0].points[0].x, z), 1e-3);
    // With more than two points the dash would turn a corner, and the distance between its first
    // two would no longer be its length.
    ASSERT_EQ(first.steps.size(), 2u) << z;  // the first dash on the first straight
    EXPECT_NEAR(dist(at(first, 0), at(first, 1)), dash, 1e-3) << z;
    // From the end of the first dash to the start of the second.
    EXPECT_NEAR(dist(at(first, 1), at(drawn.paths[1], 0)), gap, 1e-3) << z;
  }

  // Every harmonic before any keyboard, whatever their ids.
  core::SidecarState s;
  // The ids are chosen against the expected order: sorted by id alone, the keyboard "a" would come
  // before the harmonic "z". The harmonic sits around x = 480 and the keyboard begins near 60, so
  // the limits of 400 and 200 tell them apart.
  s.piano_keyboards["a"] = keyboard("a", {0.1f, 0.1f});
  s.violin_harmonics["z"] = artificial_harmonic("z", {0.8f, 0.8f});
  const Drawn drawn = rig.run(draw_shared_shape_marks, s, 1);
  ASSERT_FALSE(drawn.paths.empty());
  EXPECT_GT(extent(drawn.paths.front())[0], 400) << "the harmonic first";
  EXPECT_LT(extent(drawn.paths.back())[0], 200) << "the keyboard last";
}

core::MetricRulerData ruler(core::Point start, core::Point end) {
  core::MetricRulerData r;
  r.id = "r";
  r.start = start;
  r.end = end;
  r.config.num_beats = 3;
  r.config.subdivision = core::Subdivision::Eighth;
  r.config.show_labels = true;
  r.size = 16;
  // The low alpha lets the test tell the ruler's own colour from the opaque rail colours.
  r.color = {30, 60, 90, 100};
  return r;
}

core::CustomRhythm two_eighths_and_a_half() {
  core::CustomRhythm rhythm;
  // Two eighths and a half make 0.5 + 0.5 + 2 = 3 quarter beats, which fills the ruler's three
  // beats.
  rhythm.notes = {{core::NoteValue::Eighth}, {core::NoteValue::Eighth}, {core::NoteValue::Half}};
  return rhythm;
}

// Compares the drawn ruler with the shared layout, moved to the ruler's left end and flipped
// upwards. The cases cover how that end and the length are found from the two points.
TEST(AnnotatedPdfPasses, MetricRulersFromTheBoardsLayout) {
  // From 0.2 to 0.7 of 600 points: the origin is at 120 and the length is 300.
  const core::MetricRulerData level = ruler({0.2f, 0.25f}, {0.7f, 0.25f});
  const struct {
    const char* name;
    core::MetricRulerData ruler;
    bool rhythm;
    float zoom;
    // The origin is the leftmost end, whichever way the ruler was drawn, and the height is that of
    // the start, so a lower end does not tilt it. An end that is not a number gives a length of 0
    // at the start's own x.
    float origin_x, length;  // in points
  } cases[] = {
      {"left to right", level, false, 1, 120, 300},
      {"right to left", ruler({0.7f, 0.25f}, {0.2f, 0.25f}), false, 1, 120, 300},
      {"ending lower, still level", ruler({0.2f, 0.25f}, {0.7f, 0.6f}), false, 1, 120, 300},
      {"no end", ruler({0.2f, 0.25f}, {NAN, 0.25f}), false, 1, 120, 0},
      {"at zoom 2", level, false, 2, 120, 300},
      {"a custom rhythm", level, true, 1, 120, 300},
  };
  for (const auto& c : cases) {
    PassRig rig;
    core::SidecarState s;
    s.metric_rulers["r"] = c.ruler;
    // The beams are stored in every case, but without a custom rhythm the expected layout is built
    // without them, so they must have no effect there.
    s.metric_ruler_beams["r"] = {{{0, true}}, {}};
    if (c.rhythm) s.metric_ruler_rhythms["r"] = two_eighths_and_a_half();
    const Drawn drawn = rig.run(draw_metric_rulers, s, c.zoom);
    // The layout is made in points: the length stays 300 at any zoom and only the size is divided,
    // 16 / 2 = 8 at zoom 2. Widths and positions are then used as they come and must not be
    // divided again.
    const core::RulerLayout layout = c.rhythm ? core::layout_ruler_beams(c.ruler.config, two_eighths_and_a_half(),
                                                                         {{{0, true}}, {}}, c.length, 16 / c.zoom)
                                              : core::layout_metric_ruler(c.ruler.config, c.length, 16 / c.zoom);
    // The ruler's height on the page, 600 points from the bottom; the layout's y grows downwards
    // and is subtracted from it.
    const float oy = 800 - 0.25f * 800;
    ASSERT_EQ(drawn.paths.size(), layout.segments.size()) << c.name;
    for (std::size_t i = 0; i < layout.segments.size(); ++i) {
      const core::RulerSegment& seg = layout.segments[i];
      const PathObject& p = drawn.paths[i];
      ASSERT_EQ(p.steps.size(), 2u);
      EXPECT_NEAR(p.steps[0].p[0], c.origin_x + seg.x0, 1e-3) << c.name;
      EXPECT_NEAR(p.steps[0].p[1], oy - seg.y0, 1e-3) << c.name;
      EXPECT_NEAR(p.steps[1].p[0], c.origin_x + seg.x1, 1e-3) << c.name;
      EXPECT_NEAR(p.steps[1].p[1], oy - seg.y1, 1e-3) << c.name;
      EXPECT_FLOAT_EQ(p.width, seg.width) << c.name;
      // The ruler's own colour keeps its alpha; the rail colours are opaque.
      if (seg.tint == 0) EXPECT_EQ(p.stroke_color, c.ruler.color) << c.name;
      else EXPECT_EQ(p.stroke_color[3], 255) << c.name;
    }
    // Labels first, then note glyphs: the pass has to draw its texts in the same order for the
    // joined strings to match.
    std::string labels, texts;
    for (const auto& l : layout.labels) labels += l.text;
    for (const auto& g : layout.glyphs) labels += g.text;
    for (const auto& t : drawn.texts) texts += t.text;
    EXPECT_EQ(texts, labels) << c.name;
    // Note glyphs appear with a custom rhythm and not otherwise.
    EXPECT_EQ(c.rhythm, !layout.glyphs.empty()) << c.name;
    if (!c.rhythm) {
      ASSERT_GE(layout.labels.size(), 2u) << c.name;
    }
    // A label that does not start at the origin hangs centred below its point.
    for (const core::RulerLabel& l : layout.labels) {
      // Labels at the start and badges are placed in other ways, so they are skipped. The first
      // label that is left is checked and the loop ends there.
      if (l.at_start || l.badge) continue;
      // Found by text and size together, with a small tolerance because the size is a computed
      // float.
      const auto t = std::find_if(drawn.texts.begin(), drawn.texts.end(), [&](const TextObject& o) {
        return o.text == l.text && std::fabs(o.size - l.size) < 1e-4f;
      });
      ASSERT_NE(t, drawn.texts.end()) << c.name << " " << l.text;
      auto box = rig.editor.text_bounds(t->font, t->text, t->size);
      EXPECT_NEAR(t->x + (box->left + box->right) / 2, c.origin_x + l.x, 1e-3) << c.name;
      // The top of the letters, not their baseline, hangs on the label's point.
      EXPECT_NEAR(t->y + box->top, oy - l.y, 1e-3) << c.name;
      break;
    }
  }

  // Without the music fonts the lines and the word labels stay, the notes go.
  PassRig rig(false);
  core::SidecarState s;
  s.metric_rulers["r"] = level;
  s.metric_ruler_rhythms["r"] = two_eighths_and_a_half();
  const Drawn drawn = rig.run(draw_metric_rulers, s, 1);
  // No beams are stored for this ruler, so the expected layout is given empty ones.
  const core::RulerLayout layout = core::layout_ruler_beams(level.config, two_eighths_and_a_half(), {}, 300, 16);
  EXPECT_EQ(drawn.paths.size(), layout.segments.size());
  EXPECT_EQ(drawn.texts.size(), layout.labels.size());
}

}  // namespace
}  // namespace tolvarine::client::exports::annotated_pdf
