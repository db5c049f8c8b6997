/*
 * Turns a character of a Finale-era text music font into a symbol by trying rules from the most
 * specific to the most general. finale_text_font_symbol tests the ornament font, then the table of
 * the font's family, then one double-sharp exception, and falls back to classify_text_music_char,
 * which answers Unknown for what it does not list.
 */
#include "symbols/finale_text_fonts.hpp"

#include <algorithm>
#include <array>

#include "pdf/name_text.hpp"

namespace tolvarine::score_reader {
namespace {

using S = GlyphSymbol;
using K = SymbolKind;

// Opus and Helsinki put a few symbols where Maestro has others.
std::optional<S> opus_symbol(std::uint32_t ch) {
  // Ignored is an answer and ends the search, while nullopt lets the shared Maestro layout decide.
  switch (ch) {
    case '\'':
    case '+':
    case ',':
    case '-':
    case 'o':
    case 0xB0:    // degree sign
    case 0xC6:    // AE
    case 0x2264:  // less-than or equal
    case 0x2265: return S::of(K::Ignored);
    case 'K': return S::flag(true, 3);
    case 0xD4: return S::flag(false, 3);  // O circumflex
    case 0xAE: return S::rest_of(RestKind::ThirtySecond);
    case 0x2018: return S::of(K::BarRepeat);
    case 0x2039: return S::accidental_of(AccidentalKind::DoubleSharp);
    case 0x203A: return S::head_of(HeadKind::Breve);
    case 0x222B: return S::accidental_of(AccidentalKind::DoubleFlat);
    default: return std::nullopt;
  }
}

std::optional<S> maestro_symbol(std::uint32_t ch) {
  switch (ch) {
    case 'A': return S::accidental_of(AccidentalKind::Flat);
    case 'N': return S::accidental_of(AccidentalKind::Natural);
    case 'o': return S::of(K::Ignored);
    case 0xCA: return S::clef_of(ClefKind::F8va);    // E circumflex
    case 0x2020: return S::clef_of(ClefKind::G8va);  // dagger
    default: return std::nullopt;
  }
}

struct LayoutChar {
  std::uint32_t ch;
  S symbol;
};
// The Maestro layout's characters, by code point.
constexpr std::array kMaestroLayout{
    LayoutChar{'&', S::clef_of(ClefKind::G)},
    LayoutChar{'?', S::clef_of(ClefKind::F)},
};

}  // namespace

GlyphSymbol classify_text_music_char(std::uint32_t ch) {
  const auto* it = std::find_if(kMaestroLayout.begin(), kMaestroLayout.end(),
                                [ch](const LayoutChar& c) { return c.ch == ch; });
  return it == kMaestroLayout.end() ? S::of(K::Unknown) : it->symbol;
}

GlyphSymbol finale_text_font_symbol(const FinaleFontContext& font, std::uint32_t ch) {
  // A name starting with "opusornaments" also starts with "opus", so it is tested before the Opus
  // table, which has no entry for 0xA5.
  if (ch == 0xA5 && name_text::starts(font.lower_name, "opusornaments")) return S::ornament_of(OrnamentKind::Trill);
  std::optional<S> s;
  if (font.opus_or_helsinki) s = opus_symbol(ch);
  else if (name_text::contains(font.lower_name, "maestro")) s = maestro_symbol(ch);
  // The maestro table leaves 0x2039 open. It becomes a double sharp only for the Type3 Sonata name
  // or raw code 220; otherwise the shared layout answers Unknown.
  if (!s && !font.opus_or_helsinki && ch == 0x2039 && (font.font_name == "Type3 Sonata" || font.code == 220))
    s = S::accidental_of(AccidentalKind::DoubleSharp);
  return s ? *s : classify_text_music_char(ch);
}

}  // namespace tolvarine::score_reader
