#pragma once
// Enumerations that the settings file and the JSON form of the annotation
// file write by variant name, with their name tables. The index of a variant
// is its position in the table; it is the value kept in memory and in the
// binary layouts, and is never accepted in JSON.
//
// Reading a unit variant accepts a JSON string holding the exact name, or an
// object whose only member is the name with the value null; the JSON reader
// finds the names through json_variant_names. The two enumerations whose
// variants carry values, InstrumentChoice and RampEvery, have their own
// readers and writers here.

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "tolvarine/base/json_reader.hpp"

namespace tolvarine::core {

// EnumTraits<E>::names lists the variant names in index order;
// EnumTraits<E>::type is the enumeration's name for error texts.
template <class E>
struct EnumTraits;

template <class E>
concept NamedEnum = requires { EnumTraits<E>::names; };

template <NamedEnum E>
constexpr std::size_t enum_count() { return EnumTraits<E>::names.size(); }

template <NamedEnum E>
constexpr std::string_view enum_name(E value) {
  auto index = static_cast<std::size_t>(value);
  return index < enum_count<E>() ? EnumTraits<E>::names[index] : std::string_view{};
}

// Exact, case-sensitive match of a decoded name.
template <NamedEnum E>
constexpr std::optional<E> enum_from_name(std::string_view name) {
  const auto& names = EnumTraits<E>::names;
  for (std::size_t i = 0; i < names.size(); ++i)
    if (names[i] == name) return static_cast<E>(i);
  return std::nullopt;
}

// The names for the JSON reader and writer (found by argument lookup).
template <NamedEnum E>
constexpr std::span<const std::string_view> json_variant_names(E) {
  return EnumTraits<E>::names;
}

#define TOLVARINE_NAMED_ENUM(E, ...)                                              \
  enum class E : std::uint8_t { __VA_ARGS__ };                                    \
  template <>                                                                     \
  struct EnumTraits<E> {                                                          \
    static constexpr std::string_view type = #E;                                  \
    static constexpr auto names = [] {                                            \
      constexpr std::string_view all = #__VA_ARGS__;                              \
      std::array<std::string_view, std::count(all.begin(), all.end(), ',') + 1> out{}; \
      std::size_t at = 0, n = 0;                                                  \
      while (at < all.size()) {                                                   \
        while (all[at] == ' ') ++at;                                              \
        std::size_t end = all.find(',', at);                                      \
        if (end == std::string_view::npos) end = all.size();                      \
        out[n++] = all.substr(at, end - at);                                      \
        at = end + 1;                                                             \
      }                                                                           \
      return out;                                                                 \
    }();                                                                          \
  };

// --- settings file ---------------------------------------------------------
TOLVARINE_NAMED_ENUM(HistoryItemType, LocalPdf, RemoteRoom)
TOLVARINE_NAMED_ENUM(PageViewMode, Single, TwoPage, Book)
TOLVARINE_NAMED_ENUM(MarkupArrivalFlashStyle, vibrant, subtle, off)
// Thumbs verdict on a played-back bar; the only lower-case enumeration.
TOLVARINE_NAMED_ENUM(AuditionVerdict, up, down)
// The instrument carried by InstrumentChoice::Fixed.
TOLVARINE_NAMED_ENUM(AuditionInstrumentKind, ClassicalGuitar, Piano, Violin)
TOLVARINE_NAMED_ENUM(HiddenBarNotesLimit, One, Two, Three, Full)
TOLVARINE_NAMED_ENUM(NoteNameFormat, Scientific, Solfege)
TOLVARINE_NAMED_ENUM(MetronomeSound, Woodblock, HighLow)
TOLVARINE_NAMED_ENUM(Sensitivity, Low, Medium, High)
TOLVARINE_NAMED_ENUM(RampDirection, Up, Down)
TOLVARINE_NAMED_ENUM(NavAction, ScrollDown, ScrollUp, PageDown, PageUp, Disabled)
TOLVARINE_NAMED_ENUM(GestureSensitivity, Low, Medium, High, UltraHigh, Maximum)
TOLVARINE_NAMED_ENUM(ExportFormat, MusicXml, Midi, Mxl)
TOLVARINE_NAMED_ENUM(PedalAction, NextPage, PreviousPage, NextHalfPage, PreviousHalfPage, FirstPage,
                     LastPage, ToggleMetronome, None)
TOLVARINE_NAMED_ENUM(InstrumentKind, Piano, Guitar, Strings, Voice)
TOLVARINE_NAMED_ENUM(KeyboardPreset, FiveFinger, TriadRoot, Triad1st, Triad2nd, Octave)
TOLVARINE_NAMED_ENUM(FingerboardPreset, FirstHigh2, FirstLow2, FirstLow1, FirstHigh3, Third, Fifth)
TOLVARINE_NAMED_ENUM(ViolinString, G, D, A, E)

// --- shared with the annotation records ------------------------------------
TOLVARINE_NAMED_ENUM(PitchAccidental, Natural, Sharp, Flat)
TOLVARINE_NAMED_ENUM(NoteLetter, C, D, E, F, G, A, B)
TOLVARINE_NAMED_ENUM(ChordMode, Phrygian, PhrygianDominant)
TOLVARINE_NAMED_ENUM(ChordStyle, Standard, Symbolic)
TOLVARINE_NAMED_ENUM(ChordKind, Major, Minor, Diminished, Augmented, Sus2, Sus4, Power5, Major6, Minor6,
                     SixNine, Dominant7, Major7, Minor7, MinorMajor7, Diminished7, HalfDiminished7,
                     Augmented7, Dominant7Sus4, Dominant9, Major9, Minor9, Dominant11, Minor11,
                     Dominant13, Major13, Minor13, Add9, MinorAdd9, Add11)
TOLVARINE_NAMED_ENUM(ChordAlteration, Flat5, Sharp5, Flat9, Sharp9, Sharp11, Flat13, Alt, No3, No5)
TOLVARINE_NAMED_ENUM(MaskingTapeShape, Strip, Box)
TOLVARINE_NAMED_ENUM(MaskingTapeStyle, Ivory, Graphite, White)
TOLVARINE_NAMED_ENUM(ContactPoint, Tasto, Ordinario, Ponticello)
TOLVARINE_NAMED_ENUM(GuideLineStyle, Dashed, Solid, Portamento)
TOLVARINE_NAMED_ENUM(BowDivision, WholeBow, UpperHalf, LowerHalf, Middle, Frog, Point)
TOLVARINE_NAMED_ENUM(ViolinGuideKind, Shift, BowRuler)
TOLVARINE_NAMED_ENUM(BeatSubdivision, Quarter, Eighth, Sixteenth, ThirtySecond, Triplet, Sextuplet,
                     Quintuplet, Septuplet, Compound)
TOLVARINE_NAMED_ENUM(HairpinKind, Crescendo, Decrescendo, Arrow)
TOLVARINE_NAMED_ENUM(KeyboardLabels, Fingers, Pitches)
TOLVARINE_NAMED_ENUM(KeyboardHand, Right, Left)
TOLVARINE_NAMED_ENUM(HarmonicType, Natural, Artificial)
TOLVARINE_NAMED_ENUM(TouchInterval, Octave, Fifth, Fourth, MajorThird)
TOLVARINE_NAMED_ENUM(FingerboardInstrument, Violin, Viola, Cello)
TOLVARINE_NAMED_ENUM(PianoGuideKind, PedalLine, Substitution, HandDistribution)
TOLVARINE_NAMED_ENUM(SubstitutionMark, Sub12, Sub21, Sub45, Sub54, Sub34, Sub43, Sub13, ThumbUnder,
                     CrossOver3, CrossOver4)
TOLVARINE_NAMED_ENUM(HandMark, RightBracket, LeftBracket, ClefCrossUp, ClefCrossDown, ChordSplit)
TOLVARINE_NAMED_ENUM(PianoStampHand, None, Right, Left)
TOLVARINE_NAMED_ENUM(StemDirection, Auto, Up, Down)
TOLVARINE_NAMED_ENUM(StampAccidental, Sharp, Flat, Natural)
TOLVARINE_NAMED_ENUM(StaffClef, Treble, Bass, Alto, Tenor, None)
TOLVARINE_NAMED_ENUM(StaffAccidental, None, Sharp, Flat, Natural)
TOLVARINE_NAMED_ENUM(NoteValue, Whole, Half, Quarter, Eighth, Sixteenth, ThirtySecond, SixtyFourth)

// The instrument of passage audition and hidden bars: Auto, or Fixed with an
// instrument. JSON: "Auto" or {"Auto": null}; {"Fixed": "Piano"} (the
// instrument by name or as {"Piano": null}).
struct InstrumentChoice {
  std::optional<AuditionInstrumentKind> fixed;
  bool operator==(const InstrumentChoice&) const = default;
};

// Time between two tempo-ramp steps. JSON: {"Bars": n} or {"Seconds": n},
// n a 16-bit count; the bare names are refused.
struct RampEvery {
  enum class Unit : std::uint8_t { Bars, Seconds };
  Unit unit = Unit::Bars;
  std::uint16_t count = 4;
  bool operator==(const RampEvery&) const = default;
};

base::json::Result<void> json_read(base::json::Reader& r, InstrumentChoice& v);
void json_write(base::json::Writer& w, const InstrumentChoice& v);
base::json::Result<void> json_read(base::json::Reader& r, RampEvery& v);
void json_write(base::json::Writer& w, const RampEvery& v);

}  // namespace tolvarine::core
