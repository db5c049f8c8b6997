/*
 * Turns the names of Feta music glyphs into GlyphSymbol values, renders such values as text, and
 * picks a classifier mode from the environment. A name passes through a chain of tests that runs
 * from the specific to the general: digits, a table of exact names, patterns for heads and flags,
 * then prefixes and names to ignore. The first match wins, so the order of the tests is part of
 * the result. The text form doubles as a comparison key, since the glyph-print lookup matches it
 * against stored strings.
 */
#include "tolvarine/score_reader/symbols/glyph_symbol.hpp"

#include <charconv>
#include <cstdlib>
#include <mutex>
#include <unordered_map>

namespace tolvarine::score_reader {

namespace {

// These tables are indexed by the numeric value of an enumerator, so their entries must stand in
// the same order as the enum. A new enumerator needs its entry at the same position, or every
// later name shifts.
const char* const kKindNames[] = {
    "Head",       "Rest",       "Flag",       "Accidental", "Clef",         "Digit",   "TupletDigit", "TupletColon",
    "CommonTime", "CutTime",    "ClefOctave", "Dot",        "StringNumber", "Ottava",  "OttavaBassa", "Paren",
    "Ornament",   "GraceSlash", "GraceHead",  "Note",       "BreveRest",    "BarRest", "BarRepeat",   "PercussionClef",
    "XHead",      "SlashHead",  "RepeatDot",  "SlurPiece",  "Ignored",      "Unknown", "LostHead"};
const char* const kHeadNames[] = {"Black",   "Half",          "Whole",        "Breve",  "Square",
                                  "Diamond", "HollowDiamond", "BlackDiamond", "Hollow", "Longa"};
const char* const kRestNames[] = {"Whole",
                                  "Half",
                                  "Quarter",
                                  "Eighth",
                                  "Sixteenth",
                                  "ThirtySecond",
                                  "SixtyFourth",
                                  "HundredTwentyEighth",
                                  "TwoHundredFiftySixth",
                                  "FiveHundredTwelfth",
                                  "ThousandTwentyFourth"};
const char* const kAccidentalNames[] = {"Sharp", "Flat", "Natural", "DoubleSharp", "DoubleFlat"};
const char* const kClefNames[] = {"G",    "G8vb", "G8va", "G15ma",      "F",
                                  "F8vb", "F8va", "C",    "Percussion", "PercussionOneLine"};
const char* const kOrnamentNames[] = {"Trill", "Prall", "Mordent", "Turn", "ReverseTurn"};
const char* const kShapeNames[] = {"Normal", "X", "CircleX", "Triangle", "InvertedTriangle", "Slash"};

// Does no range check: the value must lie inside the table passed with it, so the enum and the
// table have to be paired correctly at each call.
template <typename E>
const char* name_of(const char* const* table, E e) {
  return table[static_cast<int>(e)];
}
const char* tf(bool b) { return b ? "true" : "false"; }

}  // namespace

// Only the fields that matter for the kind are printed; a raised flag with number 3 gives "Flag {
// up: true, count: 3 }". Spacing and punctuation count, because lookup_glyph_print compares this
// string for equality and a changed format would make stored prints fail to match.
std::string symbol_text(const GlyphSymbol& s) {
  const std::string name = kKindNames[static_cast<int>(s.kind)];
  switch (s.kind) {
    case SymbolKind::Head:
    case SymbolKind::SlashHead: return name + "(" + name_of(kHeadNames, s.head) + ")";
    case SymbolKind::Rest: return name + "(" + name_of(kRestNames, s.rest) + ")";
    case SymbolKind::Accidental: return name + "(" + name_of(kAccidentalNames, s.accidental) + ")";
    case SymbolKind::Clef: return name + "(" + name_of(kClefNames, s.clef) + ")";
    case SymbolKind::Ornament: return name + "(" + name_of(kOrnamentNames, s.ornament) + ")";
    case SymbolKind::Digit:
    case SymbolKind::TupletDigit: return name + "(" + std::to_string(s.number) + ")";
    case SymbolKind::Flag: return name + " { up: " + tf(s.up) + ", count: " + std::to_string(s.number) + " }";
    case SymbolKind::Note:
      return name + " { head: " + name_of(kHeadNames, s.head) + ", up: " + tf(s.up) +
             ", flags: " + std::to_string(s.number) + " }";
    case SymbolKind::Ottava:
      // The direction is optional, and an unset one prints as None, which keeps it distinct from
      // Some(false).
      return name + " { octaves: " + std::to_string(s.number) +
             ", down: " + (s.down ? std::string("Some(") + tf(*s.down) + ")" : std::string("None")) + " }";
    case SymbolKind::XHead:
      return name + "(DrumHead { shape: " + name_of(kShapeNames, s.drum.shape) +
             ", fill: " + name_of(kHeadNames, s.drum.fill) + " })";
    // The remaining kinds carry no printed detail, so two symbols of such a kind give the same
    // text even if other fields differ.
    default: return name;
  }
}

// Accepts a whole decimal number with at most one leading plus, which from_chars would not take
// itself: "+3" and "3" give 3. An empty string, a lone "+", trailing characters as in "3x", and a
// number too large for 32 bits all give nullopt.
std::optional<std::uint32_t> feta_flag_count(std::string_view rest) {
  if (!rest.empty() && rest[0] == '+') rest.remove_prefix(1);
  if (rest.empty()) return std::nullopt;
  std::uint32_t n = 0;
  auto [p, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), n);
  if (ec != std::errc() || p != rest.data() + rest.size()) return std::nullopt;
  return n;
}

GlyphSymbol feta_glyph_symbol(std::string_view name) {
  using S = GlyphSymbol;
  auto starts = [&](std::string_view p) { return name.substr(0, p.size()) == p; };
  // The size test must come first, as the unsigned subtraction would wrap for a name shorter than
  // the suffix. The prefix test needs none, because substr clamps its length.
  auto ends = [&](std::string_view p) { return name.size() >= p.size() && name.substr(name.size() - p.size()) == p; };
  // Settled before the digit step, which strips only "fattened." and would leave "fixedwidth." in
  // place, so these names would fall through the later tests instead of being ignored here.
  if (starts("fattened.fixedwidth.")) return S::of(SymbolKind::Ignored);
  {
    // Works on a copy, so the later tests still see the full name. "fattened.four.alt" loses its
    // prefix, then its suffix, and "four" gives digit 4.
    std::string_view d = name;
    if (d.substr(0, 9) == "fattened.") d.remove_prefix(9);
    if (d.size() >= 4 && d.substr(d.size() - 4) == ".alt") d.remove_suffix(4);
    static const char* const kDigits[] = {"zero", "one", "two",   "three", "four",
                                          "five", "six", "seven", "eight", "nine"};
    for (std::uint8_t i = 0; i < 10; ++i)
      if (d == kDigits[i]) return S::digit(i);
  }
  // Built once, on the first call that gets this far, and only read afterwards. The keys are
  // views, which is sound because they point at string literals; a key made from a temporary
  // string would dangle.
  static const std::unordered_map<std::string_view, GlyphSymbol> kFixed = [] {
    std::unordered_map<std::string_view, GlyphSymbol> m;
    auto put = [&](std::initializer_list<std::string_view> names, GlyphSymbol s) {
      // emplace keeps the first entry for a repeated name, so a later duplicate has no effect.
      for (auto n : names) m.emplace(n, s);
    };
    put({"noteheads.s0"}, S::head_of(HeadKind::Whole));
    put({"noteheads.s1"}, S::head_of(HeadKind::Half));
    put({"noteheads.s2"}, S::head_of(HeadKind::Black));
    put({"noteheads.sM1", "noteheads.sM1neomensural", "noteheads.srM1neomensural"}, S::head_of(HeadKind::Breve));
    put({"noteheads.uM2", "noteheads.dM2"}, S::head_of(HeadKind::Longa));
    put({"noteheads.s0slash"}, S::slash_head(HeadKind::Whole));
    put({"noteheads.s1slash"}, S::slash_head(HeadKind::Half));
    put({"noteheads.s2slash"}, S::slash_head(HeadKind::Black));
    put({"rests.0", "rests.0o"}, S::rest_of(RestKind::Whole));
    put({"rests.1", "rests.1o"}, S::rest_of(RestKind::Half));
    put({"rests.2", "rests.2classical"}, S::rest_of(RestKind::Quarter));
    put({"rests.3"}, S::rest_of(RestKind::Eighth));
    put({"rests.4"}, S::rest_of(RestKind::Sixteenth));
    put({"rests.5"}, S::rest_of(RestKind::ThirtySecond));
    put({"rests.6"}, S::rest_of(RestKind::SixtyFourth));
    put({"rests.7"}, S::rest_of(RestKind::HundredTwentyEighth));
    put({"rests.8"}, S::rest_of(RestKind::TwoHundredFiftySixth));
    put({"rests.9"}, S::rest_of(RestKind::FiveHundredTwelfth));
    put({"rests.10"}, S::rest_of(RestKind::ThousandTwentyFourth));
    put({"rests.M1", "rests.M2", "rests.M3"}, S::of(SymbolKind::BarRest));
    put({"clefs.G", "clefs.G_change"}, S::clef_of(ClefKind::G));
    put({"clefs.F", "clefs.F_change"}, S::clef_of(ClefKind::F));
    put({"clefs.C", "clefs.C_change"}, S::clef_of(ClefKind::C));
    put({"accidentals.sharp", "accidentals.2"}, S::accidental_of(AccidentalKind::Sharp));
    put({"accidentals.flat", "accidentals.M2"}, S::accidental_of(AccidentalKind::Flat));
    put({"accidentals.natural", "accidentals.0"}, S::accidental_of(AccidentalKind::Natural));
    put({"accidentals.doublesharp", "accidentals.4"}, S::accidental_of(AccidentalKind::DoubleSharp));
    put({"accidentals.flatflat", "accidentals.M4"}, S::accidental_of(AccidentalKind::DoubleFlat));
    put({"accidentals.leftparen", "accidentals.rightparen"}, S::of(SymbolKind::Paren));
    put({"dots.dot"}, S::of(SymbolKind::Dot));
    put({"timesig.C44"}, S::of(SymbolKind::CommonTime));
    put({"timesig.C22"}, S::of(SymbolKind::CutTime));
    // These need exact entries: the flag pattern further down would find no number in "grace" and
    // return Unknown.
    put({"flags.ugrace", "flags.dgrace"}, S::of(SymbolKind::GraceSlash));
    // Named ornaments must be matched here, ahead of the "scripts." prefix below that ignores
    // whatever is left. Several distinct signs share Trill, so the exact sign can't be recovered
    // from the symbol.
    put({"scripts.trill", "scripts.prallprall", "scripts.prallmordent", "scripts.upprall", "scripts.prallup",
         "scripts.downprall", "scripts.upmordent", "scripts.downmordent", "scripts.lineprall", "scripts.pralldown"},
        S::ornament_of(OrnamentKind::Trill));
    put({"scripts.prall"}, S::ornament_of(OrnamentKind::Prall));
    put({"scripts.mordent"}, S::ornament_of(OrnamentKind::Mordent));
    put({"scripts.turn", "scripts.haydnturn", "scripts.slashturn"}, S::ornament_of(OrnamentKind::Turn));
    put({"scripts.reverseturn"}, S::ornament_of(OrnamentKind::ReverseTurn));
    return m;
  }();
  if (auto it = kFixed.find(name); it != kFixed.end()) return it->second;
  if (starts("noteheads.s") && (ends("harmonic") || ends("diamond"))) {
    // "noteheads.s" is 11 characters long, so index 11 holds the value: "noteheads.s2harmonic" has
    // '2' there and gives BlackDiamond. Other characters, such as the 'M' in
    // "noteheads.sM1diamond", give the plain Diamond.
    const char c = name.size() > 11 ? name[11] : '\0';
    if (c == '0' || c == '1') return S::head_of(HeadKind::HollowDiamond);
    if (c == '2') return S::head_of(HeadKind::BlackDiamond);
    return S::head_of(HeadKind::Diamond);
  }
  // Triangle heads of each value ("noteheads.s2triangle", and the black
  // ones drawn for a stem up or down, "noteheads.u2triangle").
  if (starts("noteheads.") && ends("triangle") && name.size() == 20) {
    // Length 20 is "noteheads." (10), one direction letter, one value character and "triangle"
    // (8), so the value sits at index 11 and the letter before it isn't examined. An unlisted
    // value falls through and ends as Unknown.
    const char v = name[11];
    if (v == '0') return S::x_head(DrumShape::Triangle, HeadKind::Whole);
    if (v == '1') return S::x_head(DrumShape::Triangle, HeadKind::Half);
    if (v == '2') return S::x_head(DrumShape::Triangle, HeadKind::Black);
  }
  if (starts("flags.u") || starts("flags.d")) {
    // Index 6 is the direction letter and the number starts at 7. The lower bound keeps the
    // subtraction of 2 from wrapping, and the upper one keeps the count within eight bits.
    auto n = feta_flag_count(name.substr(7));
    // flags.u3 is an eighth's single flag, flags.u10 a 1024th's eight.
    if (n && *n >= 3 && *n <= 10) return S::flag(name[6] == 'u', static_cast<std::uint8_t>(*n - 2));
    // Numbers outside 3 to 10 and suffixes that aren't numbers end here, so "flags.u2" is Unknown.
    return S::of(SymbolKind::Unknown);
  }
  // Prefix matches are safe to be this broad only because the exact table has already claimed the
  // meaningful names. "brace" has no dot, so it covers numbered names such as "brace12".
  for (std::string_view p : {"scripts.", "brackettips.", "pedal.", "ties.", "figbass.", "brace"})
    if (starts(p)) return S::of(SymbolKind::Ignored);
  // The digit step strips ".alt" but not this suffix, so "four.figbass" is ignored rather than
  // read as a digit.
  if (ends(".figbass")) return S::of(SymbolKind::Ignored);
  // Compared whole, not as prefixes: "f" is ignored while "ff" goes on to Unknown.
  for (std::string_view n :
       {"plus", "space", "comma", "period", "hyphen", "endash", "arpeggio", "f", "m", "p", "r", "s", "z"})
    if (name == n) return S::of(SymbolKind::Ignored);
  // Unknown marks a name that no rule recognised, including an empty one, whereas Ignored marks a
  // recognised name that carries no symbol here.
  return S::of(SymbolKind::Unknown);
}

// Only the exact string "1" switches a mode on; null, "0" and "true" count as off. When both are
// set, blind wins and the result is 1.
int classifier_mode_from(const char* blind, const char* shape_unknown) {
  if (blind && std::string_view(blind) == "1") return 1;
  if (shape_unknown && std::string_view(shape_unknown) == "1") return 2;
  return 0;
}

// The environment is read on the first call and the result kept, so changing either variable later
// in the process has no effect. getenv returns null for an unset variable, which
// classifier_mode_from accepts.
int classifier_mode() {
  static const int mode = classifier_mode_from(std::getenv("SCORE_READER_BLIND"),
                                               std::getenv("SCORE_READER_SHAPE_UNKNOWN"));
  return mode;
}

}  // namespace tolvarine::score_reader
