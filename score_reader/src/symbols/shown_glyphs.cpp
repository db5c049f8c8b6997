/*
 * Turns a glyph shown on a page into a music symbol, from its font, code, width, character and
 * glyph name. classify_shown_glyph goes through a cache kept per thread; on a miss, shown_symbol
 * tries an override marker, then repairs and tables for particular fonts, and finally the general
 * classify_text_glyph. The tables check widths along with codes, so that a differently encoded
 * font is not misread. Glyphs with an outline can instead go through classify_path_glyph, which
 * picks the template font by name and tells whole from half rests by their place on the staff.
 */
#include "symbols/shown_glyphs.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "pdf/name_text.hpp"
#include "symbols/outline_glyphs.hpp"
#include "tolvarine/score_reader/symbols/music_fonts.hpp"

namespace tolvarine::score_reader {
namespace {

using name_text::contains;
using name_text::lower;
using name_text::starts;
using S = GlyphSymbol;
using K = SymbolKind;

// One known glyph of a font: the symbol holds only if the shown width also agrees with the one
// given here.
struct CodeRow {
  std::uint32_t code;
  float width;
  GlyphSymbol symbol;
};

// Maestro glyphs that some PDFs map to the wrong character: the character
// their Mac Roman code stands for.
struct CharacterRow {
  std::uint32_t code;
  float width;
  std::uint32_t character;
};
// For example, code 206 at a width near 287 is classified as character 0x0152, whatever other
// character the PDF gave.
constexpr CharacterRow kMaestroRepairs[] = {
    {206, 287, 0x0152}, {207, 319, 0x0153}, {228, 304, 0x2030}, {238, 318, 0x00D3}, {250, 328, 0x02D9}};

const std::vector<CodeRow>& tef_rows() {
  static const std::vector<CodeRow> rows = [] {
    std::vector<CodeRow> r = {
        {35, 224, S::accidental_of(AccidentalKind::Sharp)},
        {36, 198, S::accidental_of(AccidentalKind::Flat)},
        {46, 94, S::of(K::Dot)},
    };
    // Indexed by the digit itself, whose code is 48 plus the digit: 4 becomes code 52 with width
    // 378.
    const float digit_widths[] = {400, 288, 378, 360, 378, 344, 372, 382, 364, 370};
    for (std::uint8_t d = 0; d < 10; ++d) r.push_back({48u + d, digit_widths[d], S::digit(d)});
    r.insert(r.end(), {
                          {58, 830, S::of(K::Ignored)},
                          {59, 512, S::of(K::Ignored)},
                          {64, 300, S::flag(false, 1)},
                          {70, 712, S::of(K::ClefOctave)},
                          {73, 558, S::flag(true, 2)},
                          {74, 546, S::flag(true, 1)},
                          {80, 269, S::rest_of(RestKind::Eighth)},
                          {81, 252, S::rest_of(RestKind::Quarter)},
                          {85, 300, S::head_of(HeadKind::Black)},
                          {86, 300, S::head_of(HeadKind::Half)},
                          {91, 573, S::clef_of(ClefKind::G)},
                          {138, 300, S::head_of(HeadKind::Diamond)},
                          {139, 300, S::head_of(HeadKind::Diamond)},
                          {151, 138, S::of(K::Ignored)},
                      });
    return r;
  }();
  return rows;
}

// capella characters (searched in this order).
const std::vector<CodeRow>& capella_rows() {
  // Codes are single bytes, compared with the low byte of the character's code. The search stops
  // at the first row where code and width both fit.
  static const std::vector<CodeRow> rows = {
      {'A', 656, S::clef_of(ClefKind::G)},
      {'C', 672, S::clef_of(ClefKind::C)},
      {'E', 739, S::clef_of(ClefKind::F)},
      {'B', 486, S::clef_of(ClefKind::G)},
      {'F', 550, S::clef_of(ClefKind::F)},
      {'H', 254, S::of(K::ClefOctave)},
      {254, 351, S::of(K::ClefOctave)},
      {227, 437, S::head_of(HeadKind::Whole)},
      {228, 325, S::head_of(HeadKind::Half)},
      {229, 324, S::head_of(HeadKind::Black)},
      {'U', 524, S::head_of(HeadKind::Breve)},
      {245, 297, S::head_of(HeadKind::Square)},
      {161, 312, S::note(HeadKind::Half, false, 0)},
      {176, 183, S::of(K::BreveRest)},
      {'I', 322, S::rest_of(RestKind::Whole)},
      {'J', 319, S::rest_of(RestKind::Half)},
      {'K', 235, S::rest_of(RestKind::Quarter)},
      {'L', 259, S::rest_of(RestKind::Eighth)},
      {'M', 322, S::rest_of(RestKind::Sixteenth)},
      {230, 296, S::flag(true, 1)},
      {231, 301, S::flag(true, 2)},
      {234, 294, S::flag(false, 1)},
      {235, 300, S::flag(false, 2)},
      {'Q', 210, S::accidental_of(AccidentalKind::Flat)},
      {'R', 191, S::accidental_of(AccidentalKind::Natural)},
      {'S', 190, S::accidental_of(AccidentalKind::Sharp)},
      {'P', 383, S::accidental_of(AccidentalKind::DoubleFlat)},
      {'.', 470, S::of(K::Dot)},
      {':', 439, S::of(K::CommonTime)},
      {';', 444, S::of(K::CutTime)},
      {'2', 355, S::digit(2)},
      {'3', 335, S::digit(3)},
      {'4', 347, S::digit(4)},
      {'6', 350, S::digit(6)},
      {'0', 377, S::digit(0)},
      {'8', 333, S::digit(8)},
      {'9', 354, S::digit(9)},
      {'u', 688, S::of(K::Ignored)},
      {'p', 357, S::of(K::Ignored)},
      {'f', 287, S::of(K::Ignored)},
      {'t', 514, S::ornament_of(OrnamentKind::Trill)},
      {'q', 735, S::of(K::Ignored)},
      {'j', 609, S::of(K::Ignored)},
      {'s', 379, S::of(K::Ignored)},
      {'z', 670, S::of(K::Ignored)},
      {249, 347, S::tuplet_digit(3)},
      {241, 313, S::of(K::Ignored)},
      {201, 169, S::of(K::Ignored)},
      {206, 167, S::of(K::Ignored)},
      {202, 439, S::of(K::BarRepeat)},
  };
  return rows;
}

// The numbered glyphs of the "Opus" font: number, width, the symbol font's
// character.
struct NumberRow {
  std::uint16_t number;
  std::uint16_t width;
  std::uint32_t character;
};
// Numbers may be left out, such as 14 and 15, because the table is searched and not indexed. A
// number without a row gives an Unknown symbol.
constexpr NumberRow kOpusNumbers[] = {
    {1, 273, 0xF031},  {2, 416, 0xF032},  {3, 395, 0xF033},  {4, 423, 0xF034},  {5, 400, 0xF035},  {6, 407, 0xF036},
    {7, 395, 0xF037},  {8, 397, 0xF038},  {9, 414, 0xF039},  {10, 462, 0xF03E}, {11, 773, 0xF03F}, {12, 772, 0xF042},
    {13, 437, 0xF043}, {16, 338, 0xF04A}, {17, 337, 0xF04B}, {18, 555, 0xF04D}, {19, 375, 0xF04F}, {21, 338, 0xF052},
    {22, 573, 0xF054}, {23, 677, 0xF055}, {24, 776, 0xF057}, {27, 293, 0xF062}, {28, 435, 0xF063}, {31, 245, 0xF06A},
    {32, 564, 0xF06D}, {33, 254, 0xF06E}, {36, 256, 0xF072}, {37, 680, 0xF075}, {39, 540, 0xF077}, {41, 188, 0xF07E},
    {42, 999, 0xF0A1}, {43, 435, 0xF0A8}, {44, 181, 0xF0AE}, {45, 245, 0xF0B2}, {46, 366, 0xF0B3}, {47, 780, 0xF0B5},
    {48, 361, 0xF0B7}, {51, 423, 0xF0C5}, {52, 291, 0xF0CE}, {53, 423, 0xF0CF}, {56, 469, 0xF0D9}, {58, 648, 0xF0DD},
    {61, 337, 0xF0E4}, {63, 365, 0xF0EE}, {64, 358, 0xF0EF}, {66, 435, 0xF0FA}, {67, 698, 0xF025}, {68, 415, 0xF022},
    {69, 324, 0xF023}, {71, 800, 0xF026}, {72, 239, 0xF027}, {73, 428, 0xF02D}, {74, 382, 0xF02B}, {75, 215, 0xF02C},
    {76, 435, 0xF030}, {77, 179, 0xF02E}};

// Turns the marker value for "no character" into nullopt, so that it cannot be taken for a real
// code.
std::optional<std::uint32_t> unicode_of(const TextGlyph& g) {
  if (g.unicode == kNoUnicode) return std::nullopt;
  return g.unicode;
}

// Matches the bare name alone, in any letter case; "MScore-20" is not included. The length test
// comes first and spares other names the lowercase copy.
bool is_mscore_name(std::string_view font) { return font.size() == 6 && lower(font) == "mscore"; }

// Declared ahead because the cache below calls it on a miss.
GlyphSymbol shown_symbol(const TextGlyph& g);

// The symbols of the glyphs met last, by everything of a glyph the symbol
// depends on: a page shows the same few glyphs of a font over and over, and
// each is classified by the page reader, the page pass and the scene. A
// slot keeps one glyph; one met again in a taken slot replaces it.
class ShownSymbols {
 public:
  // A field that shown_symbol begins to read must also join the comparison here, or glyphs
  // differing only in that field would share one answer.
  GlyphSymbol of(const TextGlyph& g) {
    // The slot by the numbers and the names' lengths and last letters (a
    // hash of the whole names would cost more than it spares); a slot is
    // taken for a glyph only when everything matches.
    const std::uint32_t width_bits = std::bit_cast<std::uint32_t>(g.width);
    const auto name_key = [](std::string_view n) {
      return n.empty() ? std::size_t{0} : n.size() * 257 + static_cast<unsigned char>(n.back());
    };
    std::size_t h = name_key(g.font);
    // The 7 merely separates a missing name from an empty one in the hash; the comparison of the
    // optionals below is what tells them apart.
    h = h * 31 + (g.glyph_name ? name_key(*g.glyph_name) : 7);
    h = h * 31 + g.code;
    h = h * 31 + g.unicode;
    h = h * 31 + width_bits;
    Slot& slot = slots_[h % kSlots];
    // The taken flag keeps a fresh slot, with zero numbers and empty font, from answering for a
    // glyph that happens to have the same values.
    if (slot.taken && slot.code == g.code && slot.unicode == g.unicode && slot.width_bits == width_bits &&
        slot.font == g.font && slot.glyph_name == g.glyph_name)
      return slot.symbol;
    // The symbol is worked out before anything in the slot changes, so an exception from
    // shown_symbol leaves the former glyph and its symbol intact.
    slot.symbol = shown_symbol(g);
    slot.taken = true;
    slot.code = g.code;
    slot.unicode = g.unicode;
    slot.width_bits = width_bits;
    slot.font = g.font;
    slot.glyph_name = g.glyph_name;
    return slot.symbol;
  }

 private:
  static constexpr std::size_t kSlots = 256;
  struct Slot {
    bool taken = false;
    std::uint32_t code = 0, unicode = 0, width_bits = 0;
    std::string font;
    std::optional<std::string> glyph_name;
    GlyphSymbol symbol;
  };
  std::array<Slot, kSlots> slots_;
};

}  // namespace

// Looks the glyph up in this thread's cache; the marker itself is read in shown_symbol, on a miss.
// One cache per thread needs no lock.
GlyphSymbol apply_override_marker(const TextGlyph& g) {
  thread_local ShownSymbols symbols;
  return symbols.of(g);
}

namespace {

GlyphSymbol shown_symbol(const TextGlyph& g) {
  // An override comes before the font rules. The text after the marker must be an exact role name,
  // so the marker followed by "sharp" gives a sharp; with an unknown role the glyph is classified
  // as if it had no marker.
  if (g.glyph_name && g.glyph_name->size() >= kOverrideMarker.size() && starts(*g.glyph_name, kOverrideMarker))
    if (auto role = parse_role_name(std::string_view(*g.glyph_name).substr(kOverrideMarker.size())))
      return role_symbol(*role);
  const std::optional<std::uint32_t> u = unicode_of(g);
  const std::string lf = lower(g.font);
  // A glyph without a character differs from the wanted one too, so it is repaired as well. One
  // that already has the right character goes on to the tests below.
  if (contains(lf, "maestro"))
    for (const CharacterRow& r : kMaestroRepairs)
      if (g.code == r.code && std::fabs(g.width - r.width) < 1.5f && u != r.character)
        return classify_text_glyph(g.font, g.code, r.character, g.glyph_name);
  // Here the width decides that these two characters are rests. Other characters and widths
  // continue to the general rules.
  if (is_mscore_name(g.font) && std::fabs(g.width - 372) < 2) {
    if (u == 0xE100u) return S::rest_of(RestKind::Whole);
    if (u == 0xE101u) return S::rest_of(RestKind::Half);
  }
  // The answer is final for these fonts, Unknown included. Code 85 at width 301 is a black
  // notehead, but at 302 it is Unknown, since the codes do not repeat in the table.
  if (starts(lf, "tef")) {
    for (const CodeRow& r : tef_rows())
      if (g.code == r.code) return std::fabs(g.width - r.width) < 1.5f ? r.symbol : S::of(K::Unknown);
    return S::of(K::Unknown);
  }
  if (classify_music_font(g.font) == MusicFontFamily::Capella) {
    const auto code = capella_code(g.font, g.code, u, g.glyph_name);
    if (!code) return S::of(K::Unknown);
    // Drops the high byte, so that 0xF041 is looked up as 0x41, the letter A.
    const std::uint32_t ch = *code & 0xFF;
    // The tolerance is 1.5 percent of the listed width: 9.84 for the 656 of 'A'. The fixed 1.5
    // would take over only for a row narrower than 100.
    for (const CodeRow& r : capella_rows())
      if (r.code == ch && std::fabs(g.width - r.width) < std::max(0.015f * r.width, 1.5f)) return r.symbol;
    return S::of(K::Unknown);
  }
  // Reached when the character is missing or is U+FFFD, the replacement character. The font name
  // must be exactly "Opus"; a usable character goes to the general classifier.
  if (g.font == "Opus" && g.glyph_name && !g.glyph_name->empty() && (!u || *u == 0xFFFD)) {
    const auto number = glyph_number(*g.glyph_name);
    // Table numbers have 16 bits. A larger number, or a name that holds none, falls through to the
    // general classifier.
    if (number && *number <= 0xFFFF) {
      // "g10" at width 462 is classified as character 0xF03E. The glyph name is left out of that
      // call, so the numbered name plays no further part.
      for (const NumberRow& r : kOpusNumbers)
        if (r.number == *number && std::fabs(g.width - static_cast<float>(r.width)) <= 1.5f)
          return classify_text_glyph("Opus", g.code, r.character, std::nullopt);
      return S::of(K::Unknown);
    }
  }
  return classify_text_glyph(g.font, g.code, u, g.glyph_name);
}

}  // namespace

GlyphSymbol classify_shown_glyph(const TextGlyph& glyph) { return apply_override_marker(glyph); }

// Gives the template family for a font name. The views returned point to string literals and stay
// valid; nullopt makes classify_outline use its shape rules and the templates of every family.
std::optional<std::string_view> path_glyph_music_font(std::string_view font_name) {
  const std::string n = lower(font_name);
  auto any_start = [&](std::initializer_list<std::string_view> ps) {
    for (std::string_view p : ps)
      if (starts(n, p)) return true;
    return false;
  };
  if (starts(n, "bravura")) return "Bravura";
  if (starts(n, "leland")) return "Leland";
  if (starts(n, "petaluma")) return "Petaluma";
  if (any_start({"emmentaler", "feta", "pfaemmentaler"})) return "Emmentaler-20";
  // Stands before the "maestro" search, which would also take these names and choose the Maestro
  // templates.
  if (any_start({"finalemaestro", "finale maestro"})) return "FinaleMaestro";
  if (any_start({"finalebroadway", "finale broadway"})) return "FinaleBroadway";
  if (contains(n, "maestro") || n == "sonata" || n == "type3 sonata") return "Maestro";
  // The three longer "opus" prefixes have to come before plain "opus", which would send them to
  // OpusStd.
  if (any_start({"opusspecial", "helsinkispecial"})) return "OpusSpecialStd";
  if (starts(n, "opusfiguredbass")) return "OpusFiguredBassStd";
  if (starts(n, "opuschords")) return "OpusChordsStd";
  if (starts(n, "opus")) return "OpusStd";
  if (starts(n, "helsinki")) return "HelsinkiStd";
  if (contains(n, "capella3")) return "capella3";
  if (starts(n, "mscore")) return "MScore";
  if (starts(n, "gootville")) return "Gootville";
  if (starts(n, "musejazz")) return "MuseJazz";
  if (starts(n, "leipzig")) return "Leipzig";
  return std::nullopt;
}

std::optional<GlyphSymbol> classify_path_glyph(const ShapeRecord& outline, float sx, float sy, float space,
                                               float staff_top, std::string_view font_name) {
  // sx and sy are the page's width and height in points, by which the fractions of the outline's
  // box are multiplied.
  auto s = classify_outline(outline, sx, sy, space, staff_top, path_glyph_music_font(font_name));
  if (!s || *s != S::rest_of(RestKind::Whole)) return s;
  // A whole rest hangs from a line, a half rest sits on one.
  auto off_line = [&](float y) { return std::fabs(y - (std::round((y - staff_top) / space) * space + staff_top)); };
  // With the same staff, a block from 107.5 to 110 has its bottom on a line and becomes a half
  // rest; one from 105 to 107.5 stays whole, and so does a tie.
  return off_line(outline.box.bottom * sy) < off_line(outline.box.top * sy) ? S::rest_of(RestKind::Half) : *s;
}

}  // namespace tolvarine::score_reader
