/*
 * Tests the overlay that marks music glyphs the reader could not name. The core step takes the
 * glyphs of one page, drops those with a symbol or without a code, gives each a box and sorts them
 * from top to bottom, then left to right. Another test runs the same step from the bytes of a
 * small PDF, with font overrides applied. The remaining two cover the choice of overrides for a
 * document and the splitting of outlines into quads.
 */
#include "tolvarine/core/markup/glyph_overlay.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "symbol_overrides/one_page_pdf.hpp"
#include "tolvarine/score_reader/symbols/music_fonts.hpp"

namespace tolvarine::core {
namespace {

namespace sr = score_reader;

// Positions and sizes are fractions of the page, with y at the baseline. Without an outline the
// box spans y - size to y and starts at x. Its width is the extent but at least half the size:
// size 0.25 and extent 0.0625 give 0.125.
sr::TextGlyph glyph(std::uint32_t code, float x, float y, float size, float extent,
                    std::uint32_t unicode = sr::kNoUnicode) {
  sr::TextGlyph g;
  g.font = "Bravura";
  g.code = code;
  g.unicode = unicode;
  g.x = x;
  g.y = y;
  g.size = size;
  g.extent = extent;
  return g;
}

TEST(GlyphOverlay, UnrecognisedGlyphsOfAPage) {
  constexpr std::uint32_t kNoCode = 0xFFFFFFFFu;
  constexpr std::uint32_t kNoteHead = 0xE0A4;  // named by the classifier
  struct Case {
    const char* name;
    std::vector<sr::TextGlyph> glyphs;
    // Matches the glyphs by index but may be shorter. A missing or empty entry means the glyph has
    // no outline box.
    std::vector<std::optional<sr::ShapeRecord>> paths;
    std::vector<UnrecognisedGlyph> want;
  };
  // The coordinates in these cases are sums of powers of two, exact in a float, so boxes can be
  // compared for equality.
  const sr::ShapeRecord outline{.box = {0.125f, 0.0625f, 0.25f, 0.5f}};
  const std::vector<Case> cases = {
      {"one line reads left to right",
       {glyph(1, 0.5f, 0.5f, 0.25f, 0.25f), glyph(2, 0.25f, 0.5f, 0.25f, 0.25f)},
       {},
       {{"Bravura", 2, {0.25f, 0.25f, 0.5f, 0.5f}}, {"Bravura", 1, {0.5f, 0.25f, 0.75f, 0.5f}}}},
      {"a higher glyph comes first whatever its x",
       {glyph(1, 0.125f, 0.75f, 0.25f, 0.25f), glyph(2, 0.875f, 0.5f, 0.25f, 0.0625f)},
       {},
       {{"Bravura", 2, {0.875f, 0.25f, 1.0f, 0.5f}}, {"Bravura", 1, {0.125f, 0.5f, 0.375f, 0.75f}}}},
      {"glyphs without a code or with a symbol are left out",
       {glyph(kNoCode, 0.5f, 0.5f, 0.25f, 0.25f), glyph(3, 0.5f, 0.5f, 0.25f, 0.25f, kNoteHead),
        glyph(4, 0.5f, 0.5f, 0.25f, 0.25f)},
       {},
       {{"Bravura", 4, {0.5f, 0.25f, 0.75f, 0.5f}}}},
      {"the outline box wins over the origin box",
       {glyph(5, 0.5f, 0.5f, 0.25f, 0.25f), glyph(6, 0.5f, 0.75f, 0.25f, 0.25f)},
       {outline, std::nullopt},
       {{"Bravura", 5, outline.box}, {"Bravura", 6, {0.5f, 0.5f, 0.75f, 0.75f}}}},
      {"a missing outline entry falls back to the origin box",
       {glyph(7, 0.5f, 0.75f, 0.25f, 0.25f), glyph(8, 0.25f, 0.75f, 0.25f, 0.25f)},
       {std::nullopt},
       {{"Bravura", 8, {0.25f, 0.5f, 0.5f, 0.75f}}, {"Bravura", 7, {0.5f, 0.5f, 0.75f, 0.75f}}}},
      {"equal boxes keep page order, minus zero sorts above zero",
       {glyph(9, 0.5f, 0.25f, 0.25f, 0.25f), glyph(10, 0.5f, 0.25f, 0.25f, 0.25f), glyph(11, 0.75f, -0.0f, 0.0f, 0.0f)},
       {},
       {{"Bravura", 11, {0.75f, -0.0f, 0.75f, -0.0f}},
        {"Bravura", 9, {0.5f, 0.0f, 0.75f, 0.25f}},
        {"Bravura", 10, {0.5f, 0.0f, 0.75f, 0.25f}}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    sr::PagePrimitives page;
    page.glyphs = c.glyphs;
    page.glyph_paths = c.paths;
    const auto got = unrecognised_glyphs(page);
    EXPECT_EQ(got, c.want);
    if (got.size() == c.want.size() && !got.empty()) {
      // Equality treats -0.0 and 0.0 as the same, so the sign needs its own check. The condition
      // above keeps got[0] valid when the comparison has already failed.
      EXPECT_EQ(std::signbit(got[0].box.top), std::signbit(c.want[0].box.top));
    }
  }
}

TEST(GlyphOverlay, OverridesForADocument) {
  const std::string key(64, 'a'), other(64, 'b');
  auto keyed = [](std::uint64_t print, std::optional<std::string> k) {
    return ScoreGlyphOverride{{"Bravura", print, sr::SymbolRole::Dot}, std::move(k)};
  };
  const std::vector<ScoreGlyphOverride> list = {keyed(1, std::nullopt), keyed(2, key), keyed(3, other),
                                                keyed(4, std::nullopt), keyed(5, key)};
  struct Case {
    std::string document;
    std::vector<std::uint64_t> want;
  };
  // Overrides without a key apply to each document and come first, followed by those with the
  // document's own key, both in list order. The third document matches no key and gets just the
  // unkeyed ones.
  for (const Case& c : std::vector<Case>{{key, {1, 4, 2, 5}}, {other, {1, 4, 3}}, {std::string(64, 'c'), {1, 4}}}) {
    std::vector<std::uint64_t> got;
    for (const auto& o : glyph_overrides_for_document(list, c.document)) got.push_back(o.fingerprint);
    EXPECT_EQ(got, c.want) << c.document;
  }
}

// A one-page PDF (600 x 800 points) whose page draws `content` with F1, a
// Bravura font 0.3 em wide from code 32, F2, Bravura naming code 65 as a note
// head, and F3, Helvetica.
std::vector<std::uint8_t> make_pdf(const std::string& content) {
  return page_pdf_test::one_page_pdf(
      "/F1 << /Type /Font /Subtype /Type1 /BaseFont /Bravura /FirstChar 32 /Widths [300 300 300] >> "
      "/F2 << /Type /Font /Subtype /Type1 /BaseFont /Bravura /Encoding << /Differences [65 /uniE0A4] >> >> "
      "/F3 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>",
      content);
}

TEST(GlyphOverlay, ReadsOnePageOfAPdf) {
  const auto pdf = make_pdf(
      "BT /F3 10 Tf 300 700 Td (a) Tj ET BT /F2 20 Tf 50 500 Td (A) Tj ET "
      "BT /F1 20 Tf 100 500 Td (!) Tj ET");
  const std::vector<ScoreGlyphOverride> no_glyphs;
  const std::vector<sr::FontOverride> no_fonts;
  // Empty input, a truncated file and a page past the end each give an empty result rather than an
  // error.
  EXPECT_TRUE(unrecognised_glyph_overlay({}, 0, no_glyphs, no_fonts).empty());
  const std::vector<std::uint8_t> junk = {'%', 'P', 'D', 'F'};
  EXPECT_TRUE(unrecognised_glyph_overlay(junk, 0, no_glyphs, no_fonts).empty());
  EXPECT_TRUE(unrecognised_glyph_overlay(pdf, 1, no_glyphs, no_fonts).empty());

  // The note head is named and Helvetica is text: only the 20-point '!' is
  // left, 6 points wide and so half its size wide.
  const auto bravura = unrecognised_glyph_overlay(pdf, 0, no_glyphs, no_fonts);
  ASSERT_EQ(bravura.size(), 1u);
  EXPECT_EQ(bravura[0].font, "Bravura");
  EXPECT_EQ(bravura[0].code, 0x21u);
  // PDF y grows upward, so the baseline at 500 of 800 is 300 from the top, and 20 points of size
  // put the box top at 280. The least width is half the size, taken as a fraction of the page
  // height: 10 / 800 = 0.0125, more than the glyph's own 6 / 600 = 0.01.
  EXPECT_NEAR(bravura[0].box.left, 100.0f / 600, 1e-6);
  EXPECT_NEAR(bravura[0].box.top, 280.0f / 800, 1e-6);
  EXPECT_NEAR(bravura[0].box.right, 100.0f / 600 + 10.0f / 800, 1e-6);
  EXPECT_NEAR(bravura[0].box.bottom, 300.0f / 800, 1e-6);

  // Declared a text font, Bravura shows no glyphs at all. Declared a music
  // font, Helvetica shows one, unnamed, but the reader records no code for it.
  const std::vector<sr::FontOverride> bravura_text = {{"Bravura", true}};
  EXPECT_TRUE(unrecognised_glyph_overlay(pdf, 0, no_glyphs, bravura_text).empty());
  const std::vector<sr::FontOverride> helvetica_music = {{"Helvetica", false}};
  EXPECT_EQ(unrecognised_glyph_overlay(pdf, 0, no_glyphs, helvetica_music), bravura);
}

TEST(GlyphOverlay, OutlineQuads) {
  auto outline = [](std::size_t n) {
    std::vector<Point> p;
    // Each point carries its own index, so a quad built from the wrong points cannot match.
    for (std::size_t i = 0; i < n; ++i) p.push_back({float(i), 10.0f * float(i)});
    return p;
  };
  auto quad = [](int a, int b, int c, int d) {
    auto p = [](int i) { return Point{float(i), 10.0f * float(i)}; };
    return OutlineQuad{p(a), p(b), p(c), p(d)};
  };
  struct Case {
    std::vector<std::size_t> sizes;
    std::vector<OutlineQuad> want;
  };
  // An outline runs along one side and back along the other. With n rounded down to even, quad i
  // takes points i, i + 1, n - 2 - i and n - 1 - i, which gives n / 2 - 1 quads. Six points give
  // two, a seventh point is ignored, and three points give none.
  const std::vector<Case> cases = {
      {{}, {}},
      {{3}, {}},
      {{4}, {quad(0, 1, 2, 3)}},
      {{6}, {quad(0, 1, 4, 5), quad(1, 2, 3, 4)}},
      {{7}, {quad(0, 1, 4, 5), quad(1, 2, 3, 4)}},
      {{6, 0, 3, 4}, {quad(0, 1, 4, 5), quad(1, 2, 3, 4), quad(0, 1, 2, 3)}},
  };
  for (const auto& c : cases) {
    std::vector<std::vector<Point>> outlines;
    for (std::size_t n : c.sizes) outlines.push_back(outline(n));
    EXPECT_EQ(outline_quads(outlines), c.want) << c.sizes.size() << " outlines";
  }
}

}  // namespace
}  // namespace tolvarine::core
