// Music-font families and the character and glyph-name helpers.

#include "tolvarine/score_reader/symbols/music_fonts.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <span>
#include <string>
#include <unordered_map>

#include "pdf/name_text.hpp"

namespace tolvarine::score_reader {

namespace {

using name_text::contains;
using name_text::lower;
using name_text::starts;
// Covers the private use area of the basic plane, both ends included; the private use planes above
// U+FFFF do not count.
bool is_private_use(std::uint32_t u) { return u >= 0xE000 && u <= 0xF8FF; }
// True for an empty string as well, because all_of holds on an empty range. Callers that need at
// least one digit check the length themselves.
bool all_digits(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

// A filter rather than a yes-or-no test: the value comes back unchanged when the font name
// contains "maestro" in any letter case, and nullopt comes back for another font or a missing
// value.
std::optional<std::uint32_t> is_maestro_font(std::optional<std::uint32_t> value, std::string_view font_name) {
  if (!value || !contains(lower(font_name), "maestro")) return std::nullopt;
  return value;
}

// Recovers a symbol's private use code from its glyph name when the character the PDF gives is
// missing or is an ordinary one. The name must resolve to a private use code and the font must
// classify as Smufl.
std::optional<std::uint32_t> smufl_code_of_glyph_name(std::string_view font_name, std::string_view glyph_name,
                                                      std::optional<std::uint32_t> unicode) {
  const std::optional<std::uint32_t> p = unicode_of_glyph_name(glyph_name);
  if (!p || !is_private_use(*p)) return std::nullopt;
  if (classify_music_font(font_name) != MusicFontFamily::Smufl) return std::nullopt;
  // A private use character already on the glyph takes precedence, even where the name would give
  // a different code.
  if (unicode && is_private_use(*unicode)) return std::nullopt;
  return p;
}

// Reads names of the form "g12" or "g+12", both giving 12. The size test makes name[1] readable;
// "g+" passes it but leaves no digits and is refused on the next test.
std::optional<std::uint32_t> glyph_number(std::string_view name) {
  if (name.size() < 2 || name[0] != 'g') return std::nullopt;
  std::string_view digits = name.substr(name[1] == '+' ? 2 : 1);
  if (digits.empty() || !all_digits(digits)) return std::nullopt;
  std::uint64_t v = 0;
  for (char c : digits) {
    v = v * 10 + static_cast<std::uint64_t>(c - '0');
    // Testing after each digit keeps v below about 43 billion, so a very long run of digits cannot
    // wrap the 64-bit value. 4294967295 is accepted and 4294967296 is refused.
    if (v > 0xFFFFFFFFull) return std::nullopt;
  }
  return static_cast<std::uint32_t>(v);
}

bool is_harp_font_name(std::string_view font_name) {
  const std::string n = lower(font_name);
  // "Harp12" and plain "harp" match, "harpsichord" does not. The prefix test must stay on the
  // left, since substr(4) throws on a name shorter than four characters.
  return starts(n, "harp") && all_digits(std::string_view(n).substr(4));
}

std::optional<MusixTexKind> musixtex_font_kind(std::string_view font_name) {
  const std::string n = lower(font_name);
  if (starts(n, "texxsl") || starts(n, "tex-xsl")) return MusixTexKind::Slurs;
  // Has to precede the "texmusix" test: "texmusixspx20" starts with that shorter prefix too and
  // would come out as Main.
  if (starts(n, "texmusixspx") || starts(n, "tex-musixspx")) return MusixTexKind::Special;
  if (starts(n, "texmusix") || starts(n, "tex-musix")) return MusixTexKind::Main;
  // The Type 1 versions that TeX distributions ship: musix20, musixspx20,
  // xslu20 and the other slur fonts.
  if (starts(n, "musixsp")) return MusixTexKind::Special;
  // "musix20" is Main. The length test refuses the bare name "musix", whose empty remainder would
  // pass all_digits.
  if (starts(n, "musix") && n.size() > 5 && all_digits(std::string_view(n).substr(5))) return MusixTexKind::Main;
  return std::nullopt;
}

namespace {

// The first matching test wins, so exact names and narrow prefixes stand before the broad ones
// that would also take them. Moving a test can change the family of a font without any error
// showing.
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
  // Takes the "mscore" names left over by the tests above, for instance "mscore2", so it has to
  // stay below them.
  if (starts(n, "mscore")) return F::MScoreVariant;
  if (starts(n, "emmentaler") || starts(n, "feta") || starts(n, "pfaemmentaler")) return F::Feta;
  if (starts(n, "nwcv")) return F::NoteWorthy;
  if (n == "ttkstava") return F::TtkStava;
  if (n == "type3 mup") return F::Mup;
  if (n == "aloisennew") return F::AloisenNew;
  if (n == "extrasymbols") return F::ExtraSymbols;
  // Each of the three kinds returns from the switch; a font that is not of this group goes on to
  // the tests below.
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
  // An "opusfiguredbass" name with "extras" in it passes over this test and becomes Other on the
  // next one.
  if ((starts(n, "opusfiguredbass") || starts(n, "helsinkifiguredbass")) && !contains(n, "extras"))
    return F::FiguredBass;
  // These names contain "opus" and would otherwise end up as Legacy through the word list further
  // down.
  if (starts(n, "opusnoteheads") || starts(n, "opuspercussion") || starts(n, "opusfiguredbass")) return F::Other;
  // Must be searched before kLegacy: "finale maestro" contains "maestro" and "musejazz" contains
  // "jazz". The words are looked for anywhere in the name, so a subset tag in front, as in
  // "ABCDEF+Bravura", does not hide them as it would from the prefix tests above.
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

// Remembers the last four names classified on this thread, with no locking needed. A miss
// overwrites the slots in turn; a hit does not renew a slot, so even a name in steady use is
// replaced and classified afresh after four misses.
MusicFontFamily classify_music_font(std::string_view font_name) {
  // A page asks for its few font names again and again.
  struct Recent {
    // An owned copy, since the caller's view may end before the next lookup. Names are compared as
    // given, so "Opus" and "opus" take two slots with the same family.
    std::string name;
    MusicFontFamily family = MusicFontFamily::Other;
    // Tells a filled slot from a fresh one, whose empty name would otherwise match an empty font
    // name.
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
// The position of a row is the numeric value of its SymbolRole: role_name and role_symbol index by
// it, and parse_role_name casts the index back. A role added or moved in the enum needs the same
// change here and in the loop bound of parse_role_name.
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

// The role's value indexes the table directly, so it must lie between 0 and 26.
std::string_view role_name(SymbolRole role) { return role_rows()[static_cast<int>(role)].name; }
GlyphSymbol role_symbol(SymbolRole role) { return role_rows()[static_cast<int>(role)].symbol; }
// The match is exact and case-sensitive: "sharp" is found at index 15 and becomes the role with
// value 15. "ignore" and "text" stay separate roles although both stand for an Ignored symbol.
std::optional<SymbolRole> parse_role_name(std::string_view text) {
  for (int i = 0; i < 27; ++i)
    if (role_rows()[i].name == text) return static_cast<SymbolRole>(i);
  return std::nullopt;
}

}  // namespace tolvarine::score_reader
