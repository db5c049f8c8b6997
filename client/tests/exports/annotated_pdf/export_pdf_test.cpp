// The annotated PDF export over scores engraved by LilyPond, read back with
// MuPDF: the pages stay as they were except where marks are, the texts are
// found by MuPDF's search, right-to-left text comes out shaped.
#include "tolvarine/client/exports/annotated_pdf/export_pdf.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <variant>

#include "../export_fixture.hpp"
#include "exports/annotated_pdf/page_marks.hpp"
#include "tolvarine/client/paint/metric_ruler.hpp"
#include "tolvarine/client/ui/bidi/bidi.hpp"
#include "tolvarine/core/markup/geometry/chord_symbol.hpp"
#include "tolvarine/core/markup/geometry/keyboard_diagram.hpp"
#include "tolvarine/core/markup/geometry/text_box.hpp"
#include "tolvarine/core/markup/geometry/violin_harmonic.hpp"
#include "tolvarine/render/context.hpp"

namespace tolvarine::client::exports {
namespace {

using exports::fixture_bytes;

// Exports marks onto engraved scores and draws the same page before and after at one pixel a
// point, so that page points and picture pixels share one scale. Each test predicts a box for each
// mark, and every differing pixel is then counted either inside those boxes or as a stray. Texts
// are checked apart from the pixels, by searching the exported page and comparing the hits, which
// are shares of the page, with the marks' own positions. The edges of a box belong to it, so
// neighbouring boxes can hold the same pixel.
struct Box {
  float left, top, right, bottom;  // pixels from the top-left
  bool holds(float x, float y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};

// The size in points is cut down to whole pixels, so a page 595.28 points wide is drawn 595 wide
// and fractions of the page land less than a pixel off. A failed drawing is reported but does not
// stop the test; the caller then gets an empty picture.
render::RgbaImage render_page(const render::Document& doc, int page) {
  auto size = doc.page_size(page);
  auto image = doc.render_page(page, static_cast<std::uint32_t>(size->width), static_cast<std::uint32_t>(size->height));
  EXPECT_TRUE(image.has_value());
  return image ? std::move(*image) : render::RgbaImage{};
}

// Here `i` counts pixels, not bytes: pixel 5 is bytes 20 to 23. All four channels must be equal,
// with no tolerance, so even a faint change of antialiasing counts as a change.
bool same_pixel(const render::RgbaImage& a, const render::RgbaImage& b, std::size_t i) {
  return std::equal(a.pixels.begin() + static_cast<std::ptrdiff_t>(4 * i),
                    a.pixels.begin() + static_cast<std::ptrdiff_t>(4 * i + 4),
                    b.pixels.begin() + static_cast<std::ptrdiff_t>(4 * i));
}

// The pixels of `after` that differ from `before`, counted per region and
// outside every region.
std::pair<std::vector<int>, int> changes(const render::RgbaImage& before, const render::RgbaImage& after,
                                         const std::vector<Box>& regions) {
  // One counter per region, in the order of `regions`, so a caller can name the failing region by
  // its index.
  std::vector<int> changed(regions.size(), 0);
  int stray = 0;
  for (std::uint32_t y = 0; y < after.height; ++y)
    for (std::uint32_t x = 0; x < after.width; ++x) {
      // The index is built from the width of `after` and used for both pictures, so the two must
      // have the same size.
      if (same_pixel(before, after, static_cast<std::size_t>(y) * after.width + x)) continue;
      bool inside = false;
      // The loop does not stop at the first hit: a pixel in two overlapping regions counts for
      // both, and it is a stray only when no region holds it.
      for (std::size_t r = 0; r < regions.size(); ++r)
        if (regions[r].holds(static_cast<float>(x), static_cast<float>(y))) {
          ++changed[r];
          inside = true;
        }
      if (!inside) ++stray;
    }
  return {changed, stray};
}

// A box of laid-out shapes in page points (as pixels at 1 point each), with
// room for antialiasing and the estimate of the labels' width.
Box around(const core::DiagramShapes& shapes) {
  // The bounds function carries the piano's name but takes any laid-out shapes; the harmonic and
  // the chord symbol are measured with it too.
  const core::ShapeBounds b = core::piano_layout_bounds(shapes);
  return {b.min_x - 3, b.min_y - 3, b.max_x + 3, b.max_y + 3};
}

// One mark of each of six kinds, all on page index 1, the second page, so the first page can show
// that nothing leaks over. Positions are shares of the page from its top left, while sizes and
// thicknesses are points at zoom 1. The regions in the first test repeat these numbers by hand, so
// a mark moved here must be moved there too.
core::SidecarState marks_on_second_page() {
  core::SidecarState s;
  core::StrokeData stroke;
  stroke.id = "stroke-1";
  stroke.page_index = 1;
  stroke.points = {{0.1f, 0.1f}, {0.2f, 0.12f}, {0.3f, 0.1f}};
  stroke.color = {200, 0, 0, 255};
  stroke.thickness = 3;
  s.strokes[stroke.id] = stroke;
  core::TextData text;
  text.id = "text-1";
  text.page_index = 1;
  text.pos = {0.1f, 0.2f};
  text.text = "Practice slowly";
  text.size = 14;
  s.texts[text.id] = text;
  core::BarreData barre;
  barre.id = "barre-1";
  barre.page_index = 1;
  barre.start = {0.5f, 0.5f};
  barre.end = {0.5f, 0.6f};
  barre.label = "VII";
  barre.thickness = 2;
  s.barres[barre.id] = barre;
  core::StringStampData string;
  string.id = "string-1";
  string.page_index = 1;
  string.pos = {0.8f, 0.3f};
  string.number = core::StringNumber::S3;
  s.string_stamps[string.id] = string;
  core::LigadoData ligado;
  ligado.id = "ligado-1";
  ligado.page_index = 1;
  ligado.start = {0.2f, 0.7f};
  ligado.end = {0.4f, 0.7f};
  // The bow is a share of the page height: 0.7 - 0.02 puts the apex at 0.68, the height the test
  // expects.
  ligado.bow = -0.02f;  // over the notes, its text above
  ligado.articulation = "gliss.";
  ligado.thickness = 2;
  ligado.text_size = 12;
  s.ligados[ligado.id] = ligado;
  core::FretboardDiagramData chord;
  chord.id = "fretboard-1";
  chord.page_index = 1;
  chord.pos = {0.6f, 0.75f};
  chord.starting_fret = 3;
  chord.num_frets = 4;
  chord.size = 60;
  // Each dot is string, row counted from 0, finger: the thumb (5) on string 3 in the first row,
  // finger 3 on string 2 in the second.
  chord.dots = {{3, 0, 5}, {2, 1, 3}};
  chord.open_mute = {1, 0, 0, 0, 0, 2};
  chord.barre = core::FretTriple{2, 1, 6};
  s.fretboard_diagrams[chord.id] = chord;
  return s;
}

// Two kinds of proof are combined: the pixel comparison shows that ink lies only in the expected
// places, and the text search shows that the words are real text in the PDF and sit at the right
// points.
TEST(AnnotatedPdfExport, DrawsTheMarksOnlyWhereTheyAre) {
  const auto original = fixture_bytes("long/ly_long.pdf");
  auto exported = export_annotated_pdf(original, marks_on_second_page(), {}, 1.0f, program_export_fonts());
  ASSERT_TRUE(exported.has_value()) << exported.error();

  auto context = render::Context::create();
  auto before = context->open_bytes(original);
  auto after = context->open_bytes(*exported);
  ASSERT_TRUE(after.has_value());
  EXPECT_EQ(after->page_count(), before->page_count());
  // Whole pictures are compared here, so the page without marks must come out identical in every
  // pixel.
  EXPECT_EQ(render_page(*after, 0), render_page(*before, 0));  // no marks there

  const float w = after->page_size(1)->width, h = after->page_size(1)->height;
  // The margins cover stroke widths, antialiasing and labels. The chord box, for example, is 20.4
  // of margin plus 60 of strings wide, 80.4, and 11.4 plus four rows of 16.8 high, 78.6; with
  // about 2 points to spare that gives 83 and 81.
  const std::vector<Box> regions{
      {0.1f * w - 4, 0.1f * h - 4, 0.3f * w + 4, 0.12f * h + 4},     // the stroke
      {0.1f * w - 2, 0.2f * h - 2, 0.1f * w + 130, 0.2f * h + 18},   // the text box
      {0.5f * w - 45, 0.5f * h - 14, 0.5f * w + 3, 0.6f * h + 2},    // the barre and its label
      {0.8f * w - 17, 0.3f * h - 17, 0.8f * w + 17, 0.3f * h + 17},  // the string number
      {0.2f * w - 3, 0.68f * h - 20, 0.4f * w + 3, 0.7f * h + 3},    // the ligado and its text
      {0.6f * w - 2, 0.75f * h - 2, 0.6f * w + 83, 0.75f * h + 81},  // the chord box
  };
  const auto [changed, stray] = changes(render_page(*before, 1), render_page(*after, 1), regions);
  EXPECT_EQ(stray, 0);
  // A region with no more than 20 changed pixels fails, so a mark that is missing cannot pass just
  // because there are no strays.
  for (std::size_t r = 0; r < regions.size(); ++r) EXPECT_GT(changed[r], 20) << "region " << r;

  auto found = after->search_page(1, "Practice slowly");
  ASSERT_EQ(found->size(), 1u);
  // Each hit is a list of boxes in shares of the page; the first box of the only hit is the line
  // of text.
  const core::NormRect& line = found->front().front();
  EXPECT_NEAR(line.left, 0.1f, 0.005f);
  EXPECT_NEAR(line.top, 0.2f, 0.006f);  // the top of the line on the text's point
  auto label = after->search_page(1, "VII");
  ASSERT_EQ(label->size(), 1u);
  // The label ends left of the barre's line, but by less than 10 points.
  EXPECT_LT(label->front().front().right, 0.5f);
  EXPECT_GT(label->front().front().right, 0.5f - 10 / w);

  // The articulation above the ligado's apex, centred on it.
  auto articulation = after->search_page(1, "gliss.");
  ASSERT_EQ(articulation->size(), 1u);
  const core::NormRect& over = articulation->front().front();
  // The middle of the ligado's ends, 0.2 and 0.4, is 0.3.
  EXPECT_NEAR((over.left + over.right) / 2, 0.3f, 0.005f);
  EXPECT_LT(over.bottom, 0.68f);
  EXPECT_GT(over.bottom, 0.68f - 10 / h);
  // The thumb on the third string's first row, the numeral in the margin:
  // a box of 60 has a margin of 20.4, the top line 11.4 below its corner.
  auto found_at = [&](const char* text, float x, float y) {
    // A short text such as "3" may also stand elsewhere on the page, so it is enough that one of
    // its hits has its centre within 2 points across and 3 points down of the expected place.
    auto hits = after->search_page(1, text);
    return std::any_of(hits->begin(), hits->end(), [&](const auto& hit) {
      const core::NormRect& r = hit.front();
      return std::abs((r.left + r.right) / 2 * w - x) < 2 && std::abs((r.top + r.bottom) / 2 * h - y) < 3;
    });
  };
  // `g` is the leftmost string, the sixth, and the strings are 60 / 5 = 12 apart: string 3 is at g
  // + 36 and string 2 at g + 48. Rows are 16.8 high, so their middles are 8.4 and 25.2 below the
  // top line.
  const float g = 0.6f * w + 20.4f, top = 0.75f * h + 11.4f;
  EXPECT_TRUE(found_at("T", g + 36, top + 8.4f));
  EXPECT_TRUE(found_at("3", g + 48, top + 25.2f));
  EXPECT_TRUE(found_at("III", 0.6f * w + 10.2f, top + 8.4f));
}

// The expected boxes come from the layout functions themselves, so this test checks that the
// export puts the shapes where those layouts say, not the layouts' own proportions.
TEST(AnnotatedPdfExport, DrawsRulersAndSharedShapeMarksWhereTheBoardDoes) {
  const auto original = fixture_bytes("ly_song.pdf");
  auto context = render::Context::create();
  auto before = context->open_bytes(original);
  const float w = before->page_size(0)->width, h = before->page_size(0)->height;
  core::SidecarState s;
  core::PianoKeyboardData keys;
  keys.id = "keys";
  keys.pos = {0.1f, 0.05f};
  keys.octaves = 1;
  keys.keys = {{2, 3}};
  keys.scale = 1;
  keys.color = {0, 0, 200, 255};
  s.piano_keyboards[keys.id] = keys;
  core::ViolinHarmonicData harmonic;
  harmonic.id = "harmonic";
  harmonic.pos = {0.8f, 0.5f};
  harmonic.harmonic_type = core::HarmonicType::Artificial;
  harmonic.color = {200, 0, 0, 255};
  s.violin_harmonics[harmonic.id] = harmonic;
  core::ChordStampData chord;
  chord.id = "chord";
  chord.pos = {0.5f, 0.93f};
  chord.chord = {{core::NoteLetter::G, core::PitchAccidental::Natural}, core::ChordKind::Major7, {}, {}, {}};
  chord.size = 20;
  s.chord_stamps[chord.id] = chord;
  core::MetricRulerData ruler;
  ruler.id = "ruler";
  // The ruler is given from right to left on purpose; its region and its counts are still expected
  // from the left end at 0.15 to 0.55.
  ruler.start = {0.55f, 0.3f};
  ruler.end = {0.15f, 0.3f};
  ruler.config.num_beats = 4;
  ruler.config.show_labels = true;
  ruler.config.subdivision = core::Subdivision::Eighth;
  ruler.size = 14;
  ruler.color = {0, 120, 0, 255};
  s.metric_rulers[ruler.id] = ruler;
  // The empty arguments mean no custom rhythm and no beams. The length is 0.55 - 0.15 = 0.4 of the
  // page width, and the layout's top and bottom give the height of the ruler's region.
  const core::RulerLayout ruler_layout = paint::layout_metric_ruler_with_rhythm(ruler.config, {}, {}, 0.4f * w,
                                                                                ruler.size);
  // The order matters below: the chord symbol is regions[3], against which the "maj7" hit is
  // checked.
  const std::vector<Box> regions{
      {0.15f * w - 3, 0.3f * h + ruler_layout.top - 16, 0.55f * w + 3, 0.3f * h + ruler_layout.bottom + 16},
      around(core::diagram_layout_in_page(keys, w, h)),
      around(core::harmonic_layout_in_page(harmonic, w, h)),
      around(core::chord_symbol_runs(chord.chord, chord.style, chord.pos.x * w, chord.pos.y * h, chord.size)),
  };

  auto exported = export_annotated_pdf(original, s, {}, 1.0f, program_export_fonts());
  ASSERT_TRUE(exported.has_value()) << exported.error();
  auto after = context->open_bytes(*exported);
  const auto [changed, stray] = changes(render_page(*before, 0), render_page(*after, 0), regions);
  EXPECT_EQ(stray, 0);
  for (std::size_t r = 0; r < regions.size(); ++r) EXPECT_GT(changed[r], 20) << "region " << r;
  auto found = after->search_page(0, "maj7");
  ASSERT_EQ(found->size(), 1u);
  EXPECT_GT(found->front().front().left * w, regions[3].left);
  EXPECT_LT(found->front().front().right * w, regions[3].right);
  // The counts between the beats under the ruler, drawn from its left end.
  EXPECT_TRUE(before->search_page(0, "&")->empty());
  auto ands = after->search_page(0, "&");
  // Four beats split into eighths have one "&" each. The score itself has none, so all four hits
  // come from the ruler.
  ASSERT_EQ(ands->size(), 4u);
  for (const auto& hit : *ands) {
    EXPECT_GT(hit.front().left, 0.15f);
    EXPECT_LT(hit.front().right, 0.55f);
    EXPECT_GT(hit.front().top, 0.3f);
  }
}

// Checks that burning in text leaves the score's own words searchable at the same places, and that
// right-to-left words are written in display order with joined letters.
TEST(AnnotatedPdfExport, KeepsThePageTextAndShapesRightToLeftText) {
  const auto original = fixture_bytes("ly_song.pdf");
  core::SidecarState s;
  const std::string arabic = "\u0633\u0644\u0627\u0645 \u0639\u0644\u064A\u0643\u0645";  // salam alaykum
  const std::string hebrew = "\u05E9\u05DC\u05D5\u05DD";
  int n = 0;
  for (const std::string& words : {arabic, hebrew}) {
    core::TextData text;
    text.id = "text-" + std::to_string(n);
    // The counter goes up here, after the id has used it: the Arabic is text-0 at 0.3 of the
    // height, the Hebrew text-1 at 0.4.
    text.pos = {0.2f, 0.3f + 0.1f * static_cast<float>(n++)};
    text.text = words;
    text.size = 18;
    s.texts[text.id] = text;
  }
  auto exported = export_annotated_pdf(original, s, {}, 1.0f, program_export_fonts());
  ASSERT_TRUE(exported.has_value()) << exported.error();
  auto context = render::Context::create();
  auto before = context->open_bytes(original);
  auto after = context->open_bytes(*exported);
  for (const char* word : {"Evening", "Star"}) EXPECT_EQ(after->search_page(0, word), before->search_page(0, word));

  // The letters are written joined, in the order they are shown.
  const std::string shown(ui::bidi_display_text(arabic).view());
  // If shaping left the string as it was, the next check would contradict the search after it, so
  // the test stops here instead.
  ASSERT_NE(shown, arabic);
  EXPECT_TRUE(after->search_page(0, arabic)->empty());
  // In display order the first spoken word stands last, so what follows the space is the rightmost
  // word, and its right edge is that of the whole line.
  auto found = after->search_page(0, shown.substr(shown.find(' ') + 1));
  ASSERT_EQ(found->size(), 1u);
  // Set against the right edge of its box.
  const float w = after->page_size(0)->width;
  // The box starts at 0.2 of the width; its own width is in points and must be divided by the page
  // width to be added to that share.
  const float box_right = 0.2f + core::text_box_size(arabic, 18).x / w;
  EXPECT_NEAR(found->front().front().right, box_right, 0.01f);
  EXPECT_EQ(after->search_page(0, std::string(ui::bidi_display_text(hebrew).view()))->size(), 1u);
}

// Checks the order of the layers: the white patch hides the printed music, and the stroke lies
// over the white. Drawn the other way round, the patch would cut the stroke and no red would be
// left inside it.
TEST(AnnotatedPdfExport, BarFixesAreBurntInUnderTheMarks) {
  const auto original = fixture_bytes("long/ly_long.pdf");
  // A fix whitening a patch of the first page's music, and a red stroke
  // drawn across it.
  core::ScorePatch fix;
  fix.patch_id = "patch-1";
  fix.operation = core::patch_operation::WhiteoutErase{};
  fix.glyph_type = core::glyph_type::NoteHeadBlack{};
  fix.staff_top = 0.99f;  // no staff line inside the patch
  fix.staff_space = 0.001f;
  // Left, top, width and height as shares of the page: the patch runs from 0.3 to 0.5 across and
  // from 0.15 to 0.25 down.
  fix.mask = core::RectF32{0.3f, 0.15f, 0.2f, 0.1f};
  core::SidecarState s;
  core::StrokeData stroke;
  stroke.id = "stroke-1";
  // The stroke runs level through the patch's middle and sticks out on both sides.
  stroke.points = {{0.25f, 0.2f}, {0.55f, 0.2f}};
  stroke.color = {200, 0, 0, 255};
  stroke.thickness = 3;
  s.strokes[stroke.id] = stroke;
  auto exported = export_annotated_pdf(original, s, std::vector{fix}, 1.0f, program_export_fonts());
  ASSERT_TRUE(exported.has_value()) << exported.error();

  auto context = render::Context::create();
  const auto before = render_page(*context->open_bytes(original), 0);
  const auto after = render_page(*context->open_bytes(*exported), 0);
  ASSERT_EQ(after.width, before.width);
  // Drawn in by 2 pixels on each side, so that the antialiased edge of the patch is not taken for
  // leftover print.
  const Box patch{0.3f * after.width + 2, 0.15f * after.height + 2, 0.5f * after.width - 2, 0.25f * after.height - 2};
  int printed = 0, left = 0, red = 0;
  for (std::uint32_t y = 0; y < after.height; ++y)
    for (std::uint32_t x = 0; x < after.width; ++x) {
      if (!patch.holds(static_cast<float>(x), static_cast<float>(y))) continue;
      const std::size_t i = 4 * (static_cast<std::size_t>(y) * after.width + x);
      if (before.pixels[i] < 128) ++printed;
      const auto r = after.pixels[i], g = after.pixels[i + 1];
      // The stroke is 3 points wide, 1.5 to each side of its line; 4 pixels also take in its soft
      // edge, which is neither red enough nor white.
      const bool near_stroke = std::abs(static_cast<float>(y) - 0.2f * after.height) < 4;
      if (r > 150 && g < 80) ++red;
      else if (!near_stroke && (r < 250 || g < 250)) ++left;
    }
  EXPECT_GT(printed, 100);  // the patch covers printed music...
  EXPECT_GT(red, 100);      // ...the stroke shows over the white...
  EXPECT_EQ(left, 0);       // ...and away from it the patch is white
}

TEST(AnnotatedPdfExport, FailsClearlyOnABrokenPdf) {
  // It has a PDF header but no objects after it, so the export must fail while reading, before it
  // comes to any mark.
  const std::string junk = "%PDF-1.7\nnot really";
  auto exported = export_annotated_pdf(std::span(reinterpret_cast<const std::uint8_t*>(junk.data()), junk.size()),
                                       marks_on_second_page(), {}, 1.0f, program_export_fonts());
  ASSERT_FALSE(exported.has_value());
  // Only the start of the message is fixed; the reason after it may vary.
  EXPECT_TRUE(exported.error().starts_with("Could not read the PDF: ")) << exported.error();
}

}  // namespace
}  // namespace tolvarine::client::exports
