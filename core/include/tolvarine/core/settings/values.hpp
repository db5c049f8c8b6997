#pragma once
// The enumerations and small values of the settings file. The file writes
// enumerations by variant name (variant_names.hpp); the two whose variants
// carry values, InstrumentChoice and RampEvery, have their own readers and
// writers here.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "tolvarine/base/json_reader.hpp"
#include "tolvarine/core/records/compact_codec.hpp"
#include "tolvarine/core/records/enums.hpp"
#include "tolvarine/core/records/values.hpp"
#include "tolvarine/core/records/variant_names.hpp"

namespace tolvarine::core {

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
TOLVARINE_ENUM(MetronomeSound, Woodblock, HighLow)
TOLVARINE_NAMED_ENUM(Sensitivity, Low, Medium, High)
TOLVARINE_NAMED_ENUM(RampDirection, Up, Down)
TOLVARINE_NAMED_ENUM(NavAction, ScrollDown, ScrollUp, PageDown, PageUp, Disabled)
TOLVARINE_NAMED_ENUM(GestureSensitivity, Low, Medium, High, UltraHigh, Maximum)
TOLVARINE_NAMED_ENUM(ExportFormat, MusicXml, Midi, Mxl)
TOLVARINE_NAMED_ENUM(PedalAction, NextPage, PreviousPage, NextHalfPage, PreviousHalfPage, FirstPage, LastPage,
                     ToggleMetronome, None)
TOLVARINE_NAMED_ENUM(InstrumentKind, Piano, Guitar, Strings, Voice)
TOLVARINE_NAMED_ENUM(KeyboardPreset, FiveFinger, TriadRoot, Triad1st, Triad2nd, Octave)
TOLVARINE_NAMED_ENUM(FingerboardPreset, FirstHigh2, FirstLow2, FirstLow1, FirstHigh3, Third, Fifth)
TOLVARINE_NAMED_ENUM(ViolinString, G, D, A, E)

// The enumerations shared with the annotation records (and MetronomeSound,
// shared with the live-room messages) are the records' own declarations, so
// that each name has one definition in the program.

// Other names the JSON forms use for the same enumerations.
using MaskingTapeShape = MaskShape;
using MaskingTapeStyle = TapeStyle;

// Colours are the annotation records' own (Color, red, green, blue, alpha);
// a colour without alpha is three bytes.
using Rgba = Color;
using Rgb = std::array<std::uint8_t, 3>;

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
