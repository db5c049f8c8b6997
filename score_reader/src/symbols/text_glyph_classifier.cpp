// Glyphs shown as text in a music font, classified by override marker,
// family, glyph name, code point and the fonts' own layouts.

#include <algorithm>
#include <cctype>

#include "pdf/name_text.hpp"
#include "symbols/finale_text_fonts.hpp"
#include "tolvarine/score_reader/symbols/music_fonts.hpp"

namespace tolvarine::score_reader {

namespace {

using S = GlyphSymbol;
using K = SymbolKind;

using name_text::contains;
using name_text::lower;
using name_text::starts;

// Both ends belong to the range, so a table entry with equal ends, such as 0xE000 to 0xE000,
// matches exactly one code. The values are unsigned: a subtraction that wraps below zero gives a
// huge number and fails the test.
bool in(std::uint32_t u, std::uint32_t lo, std::uint32_t hi) { return u >= lo && u <= hi; }

// Ignored is a final answer: the glyph is recognised and has no part in the score. The rules that
// try several tables in turn stop at it, because they go on to the next table only after Unknown.
S ignored() { return S::of(K::Ignored); }
// Unknown means that no rule here could read the glyph. It sends a caller on to its next table,
// and it is also the state that lookup_glyph_print starts from, so a glyph must not be called
// ignored merely because its code is unfamiliar.
S unknown() { return S::of(K::Unknown); }

}  // namespace

// Reads a code point by the SMuFL layout in a fixed order: ignored ranges, repeat dots, single
// codes, then ranges with a computed value. The order matters where a single code lies inside a
// later range. The lowest code known here is 0xE000, so ASCII characters always end as unknown.
// Besides the SMuFL rule, the legacy, MScore, MScoreVariant and MScoreText families and the name
// table all read codes through this function, so a change here reaches them too.
GlyphSymbol smufl_code_symbol(std::uint32_t u) {
  // These ranges are tested before everything else, so a range widened over a code handled below
  // would silence that code. The gap between 0xE042 and 0xE045 is there for the repeat dots, and
  // the row 0xE51A to 0xE51B lies between the ottava marks read by the switch.
  static const std::uint32_t kIgnored[][2] = {
      {0xE000, 0xE000}, {0xE003, 0xE006}, {0xE040, 0xE042}, {0xE045, 0xE04F}, {0xE08C, 0xE08D}, {0xE220, 0xE224},
      {0xE4A0, 0xE4DF}, {0xE51A, 0xE51B}, {0xE520, 0xE54F}, {0xE5D0, 0xE5E3}, {0xE5E5, 0xE5E6}, {0xE5E8, 0xE5EE},
      {0xE610, 0xE613}, {0xE650, 0xE67F}, {0xE843, 0xE844}, {0xE8F8, 0xE8F8}, {0xEA50, 0xEA6F}, {0xEAA0, 0xEAA4},
      {0xEAA9, 0xEAAA}, {0xEAAD, 0xEAAF}, {0xED40, 0xED41}};
  for (const auto& r : kIgnored)
    if (in(u, r[0], r[1])) return ignored();
  if (in(u, 0xE043, 0xE044)) return S::of(K::RepeatDot);
  // Single codes come before the ranges below, and that lets them act as exceptions: 0xE1B8 and
  // 0xE1B9 become diamond heads here, although the even and odd rule for 0xE1B0 to 0xE1CB would
  // otherwise claim them.
  switch (u) {
    case 0xE050:
    case 0xE057: return S::clef_of(ClefKind::G);
    case 0xE052: return S::clef_of(ClefKind::G8vb);
    case 0xE053: return S::clef_of(ClefKind::G8va);
    case 0xE054: return S::clef_of(ClefKind::G15ma);
    case 0xE05C: return S::clef_of(ClefKind::C);
    case 0xE062: return S::clef_of(ClefKind::F);
    case 0xE064: return S::clef_of(ClefKind::F8vb);
    case 0xE065: return S::clef_of(ClefKind::F8va);
    case 0xE08A: return S::of(K::CommonTime);
    case 0xE08B: return S::of(K::CutTime);
    case 0xE0A2: return S::head_of(HeadKind::Whole);
    case 0xE0A3: return S::head_of(HeadKind::Half);
    case 0xE0A4: return S::head_of(HeadKind::Black);
    // A percussion head carries both its shape and the head kind that tells its value: 0xE0A7 is
    // an X with the value of a whole note, 0xE0A8 one with the value of a half note. Losing the
    // second part would lose the duration.
    case 0xE0A7: return S::x_head(DrumShape::X, HeadKind::Whole);
    case 0xE0A8: return S::x_head(DrumShape::X, HeadKind::Half);
    case 0xE0B3: return S::x_head(DrumShape::CircleX, HeadKind::Black);
    case 0xE0BB: return S::x_head(DrumShape::Triangle, HeadKind::Whole);
    case 0xE0BC: return S::x_head(DrumShape::Triangle, HeadKind::Half);
    case 0xE0BE:
    case 0xE0C0:
    case 0xE0C2:
    case 0xE0C9:
    case 0xE0CB: return S::x_head(DrumShape::Triangle, HeadKind::Black);
    case 0xE0BD:
    case 0xE0BF:
    case 0xE0C1:
    case 0xE0C8:
    case 0xE0CA: return S::x_head(DrumShape::Triangle, HeadKind::Hollow);
    case 0xE0C5: return S::x_head(DrumShape::InvertedTriangle, HeadKind::Half);
    case 0xE0C6: return S::x_head(DrumShape::InvertedTriangle, HeadKind::Hollow);
    case 0xE0C7: return S::x_head(DrumShape::InvertedTriangle, HeadKind::Black);
    case 0xE102: return S::slash_head(HeadKind::Whole);
    case 0xE103: return S::slash_head(HeadKind::Half);
    case 0xE1B8: return S::head_of(HeadKind::HollowDiamond);
    case 0xE1B9: return S::head_of(HeadKind::BlackDiamond);
    // A complete note in one glyph: the head, whether the stem points up, and the number of flags.
    // 0xE1D3 is a half note with its stem up and 0xE1D4 the same note with its stem down, both
    // without flags.
    case 0xE1D3: return S::note(HeadKind::Half, true, 0);
    case 0xE1D4: return S::note(HeadKind::Half, false, 0);
    case 0xE1D5: return S::note(HeadKind::Black, true, 0);
    case 0xE1D6: return S::note(HeadKind::Black, false, 0);
    case 0xE1E7: return S::of(K::Dot);
    case 0xE260: return S::accidental_of(AccidentalKind::Flat);
    case 0xE261: return S::accidental_of(AccidentalKind::Natural);
    case 0xE262: return S::accidental_of(AccidentalKind::Sharp);
    case 0xE263: return S::accidental_of(AccidentalKind::DoubleSharp);
    case 0xE264: return S::accidental_of(AccidentalKind::DoubleFlat);
    case 0xE4E1: return S::of(K::BarRest);
    case 0xE4E2: return S::of(K::BreveRest);
    case 0xE4F4: return S::rest_of(RestKind::Whole);
    case 0xE4F5: return S::rest_of(RestKind::Half);
    case 0xE500: return S::of(K::BarRepeat);
    // The first argument counts octaves, and the second tells whether the mark lowers the notes.
    // Plain 0xE510 does not say which way it shifts, so the direction stays empty, while 0xE511
    // (alta) gives false and 0xE512 (bassa) gives true.
    case 0xE510: return S::ottava(1, std::nullopt);
    case 0xE511: return S::ottava(1, false);
    case 0xE512:
    case 0xE513:
    case 0xE51C: return S::ottava(1, true);
    case 0xE514: return S::ottava(2, std::nullopt);
    case 0xE515: return S::ottava(2, false);
    case 0xE516:
    case 0xE51D: return S::ottava(2, true);
    case 0xE517: return S::ottava(3, std::nullopt);
    case 0xE518: return S::ottava(3, false);
    case 0xE519:
    case 0xE51E: return S::ottava(3, true);
    case 0xE566:
    case 0xE56E: return S::ornament_of(OrnamentKind::Trill);
    case 0xE567:
    case 0xE569:
    case 0xE56F: return S::ornament_of(OrnamentKind::Turn);
    case 0xE568: return S::ornament_of(OrnamentKind::ReverseTurn);
    case 0xE56C: return S::ornament_of(OrnamentKind::Prall);
    case 0xE56D: return S::ornament_of(OrnamentKind::Mordent);
    case 0xE88A: return S::of(K::TupletColon);
    default: break;
  }
  if (in(u, 0xE069, 0xE06A)) return S::of(K::PercussionClef);
  // Time signature digits, value by offset: 0xE084 gives 4. The next line reads a second run of
  // ten digits the same way. Tuplet digits at 0xE880 have a symbol of their own and must not be
  // merged with these.
  if (in(u, 0xE080, 0xE089)) return S::digit(static_cast<std::uint8_t>(u - 0xE080));
  if (in(u, 0xED10, 0xED19)) return S::digit(static_cast<std::uint8_t>(u - 0xED10));
  if (in(u, 0xE0A0, 0xE0A1)) return S::head_of(HeadKind::Breve);
  if (in(u, 0xE0A9, 0xE0AA)) return S::x_head(DrumShape::X, HeadKind::Black);
  if (in(u, 0xE0C3, 0xE0C4)) return S::x_head(DrumShape::InvertedTriangle, HeadKind::Whole);
  // Diamond heads: the whole and half ones (also wide) are open, the black
  // ones filled, each with the value its fill gives a plain head; the white
  // diamond, set for harmonics of any value, tells no value of its own.
  if (in(u, 0xE0D8, 0xE0DA)) return S::head_of(HeadKind::HollowDiamond);
  if (in(u, 0xE0DB, 0xE0DC)) return S::head_of(HeadKind::BlackDiamond);
  if (u == 0xE0DD) return S::head_of(HeadKind::Diamond);
  if (in(u, 0xE100, 0xE101)) return S::slash_head(HeadKind::Black);
  // In this run the open and filled heads alternate, so parity decides: 0xE1B0 is even and gives
  // Hollow, 0xE1B1 is odd and gives Black. Hollow leaves open which open value the head has.
  if (in(u, 0xE1B0, 0xE1CB)) return S::head_of(u % 2 == 0 ? HeadKind::Hollow : HeadKind::Black);
  // Flags alternate between up and down, and each pair adds one flag. For 0xE243 the offset is 3:
  // odd, so down, and 3 / 2 + 1 gives 2 flags, a sixteenth. The last code, 0xE24F, has offset 15
  // and gives 8 flags.
  if (in(u, 0xE240, 0xE24F)) return S::flag((u - 0xE240) % 2 == 0, static_cast<std::uint8_t>((u - 0xE240) / 2 + 1));
  if (in(u, 0xE26A, 0xE26D)) return S::of(K::Paren);
  // The cast relies on RestKind listing its values from the whole rest at 0 towards shorter ones,
  // in the order of the codes: 0xE4E5 has offset 2 and gives the quarter rest. Reordering the enum
  // would change this line and the similar casts in ttkstava_symbol and aloisennew_symbol.
  if (in(u, 0xE4E3, 0xE4ED)) return S::rest_of(static_cast<RestKind>(u - 0xE4E3));
  if (in(u, 0xE560, 0xE565)) return S::of(K::GraceSlash);
  if (in(u, 0xE880, 0xE889)) return S::tuplet_digit(static_cast<std::uint8_t>(u - 0xE880));
  return unknown();
}

// Finds a symbol from a SMuFL glyph name by turning the name into its code point, so that names
// and codes share one set of meanings. Names outside the table fall to a few prefix rules, whose
// order matters.
GlyphSymbol smufl_name_symbol(std::string_view glyph_name) {
  // Cuts a variant suffix at the first dot, so "noteheadBlack.ss01" is looked up as
  // "noteheadBlack". Without a dot, find returns npos and substr keeps the whole name.
  std::string_view n = glyph_name.substr(0, glyph_name.find('.'));
  // Runs after the cut at the dot, so a name with both endings loses both: "restQuarterLegacy.alt"
  // becomes "restQuarter".
  if (n.size() >= 6 && n.substr(n.size() - 6) == "Legacy") n.remove_suffix(6);
  struct Row {
    std::string_view name;
    std::uint32_t cp;
  };
  // A matching row ends the search, even when smufl_code_symbol answers unknown for its code. A
  // code added here therefore needs a meaning there as well, or the name will no longer reach the
  // prefix rules below.
  static const Row kNames[] = {{"gClef", 0xE050},
                               {"gClef8vb", 0xE052},
                               {"cClef", 0xE05C},
                               {"fClef", 0xE062},
                               {"fClef8vb", 0xE064},
                               {"timeSig0", 0xE080},
                               {"timeSig1", 0xE081},
                               {"timeSig2", 0xE082},
                               {"timeSig3", 0xE083},
                               {"timeSig4", 0xE084},
                               {"timeSig5", 0xE085},
                               {"timeSig6", 0xE086},
                               {"timeSig7", 0xE087},
                               {"timeSig8", 0xE088},
                               {"timeSig9", 0xE089},
                               {"timeSigCommon", 0xE08A},
                               {"timeSigCutCommon", 0xE08B},
                               {"noteheadWhole", 0xE0A2},
                               {"noteheadHalf", 0xE0A3},
                               {"noteheadBlack", 0xE0A4},
                               {"noteheadDiamondWhole", 0xE0D8},
                               {"noteheadDiamondHalf", 0xE0D9},
                               {"noteheadDiamondHalfWide", 0xE0DA},
                               {"noteheadDiamondBlack", 0xE0DB},
                               {"noteheadDiamondBlackWide", 0xE0DC},
                               {"noteheadDiamondWhite", 0xE0DD},
                               {"augmentationDot", 0xE1E7},
                               {"flag8thUp", 0xE240},
                               {"flag8thDown", 0xE241},
                               {"flag16thUp", 0xE242},
                               {"flag16thDown", 0xE243},
                               {"flag32ndUp", 0xE244},
                               {"flag32ndDown", 0xE245},
                               {"flag64thUp", 0xE246},
                               {"flag64thDown", 0xE247},
                               {"flag128thUp", 0xE248},
                               {"flag128thDown", 0xE249},
                               {"flag256thUp", 0xE24A},
                               {"flag256thDown", 0xE24B},
                               {"flag512thUp", 0xE24C},
                               {"flag512thDown", 0xE24D},
                               {"flag1024thUp", 0xE24E},
                               {"flag1024thDown", 0xE24F},
                               {"accidentalFlat", 0xE260},
                               {"accidentalNatural", 0xE261},
                               {"accidentalSharp", 0xE262},
                               {"accidentalDoubleSharp", 0xE263},
                               {"accidentalDoubleFlat", 0xE264},
                               {"ottava", 0xE510},
                               {"ottavaAlta", 0xE511},
                               {"ottavaBassa", 0xE512},
                               {"ottavaBassaBa", 0xE513},
                               {"quindicesima", 0xE514},
                               {"quindicesimaAlta", 0xE515},
                               {"quindicesimaBassa", 0xE516},
                               {"ventiduesima", 0xE517},
                               {"ventiduesimaAlta", 0xE518},
                               {"ventiduesimaBassa", 0xE519},
                               {"ottavaBassaVb", 0xE51C},
                               {"quindicesimaBassaMb", 0xE51D},
                               {"ventiduesimaBassaMb", 0xE51E},
                               {"restWhole", 0xE4E3},
                               {"restHalf", 0xE4E4},
                               {"restQuarter", 0xE4E5},
                               {"rest8th", 0xE4E6},
                               {"rest16th", 0xE4E7},
                               {"rest32nd", 0xE4E8},
                               {"rest64th", 0xE4E9},
                               {"rest128th", 0xE4EA},
                               {"rest256th", 0xE4EB},
                               {"rest512th", 0xE4EC},
                               {"rest1024th", 0xE4ED},
                               {"tuplet0", 0xE880},
                               {"tuplet1", 0xE881},
                               {"tuplet2", 0xE882},
                               {"tuplet3", 0xE883},
                               {"tuplet4", 0xE884},
                               {"tuplet5", 0xE885},
                               {"tuplet6", 0xE886},
                               {"tuplet7", 0xE887},
                               {"tuplet8", 0xE888},
                               {"tuplet9", 0xE889},
                               {"ornamentTrill", 0xE566},
                               {"ornamentTurn", 0xE567},
                               {"ornamentTurnInverted", 0xE568},
                               {"ornamentShortTrill", 0xE56C},
                               {"ornamentMordent", 0xE56D}};
  for (const Row& r : kNames)
    if (r.name == n) return smufl_code_symbol(r.cp);
  // Has to stand before the general "artic" prefix, which would drop the glyph. A staccato mark is
  // reported as a plain Dot, the same symbol as the augmentation dot, so the name alone does not
  // settle which of the two it is.
  if (starts(n, "articStaccato") && !contains(n, "Staccatissimo")) return S::of(K::Dot);
  // Catches the diamond heads without a row in the table. They get the diamond that tells no
  // value; the listed whole, half and black ones have already returned with theirs.
  if (starts(n, "noteheadDiamond")) return S::head_of(HeadKind::Diamond);
  if (n == "ornamentTrillViennese") return S::ornament_of(OrnamentKind::Trill);
  // Whole groups of names dropped by prefix. The test comes last because these prefixes are broad
  // and would swallow any more exact rule placed after them.
  for (std::string_view p : {"artic", "fermata", "breathMark", "caesura", "dynamic", "repeat", "segno", "coda",
                             "arpeggi", "tremolo", "strings", "wiggleTrill"})
    if (starts(n, p)) return ignored();
  return unknown();
}

namespace {

// Codes that each font assigns for itself, so they mean something only together with the font
// name. lower_name must already be in lower case, since it is compared with lower-case words.
S smufl_font_extras(const std::string& lower_name, std::uint32_t p) {
  // Tested first because the name of a text companion font, such as "bravuratext", also contains
  // the music font's name and would otherwise be read with its codes.
  if (contains(lower_name, "text")) return unknown();
  if (contains(lower_name, "bravura")) {
    switch (p) {
      case 0xF401: return ignored();
      case 0xF472: return S::clef_of(ClefKind::G);
      case 0xF474: return S::clef_of(ClefKind::F);
      case 0xF4BB: return S::head_of(HeadKind::Breve);
      case 0xF4BC: return S::head_of(HeadKind::Whole);
      case 0xF4BD: return S::head_of(HeadKind::Half);
      case 0xF4BE: return S::head_of(HeadKind::Black);
      case 0xF4E3: return S::slash_head(HeadKind::Black);
      default: return unknown();
    }
  }
  if (contains(lower_name, "petaluma")) {
    switch (p) {
      case 0xF400: return ignored();
      case 0xF4BC: return S::head_of(HeadKind::Whole);
      case 0xF4BD: return S::head_of(HeadKind::Half);
      case 0xF4BE: return S::head_of(HeadKind::Black);
      default: return unknown();
    }
  }
  if (contains(lower_name, "leland")) {
    switch (p) {
      case 0xF40F: return S::flag(true, 1);
      case 0xF411: return S::flag(false, 1);
      case 0xF412: return S::flag(true, 2);
      case 0xF414: return S::flag(false, 2);
      default: return unknown();
    }
  }
  return unknown();
}

// Weighs the code point against the glyph name for a SMuFL font. A known name beats an ASCII code,
// a code derived from the name beats the given one, and the font's own codes come last. With
// neither a code nor a name there is nothing to read.
S smufl_rule(std::string_view font, std::optional<std::uint32_t> u, const std::optional<std::string>& N) {
  if (!u && !N) return unknown();
  std::optional<std::uint32_t> p = u;
  if (N) {
    // An ASCII value cannot be a SMuFL code, so the name is asked first: a glyph with the code 'A'
    // and the name "noteheadBlack" gives a black head. If the name says nothing, the search goes
    // on below.
    if (u && *u <= 0x7F) {
      S s = smufl_name_symbol(*N);
      if (s.kind != K::Unknown) return s;
    }
    if (auto q = smufl_code_of_glyph_name(font, *N, u)) p = q;
    // Reached with no code from either source, so the name's table and prefix rules give the final
    // answer.
    if (!p) return smufl_name_symbol(*N);
  }
  S s = smufl_code_symbol(*p);
  if (s.kind != K::Unknown) return s;
  // The font's own codes are tried after the general table has failed, so an entry there cannot
  // change the meaning of a code that smufl_code_symbol already knows.
  return smufl_font_extras(lower(font), *p);
}

S digit_or(std::uint32_t u) {
  if (u >= '0' && u <= '9') return S::digit(static_cast<std::uint8_t>(u - '0'));
  return unknown();
}

// A layout whose codes partly collide with SMuFL: 0xE100 is a whole rest here but a slash head in
// smufl_code_symbol. Which table is asked first therefore decides the result, and the two MScore
// families in classify_text_glyph ask in opposite orders.
S mscore_symbol(std::uint32_t u) {
  if (u >= '0' && u <= '9') return digit_or(u);
  switch (u) {
    case 0xE100: return S::rest_of(RestKind::Whole);
    case 0xE101: return S::rest_of(RestKind::Half);
    case 0xE107: return S::rest_of(RestKind::Quarter);
    case 0xE109: return S::rest_of(RestKind::Eighth);
    case 0xE10A: return S::rest_of(RestKind::Sixteenth);
    case 0xE10B: return S::rest_of(RestKind::ThirtySecond);
    case 0xE10C: return S::rest_of(RestKind::SixtyFourth);
    case 0xE10E: return S::accidental_of(AccidentalKind::Sharp);
    case 0xE113: return S::accidental_of(AccidentalKind::Natural);
    case 0xE114: return S::accidental_of(AccidentalKind::Flat);
    case 0xE11C: return S::accidental_of(AccidentalKind::DoubleSharp);
    case 0xE11D:
    case 0xE11E: return S::of(K::Paren);
    case 0xE127: return S::of(K::Dot);
    case 0xE129: return S::head_of(HeadKind::Breve);
    case 0xE12B: return S::head_of(HeadKind::Whole);
    case 0xE12C: return S::head_of(HeadKind::Half);
    case 0xE12D: return S::head_of(HeadKind::Black);
    case 0xE158:
    case 0xE159:
    case 0xE163:
    case 0xE171: return ignored();
    case 0xE190: return S::flag(true, 1);
    case 0xE191: return S::flag(true, 2);
    case 0xE194: return S::flag(false, 1);
    case 0xE195: return S::flag(false, 2);
    case 0xE19A:
    case 0xE19B: return S::clef_of(ClefKind::C);
    case 0xE19C:
    case 0xE19D: return S::clef_of(ClefKind::F);
    case 0xE19E:
    case 0xE19F: return S::clef_of(ClefKind::G);
    case 0xE1A4: return S::of(K::CommonTime);
    case 0xE1A5: return S::of(K::CutTime);
    default: return unknown();
  }
}

// Expects a character, not a raw byte: classify_text_glyph first passes a byte code or a value
// from 0xF020 to 0xF0FF through Mac Roman. That is why entries such as 0x2039 or 0x2122 stand
// beside plain ASCII ones.
S opus_special_symbol(std::uint32_t u) {
  switch (u) {
    case 0x3A:
    case 0x3B:
    case 0x3C:
    case 0x3E: return S::of(K::Paren);
    case 0x3D:
    case 0x7B:
    case 0xA2:
    case 0xAF:
    case 0xB0:
    case 0xB4:
    case 0xBA:
    case 0xBB:
    case 0xCD:
    case 0xE6:
    case 0xED:
    case 0xEE:
    case 0xFF:
    case 0x201D:
    case 0x2026:
    case 0x2044:
    case 0x220F:
    case 0x2211:
    case 0x221A: return ignored();
    case 0x7E: return S::head_of(HeadKind::HollowDiamond);
    case 0xB6: return S::ornament_of(OrnamentKind::Trill);
    case 0xB7:
    case 0xC2:
    case 0xCA:
    case 0x201A:
    case 0x201E:
    case 0x2030: return S::of(K::StringNumber);
    case 0xC6: return S::of(K::GraceSlash);
    case 0xDA: return S::of(K::BreveRest);
    case 0x2018: return S::of(K::OttavaBassa);
    case 0x201C: return S::ottava(1, false);
    case 0x2039: return S::of(K::ClefOctave);
    case 0x2122: return S::of(K::Dot);
    case 0x222B: return S::ornament_of(OrnamentKind::Prall);
    default: return unknown();
  }
}

// Case matters in this layout: 'N' is a grace note head, while 'n' is a quarter rest. Digits are
// read first, and everything else goes through the switch.
S noteworthy_symbol(std::uint32_t u) {
  if (u >= '0' && u <= '9') return digit_or(u);
  switch (u) {
    case 'A':
    case 'C':
    case 'I':
    case 'P':
    case 'R':
    case 'S':
    case 'T':
    case 'U':
    case 'V':
    case 'y': return ignored();
    case 'D': return S::of(K::CommonTime);
    case 'E': return S::of(K::CutTime);
    case 'J': return S::of(K::RepeatDot);
    case 'M': return S::of(K::ClefOctave);
    case 'N': return S::of(K::GraceHead);
    case 'O': return S::of(K::GraceSlash);
    case 'a': return S::clef_of(ClefKind::G);
    case 'b': return S::clef_of(ClefKind::F);
    case 'd': return S::accidental_of(AccidentalKind::Sharp);
    case 'e': return S::accidental_of(AccidentalKind::Natural);
    case 'f': return S::accidental_of(AccidentalKind::Flat);
    case 'g': return S::accidental_of(AccidentalKind::DoubleSharp);
    case 'i': return S::head_of(HeadKind::Whole);
    case 'j': return S::head_of(HeadKind::Half);
    case 'k': return S::head_of(HeadKind::Black);
    case 'l': return S::rest_of(RestKind::Whole);
    case 'm': return S::rest_of(RestKind::Half);
    case 'n': return S::rest_of(RestKind::Quarter);
    case 'o': return S::rest_of(RestKind::Eighth);
    case 'p': return S::rest_of(RestKind::Sixteenth);
    case 's':
    // 0x201A here and 0x2021 below are the two characters above ASCII that classify_text_glyph
    // hands over as they are; it replaces other such values by the byte code. They must stay in
    // step with the condition there.
    case 0x201A: return S::flag(true, 1);
    case 't':
    case 0x2021: return S::flag(false, 1);
    case 'z': return S::of(K::Dot);
    default: return unknown();
  }
}

// Reads private-use codes of this font's own, which overlap SMuFL with other meanings: 0xE050 is
// an upward flag here and a G clef there. The general table must therefore not be asked for this
// family.
S ttkstava_symbol(std::uint32_t u) {
  switch (u) {
    case 0xE001: return S::clef_of(ClefKind::G);
    case 0xE006: return S::clef_of(ClefKind::C);
    case 0xE007: return S::clef_of(ClefKind::F);
    case 0xE013: return S::head_of(HeadKind::Half);
    case 0xE014: return S::head_of(HeadKind::Black);
    case 0xE040: return S::accidental_of(AccidentalKind::Natural);
    case 0xE041: return S::accidental_of(AccidentalKind::Flat);
    case 0xE042: return S::accidental_of(AccidentalKind::Sharp);
    case 0xE050: return S::flag(true, 1);
    case 0xE052: return S::flag(false, 1);
    case 0xE062:
    case 0xE063:
    case 0xE091:
    case 0xE092:
    case 0xE0AB:
    case 0xE0AC:
    case 0xE0DA: return ignored();
    case 0xE080: return S::of(K::CommonTime);
    default: break;
  }
  // Five rests in RestKind order: 0xE017 is the whole rest and 0xE019, with offset 2, the quarter
  // rest. The digits on the next line start at 0xE082, so 0xE087 gives 5.
  if (in(u, 0xE017, 0xE01B)) return S::rest_of(static_cast<RestKind>(u - 0xE017));
  if (in(u, 0xE082, 0xE08B)) return S::digit(static_cast<std::uint8_t>(u - 0xE082));
  return unknown();
}

// Keyed by character, with letters, punctuation and some Latin-1 values mixed. The digits have no
// run of their own here, so each one that is read needs its own case, and the tuplet three is a
// separate code from the plain digits.
S aloisennew_symbol(std::uint32_t u) {
  switch (u) {
    case '!': return S::accidental_of(AccidentalKind::Sharp);
    case '"': return S::accidental_of(AccidentalKind::Flat);
    case '#': return S::accidental_of(AccidentalKind::Natural);
    case '4': return S::digit(4);
    case ';':
    case '<':
    case '>':
    case '?':
    case 0xA1:
    case 0xC7: return ignored();
    case 'A': return S::head_of(HeadKind::Whole);
    case 'I': return S::flag(true, 1);
    case 'Y': return S::flag(false, 1);
    case 'Z': return S::flag(false, 2);
    case 't': return S::head_of(HeadKind::Black);
    case '|': return S::head_of(HeadKind::Half);
    case 0xBF: return S::of(K::RepeatDot);
    case 0xF3: return S::tuplet_digit(3);
    default: break;
  }
  // The letters 'a' to 'e' are five rests in RestKind order, from the whole rest to the sixteenth:
  // 'c' has offset 2 and gives the quarter rest.
  if (in(u, 'a', 'e')) return S::rest_of(static_cast<RestKind>(u - 'a'));
  return unknown();
}

// Takes the character code from the page, not a Unicode value, so the numbers are positions in the
// font. The caller passes codes up to 255.
S mup_symbol(std::uint32_t c) {
  switch (c) {
    case 33: return S::rest_of(RestKind::Whole);
    case 42:
    case 51:
    case 55:
    case 57: return ignored();
    case 58: return S::head_of(HeadKind::Breve);
    case 64: return S::rest_of(RestKind::Half);
    case 65: return S::clef_of(ClefKind::G);
    case 66: return S::clef_of(ClefKind::F);
    case 67: return S::clef_of(ClefKind::C);
    case 69: return S::head_of(HeadKind::Whole);
    case 70: return S::head_of(HeadKind::Half);
    case 71: return S::head_of(HeadKind::Black);
    case 72: return S::flag(false, 1);
    case 73: return S::flag(true, 1);
    case 77: return S::rest_of(RestKind::Quarter);
    case 78: return S::rest_of(RestKind::Eighth);
    case 79: return S::rest_of(RestKind::Sixteenth);
    case 80: return S::rest_of(RestKind::ThirtySecond);
    case 84: return S::of(K::Dot);
    case 85: return S::accidental_of(AccidentalKind::Natural);
    case 86: return S::accidental_of(AccidentalKind::Sharp);
    case 87: return S::accidental_of(AccidentalKind::Flat);
    case 116: return S::of(K::CommonTime);
    case 117: return S::of(K::CutTime);
    default: return unknown();
  }
}

// Takes the raw character code, whatever Unicode value the glyph has. Zero is a real position in
// this layout, the dot, and must not be treated as an absent code.
S musixtex_symbol(std::uint32_t c) {
  switch (c) {
    case 0: return S::of(K::Dot);
    case 3:
    case 4:
    case 24:
    case 25:
    case 30:
    case 31:
    case 68:
    case 70:
    case 80:
    case 81:
    case 86:
    case 87: return ignored();
    case 7: return S::head_of(HeadKind::Black);
    case 8: return S::head_of(HeadKind::Half);
    case 9: return S::head_of(HeadKind::Whole);
    case 10:
    case 60: return S::rest_of(RestKind::Half);
    case 11:
    case 61: return S::rest_of(RestKind::Whole);
    case 40: return S::flag(true, 1);
    case 41: return S::flag(true, 2);
    case 42: return S::flag(true, 3);
    case 45: return S::flag(false, 1);
    case 46: return S::flag(false, 2);
    case 47: return S::flag(false, 3);
    case 50:
    case 90: return S::accidental_of(AccidentalKind::Flat);
    case 52:
    case 92: return S::accidental_of(AccidentalKind::Sharp);
    case 53: return S::accidental_of(AccidentalKind::DoubleSharp);
    case 54:
    case 94: return S::accidental_of(AccidentalKind::Natural);
    case 55: return S::of(K::RepeatDot);
    case 62: return S::rest_of(RestKind::Quarter);
    case 63: return S::rest_of(RestKind::Eighth);
    case 64: return S::rest_of(RestKind::Sixteenth);
    case 65: return S::rest_of(RestKind::ThirtySecond);
    case 71:
    case 72: return S::clef_of(ClefKind::G);
    case 73:
    case 74: return S::clef_of(ClefKind::F);
    case 75:
    case 76: return S::clef_of(ClefKind::C);
    case 82: return S::of(K::CutTime);
    case 83: return S::of(K::CommonTime);
    default: break;
  }
  // Both blocks are dropped as a whole, but the gap from 188 to 191 and the codes above 251 stay
  // unknown.
  if (in(c, 128, 187) || in(c, 192, 251)) return ignored();
  return unknown();
}

// Keyed by the number in the glyph's name, not by a character code. The same number means
// something else in the character tables, so the two must not be mixed.
S maestro_glyph_number(std::uint32_t n) {
  switch (n) {
    case 2:
    case 11:
    case 12:
    case 16:
    case 33:
    case 40:
    case 53:
    case 55:
    case 71:
    case 72:
    case 81:
    case 96:
    case 197: return ignored();
    case 6: return S::accidental_of(AccidentalKind::Sharp);
    case 9: return S::clef_of(ClefKind::G);
    case 17: return S::of(K::Dot);
    case 34: return S::clef_of(ClefKind::F);
    case 44: return S::flag(false, 1);
    case 52: return S::flag(false, 2);
    case 68: return S::accidental_of(AccidentalKind::Flat);
    case 75: return S::flag(true, 1);
    case 79: return S::accidental_of(AccidentalKind::Natural);
    case 83: return S::flag(true, 2);
    case 88: return S::head_of(HeadKind::Whole);
    case 97: return S::rest_of(RestKind::Sixteenth);
    case 106: return S::rest_of(RestKind::Eighth);
    case 116: return S::rest_of(RestKind::Half);
    case 124: return S::head_of(HeadKind::Half);
    case 137: return S::rest_of(RestKind::ThirtySecond);
    case 156: return S::ottava(1, false);
    case 167: return S::rest_of(RestKind::Whole);
    case 176: return S::rest_of(RestKind::Quarter);
    case 177: return S::head_of(HeadKind::Black);
    default: break;
  }
  // Glyph 20 is the digit 1 and glyph 27 the digit 8, hence the offset of 19.
  if (in(n, 20, 27)) return S::digit(static_cast<std::uint8_t>(n - 19));
  return unknown();
}

// Gives the Unicode character that the Symbol font encoding shows for an ASCII code: 'q' (0x71)
// has index 16 in kLower and gives 0x3B8, theta. Codes not listed come back unchanged, digits
// among them. legacy_rule uses it to recognise a Unicode value that was made by reading a music
// font as Symbol.
std::uint32_t symbol_shifted(std::uint32_t p) {
  static const std::uint32_t kUpper[26] = {0x391, 0x392, 0x3A7, 0x394, 0x395, 0x3A6, 0x393, 0x397, 0x399,
                                           0x3D1, 0x39A, 0x39B, 0x39C, 0x39D, 0x39F, 0x3A0, 0x398, 0x3A1,
                                           0x3A3, 0x3A4, 0x3A5, 0x3C2, 0x3A9, 0x39E, 0x3A8, 0x396};
  static const std::uint32_t kLower[26] = {0x3B1, 0x3B2, 0x3C7, 0x3B4, 0x3B5, 0x3C6, 0x3B3, 0x3B7, 0x3B9,
                                           0x3D5, 0x3BA, 0x3BB, 0x3BC, 0x3BD, 0x3BF, 0x3C0, 0x3B8, 0x3C1,
                                           0x3C3, 0x3C4, 0x3C5, 0x3D6, 0x3C9, 0x3BE, 0x3C8, 0x3B6};
  switch (p) {
    case 0x22: return 0x2200;
    case 0x24: return 0x2203;
    case 0x27: return 0x220B;
    case 0x2A: return 0x2217;
    case 0x2D: return 0x2212;
    case 0x40: return 0x2245;
    case 0x5C: return 0x2234;
    case 0x5E: return 0x22A5;
    case 0x7E: return 0x223C;
    default: break;
  }
  if (in(p, 0x41, 0x5A)) return kUpper[p - 0x41];
  if (in(p, 0x61, 0x7A)) return kLower[p - 0x61];
  return p;
}

// Meanings that hold for the font "Type3 Sonata" alone. Several are complete notes: 'q' is a black
// head with its stem up, 'Q' the same with its stem down, and 'e' adds one flag. Unknown here lets
// legacy_rule go on to the general text font table.
S type3_sonata_extra(std::uint32_t ch) {
  switch (ch) {
    case 'E': return S::note(HeadKind::Black, false, 1);
    case 'H': return S::note(HeadKind::Half, false, 0);
    case 'I': return S::accidental_of(AccidentalKind::Sharp);
    case 'Q': return S::note(HeadKind::Black, false, 0);
    case 'e': return S::note(HeadKind::Black, true, 1);
    case 'h': return S::note(HeadKind::Half, true, 0);
    case 'q': return S::note(HeadKind::Black, true, 0);
    case '{':
    case '~': return ignored();
    case 0xA3: return S::tuplet_digit(3);
    case 0xA7: return S::tuplet_digit(6);
    case 0xBF: return S::accidental_of(AccidentalKind::DoubleSharp);
    case 0xC8:
    case 0xE5: return S::of(K::GraceSlash);
    case 0xE4: return S::of(K::GraceHead);
    case 0x221E: return S::tuplet_digit(5);
    default: return unknown();
  }
}

// Settles on one character for a glyph of an older music font and then looks it up. A numbered
// Maestro glyph is answered at once; otherwise the sources are tried from the most to the least
// specific: standard glyph name, byte code beside an unusable Unicode value, Unicode value, and
// last the byte code as Mac Roman.
S legacy_rule(std::string_view F, std::uint32_t c, std::optional<std::uint32_t> u,
              const std::optional<std::string>& N) {
  const std::string lf = lower(F);
  const bool maestro = contains(lf, "maestro");
  // The helper yields the glyph number itself rather than a yes or no. When it does, the number
  // decides alone: even an unknown result is returned, without a try at the codes below.
  if (N)
    if (auto n = is_maestro_font(glyph_number(*N), F)) return maestro_glyph_number(*n);
  // Compared with the exact name, including its case, unlike the Maestro test above. It also
  // switches off the Symbol correction further down.
  const bool sonata = F == "Type3 Sonata";
  std::optional<std::uint32_t> k;
  if (sonata && N) {
    k = code_of_standard_glyph_name(*N);
    if (k == 0x21u) return S::clef_of(ClefKind::G8vb);
  }
  // 0xFFFD is the Unicode replacement character, so it counts as no Unicode value at all. In that
  // state the byte alone identifies the whole rest of a Maestro font, and the test must come
  // before 0xFFFD is taken as a character below.
  if (c == 0x21 && (!u || *u == 0xFFFD) && maestro) return S::rest_of(RestKind::Whole);
  std::optional<std::uint32_t> ch;
  // With an unusable Unicode value, a high byte is taken as it stands, not through Mac Roman. The
  // next line lets a standard glyph name override it.
  if (u && *u == 0xFFFD && in(c, 0xA0, 0xFF)) ch = c;
  if (k) ch = k;
  if (!ch && u) {
    const std::uint32_t p = c - 1;
    // Detects a Unicode value that is the Symbol reading of the code one lower, and goes back to
    // the byte. For c = 0x72, p is 0x71, whose Symbol character is 0x3B8; if u is 0x3B8 too, the
    // character is 0x72 and not theta. With c = 0, p wraps to a huge value and the range test
    // turns it away.
    ch = (!sonata && in(p, 0x20, 0x7E) && *u == symbol_shifted(p)) ? (c & 0xFF) : *u;
  }
  // Any given Unicode value has filled ch by now, so this serves glyphs without one. A code above
  // 0xFF cannot be a Mac Roman byte and ends as unknown.
  if (!ch && c <= 0xFF) ch = mac_roman_char(c);
  if (!ch) return unknown();
  const FinaleFontContext font{lf, starts(lf, "opus") || starts(lf, "helsinki"), F, c};
  // Symbol fonts often place their bytes at 0xF000 plus the byte, so the low byte is read as Mac
  // Roman: 0xF071 becomes 'q'. This must come before the SMuFL test, whose range 0xE000 to 0xF8FF
  // includes these codes.
  if (in(*ch, 0xF020, 0xF0FF)) {
    const std::uint32_t ch2 = mac_roman_char(*ch & 0xFF);
    if (ch2 == 'O' || ch2 == 0x201A) return S::head_of(HeadKind::Diamond);
    return finale_text_font_symbol(font, ch2);
  }
  if (in(*ch, 0xE000, 0xF8FF)) return smufl_code_symbol(*ch);
  if (sonata) {
    // The font's own table goes first, so its meaning wins where the general text font table also
    // knows the character.
    S s = type3_sonata_extra(*ch);
    if (s.kind != K::Unknown) return s;
  }
  return finale_text_font_symbol(font, *ch);
}

}  // namespace

// Finds the character code of a Capella glyph, from its glyph number when the Unicode value is
// absent or unusable, and otherwise from the Unicode value. An empty result means that no code
// could be settled.
std::optional<std::uint32_t> capella_code(std::string_view font_name, std::uint32_t code,
                                          std::optional<std::uint32_t> u,
                                          const std::optional<std::string>& glyph_name) {
  // Pairs of glyph number and character code for the two glyph orders. The same number can stand
  // for different codes: glyph 10 is 0x2E in the first table and 0x33 in the second, so the right
  // order must be chosen before the lookup.
  static const std::pair<std::uint16_t, std::uint8_t> kOrderA[] = {
      {10, 0x2E},  {12, 0x30},  {14, 0x32},  {15, 0x33},  {16, 0x34},  {18, 0x36},  {20, 0x38},  {21, 0x39},
      {22, 0x3A},  {23, 0x3B},  {29, 0x41},  {33, 0x45},  {36, 0x48},  {37, 0x49},  {38, 0x4A},  {39, 0x4B},
      {40, 0x4C},  {45, 0x51},  {46, 0x52},  {47, 0x53},  {49, 0x55},  {81, 0x75},  {107, 0xB0}, {155, 0xE3},
      {156, 0xE4}, {157, 0xE5}, {158, 0xE6}, {159, 0xE7}, {162, 0xEA}, {163, 0xEB}, {169, 0xF1}};
  static const std::pair<std::uint16_t, std::uint8_t> kOrderB[] = {
      {4, 0x2E},  {9, 0x32},  {10, 0x33}, {11, 0x34},  {13, 0x36},  {17, 0x3A},  {18, 0x3B},  {20, 0x41},  {22, 0x43},
      {23, 0x44}, {24, 0x45}, {25, 0x46}, {27, 0x48},  {28, 0x49},  {29, 0x4A},  {30, 0x4B},  {31, 0x4C},  {32, 0x4D},
      {36, 0x51}, {37, 0x52}, {38, 0x53}, {40, 0x55},  {55, 0x6B},  {58, 0x70},  {62, 0x74},  {63, 0x75},  {84, 0xB0},
      {96, 0xE3}, {97, 0xE6}, {98, 0xE7}, {101, 0xEA}, {102, 0xEB}, {108, 0xF1}, {114, 0xF9}, {127, 0xE5}, {128, 0xE4}};
  const std::string lf = lower(font_name);
  const bool identity = contains(lf, "identity");
  // In an identity-encoded font, a Unicode value counts only within 0xF000 to 0xF0FF; any other
  // value is set aside in favour of the glyph number.
  if (!u || (identity && !in(*u, 0xF000, 0xF0FF))) {
    std::optional<std::uint32_t> g;
    // A glyph name, when present, is the sole source of the number: if it holds none, the result
    // is empty, even if the character code could have served. The limit of 0xFFFF matches the
    // 16-bit keys of the tables.
    if (glyph_name) {
      if (auto n = glyph_number(*glyph_name); n && *n <= 0xFFFF) g = n;
    } else if (identity && code < 0x10000) {
      g = code;
    }
    if (!g) return std::nullopt;
    const std::string_view suffix = " (glyph order B)";
    // The order is marked in the font name itself, as an exact ending that includes its case and
    // spaces. Whoever builds the name must keep that text the same as here; otherwise the first
    // table is used.
    const bool order_b = font_name.size() >= suffix.size() &&
                         font_name.substr(font_name.size() - suffix.size()) == suffix;
    if (order_b) {
      for (auto [n, c] : kOrderB)
        if (n == *g) return c;
    } else {
      for (auto [n, c] : kOrderA)
        if (n == *g) return c;
    }
    return std::nullopt;
  }
  // These values are returned unchanged, so a code from 0xF000 to 0xF0FF keeps its offset, while
  // the tables above give single bytes. A caller has to accept both forms.
  if (in(*u, 0xF000, 0xF0FF) || in(*u, 0x20, 0x7F) || (in(*u, 0xA0, 0xFF) && starts(lf, "capella3regular"))) return *u;
  // Runs Mac Roman backwards by trying each high byte: 0x201A is found at 0xE2. ASCII needs no
  // search, since the line above has already returned it.
  for (std::uint32_t b = 0x80; b <= 0xFF; ++b)
    if (mac_roman_char(b) == *u) return b;
  return std::nullopt;
}

// Takes the override marker first, then repairs the Unicode value, and then lets the font's family
// choose the table. The raw character code is passed along too, because some families are laid out
// by byte and others by character.
GlyphSymbol classify_text_glyph(std::string_view font_name, std::uint32_t code, std::optional<std::uint32_t> unicode,
                                const std::optional<std::string>& glyph_name) {
  // A marked name with a valid role wins over the font and all codes. If parse_role_name cannot
  // read the role, the glyph goes on through the normal rules with its name unchanged.
  if (glyph_name && glyph_name->size() >= kOverrideMarker.size() && starts(*glyph_name, kOverrideMarker))
    if (auto role = parse_role_name(std::string_view(*glyph_name).substr(kOverrideMarker.size())))
      return role_symbol(*role);
  const bool harp = is_harp_font_name(font_name);
  std::optional<std::uint32_t> u = unicode;
  if (harp && u) {
    // Tested before the conversion below, because Mac Roman turns 0xDC into 0x2039 and the double
    // sharp could then no longer be told by this value.
    if (*u == 0xDC) return S::accidental_of(AccidentalKind::DoubleSharp);
    if (*u <= 0xFF) u = mac_roman_char(*u);
  }
  // Applies when the glyph has no Unicode value: "uniE0A4" gives 0xE0A4. Surrogate values are
  // refused, as they are not characters. The value found here comes after the conversion above and
  // so is taken as it is.
  if (!u && glyph_name && glyph_name->size() == 7 && starts(*glyph_name, "uni")) {
    std::string_view digits = std::string_view(*glyph_name).substr((*glyph_name)[3] == '+' ? 4 : 3);
    if (auto v = name_text::hex_number(digits); v && !(*v >= 0xD800 && *v <= 0xDFFF) && *v <= 0x10FFFF) u = *v;
  }
  using F = MusicFontFamily;
  switch (classify_music_font(font_name)) {
    case F::Smufl: return smufl_rule(font_name, u, glyph_name);
    case F::Legacy: return legacy_rule(font_name, code, u, glyph_name);
    case F::OpusSpecial: {
      // Both steps bring the glyph to the character form that opus_special_symbol expects: a bare
      // byte goes through Mac Roman, and a value such as 0xF0B7 is first cut down to its low byte.
      // The second line leaves the first one's result alone, since that is not in the private
      // range.
      if (!u && code <= 0xFF) u = mac_roman_char(code);
      if (u && in(*u, 0xF020, 0xF0FF)) u = mac_roman_char(*u & 0xFF);
      return u ? opus_special_symbol(*u) : unknown();
    }
    case F::Feta: {
      // A glyph name decides alone for this family, even if its symbol turns out unknown. The
      // characters below serve glyphs without a name.
      if (glyph_name) return feta_glyph_symbol(*glyph_name);
      if (!u) return unknown();
      if (*u >= '0' && *u <= '9') return digit_or(*u);
      switch (*u) {
        case '+':
        case '.':
        case 'f':
        case 'm':
        case 'p':
        case 'r':
        case 's':
        case 'z': return ignored();
        default: return unknown();
      }
    }
    case F::MScore: {
      if (!u) return unknown();
      // SMuFL goes first here, so where the two layouts collide its meaning wins: 0xE100 is a
      // slash head. The font's own layout fills in codes that SMuFL leaves unknown, such as
      // 0xE12D, a black head.
      S s = smufl_code_symbol(*u);
      return s.kind != K::Unknown ? s : mscore_symbol(*u);
    }
    case F::MScoreVariant: {
      if (!u) return unknown();
      // The reverse of the case above: the font's own layout goes first, so 0xE100 is a whole
      // rest.
      S s = mscore_symbol(*u);
      if (s.kind == K::Unknown && !in(*u, 0xE100, 0xE2FF)) {
        S s2 = smufl_code_symbol(*u);
        // Outside the font's own block, SMuFL is trusted for ignored glyphs and repeat dots alone.
        // 0xE043 becomes a repeat dot, but 0xE0A4 stays unknown, although SMuFL would call it a
        // black head.
        if (s2.kind == K::Ignored || s2.kind == K::RepeatDot) return s2;
      }
      return s;
    }
    case F::NoteWorthy: {
      // A Unicode value above ASCII is replaced by the byte code, apart from the two characters
      // that noteworthy_symbol lists. If the code does not fit in a byte either, nothing is left
      // to read and the glyph is unknown.
      if (!u || (*u >= 0x80 && *u != 0x201A && *u != 0x2021))
        u = code < 0x100 ? std::optional<std::uint32_t>(code) : std::nullopt;
      return u ? noteworthy_symbol(*u) : unknown();
    }
    case F::TtkStava: return u ? ttkstava_symbol(*u) : unknown();
    case F::AloisenNew: return u ? aloisennew_symbol(*u) : unknown();
    case F::ExtraSymbols:
      if (!u) return unknown();
      if (*u == '#') return S::accidental_of(AccidentalKind::Sharp);
      if (*u == '>') return ignored();
      if (*u == 'n') return S::accidental_of(AccidentalKind::Natural);
      return unknown();
    // This family and the next are laid out by character code, so the Unicode value is not
    // consulted at all.
    case F::Mup: return code <= 0xFF ? mup_symbol(code) : unknown();
    case F::MusixTex: return musixtex_symbol(code);
    case F::MScoreText:
      // MuseScore sets its ottava marks (8va, 15mb ...) in its text font: those
      // code points are the marks, everything else of the font is text. A
      // glyph of the font found by its prints, its code not yet known, is
      // left to its print.
      if (u == 0xFFFF) return unknown();
      // The check of the kind is needed because 0xE51A and 0xE51B lie inside the range but are
      // ignored by smufl_code_symbol. They fall through to the line below, as does a glyph without
      // a Unicode value.
      if (u && in(*u, 0xE510, 0xE51E) && smufl_code_symbol(*u).kind == K::Ottava) return smufl_code_symbol(*u);
      return ignored();
    case F::OpusChords:
    case F::MusixTexSpecial:
    case F::FiguredBass: return ignored();
    case F::MusixTexSlurs: return S::of(K::SlurPiece);
    // Capella glyphs get no symbol here, whatever their code; capella_code yields a character code
    // for them, not a symbol.
    case F::Capella:
    case F::Other: return unknown();
  }
  // Each case above returns, so this is reached by a family value that has no case. A family added
  // to the enum without one would end here as unknown.
  return unknown();
}

}  // namespace tolvarine::score_reader
