// Music-font families and the character and glyph-name helpers.

#include "tolvarine/score_reader/symbols/music_fonts.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <span>
#include <string>
#include <unordered_map>

#include "fonts/glyph_names.hpp"
#include "symbols/name_text.hpp"

namespace tolvarine::score_reader {

namespace {

using name_text::contains;
using name_text::lower;
using name_text::starts;
bool is_private_use(std::uint32_t u) { return u >= 0xE000 && u <= 0xF8FF; }
bool all_digits(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

constexpr std::uint16_t kMacRomanHigh[128] = {
    0xC4,   0xC5,   0xC7,   0xC9,   0xD1,   0xD6,   0xDC,   0xE1,   0xE0,   0xE2,   0xE4, 0xE3,   0xE5,
    0xE7,   0xE9,   0xE8,   0xEA,   0xEB,   0xED,   0xEC,   0xEE,   0xEF,   0xF1,   0xF3, 0xF2,   0xF4,
    0xF6,   0xF5,   0xFA,   0xF9,   0xFB,   0xFC,   0x2020, 0xB0,   0xA2,   0xA3,   0xA7, 0x2022, 0xB6,
    0xDF,   0xAE,   0xA9,   0x2122, 0xB4,   0xA8,   0x2260, 0xC6,   0xD8,   0x221E, 0xB1, 0x2264, 0x2265,
    0xA5,   0xB5,   0x2202, 0x2211, 0x220F, 0x3C0,  0x222B, 0xAA,   0xBA,   0x3A9,  0xE6, 0xF8,   0xBF,
    0xA1,   0xAC,   0x221A, 0x192,  0x2248, 0x2206, 0xAB,   0xBB,   0x2026, 0xA0,   0xC0, 0xC3,   0xD5,
    0x152,  0x153,  0x2013, 0x2014, 0x201C, 0x201D, 0x2018, 0x2019, 0xF7,   0x25CA, 0xFF, 0x178,  0x2044,
    0x20AC, 0x2039, 0x203A, 0xFB01, 0xFB02, 0x2021, 0xB7,   0x201A, 0x201E, 0x2030, 0xC2, 0xCA,   0xC1,
    0xCB,   0xC8,   0xCD,   0xCE,   0xCF,   0xCC,   0xD3,   0xD4,   0xF8FF, 0xD2,   0xDA, 0xDB,   0xD9,
    0x131,  0x2C6,  0x2DC,  0xAF,   0x2D8,  0x2D9,  0x2DA,  0xB8,   0x2DD,  0x2DB,  0x2C7};

}  // namespace

std::uint32_t mac_roman_char(std::uint32_t byte) {
  byte &= 0xFF;
  return byte < 0x80 ? byte : kMacRomanHigh[byte - 0x80];
}

std::optional<std::uint32_t> code_of_standard_glyph_name(std::string_view name) {
  static const std::unordered_map<std::string_view, std::uint32_t> codes = [] {
    const std::span<const std::string_view> names = font_names::standard_glyph_names();
    std::unordered_map<std::string_view, std::uint32_t> m;
    for (std::size_t i = 0; i < names.size(); ++i) {
      const auto at = static_cast<std::uint32_t>(i);
      m.try_emplace(names[i], at < 95 ? 32 + at : mac_roman_char(128 + at - 95));
    }
    return m;
  }();
  auto it = codes.find(name);
  if (it == codes.end()) return std::nullopt;
  return it->second;
}

// "uni" and four hexadecimal digits (a "+" may replace the first), else a
// standard glyph name.
std::optional<std::uint32_t> unicode_of_glyph_name(std::string_view name) {
  if (name.size() == 7 && starts(name, "uni")) {
    auto v = name_text::hex_number(name[3] == '+' ? name.substr(4) : name.substr(3));
    if (!v || (*v >= 0xD800 && *v <= 0xDFFF)) return std::nullopt;
    return v;
  }
  return code_of_standard_glyph_name(name);
}

std::optional<std::uint32_t> pua_code_of_glyph(std::string_view font_name, std::string_view glyph_name,
                                               std::uint32_t own_code) {
  const std::optional<std::uint32_t> p = unicode_of_glyph_name(glyph_name);
  if (!p || !is_private_use(*p) || is_private_use(own_code)) return std::nullopt;
  if (classify_music_font(font_name) != MusicFontFamily::Other) return std::nullopt;
  return p;
}

std::optional<std::uint32_t> is_maestro_font(std::optional<std::uint32_t> value, std::string_view font_name) {
  if (!value || !contains(lower(font_name), "maestro")) return std::nullopt;
  return value;
}

std::optional<std::uint32_t> smufl_code_of_glyph_name(std::string_view font_name, std::string_view glyph_name,
                                                      std::optional<std::uint32_t> unicode) {
  const std::optional<std::uint32_t> p = unicode_of_glyph_name(glyph_name);
  if (!p || !is_private_use(*p)) return std::nullopt;
  if (classify_music_font(font_name) != MusicFontFamily::Smufl) return std::nullopt;
  if (unicode && is_private_use(*unicode)) return std::nullopt;
  return p;
}

std::optional<std::uint32_t> glyph_number(std::string_view name) {
  if (name.size() < 2 || name[0] != 'g') return std::nullopt;
  std::string_view digits = name.substr(name[1] == '+' ? 2 : 1);
  if (digits.empty() || !all_digits(digits)) return std::nullopt;
  std::uint64_t v = 0;
  for (char c : digits) {
    v = v * 10 + static_cast<std::uint64_t>(c - '0');
    if (v > 0xFFFFFFFFull) return std::nullopt;
  }
  return static_cast<std::uint32_t>(v);
}

bool is_harp_font_name(std::string_view font_name) {
  const std::string n = lower(font_name);
  return starts(n, "harp") && all_digits(std::string_view(n).substr(4));
}

std::optional<MusixTexKind> musixtex_font_kind(std::string_view font_name) {
  const std::string n = lower(font_name);
  if (starts(n, "texxsl") || starts(n, "tex-xsl")) return MusixTexKind::Slurs;
  if (starts(n, "texmusixspx") || starts(n, "tex-musixspx")) return MusixTexKind::Special;
  if (starts(n, "texmusix") || starts(n, "tex-musix")) return MusixTexKind::Main;
  // The Type 1 versions that TeX distributions ship: musix20, musixspx20,
  // xslu20 and the other slur fonts.
  if (starts(n, "musixsp")) return MusixTexKind::Special;
  if (starts(n, "musix") && n.size() > 5 && all_digits(std::string_view(n).substr(5))) return MusixTexKind::Main;
  return std::nullopt;
}

namespace {

MusicFontFamily classify_music_font_name(std::string_view font_name) {
  using F = MusicFontFamily;
  const std::string n = lower(font_name);
  // "MScore-20" is the name the glyph prints give MuseScore's MScore as Qt
  // embeds it (a font found by its outlines): its codes are MScore's SMuFL
  // code points, not the private ones of the older variants.
  if (n == "mscore" || n == "mscore-20") return F::MScore;
  if (starts(n, "mscore1") || starts(n, "mscoretext")) return F::MScoreText;
  // MuseScore's figured bass font: its digits are figures, not tuplet numbers.
  if (n == "mscorebc") return F::FiguredBass;
  if (starts(n, "mscore")) return F::MScoreVariant;
  if (starts(n, "emmentaler") || starts(n, "feta") || starts(n, "pfaemmentaler")) return F::Feta;
  if (starts(n, "nwcv")) return F::NoteWorthy;
  if (n == "ttkstava") return F::TtkStava;
  if (n == "type3 mup") return F::Mup;
  if (n == "aloisennew") return F::AloisenNew;
  if (n == "extrasymbols") return F::ExtraSymbols;
  if (auto k = musixtex_font_kind(font_name)) {
    switch (*k) {
      case MusixTexKind::Main: return F::MusixTex;
      case MusixTexKind::Special: return F::MusixTexSpecial;
      case MusixTexKind::Slurs: return F::MusixTexSlurs;
    }
  }
  if (contains(n, "capella3")) return F::Capella;
  if (starts(n, "opusspecial") || starts(n, "helsinkispecial")) return F::OpusSpecial;
  if (starts(n, "opuschords")) return F::OpusChords;
  if ((starts(n, "opusfiguredbass") || starts(n, "helsinkifiguredbass")) && !contains(n, "extras"))
    return F::FiguredBass;
  if (starts(n, "opusnoteheads") || starts(n, "opuspercussion") || starts(n, "opusfiguredbass")) return F::Other;
  static const char* const kSmufl[] = {
      "bravura",        "leland",      "petaluma",   "finale maestro",  "finalemaestro",  "finale broadway",
      "finalebroadway", "finale jazz", "finalejazz", "finale ash",      "finaleash",      "sebastian",
      "gootville",      "abc2svg",     "musejazz",   "finale engraver", "finaleengraver", "finale legacy",
      "finalelegacy",   "november",    "leipzig"};
  for (const char* w : kSmufl)
    if (contains(n, w)) return F::Smufl;
  static const char* const kLegacy[] = {"maestro", "petrucci", "opus",   "helsinki", "engraver",
                                        "jazz",    "broadway", "sonata", "betvnfin", "stemsfin"};
  for (const char* w : kLegacy)
    if (contains(n, w)) return F::Legacy;
  if (is_harp_font_name(font_name)) return F::Legacy;
  return F::Other;
}

}  // namespace

MusicFontFamily classify_music_font(std::string_view font_name) {
  // A page asks for its few font names again and again.
  struct Recent {
    std::string name;
    MusicFontFamily family = MusicFontFamily::Other;
    bool used = false;
  };
  thread_local std::array<Recent, 4> recent;
  thread_local std::size_t next = 0;
  for (const Recent& r : recent)
    if (r.used && r.name == font_name) return r.family;
  Recent& r = recent[next++ % recent.size()];
  r.name.assign(font_name);
  r.family = classify_music_font_name(font_name);
  r.used = true;
  return r.family;
}

namespace {
struct RoleRow {
  std::string_view name;
  GlyphSymbol symbol;
};
const RoleRow* role_rows() {
  using S = GlyphSymbol;
  static const RoleRow kRows[27] = {{"head-black", S::head_of(HeadKind::Black)},
                                    {"head-half", S::head_of(HeadKind::Half)},
                                    {"head-whole", S::head_of(HeadKind::Whole)},
                                    {"rest-whole", S::rest_of(RestKind::Whole)},
                                    {"rest-half", S::rest_of(RestKind::Half)},
                                    {"rest-quarter", S::rest_of(RestKind::Quarter)},
                                    {"rest-eighth", S::rest_of(RestKind::Eighth)},
                                    {"rest-16th", S::rest_of(RestKind::Sixteenth)},
                                    {"rest-32nd", S::rest_of(RestKind::ThirtySecond)},
                                    {"flag-up-1", S::flag(true, 1)},
                                    {"flag-up-2", S::flag(true, 2)},
                                    {"flag-up-3", S::flag(true, 3)},
                                    {"flag-down-1", S::flag(false, 1)},
                                    {"flag-down-2", S::flag(false, 2)},
                                    {"flag-down-3", S::flag(false, 3)},
                                    {"sharp", S::accidental_of(AccidentalKind::Sharp)},
                                    {"flat", S::accidental_of(AccidentalKind::Flat)},
                                    {"natural", S::accidental_of(AccidentalKind::Natural)},
                                    {"double-sharp", S::accidental_of(AccidentalKind::DoubleSharp)},
                                    {"double-flat", S::accidental_of(AccidentalKind::DoubleFlat)},
                                    {"clef-g", S::clef_of(ClefKind::G)},
                                    {"clef-f", S::clef_of(ClefKind::F)},
                                    {"clef-c", S::clef_of(ClefKind::C)},
                                    {"dot", S::of(SymbolKind::Dot)},
                                    {"paren", S::of(SymbolKind::Paren)},
                                    {"ignore", S::of(SymbolKind::Ignored)},
                                    {"text", S::of(SymbolKind::Ignored)}};
  return kRows;
}
}  // namespace

std::string_view role_name(SymbolRole role) { return role_rows()[static_cast<int>(role)].name; }
GlyphSymbol role_symbol(SymbolRole role) { return role_rows()[static_cast<int>(role)].symbol; }
std::optional<SymbolRole> parse_role_name(std::string_view text) {
  for (int i = 0; i < 27; ++i)
    if (role_rows()[i].name == text) return static_cast<SymbolRole>(i);
  return std::nullopt;
}

}  // namespace tolvarine::score_reader
