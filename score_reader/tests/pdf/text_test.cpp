// Text showing on hand-made pages: page text, words, boxes and glyphs.

#include <gtest/gtest.h>

#include "pdf_test_support.hpp"
#include "symbols/text_showing.hpp"
#include "tolvarine/score_reader/pdf/font_overrides.hpp"
#include "tolvarine/score_reader/pdf/score.hpp"

namespace tolvarine::score_reader {
namespace {

using testing::make_pdf;

// F1: Helvetica without widths (every code 0.5 em); F2: a Bravura font with
// widths 300 from code 32; F3: ToUnicode mapping code 65 to U+E510.
const std::string kResources =
    "<< /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >> "
    "/F2 << /Type /Font /Subtype /Type1 /BaseFont /ABCDEF+Bravura /FirstChar 32 /Widths [300 300 300] >> "
    "/F3 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica /ToUnicode 5 0 R >> "
    "/F4 << /Type /Font /Subtype /Type1 /BaseFont /Bravura /Encoding << /BaseEncoding /WinAnsiEncoding "
    "/Differences [65 /uniE0A4] >> >> "
    "/F5 << /Type /Font /Subtype /Type1 /BaseFont /TeXmusix20 /Encoding << /BaseEncoding /WinAnsiEncoding "
    "/Differences [65 /grave /sfthyphen] >> >> >> >>";
const std::string kCMap = "beginbfchar <41> <E510> endbfchar";
const std::vector<std::string> kExtra = {"<< /Length " + std::to_string(kCMap.size()) + " >>\nstream\n" + kCMap +
                                         "\nendstream"};

PagePrimitives show(const std::string& content, const std::string& producer = "") {
  auto score = open_pdf_document(make_pdf(content, kResources, kExtra, "", "", producer));
  EXPECT_TRUE(score);
  return score ? read_pdf_page(*score, 0).value() : PagePrimitives{};
}

TEST(PdfText, WordsAndSpacing) {
  struct Case {
    std::string tj;
    std::string text;
    std::size_t words;
  };
  const std::vector<Case> cases = {
      {"[(ab) -250 (cd)] TJ", "ab cd", 2},
      {"[(ab) -200 (cd)] TJ", "abcd", 1},
      {"[-300 (ab)] TJ", "ab", 1},
      {"(ab cd) Tj", "ab cd", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tj);
    PagePrimitives p = show("BT /F1 10 Tf 100 700 Td " + c.tj + " ET");
    ASSERT_EQ(p.texts.size(), 1u);
    EXPECT_EQ(p.texts[0].text, c.text);
    EXPECT_EQ(p.text_words[0].size(), c.words);
    ASSERT_EQ(p.text_boxes.size(), 1u);
    EXPECT_NEAR(p.text_boxes[0].box.left, 100.0f / 600, 1e-5);
    EXPECT_NEAR(p.texts[0].size, 10.0f / 800, 1e-6);
  }
  // A wide move back parts words as a wide move on does: two numbers shown
  // as one run, the second set to the left of the first, keep their places.
  PagePrimitives p = show("BT /F1 10 Tf 100 700 Td [(2) 1500 (2)] TJ ET");
  ASSERT_EQ(p.texts.size(), 1u);
  EXPECT_EQ(p.texts[0].text, "2 2");
  ASSERT_EQ(p.text_words[0].size(), 2u);
  EXPECT_NEAR(p.text_words[0][0].first, 100.0f / 600, 1e-5);
  EXPECT_NEAR(p.text_words[0][1].first, 90.0f / 600, 1e-5);
  EXPECT_NEAR(p.text_words[0][1].second, 95.0f / 600, 1e-5);
}

TEST(PdfText, InvisibleTextAdvancesButShowsNothing) {
  PagePrimitives p = show("BT /F1 10 Tf 100 700 Td 3 Tr (ab) Tj 0 Tr (cd) Tj ET");
  ASSERT_EQ(p.texts.size(), 1u);
  EXPECT_EQ(p.texts[0].text, "cd");
  EXPECT_NEAR(p.text_boxes[0].box.left, 110.0f / 600, 1e-5);  // after two 0.5 em codes
  // Red text of an iText document: nothing at all, not even the advance.
  PagePrimitives red = show("BT /F1 10 Tf 100 700 Td 1 0 0 rg (ab) Tj 0 g (cd) Tj ET", "iText 5");
  ASSERT_EQ(red.texts.size(), 1u);
  EXPECT_NEAR(red.text_boxes[0].box.left, 100.0f / 600, 1e-5);
  // The quote operator moves down by the leading.
  PagePrimitives q = show("BT /F1 10 Tf 12 TL 100 700 Td (ab) ' ET");
  ASSERT_EQ(q.texts.size(), 1u);
  EXPECT_NEAR(q.text_boxes[0].box.bottom, (800 - 688 + 2.0f) / 800, 1e-5);
}

TEST(PdfText, MusicFontGlyphs) {
  PagePrimitives p = show("BT /F2 20 Tf 100 500 Td (! \x40) Tj ET");
  ASSERT_EQ(p.glyphs.size(), 3u);  // the space is a glyph too
  EXPECT_TRUE(p.texts.empty());
  EXPECT_EQ(p.glyphs[0].font, "Bravura");
  EXPECT_EQ(p.glyphs[0].code, 0x21u);
  EXPECT_EQ(p.glyphs[1].code, 0x20u);
  EXPECT_FLOAT_EQ(p.glyphs[0].width, 300);
  EXPECT_NEAR(p.glyphs[1].x, (100 + 6.0f) / 600, 1e-5);
  EXPECT_NEAR(p.glyphs[2].width, 500, 1e-3);  // beyond the widths: 0.5 em
  EXPECT_EQ(p.glyph_paths.size(), 3u);
  EXPECT_EQ(p.glyphs[0].run, p.glyphs[2].run);
  // SMuFL code points named by the glyph names win over the encoding.
  PagePrimitives named = show("BT /F4 10 Tf 100 500 Td (A) Tj ET");
  ASSERT_EQ(named.glyphs.size(), 1u);
  EXPECT_EQ(named.glyphs[0].unicode, 0xE0A4u);
  EXPECT_EQ(named.glyphs[0].glyph_name, "uniE0A4");
  // TeX-musix codes are read in the T1 layout.
  PagePrimitives tex = show("BT /F5 10 Tf 100 500 Td (AB\xdf) Tj ET");
  ASSERT_EQ(tex.glyphs.size(), 3u);
  EXPECT_EQ(tex.glyphs[0].code, 0u);
  EXPECT_EQ(tex.glyphs[1].code, 127u);
  EXPECT_EQ(tex.glyphs[2].code, 255u);
  // A text font showing an octave code point gives a glyph and still text.
  PagePrimitives t = show("BT /F3 10 Tf 100 500 Td (A) Tj ET");
  ASSERT_EQ(t.glyphs.size(), 1u);
  EXPECT_EQ(t.glyphs[0].unicode, 0xE510u);
  EXPECT_EQ(t.texts.size(), 0u);  // the private-use character is cleaned away
}

TEST(PdfText, FontOverrides) {
  auto score = open_pdf_document(make_pdf("BT /F1 10 Tf 100 700 Td (ab) Tj /F2 10 Tf (!) Tj ET", kResources, kExtra));
  ASSERT_TRUE(score);
  ReaderOverrides o;
  set_override(o, "Helvetica", false);
  set_override(o, "XYZABC+Bravura", true);
  set_page_reader_fonts(*score, o);
  PagePrimitives p = read_pdf_page(*score, 0).value();
  ASSERT_EQ(p.glyphs.size(), 2u);
  EXPECT_EQ(p.glyphs[0].font, "Helvetica");
  ASSERT_EQ(p.texts.size(), 1u);
  EXPECT_EQ(p.texts[0].text, "!");
}

TEST(PdfText, Helpers) {
  EXPECT_EQ(clean_text_run("a\xEE\x89\xA2"
                           "b\x01",
                           "Times"),
            "a\xE2\x99\xAF"
            "b");  // U+E262 -> U+266F
  EXPECT_EQ(clean_text_run("q.", "OpusTextStd"), "\xF0\x9D\x85\x9F\xF0\x9D\x85\xAD");
  for (const char* yes : {"CairoFont-0-0", "CairoFont-12", "TT1A2Bt00", "TTabco00*x"})
    EXPECT_TRUE(is_generated_font_name(yes)) << yes;
  for (const char* no : {"CairoFont-", "CairoFont-1--2", "TTt00", "TT12x00", "Bravura"})
    EXPECT_FALSE(is_generated_font_name(no)) << no;
  TextGlyph g;
  g.font = "X";
  g.x = 0.5f;
  TextGlyph o = apply_glyph_override(g, SymbolRole::ClefG);
  EXPECT_EQ(o.glyph_name, "tolvarine-override:clef-g");
  EXPECT_EQ(o.code, kNoUnicode);
  EXPECT_EQ(o.x, 0.5f);
}

TEST(PdfText, GlyphOutlines) {
  const FontMatrix fm{0.001f, 0, 0, 0.001f, 0, 0};
  EXPECT_EQ(glyph_fingerprint(GlyphOutline{{}, fm}), 0xcbf29ce484222325ull);
  const OutlineCommands square = {OutlineCommand::move({0, 0}), OutlineCommand::line({500, 0}),
                                  OutlineCommand::line({500, 500}), OutlineCommand::line({0, 500}),
                                  OutlineCommand::close()};
  const std::uint64_t a = glyph_fingerprint(GlyphOutline{square, fm});
  EXPECT_NE(a, 0xcbf29ce484222325ull);
  EXPECT_EQ(a, glyph_fingerprint(GlyphOutline{square, {0.001f, 0, 0, 0.001f, 7, 9}}));  // translation unused
  EXPECT_NE(a, glyph_fingerprint(GlyphOutline{square, {0.002f, 0, 0, 0.001f, 0, 0}}));
  PageContext frame;
  frame.top = 800;
  frame.width = 600;
  frame.height = 800;
  // 10-point glyph at the origin (100, 100): a 5-point square.
  auto placed = place_glyph_outline(GlyphOutline{square, fm}, 0, 10, 10, {1, 0}, {0, 1}, {100, 100}, frame);
  ASSERT_TRUE(placed);
  EXPECT_NEAR(placed->box.right - placed->box.left, 5.0f / 600, 1e-6);
  EXPECT_EQ(placed->parts, 1u);
  EXPECT_EQ(placed->print, (CoveragePrint{~std::uint64_t{0}, ~std::uint64_t{0}}));
  EXPECT_FALSE(place_glyph_outline(GlyphOutline{{}, fm}, 0, 10, 10, {1, 0}, {0, 1}, {100, 100}, frame));
}

TEST(PdfText, BlindReading) {
  PagePrimitives p;
  p.glyphs.resize(2);
  p.glyphs[0].font = "Bravura";
  p.glyphs[0].glyph_name = "x";
  p.glyphs[1].font = "Bravura";
  p.glyph_paths = {std::nullopt, ShapeRecord{{0, 0, 1, 1}, {1, 2}, 1, 1}};
  apply_blind_reading(p);
  EXPECT_EQ(p.blind, 1);
  ASSERT_EQ(p.glyphs.size(), 1u);
  EXPECT_EQ(p.glyphs[0].font, "(read by shape)");
  EXPECT_FALSE(p.glyphs[0].glyph_name);
  EXPECT_EQ(p.shapes.size(), 1u);
  EXPECT_TRUE(p.glyph_paths.empty());
}

}  // namespace
}  // namespace tolvarine::score_reader
