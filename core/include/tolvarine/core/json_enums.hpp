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
#include <type_traits>

#include "tolvarine/base/json_reader.hpp"
#include "tolvarine/core/records.hpp"

namespace tolvarine::core {

// An enumeration takes part by a function variant_name_list(E) found by
// argument lookup, returning its variant names as one comma-separated text
// in index order (what TOLVARINE_NAMED_ENUM declares, and what the annotation
// records' enumerations declare the same way).
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
  { variant_name_list(e) } -> std::convertible_to<std::string_view>;
};

namespace enum_detail {
constexpr std::size_t count_names(std::string_view list) {
  return list.empty() ? 0 : static_cast<std::size_t>(std::count(list.begin(), list.end(), ',')) + 1;
}
template <class E>
constexpr auto split_names() {
  constexpr std::string_view list = variant_name_list(E{});
  std::array<std::string_view, count_names(list)> out{};
  std::size_t at = 0;
  for (std::size_t n = 0; n < out.size(); ++n) {
    std::size_t end = list.find(',', at);
    if (end == std::string_view::npos) end = list.size();
    std::string_view name = list.substr(at, end - at);
    while (!name.empty() && (name.front() == ' ' || name.front() == '\n')) name.remove_prefix(1);
    while (!name.empty() && (name.back() == ' ' || name.back() == '\n')) name.remove_suffix(1);
    out[n] = name;
    at = end + 1;
  }
  return out;
}
}  // namespace enum_detail

// The variant names in index order.
template <NamedEnum E>
inline constexpr auto enum_names = enum_detail::split_names<E>();

template <NamedEnum E>
constexpr std::size_t enum_count() {
  return enum_names<E>.size();
}

template <NamedEnum E>
constexpr std::string_view enum_name(E value) {
  auto index = static_cast<std::size_t>(value);
  return index < enum_count<E>() ? enum_names<E>[index] : std::string_view{};
}

// Exact, case-sensitive match of a decoded name.
template <NamedEnum E>
constexpr std::optional<E> enum_from_name(std::string_view name) {
  for (std::size_t i = 0; i < enum_count<E>(); ++i)
    if (enum_names<E>[i] == name) return static_cast<E>(i);
  return std::nullopt;
}

// The names for the JSON reader and writer (found by argument lookup).
template <NamedEnum E>
constexpr std::span<const std::string_view> json_variant_names(E) {
  return enum_names<E>;
}

#define TOLVARINE_NAMED_ENUM(E, ...)           \
  enum class E : std::uint8_t { __VA_ARGS__ }; \
  [[maybe_unused]] constexpr std::string_view variant_name_list(E) { return #__VA_ARGS__; }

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
