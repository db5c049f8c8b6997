// Glyph codes: standard glyph names, private-use codes named by a glyph of a
// text font, the Maestro test, and the characters of the Finale-era text
// music fonts, also as the glyph classifier meets them.
#include <gtest/gtest.h>

#include "pdf/name_text.hpp"
#include "symbols/finale_text_fonts.hpp"
#include "tolvarine/score_reader/symbols/music_fonts.hpp"

namespace tolvarine::score_reader {
namespace {

using Code = std::optional<std::uint32_t>;

TEST(GlyphCodes, StandardGlyphNames) {
  // An empty want means the name is not in the table. The lookup minds letter case, so Space fails
  // where space succeeds, and it does not read the uniE0A4 form, which unicode_of_glyph_name does.
  // Of the two names for a no-break space only nbspace is known.
  const struct {
    const char* name;
    Code want;
  } cases[] = {
      {"space", 0x20},   {"quotesingle", 0x27}, {"grave", 0x60},   {"asciitilde", 0x7E}, {"Adieresis", 0xC4},
      {"nbspace", 0xA0}, {"currency", 0x20AC},  {"apple", 0xF8FF}, {"caron", 0x2C7},     {"nonbreakingspace", {}},
      {"Lslash", {}},    {".notdef", {}},       {"uniE0A4", {}},   {"Space", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(code_of_standard_glyph_name(c.name), c.want) << c.name;
  EXPECT_EQ(unicode_of_glyph_name("nbspace"), 0xA0u);
}

TEST(GlyphCodes, MaestroFonts) {
  // Despite its name this is no yes-or-no test: it hands back the code it was given when the font
  // qualifies and nothing otherwise. The 5 is arbitrary. An absent code stays absent even for
  // Maestro.
  EXPECT_EQ(is_maestro_font(5u, "Maestro"), 5u);
  EXPECT_EQ(is_maestro_font(5u, "MaestroTimes"), 5u);
  EXPECT_EQ(is_maestro_font(std::nullopt, "Maestro"), std::nullopt);
  EXPECT_EQ(is_maestro_font(5u, "Petrucci"), std::nullopt);
}

TEST(GlyphCodes, FinaleTextFontCharacters) {
  using S = GlyphSymbol;
  // The same character can mean different things by font: 'A' is a flat in Maestro but Unknown in
  // OpusStd and Petrucci, and 'K' is a flag only in OpusStd. The code is 0 where it plays no part;
  // in Petrucci it decides, as 2039 is a double sharp with code 220 and Unknown with 0x8B.
  const struct {
    const char* font;
    std::uint32_t code;
    std::uint32_t ch;
    S want;
  } cases[] = {
      {"OpusOrnamentsStd", 0, 0xA5, S::ornament_of(OrnamentKind::Trill)},
      {"Maestro", 0, 0xA5, S::of(SymbolKind::Unknown)},
      {"OpusStd", 0, '\'', S::of(SymbolKind::Ignored)},
      {"HelsinkiStd", 0, 0x2265, S::of(SymbolKind::Ignored)},
      {"OpusStd", 0, 'K', S::flag(true, 3)},
      {"OpusStd", 0, 0xD4, S::flag(false, 3)},
      {"OpusStd", 0, 0xAE, S::rest_of(RestKind::ThirtySecond)},
      {"OpusStd", 0, 0x2018, S::of(SymbolKind::BarRepeat)},
      {"HelsinkiStd", 0, 0x2039, S::accidental_of(AccidentalKind::DoubleSharp)},
      {"OpusStd", 0, 0x203A, S::head_of(HeadKind::Breve)},
      {"OpusStd", 0, 0x222B, S::accidental_of(AccidentalKind::DoubleFlat)},
      {"OpusStd", 0, 'A', S::of(SymbolKind::Unknown)},  // Maestro's flat is not Opus's
      {"Maestro", 0, 'A', S::accidental_of(AccidentalKind::Flat)},
      {"Maestro", 0, 'N', S::accidental_of(AccidentalKind::Natural)},
      {"Maestro", 0, 'o', S::of(SymbolKind::Ignored)},
      {"Maestro", 0, 0xCA, S::clef_of(ClefKind::F8va)},
      {"Maestro", 0, 0x2020, S::clef_of(ClefKind::G8va)},
      {"Maestro", 0, 'K', S::of(SymbolKind::Unknown)},
      {"Type3 Sonata", 0, 0x2039, S::accidental_of(AccidentalKind::DoubleSharp)},
      {"Petrucci", 220, 0x2039, S::accidental_of(AccidentalKind::DoubleSharp)},
      {"Petrucci", 0x8B, 0x2039, S::of(SymbolKind::Unknown)},
      {"Petrucci", 0, 'A', S::of(SymbolKind::Unknown)},
      // The characters every font of the Maestro layout shares.
      {"Petrucci", 0, '&', S::clef_of(ClefKind::G)},
      {"Maestro", 0, '?', S::clef_of(ClefKind::F)},
      {"OpusStd", 0, '&', S::clef_of(ClefKind::G)},
      {"Maestro", 0, '%', S::of(SymbolKind::Unknown)},
  };
  for (const auto& c : cases) {
    const std::string lower = name_text::lower(c.font);
    // The second member is worked out by the caller from the lowered name, so it is true for the
    // OpusStd, OpusOrnamentsStd and HelsinkiStd rows and false for Maestro, Petrucci and Type3
    // Sonata.
    const FinaleFontContext font{lower, lower.starts_with("opus") || lower.starts_with("helsinki"), c.font, c.code};
    EXPECT_EQ(finale_text_font_symbol(font, c.ch), c.want) << c.font << " " << c.ch;
  }
  // Through the glyph classifier: Maestro's "A" by its character, also from
  // the Symbol-font area.
  EXPECT_EQ(classify_text_glyph("Maestro", 0x41, 0x41, std::nullopt), S::accidental_of(AccidentalKind::Flat));
  // F041 less F000 is 41, so the value from the Symbol area must give the same flat as a plain
  // 'A'.
  EXPECT_EQ(classify_text_glyph("Maestro", 0x41, 0xF041, std::nullopt), S::accidental_of(AccidentalKind::Flat));
}

}  // namespace
}  // namespace tolvarine::score_reader
