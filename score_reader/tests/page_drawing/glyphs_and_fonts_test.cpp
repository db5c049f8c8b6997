/*
 * Checks the parts a drawing is written from: glyph outlines and their boxes, number and string
 * forms, text runs, and the font and tint objects. The outline table is the base of the rest,
 * since its units, 250 to a staff space, return as the widths, boxes and glyph procedures of the
 * music font. Expected values are mostly exact text, so a change in spacing or rounding fails here
 * even if the page would look the same. The font tests write into a small PDF in memory and
 * inspect the objects through qpdf.
 */
#include "page_drawing/written_pdf.hpp"  // first: qpdf before anything else

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "page_drawing/content_text.hpp"
#include "page_drawing/resources.hpp"
#include "tolvarine/score_reader/page_drawing/glyph_outlines.hpp"
#include "tolvarine/score_reader/symbols/glyph_symbol.hpp"

namespace tolvarine::score_reader {
namespace {

// The box is left, bottom, right, top in outline units with y running up; commands counts the
// whole path, its opening move and closing command included.
struct GlyphRowCase {
  std::uint32_t code_point;
  std::size_t commands;
  int x0, y0, x1, y1;
};

// Bravura 1.272's outlines; flag8thUp, flag8thDown, flag16thDown,
// timeSigCutCommon and noteQuarterDown are drawn with a few more or fewer
// points in that version than in later ones.
const std::vector<GlyphRowCase> kGlyphTable = {
    {0xE080, 12, 20, -250, 450, 251},  {0xE081, 23, 20, -250, 314, 251}, {0xE082, 33, 20, -257, 426, 254},
    {0xE083, 44, 20, -251, 401, 249},  {0xE084, 33, 20, -250, 450, 251}, {0xE085, 31, 20, -251, 383, 246},
    {0xE086, 33, 20, -249, 414, 251},  {0xE087, 26, 20, -250, 421, 249}, {0xE088, 22, 20, -259, 416, 259},
    {0xE089, 33, 20, -249, 414, 251},  {0xE08A, 19, 5, -249, 424, 251},  {0xE08B, 44, 0, -359, 418, 361},
    {0xE0A2, 18, 0, -125, 422, 125},   {0xE0A3, 16, 0, -125, 295, 125},  {0xE0A4, 6, 0, -125, 295, 125},
    {0xE1D3, 19, 0, -145, 341, 875},   {0xE1D4, 19, 0, -875, 341, 145},  {0xE1D5, 8, 0, -141, 332, 875},
    {0xE1D6, 10, 0, -875, 332, 141},   {0xE1E7, 6, 0, -50, 100, 50},     {0xE240, 14, 0, -813, 264, 9},
    {0xE241, 12, 0, -14, 306, 825},    {0xE242, 35, 0, -813, 279, 2},    {0xE243, 29, 0, -9, 297, 813},
    {0xE244, 45, 0, -812, 261, 149},   {0xE245, 45, 0, -172, 273, 812},  {0xE246, 57, 0, -812, 261, 347},
    {0xE247, 55, 0, -376, 273, 812},   {0xE260, 28, 0, -175, 226, 439},  {0xE261, 29, 0, -335, 168, 341},
    {0xE262, 70, 0, -348, 249, 350},   {0xE263, 38, 0, -125, 247, 127},  {0xE264, 56, 0, -175, 411, 437},
    {0xE4E3, 10, 0, -135, 282, 9},     {0xE4E4, 10, 0, -2, 282, 142},    {0xE4E5, 36, 1, -375, 270, 373},
    {0xE4E6, 20, 0, -251, 247, 174},   {0xE4E7, 35, 0, -500, 320, 179},  {0xE4E8, 47, 0, -500, 363, 426},
    {0xE4E9, 63, 0, -753, 423, 430},   {0xE560, 41, 0, -83, 357, 524},   {0xE561, 40, -84, -525, 195, 83},
    {0xE566, 67, 0, -10, 521, 390},    {0xE567, 20, 0, 0, 460, 218},     {0xE568, 20, -3, 0, 457, 218},
    {0xE56C, 40, 0, 0, 725, 245},      {0xE56D, 45, 1, -73, 729, 319},   {0xED10, 12, 20, -1, 235, 251},
    {0xED11, 22, 20, 0, 137, 254},     {0xED12, 31, 20, -3, 222, 253},   {0xED13, 40, 20, 0, 205, 252},
    {0xED14, 31, 20, 1, 216, 253},     {0xED15, 28, 20, 0, 205, 258},    {0xED16, 19, 20, 0, 226, 250},
    {0xED17, 30, -54, -153, 272, 257}, {0xED18, 18, 0, -7, 151, 371},    {0xED19, 21, -13, -7, 164, 385},
};

TEST(GlyphOutlines, TheTableHoldsItsGlyphsWithTheirCommandsAndBoxes) {
  for (const GlyphRowCase& c : kGlyphTable) {
    const auto outline = glyph_outline(c.code_point);
    ASSERT_TRUE(outline) << std::hex << c.code_point;
    EXPECT_EQ(outline->size(), c.commands) << std::hex << c.code_point;
    // Consumers may rely on this frame: a path opens with a move and ends closed, so it can be
    // filled as it stands.
    EXPECT_EQ(outline->front().kind, static_cast<std::uint16_t>(PathKind::Move)) << std::hex << c.code_point;
    EXPECT_EQ(outline->back().kind, static_cast<std::uint16_t>(PathKind::Close)) << std::hex << c.code_point;
    const auto box = smufl_glyph_data(c.code_point);
    ASSERT_TRUE(box);
    // Boxes are handed out in staff spaces, so a right edge of 295 becomes 1.18. The comparison is
    // exact, without a tolerance.
    EXPECT_EQ(*box, (std::array<float, 4>{c.x0 / 250.0F, c.y0 / 250.0F, c.x1 / 250.0F, c.y1 / 250.0F}))
        << std::hex << c.code_point;
  }
  // These sit just past or before the table's runs, or far from them, such as 0 and the letter A.
  // All three lookups must come back empty for them, not with a neighbour's glyph.
  for (std::uint32_t none : {0xE08Cu, 0xE0A1u, 0xE0A5u, 0u, 0x41u, 0xED1Au})
    EXPECT_FALSE(glyph_outline(none) || smufl_glyph_data(none) || glyph_path_text(none, 0, 0, 1)) << std::hex << none;
}

TEST(GlyphOutlines, PathTextScalesAndMovesTheOutline) {
  // With a staff space of 250 the scale is 1 and the outline's own units show.
  EXPECT_EQ(glyph_path_text(0xE1E7, 0, 0, 250),
            "100.000 0.000 m\n100.000 28.000 78.000 50.000 50.000 50.000 c\n22.000 50.000 0.000 28.000 0.000 0.000 c\n"
            "0.000 -28.000 22.000 -50.000 50.000 -50.000 c\n78.000 -50.000 100.000 -28.000 100.000 0.000 c\nh");
  // A space of 10 scales by 10 / 250, so the first point, 100 units right of the origin, lands at
  // 100 + 4 = 104.
  EXPECT_TRUE(glyph_path_text(0xE1E7, 100, 200, 10)->starts_with("104.000 200.000 m\n"));
}

TEST(ContentText, NumberForms) {
  struct Case {
    double value;
    std::string fixed, whole, shortest;
  };
  // No form may use an exponent, which PDF numbers do not allow. Halves such as 12.5 round to 13
  // and not to the even 12, and a negative value that rounds to zero loses its sign.
  for (const Case& c :
       std::vector<Case>{{12.5, "12.500", "13", "12.5"},
                         {-0.25, "-0.250", "0", "-0.25"},
                         {612, "612.000", "612", "612"},
                         {0.86, "0.860", "1", "0.86"},
                         {-125, "-125.000", "-125", "-125"},
                         {0, "0.000", "0", "0"},
                         {-0.0001, "0.000", "0", "-0.0001"},
                         {1e-7, "0.000", "0", "0.0000001"},
                         {1e20, "100000000000000000000.000", "100000000000000000000", "100000000000000000000"}}) {
    std::string fixed, whole, shortest;
    content_text::put_fixed(fixed, c.value);
    content_text::put_whole(whole, c.value);
    // The cast matters: the shortest form is the one that identifies the float, so 0.86 stays
    // "0.86" and does not show the digits of the nearest double.
    content_text::put_shortest(shortest, static_cast<float>(c.value));
    EXPECT_EQ(fixed, c.fixed) << c.value;
    EXPECT_EQ(whole, c.whole) << c.value;
    EXPECT_EQ(shortest, c.shortest) << c.value;
  }
  std::string hex;
  // Hex digits are upper case, padded to the given count and appended to what the string already
  // holds.
  content_text::put_hex(hex, 0xE0A4, 4);
  content_text::put_hex(hex, 5, 2);
  EXPECT_EQ(hex, "E0A405");
  EXPECT_EQ(content_text::escape_pdf_text("a(b)\\c"), "a\\(b\\)\\\\c");
}

TEST(TextRuns, FlushWritesTheRunAndAdvancesByHelveticaWidths) {
  float x = 5;
  std::string run, out;
  // An empty run writes no operators and leaves the pen where it was, so callers can flush without
  // checking first.
  flush_text_run(10, x, 20, run, out);
  EXPECT_EQ(out, "");
  EXPECT_EQ(x, 5);
  run = "a(b)";
  flush_text_run(10, x, 20, run, out);
  EXPECT_EQ(out, "BT\n/ZelkHelv 10.000 Tf\n5.000 20.000 Td\n(a\\(b\\)) Tj\nET\n");
  // Widths are in thousandths of the font size: 556 + 333 + 556 + 333 = 1778, which at size 10 is
  // 17.78. The escaping backslashes add nothing, so the width comes from the run before it is
  // escaped.
  EXPECT_NEAR(x, 5 + 17.78, 1e-4);
  EXPECT_TRUE(run.empty());
  EXPECT_EQ(helvetica_width(' '), 278);
  EXPECT_EQ(helvetica_width('@'), 1015);
  EXPECT_EQ(helvetica_width('i'), 222);
  EXPECT_EQ(helvetica_width('W'), 944);
  // A character without a width of its own, such as a tab, counts as 556.
  EXPECT_EQ(helvetica_width('\t'), 556);
  EXPECT_EQ(helvetica_width('?'), 556);
}

TEST(TextRuns, WinAnsiCodes) {
  EXPECT_EQ(win_ansi_code(U'A'), 'A');
  EXPECT_EQ(win_ansi_code(U'é'), 0xE9);
  EXPECT_EQ(win_ansi_code(U'ö'), 0xF6);
  // From 0x80 to 0x9F WinAnsi departs from Latin-1, so these two need a mapping, while é and ö
  // above keep their code points. U+0081 has no character there and must give no code.
  EXPECT_EQ(win_ansi_code(U'€'), 0x80);
  EXPECT_EQ(win_ansi_code(U'—'), 0x97);
  EXPECT_FALSE(win_ansi_code(U'\u0081'));
  EXPECT_FALSE(win_ansi_code(U'♭'));
  EXPECT_FALSE(win_ansi_code(U'日'));
}

// The font handle refers to objects owned by the document, so the two travel together; the
// document has to outlive every use of the font.
struct WrittenFont {
  std::unique_ptr<testing::ReadBack> doc;
  QPDFObjectHandle font;
};

WrittenFont font_of(std::vector<std::uint32_t> codes) {
  WrittenFont w{testing::read_back(testing::one_page_pdf("/MediaBox [0 0 600 800] /Contents 4 0 R")), {}};
  w.font = write_music_font(w.doc->pdf, codes);
  return w;
}

// Decodes the stream's general filters first, so the tests see plain text whether or not the
// stream was compressed.
std::string stream_text(QPDFObjectHandle stream) {
  auto data = stream.getStreamData(qpdf_dl_generalized);
  return {reinterpret_cast<const char*>(data->getBuffer()), data->getSize()};
}

TEST(MusicFont, OneGlyph) {
  WrittenFont w = font_of({0xE1E7});
  QPDFObjectHandle f = w.font;
  EXPECT_EQ(f.getKey("/Subtype").getName(), "/Type3");
  EXPECT_EQ(f.getKey("/BaseFont").getName(), "/Bravura");
  EXPECT_EQ(f.getKey("/FontBBox").unparse(), "[ 0 -50 100 50 ]");
  // With this matrix 250 units times 0.001 is a quarter of the font size, which is why text set at
  // four staff spaces draws the glyph at its true size.
  EXPECT_EQ(f.getKey("/FontMatrix").unparse(), "[ 0.001 0 0 0.001 0 0 ]");
  EXPECT_EQ(f.getKey("/Encoding").getKey("/Differences").unparse(), "[ 0 /uniE1E7 ]");
  EXPECT_EQ(f.getKey("/Widths").unparse(), "[ 100 ]");
  EXPECT_EQ(f.getKey("/FirstChar").getIntValue(), 0);
  EXPECT_EQ(f.getKey("/LastChar").getIntValue(), 0);
  const std::string procedure = stream_text(f.getKey("/CharProcs").getKey("/uniE1E7"));
  // The d1 operator gives the advance (100, 0) and then the box. It declares a shape without
  // colour, so the glyph takes the fill colour in force where it is shown.
  EXPECT_EQ(procedure, "100 0 0 -50 100 50 d1\n" + *glyph_path_text(0xE1E7, 0, 0, 250) + "\nf\n");
  const std::string cmap = stream_text(f.getKey("/ToUnicode"));
  // Maps code 00 back to the glyph's code point, so that copied or searched text yields the music
  // character.
  EXPECT_NE(cmap.find("endcodespacerange\n1 beginbfchar\n<00> <E1E7>\nendbfchar\n"), std::string::npos);
  EXPECT_TRUE(cmap.starts_with("/CIDInit /ProcSet findresource begin\n"));
  EXPECT_TRUE(cmap.ends_with("defineresource pop\nend\nend\n"));
}

TEST(MusicFont, BoxAlwaysHoldsTheOriginAndWidthsAreTheRightEdges) {
  // The outline starts at x 20, but the font's box is widened to 0 to take in the origin.
  EXPECT_EQ(font_of({0xED10}).font.getKey("/FontBBox").unparse(), "[ 0 -1 235 251 ]");
  WrittenFont grace = font_of({0xE561});
  EXPECT_EQ(grace.font.getKey("/FontBBox").unparse(), "[ -84 -525 195 83 ]");
  // The width is the right edge measured from the origin, 195, and not the full extent of 195 + 84
  // = 279.
  EXPECT_EQ(grace.font.getKey("/Widths").unparse(), "[ 195 ]");
  // Codes, names and the Unicode map must list the glyphs in the same order, since a code is just
  // an index into them.
  WrittenFont two = font_of({0xE0A4, 0xE262});
  EXPECT_EQ(two.font.getKey("/Encoding").getKey("/Differences").unparse(), "[ 0 /uniE0A4 /uniE262 ]");
  EXPECT_EQ(two.font.getKey("/LastChar").getIntValue(), 1);
  EXPECT_NE(stream_text(two.font.getKey("/ToUnicode")).find("2 beginbfchar\n<00> <E0A4>\n<01> <E262>\n"),
            std::string::npos);
}

TEST(MusicFont, TextFontAndTintState) {
  auto doc = testing::read_back(testing::one_page_pdf("/MediaBox [0 0 600 800] /Contents 4 0 R"));
  EXPECT_EQ(write_text_font(doc->pdf).unparseResolved(),
            "<< /BaseFont /Helvetica /Encoding /WinAnsiEncoding /Subtype /Type1 /Type /Font >>");
  // Multiply at full opacity lets dark notes and lines show through the tint, where a normal fill
  // would cover them.
  EXPECT_EQ(write_tint_state(doc->pdf).unparseResolved(), "<< /BM /Multiply /Type /ExtGState /ca 1 >>");
}

}  // namespace
}  // namespace tolvarine::score_reader
