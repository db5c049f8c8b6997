/*
 * Flattens small drawings into PDFs and checks the streams, resources and pixels that come out.
 * Most tests build a PageDrawing, write it into a one-page PDF, read the result back and compare
 * the drawing operators as exact text. Drawings place things by fractions of the page with y
 * running down, while PDF points run up from the bottom, so the point (0.1, 0.2) lands at 60, 640
 * on the 600 by 800 page. The last test works on an engraved page and compares rendered pictures
 * too.
 */
#include "page_drawing/written_pdf.hpp"  // first: qpdf before anything else

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "page_drawing/resources.hpp"
#include "pdf_test_support.hpp"
#include "tolvarine/score_reader/page_drawing/flatten.hpp"
#include "tolvarine/score_reader/page_drawing/glyph_outlines.hpp"
#include "tolvarine/score_reader/symbols/glyph_symbol.hpp"

namespace tolvarine::score_reader {
namespace {

using testing::content_streams;
using testing::read_back;

// At 600 by 800 points the fractions come out as round numbers. The page starts with one content
// stream and no /Resources, so whatever a flattening adds is easy to see.
const std::string kPage = testing::one_page_pdf("/MediaBox [0 0 600 800] /Contents 4 0 R");

// The stream appended for the drawing, less the leading "Q\nq\n1 0 0 1 0 0 cm\n" and the closing "Q\n".
std::string drawn(const std::vector<PageDrawing>& drawings) {
  auto flat = flatten_patches_into_pdf(kPage, drawings);
  EXPECT_TRUE(flat) << flat.error();
  if (!flat) return "";
  EXPECT_EQ(testing::qpdf_check(*flat, "flat"), 0);
  auto doc = read_back(*flat);
  const auto streams = content_streams(*doc, 0);
  // One drawing makes three streams: an opening "q", the page's own content, and the drawing,
  // whose leading "Q" undoes what the page did to the graphics state. Another count is returned as
  // text, so the caller's comparison fails and shows it.
  if (streams.size() != 3) return "streams: " + std::to_string(streams.size());
  const std::string head = "Q\nq\n1 0 0 1 0 0 cm\n";
  EXPECT_TRUE(streams[2].starts_with(head));
  EXPECT_TRUE(streams[2].ends_with("Q\n"));
  return streams[2].substr(head.size(), streams[2].size() - head.size() - 2);
}

// The text starts at 60, 400 in a font of 0.02 * 800 = 16 points, as sizes scale with the page
// height.
PageDrawing text_drawing(const std::string& text) {
  PageDrawing d;
  d.texts = {{text, 0.1f, 0.5f, 0.02f}};
  return d;
}

TEST(Flatten, ContentByTable) {
  PageDrawing tints;
  // A tint is left, top, right, bottom: the first becomes a rectangle 120 wide and 160 high whose
  // lower edge is at 800 - 0.4 * 800 = 480.
  tints.tints = {{0.1f, 0.2f, 0.3f, 0.4f}, {0, 0, 0.5f, 0.5f}};
  PageDrawing lines;
  // The last number is the width as a fraction of the page height: 0.001 gives 0.8 points, and 0
  // still draws a line, 0.1 points wide.
  lines.lines = {{0.1f, 0.1f, 0.2f, 0.1f, 0}, {0, 0, 1, 1, 0.001f}};
  PageDrawing triangle;
  // A shape is a closed smooth curve through its points, not a polygon. A control point is offset
  // by a sixth of the difference between the neighbouring points: at (0, 800), between (0, 0) and
  // (600, 800), that gives (100, 933.333). The second shape has only two points and leaves no
  // output.
  triangle.shapes = {{{0, 0}, {1, 0}, {0, 1}}, {{0, 0}, {1, 1}}};
  PageDrawing glyph;
  // Codes follow ascending code points, so 0xE0A4 gets 00 and 0xE262 gets 01, but the glyphs are
  // drawn in the order given. The font size is four staff spaces, 4 * 0.01 * 800 = 32. 0xE08C has
  // no outline and is skipped.
  glyph.glyphs = {{0xE262, 0.5f, 0.5f, 0.01f}, {0xE0A4, 0.25f, 0.5f, 0.01f}, {0xE08C, 0.1f, 0.1f, 0.01f}};
  PageDrawing quads;
  quads.white_quads = {{0, 0, 1, 0, 1, 1, 0, 1}};
  quads.black_quads = {{0, 0, 0.5f, 0, 0.5f, 0.5f, 0, 0.5f}};
  const std::string quad = "0.000 800.000 m 600.000 800.000 l 600.000 0.000 l 0.000 0.000 l h\nf\n";
  struct Case {
    std::string name;
    PageDrawing drawing;
    std::string expected;
  };
  for (const Case& c : std::vector<Case>{
           {"tints", tints,
            "q\n/ZelkTint gs\n1 0.86 0.6 rg\n60.000 480.000 120.000 160.000 re f\n0.000 400.000 300.000 400.000 re "
            "f\nQ\n0 g\n"},
           {"lines", lines,
            "0 G\n1 J\n0.100 w\n60.000 720.000 m 120.000 720.000 l S\n0.800 w\n0.000 800.000 m 600.000 0.000 l S\n0 "
            "J\n0 g\n"},
           {"shapes", triangle,
            "0 g\n0.000 800.000 m\n100.000 933.333 600.000 933.333 600.000 800.000 c\n"
            "600.000 666.667 100.000 0.000 0.000 0.000 c\n-100.000 0.000 -100.000 666.667 0.000 800.000 c\nh\nf\n"},
           {"glyph codes follow the code points", glyph,
            "0 g\nBT\n/ZelkBravura 32.000 Tf\n1 0 0 1 300.000 400.000 Tm\n<01> Tj\nET\n"
            "BT\n/ZelkBravura 32.000 Tf\n1 0 0 1 150.000 400.000 Tm\n<00> Tj\nET\n"},
           {"quads", quads,
            "1 g\n1 G\n" + quad + "0 g\n0.000 800.000 m 300.000 800.000 l 300.000 400.000 l 0.000 400.000 l h\nf\n"},
           {"brackets", text_drawing("(1)"), "0 g\nBT\n/ZelkHelv 16.000 Tf\n60.000 400.000 Td\n(\\(1\\)) Tj\nET\n"},
       }) {
    EXPECT_EQ(drawn({c.drawing}), c.expected) << c.name;
  }
}

TEST(Flatten, TextKeepsWhatWinAnsiHoldsAndDrawsFlatsAsOutlines) {
  // Characters beyond ASCII become octal escapes of their WinAnsi codes (é is 0xE9, octal 351);
  // those WinAnsi lacks become one "?" each.
  EXPECT_EQ(drawn({text_drawing("Ré Bösendorfer, 5 €, 日本")}),
            "0 g\nBT\n/ZelkHelv 16.000 Tf\n60.000 400.000 Td\n(R\\351 B\\366sendorfer, 5 \\200, ??"
            ") Tj\nET\n");
  const std::string flat = drawn({text_drawing("B♭ major")});
  const float s = 16, z = 0.32f * s;
  // "B" is 667 thousandths of the font size wide, so the flat starts at 60 + 10.672 = 70.672.
  const float after_b = 60 + 667.0f / 1000 * s;
  const std::string outline = *glyph_path_text(0xE260, after_b, 400 + 0.6f * z, z);
  std::string second;
  // The text resumes after the flat's right edge (226 / 250 of its 5.12 point space) and a gap of
  // 0.05 * 16: 70.672 + 4.628 + 0.8 = 76.100.
  float pen = after_b + 0.05f * s + z * (*smufl_glyph_data(0xE260))[2];
  std::string run = " major";
  flush_text_run(s, pen, 400, run, second);
  EXPECT_EQ(flat, "0 g\nBT\n/ZelkHelv 16.000 Tf\n60.000 400.000 Td\n(B) Tj\nET\n" + outline + "\nf\n" + second);
}

TEST(Flatten, EmptyDrawingsLeaveThePageAlone) {
  PageDrawing nothing;
  PageDrawing no_outline;
  // A glyph without an outline counts as nothing to draw, so even this page is neither wrapped in
  // "q" and "Q" nor given resources.
  no_outline.glyphs = {{0xE08C, 0.1f, 0.1f, 0.01f}};
  for (const auto& drawings : std::vector<std::vector<PageDrawing>>{{}, {nothing}, {no_outline}}) {
    auto flat = flatten_patches_into_pdf(kPage, drawings);
    ASSERT_TRUE(flat);
    EXPECT_EQ(testing::qpdf_check(*flat, "empty"), 0);
    auto doc = read_back(*flat);
    EXPECT_EQ(content_streams(*doc, 0).size(), 1u);
    EXPECT_FALSE(testing::page_of(*doc, 0).hasKey("/Resources"));
  }
  PageDrawing far;
  far.page_index = 1;
  // page_index counts from 0, the message from 1.
  EXPECT_EQ(flatten_patches_into_pdf(kPage, std::vector<PageDrawing>{far}).error(), "No page 2 in a file of 1");
  // The input is parsed even when there is nothing to draw, so an unreadable file is an error and
  // not handed back.
  EXPECT_TRUE(flatten_patches_into_pdf("%PDF-1.4 nothing", {}).error().starts_with("Could not read the PDF: "));
}

TEST(Flatten, TwoDrawingsOfOnePageNestTheirStreams) {
  PageDrawing first = text_drawing("one");
  PageDrawing second;
  second.tints = {{0, 0, 1, 1}};
  auto flat = flatten_patches_into_pdf(kPage, std::vector<PageDrawing>{first, second});
  ASSERT_TRUE(flat);
  auto doc = read_back(*flat);
  const auto streams = content_streams(*doc, 0);
  // Each drawing puts one "q" in front and one stream at the end: 2 + 1 + 2 = 5. The second
  // drawing comes last and so paints over the first.
  ASSERT_EQ(streams.size(), 5u);
  EXPECT_EQ(streams[0], "q\n");
  EXPECT_EQ(streams[1], "q\n");
  EXPECT_EQ(streams[2], "0.5 g 100 100 50 50 re f");
  EXPECT_NE(streams[3].find("(one) Tj"), std::string::npos);
  EXPECT_NE(streams[4].find("/ZelkTint gs"), std::string::npos);
  QPDFObjectHandle resources = testing::page_of(*doc, 0).getKey("/Resources");
  EXPECT_TRUE(resources.getKey("/Font").hasKey("/ZelkHelv"));
  EXPECT_TRUE(resources.getKey("/ExtGState").hasKey("/ZelkTint"));
}

// A LilyPond page flattened twice: the second flattening's font and text
// font take fresh names, and the first drawing still shows with its own.
TEST(Flatten, AFlattenedPdfFlattenedAgainKeepsItsFirstDrawing) {
  const auto fixture = testing::read_fixture("ly_ties.pdf");
  const std::string original(fixture.begin(), fixture.end());
  PageDrawing first;
  first.glyphs = {{0xE0A4, 0.3f, 0.05f, 0.01f}};
  first.texts = {{"Ré", 0.5f, 0.05f, 0.02f}};
  PageDrawing second;
  // These glyphs and the text below stand clear of the first drawing; overlapping it would change
  // pixels that must stay as they were.
  second.glyphs = {{0xE262, 0.6f, 0.05f, 0.01f}, {0xE0A4, 0.7f, 0.05f, 0.01f}};
  second.texts = {{"Bösendorfer", 0.1f, 0.05f, 0.02f}};
  auto once = flatten_patches_into_pdf(original, std::vector<PageDrawing>{first});
  ASSERT_TRUE(once) << once.error();
  auto twice = flatten_patches_into_pdf(*once, std::vector<PageDrawing>{second});
  ASSERT_TRUE(twice) << twice.error();
  EXPECT_EQ(testing::qpdf_check(*once, "once"), 0);
  EXPECT_EQ(testing::qpdf_check(*twice, "twice"), 0);

  auto doc = read_back(*twice);
  QPDFObjectHandle fonts = testing::page_of(*doc, 0).getKey("/Resources").getKey("/Font");
  ASSERT_TRUE(fonts.hasKey("/ZelkBravura") && fonts.hasKey("/ZelkBravura1"));
  ASSERT_TRUE(fonts.hasKey("/ZelkHelv") && fonts.hasKey("/ZelkHelv1"));
  // Each font holds just its own flattening's glyphs: one in the first, two in the second.
  EXPECT_EQ(fonts.getKey("/ZelkBravura").getKey("/LastChar").getIntValue(), 0);
  EXPECT_EQ(fonts.getKey("/ZelkBravura1").getKey("/LastChar").getIntValue(), 1);
  const auto streams = content_streams(*doc, 0);
  EXPECT_NE(streams.back().find("/ZelkBravura1 "), std::string::npos);
  EXPECT_NE(streams.back().find("/ZelkHelv1 "), std::string::npos);
  // The space after the name matters: without it "/ZelkBravura" would match "/ZelkBravura1" as
  // well.
  EXPECT_NE(streams[streams.size() - 2].find("/ZelkBravura "), std::string::npos);

  // What the first flattening drew is still drawn after the second one.
  const auto page = testing::render_first_page(original, "original");
  const auto first_pic = testing::render_first_page(*once, "once");
  const auto second_pic = testing::render_first_page(*twice, "twice");
  ASSERT_GT(page.width, 0);
  ASSERT_GT(first_pic.width, 0);
  ASSERT_GT(second_pic.width, 0);
  std::size_t kept = 0, drawn_first = 0;
  for (std::size_t i = 0; i < page.pixels.size(); ++i) {
    // Only a change of more than 64 levels counts as drawn, and the same margin decides below
    // whether the pixel was kept.
    if (std::abs(int(page.pixels[i]) - int(first_pic.pixels[i])) <= 64) continue;
    ++drawn_first;
    if (std::abs(int(first_pic.pixels[i]) - int(second_pic.pixels[i])) <= 64) ++kept;
  }
  EXPECT_GT(drawn_first, 50u);
  EXPECT_EQ(kept, drawn_first);
}

}  // namespace
}  // namespace tolvarine::score_reader
