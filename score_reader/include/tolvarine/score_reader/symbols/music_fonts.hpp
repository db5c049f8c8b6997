#pragma once
// Music-font families, glyph-name and character helpers, and the
// classification of glyphs shown as text.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "tolvarine/score_reader/fonts/glyph_codes.hpp"
#include "tolvarine/score_reader/pdf/score.hpp"
#include "tolvarine/score_reader/symbols/glyph_symbol.hpp"

namespace tolvarine::score_reader {

enum class MusicFontFamily : std::uint8_t {
  Smufl,
  Legacy,
  OpusSpecial,
  Feta,
  MScoreVariant,
  MScore,
  MScoreText,
  OpusChords,
  Capella,
  NoteWorthy,
  TtkStava,
  AloisenNew,
  ExtraSymbols,
  Mup,
  MusixTex,
  MusixTexSpecial,
  MusixTexSlurs,
  FiguredBass,
  Other
};

enum class MusixTexKind : std::uint8_t { Main, Special, Slurs };

MusicFontFamily classify_music_font(std::string_view font_name);
std::optional<MusixTexKind> musixtex_font_kind(std::string_view font_name);
bool is_harp_font_name(std::string_view font_name);

// Glyph roles a user can give a glyph, in their table order.
enum class SymbolRole : std::uint16_t {
  HeadBlack,
  HeadHalf,
  HeadWhole,
  RestWhole,
  RestHalf,
  RestQuarter,
  RestEighth,
  Rest16th,
  Rest32nd,
  FlagUp1,
  FlagUp2,
  FlagUp3,
  FlagDown1,
  FlagDown2,
  FlagDown3,
  Sharp,
  Flat,
  Natural,
  DoubleSharp,
  DoubleFlat,
  ClefG,
  ClefF,
  ClefC,
  Dot,
  Paren,
  Ignore,
  Text
};
inline constexpr std::string_view kOverrideMarker = "tolvarine-override:";
std::string_view role_name(SymbolRole role);
std::optional<SymbolRole> parse_role_name(std::string_view text);
GlyphSymbol role_symbol(SymbolRole role);

GlyphSymbol classify_text_glyph(std::string_view font_name, std::uint32_t code, std::optional<std::uint32_t> unicode,
                                const std::optional<std::string>& glyph_name);
GlyphSymbol smufl_name_symbol(std::string_view glyph_name);
GlyphSymbol smufl_code_symbol(std::uint32_t code_point);

// The value, when there is one and the font's name contains "maestro" in any
// letter case.
std::optional<std::uint32_t> is_maestro_font(std::optional<std::uint32_t> value, std::string_view font_name);
std::optional<std::uint32_t> smufl_code_of_glyph_name(std::string_view font_name, std::string_view glyph_name,
                                                      std::optional<std::uint32_t> unicode);
std::optional<std::uint32_t> glyph_number(std::string_view glyph_name);

// The capella code of a glyph of a capella font (the caller uses its low byte).
std::optional<std::uint32_t> capella_code(std::string_view font_name, std::uint32_t code,
                                          std::optional<std::uint32_t> unicode,
                                          const std::optional<std::string>& glyph_name);

}  // namespace tolvarine::score_reader
