#pragma once
// The notation symbols glyphs are read as (head, rest, accidental and clef
// kinds, and `GlyphSymbol`): the font tables, the symbol classifiers and
// every later stage speak them.

#include <cmath>
#include <cstdint>
#include <optional>

#include "tolvarine/score_reader/reading/ornament_kind.hpp"

namespace tolvarine::score_reader {

// A Longa is a breve with a stem: four whole notes.
enum class HeadKind : std::uint8_t {
  Black,
  Half,
  Whole,
  Breve,
  Square,
  Diamond,
  HollowDiamond,
  BlackDiamond,
  Hollow,
  Longa
};
// A rest of kind k lasts 1/2^k of a whole note.
enum class RestKind : std::uint8_t {
  Whole,
  Half,
  Quarter,
  Eighth,
  Sixteenth,
  ThirtySecond,
  SixtyFourth,
  HundredTwentyEighth,
  TwoHundredFiftySixth,
  FiveHundredTwelfth,
  ThousandTwentyFourth,
};
enum class AccidentalKind : std::uint8_t { Sharp, Flat, Natural, DoubleSharp, DoubleFlat };
// The alteration in semitones an accidental writes.
constexpr int alteration_of(AccidentalKind a) {
  switch (a) {
    case AccidentalKind::Sharp: return 1;
    case AccidentalKind::Flat: return -1;
    case AccidentalKind::Natural: return 0;
    case AccidentalKind::DoubleSharp: return 2;
    case AccidentalKind::DoubleFlat: return -2;
  }
  return 0;
}
enum class ClefKind : std::uint8_t { G, G8vb, G8va, G15ma, F, F8vb, F8va, C, Percussion, PercussionOneLine };
enum class DrumShape : std::uint8_t { Normal, X, CircleX, Triangle, InvertedTriangle, Slash };

struct DrumHead {
  DrumShape shape = DrumShape::Normal;
  HeadKind fill = HeadKind::Black;
  friend bool operator==(const DrumHead&, const DrumHead&) = default;
};

enum class SymbolKind : std::uint8_t {
  Head,
  Rest,
  Flag,
  Accidental,
  Clef,
  Digit,
  TupletDigit,
  TupletColon,
  CommonTime,
  CutTime,
  ClefOctave,
  Dot,
  StringNumber,
  Ottava,
  OttavaBassa,
  Paren,
  Ornament,
  GraceSlash,
  GraceHead,
  Note,
  BreveRest,
  BarRest,
  BarRepeat,
  PercussionClef,
  XHead,
  SlashHead,
  RepeatDot,
  SlurPiece,
  Ignored,
  Unknown,
  LostHead
};

// A tagged value: `kind` says which payload fields carry meaning; the others
// stay at their defaults, so equality compares whole values.
struct GlyphSymbol {
  SymbolKind kind = SymbolKind::Unknown;
  HeadKind head = HeadKind::Black;  // Head, SlashHead, Note
  RestKind rest = RestKind::Whole;  // Rest
  AccidentalKind accidental = AccidentalKind::Sharp;
  ClefKind clef = ClefKind::G;
  OrnamentKind ornament = OrnamentKind::Trill;
  DrumHead drum;             // XHead
  bool up = false;           // Flag, Note
  std::uint8_t number = 0;   // Flag count, digit, octaves, Note flags
  std::optional<bool> down;  // Ottava
  friend bool operator==(const GlyphSymbol&, const GlyphSymbol&) = default;

  static constexpr GlyphSymbol of(SymbolKind k) {
    GlyphSymbol s;
    s.kind = k;
    return s;
  }
  static constexpr GlyphSymbol head_of(HeadKind h) {
    GlyphSymbol s = of(SymbolKind::Head);
    s.head = h;
    return s;
  }
  static constexpr GlyphSymbol slash_head(HeadKind h) {
    GlyphSymbol s = of(SymbolKind::SlashHead);
    s.head = h;
    return s;
  }
  static constexpr GlyphSymbol rest_of(RestKind r) {
    GlyphSymbol s = of(SymbolKind::Rest);
    s.rest = r;
    return s;
  }
  static constexpr GlyphSymbol flag(bool up, std::uint8_t count) {
    GlyphSymbol s = of(SymbolKind::Flag);
    s.up = up;
    s.number = count;
    return s;
  }
  static constexpr GlyphSymbol accidental_of(AccidentalKind a) {
    GlyphSymbol s = of(SymbolKind::Accidental);
    s.accidental = a;
    return s;
  }
  static constexpr GlyphSymbol clef_of(ClefKind c) {
    GlyphSymbol s = of(SymbolKind::Clef);
    s.clef = c;
    return s;
  }
  static constexpr GlyphSymbol digit(std::uint8_t d) {
    GlyphSymbol s = of(SymbolKind::Digit);
    s.number = d;
    return s;
  }
  static constexpr GlyphSymbol tuplet_digit(std::uint8_t d) {
    GlyphSymbol s = of(SymbolKind::TupletDigit);
    s.number = d;
    return s;
  }
  static constexpr GlyphSymbol ottava(std::uint8_t octaves, std::optional<bool> down) {
    GlyphSymbol s = of(SymbolKind::Ottava);
    s.number = octaves;
    s.down = down;
    return s;
  }
  static constexpr GlyphSymbol ornament_of(OrnamentKind o) {
    GlyphSymbol s = of(SymbolKind::Ornament);
    s.ornament = o;
    return s;
  }
  static constexpr GlyphSymbol note(HeadKind h, bool up, std::uint8_t flags) {
    GlyphSymbol s = of(SymbolKind::Note);
    s.head = h;
    s.up = up;
    s.number = flags;
    return s;
  }
  static constexpr GlyphSymbol x_head(DrumShape shape, HeadKind fill) {
    GlyphSymbol s = of(SymbolKind::XHead);
    s.drum = {shape, fill};
    return s;
  }
};

}  // namespace tolvarine::score_reader
