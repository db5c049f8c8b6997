// The symbol of a shown glyph: the override marker in its name, the font
// repairs (Maestro characters, MuseScore 1 rests, the "tef" and capella
// tables, the numbered glyphs of "Opus") and the general classifier after
// them; and whole against half rests drawn as outlines on a staff.
#include <gtest/gtest.h>

#include <string>

#include "symbols/shown_glyphs.hpp"
#include "tolvarine/score_reader/symbols/music_fonts.hpp"

namespace tolvarine::score_reader {
namespace {

using S = GlyphSymbol;
using K = SymbolKind;

// Builds a glyph with just the fields these cases need. Without a Unicode argument it holds
// kNoUnicode, the mark for an absent value, which differs from passing 0.
TextGlyph glyph(std::string font, std::uint32_t code, float advance, std::uint32_t unicode = kNoUnicode,
                std::optional<std::string> name = std::nullopt) {
  TextGlyph g;
  g.font = std::move(font);
  g.code = code;
  g.width = advance;
  g.unicode = unicode;
  g.glyph_name = std::move(name);
  return g;
}

// TextGlyph marks a missing Unicode value with kNoUnicode, while classify_text_glyph takes an
// optional; this wraps a value that is present.
std::optional<std::uint32_t> u(std::uint32_t v) { return v; }

TEST(ApplyOverrideMarker, RepairsAndMarkers) {
  const std::string marker(kOverrideMarker);
  // Where want is itself a call of classify_text_glyph, the row fixes what the repair passes on
  // and not what the classifier makes of it. Maestro 206 becomes U+0152 at width 287.9 but keeps
  // its own value at 289. Opus g5 becomes U+F035 and drops its name when its Unicode value is
  // missing or FFFD, yet keeps both when that value is 'q'. The MScore rests must be repaired
  // before the general classifier runs, since it reads E101 in that font as a slash head.
  const struct {
    const char* name;
    TextGlyph g;
    GlyphSymbol want;
  } cases[] = {
      {"marked half head in any font", glyph("Helvetica", 65, 600, 'A', marker + "head-half"),
       S::head_of(HeadKind::Half)},
      {"marked text", glyph("Bravura", 1, 300, 0xE0A4, marker + "text"), S::of(K::Ignored)},
      {"a capital role names nothing", glyph("Helvetica", 65, 600, 'A', marker + "Head-half"),
       classify_text_glyph("Helvetica", 65, u('A'), marker + "Head-half")},
      {"a trailing space names nothing", glyph("Bravura", 1, 300, 0xE0A4, marker + "head-half "),
       classify_text_glyph("Bravura", 1, u(0xE0A4), marker + "head-half ")},
      {"the marker alone names nothing", glyph("Bravura", 1, 300, 0xE0A4, marker),
       classify_text_glyph("Bravura", 1, u(0xE0A4), marker)},
      {"Maestro 206 within the width", glyph("Maestro", 206, 287.9f),
       classify_text_glyph("Maestro", 206, u(0x0152), std::nullopt)},
      {"Maestro 206 off the width", glyph("Maestro", 206, 289, 'x'),
       classify_text_glyph("Maestro", 206, u('x'), std::nullopt)},
      {"MScore half rest", glyph("MScore", 1, 373.5f, 0xE101), S::rest_of(RestKind::Half)},
      {"mscore whole rest", glyph("mscore", 1, 372, 0xE100), S::rest_of(RestKind::Whole)},
      {"MScore1 is another font", glyph("MScore1", 1, 373.5f, 0xE101),
       classify_text_glyph("MScore1", 1, u(0xE101), std::nullopt)},
      {"tef sharp", glyph("TefMusic", 35, 224.5f), S::accidental_of(AccidentalKind::Sharp)},
      {"tef digit 7", glyph("tefx", 55, 382), S::digit(7)},
      {"tef off the width", glyph("TefMusic", 35, 226), S::of(K::Unknown)},
      {"tef code not in the table", glyph("TefMusic", 65, 300, 'A'), S::of(K::Unknown)},
      {"capella treble clef", glyph("capella3", 'A', 656, 'A'), S::clef_of(ClefKind::G)},
      {"capella black head", glyph("capella3Regular", 229, 324, 0xE5), S::head_of(HeadKind::Black)},
      {"capella off the width", glyph("capella3", 'A', 700, 'A'), S::of(K::Unknown)},
      {"Opus g5", glyph("Opus", 5, 401, kNoUnicode, "g5"), classify_text_glyph("Opus", 5, u(0xF035), std::nullopt)},
      {"Opus g+5", glyph("Opus", 5, 401, 0xFFFD, "g+5"), classify_text_glyph("Opus", 5, u(0xF035), std::nullopt)},
      {"Opus g5 off the width", glyph("Opus", 5, 410, kNoUnicode, "g5"), S::of(K::Unknown)},
      {"Opus g5 with a Unicode value", glyph("Opus", 5, 401, 'q', "g5"),
       classify_text_glyph("Opus", 5, u('q'), std::string("g5"))},
      {"Opus g70000", glyph("Opus", 5, 401, kNoUnicode, "g70000"),
       classify_text_glyph("Opus", 5, std::nullopt, std::string("g70000"))},
      {"plain Bravura head", glyph("Bravura", 1, 300, 0xE0A4), S::head_of(HeadKind::Black)},
  };
  for (const auto& c : cases) EXPECT_EQ(symbol_text(apply_override_marker(c.g)), symbol_text(c.want)) << c.name;
}

TEST(PathGlyphMusicFont, FirstRuleThatHolds) {
  // The order of the rules matters: "FinaleMaestro" also contains "Maestro", so it has to be tried
  // first. The answer is one fixed name for a group and not the name passed in, so feta20 and
  // Emmentaler-16 both give Emmentaler-20. A subset prefix is not removed here, which is why
  // AAAAAA+Leland finds nothing.
  const struct {
    const char* font;
    std::optional<std::string_view> want;
  } cases[] = {
      {"FinaleMaestro", "FinaleMaestro"}, {"Finale Maestro Text", "FinaleMaestro"}, {"MaestroTimes", "Maestro"},
      {"Type3 Sonata", "Maestro"},        {"OPUSSPECIALSTD", "OpusSpecialStd"},     {"OpusStd", "OpusStd"},
      {"feta20", "Emmentaler-20"},        {"Emmentaler-16", "Emmentaler-20"},       {"Bravura", "Bravura"},
      {"Helvetica", std::nullopt},        {"AAAAAA+Leland", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(path_glyph_music_font(c.font), c.want) << c.font;
}

// A solid block 1.2 by 0.5 spaces on a staff with lines every 10 points
// from 100: the edge nearer a line tells whole from half.
TEST(ClassifyPathGlyph, WholeOrHalfRestByTheLines) {
  const float sp = 10, top = 100;
  // Boxes are fractions of the page, so points are divided by the page size of 1024 that is also
  // passed to the classifier. A power of two keeps these positions exact in a float, which the row
  // with equal distances relies on. Setting each bit of the print makes the block solid.
  auto block = [&](float y_top) {
    ShapeRecord s;
    s.box = {0.5f, y_top / 1024, 0.5f + 12.0f / 1024, (y_top + 5) / 1024};
    s.print = {~0ull, ~0ull};
    s.parts = 1;
    s.curved = 0;
    return s;
  };
  // With lines at 120 and 130, a top of 115.5 puts the bottom at 120.5, half a point past a line,
  // so the block sits on it: a half rest. A top of 120.5 hangs just under the line: a whole rest.
  // At 117.5 both edges are 2.5 from 120, and the tie goes to the whole rest.
  const struct {
    const char* name;
    float y_top;
    GlyphSymbol want;
  } cases[] = {
      {"bottom 0.05 from a line, top 0.45", 115.5f, S::rest_of(RestKind::Half)},
      {"top 0.05 from a line, bottom 0.45", 120.5f, S::rest_of(RestKind::Whole)},
      {"equal distances", 117.5f, S::rest_of(RestKind::Whole)},
  };
  for (const auto& c : cases) {
    const auto got = classify_path_glyph(block(c.y_top), 1024, 1024, sp, top, "Helvetica");
    // The result is optional, so the test stops here on an empty one before it is dereferenced.
    ASSERT_TRUE(got) << c.name;
    EXPECT_EQ(*got, c.want) << c.name;
  }
}

}  // namespace
}  // namespace tolvarine::score_reader
