#pragma once
// Written note values of the MusicXML writer: note types, dots and tuplets,
// durations in divisions, beam levels, pitch spelling, key signatures, and
// the searches that turn a length, or a span of a bar, into written values.
// Pure computation on small values.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "tolvarine/score_reader/reading/frac.hpp"
#include "tolvarine/score_reader/reading/model.hpp"

namespace tolvarine::score_reader::musicxml {

struct NoteTypeInfo {
  std::string_view name;  // the text of the `type` element
  Frac length;            // whole notes
};

// Breve (index 0) to 128th (index 8), longest first, then the longa (index
// 9): the searches try the longa after every value it could stand for, so it
// writes only a length no breve or shorter value writes. The 256th to the
// 1024th (indices 10 to 12) follow it, shorter than any value before them.
inline constexpr std::array<NoteTypeInfo, 13> NOTE_TYPES = {{
    {"breve", {2, 1}},
    {"whole", {1, 1}},
    {"half", {1, 2}},
    {"quarter", {1, 4}},
    {"eighth", {1, 8}},
    {"16th", {1, 16}},
    {"32nd", {1, 32}},
    {"64th", {1, 64}},
    {"128th", {1, 128}},
    {"long", {4, 1}},
    {"256th", {1, 256}},
    {"512th", {1, 512}},
    {"1024th", {1, 1024}},
}};
inline constexpr std::uint64_t LONGA = 9;

// Actual notes in the time of normal notes, as `time-modification` writes it.
struct TupletRatio {
  std::uint32_t actual = 0;
  std::uint32_t normal = 0;
  friend bool operator==(const TupletRatio&, const TupletRatio&) = default;
};

// The ratios the searches know, in the order they are tried: triplets and
// quintuplets first (the span search tries them alone before the others),
// then the rarer groups, each ratio once in lowest terms (6:4 writes as 3:2,
// a duplet as dotted values), and the products a tuplet inside a triplet or
// a quintuplet makes.
inline constexpr std::array<TupletRatio, 16> TUPLET_RATIOS = {{{3, 2},
                                                               {5, 4},
                                                               {7, 4},
                                                               {9, 8},
                                                               {7, 8},
                                                               {11, 8},
                                                               {13, 8},
                                                               {15, 8},
                                                               {7, 6},
                                                               {5, 6},
                                                               {4, 3},
                                                               {5, 3},
                                                               {6, 5},
                                                               {9, 4},
                                                               {25, 16},
                                                               {15, 16}}};
// The leading ratios the span search tries alone first.
inline constexpr std::size_t COMMON_TUPLET_RATIOS = 2;

// The written value of a note or rest.
struct NoteValue {
  std::uint64_t type = 0;  // index into NOTE_TYPES
  std::optional<TupletRatio> tuplet;
  std::uint8_t dots = 0;
  friend bool operator==(const NoteValue&, const NoteValue&) = default;
};

// A value written at an onset of the bar.
struct PlacedValue {
  Frac onset;
  NoteValue value;
  friend bool operator==(const PlacedValue&, const PlacedValue&) = default;
};

// A pitch as `step`, `alter` and `octave` (middle C is C4).
struct Spelling {
  std::uint8_t step = 0;  // 0..6 for C, D, E, F, G, A, B
  std::int32_t alter = 0;
  std::int32_t octave = 0;
  friend bool operator==(const Spelling&, const Spelling&) = default;
};

inline constexpr std::array<std::string_view, 7> STEP_LETTERS = {"C", "D", "E", "F", "G", "A", "B"};

using KeyAlterations = std::array<std::int32_t, 7>;

// Reduced length of the value: dots add halves, a tuplet scales by normal/actual.
Frac value_duration(const NoteValue& value);
// The `type` text; "quarter" for an index outside NOTE_TYPES.
std::string_view note_type_name(std::uint64_t type);
// The MusicXML duration of a length, truncated; 0 for a zero denominator.
std::uint64_t to_divisions(Frac length, std::uint32_t divisions);
// The number of beams of one event of a voice: 0 for a rest, for an event
// without a value and for a quarter or longer (the longa too); 1 for an
// eighth .. 8 for a 1024th.
std::uint8_t beam_level(bool has_notes, const std::optional<NoteValue>& value);

std::optional<Spelling> spell_pitch(std::int32_t step, std::uint8_t midi);
// True when the lists run in parallel and every note can be spelled.
bool all_spellable(std::span<const NoteEvent> notes, std::span<const std::int32_t> steps);
std::string_view accidental_name(std::int32_t alter);
KeyAlterations key_alterations(std::int32_t fifths);

std::optional<NoteValue> value_for_length(Frac length);
std::optional<NoteValue> tuplet_value_for_length(Frac length, TupletRatio ratio);
// The ratio a group of `inner` makes inside a group of `outer`, in lowest terms.
TupletRatio nested_ratio(TupletRatio outer, TupletRatio inner);
// A value of a note inside a group of `inner` nested in one of `outer`: its
// tuplet the product, dotted as a group of `inner` alone may be.
std::optional<NoteValue> nested_value_for_length(Frac length, TupletRatio outer, TupletRatio inner);
// Tied plain pieces, longest first, at most eight; none when they cannot make it.
std::optional<std::vector<NoteValue>> split_length(Frac length);
// The pieces that write the span start..end of a voice.
std::optional<std::vector<PlacedValue>> split_span(Frac start, Frac end);

// An undotted value that ends by `end` and starts on a multiple of its length.
bool fits_aligned(Frac position, Frac end, const NoteValue& value);

using ValuePick = std::function<std::optional<NoteValue>(Frac position, Frac end)>;
std::optional<std::vector<PlacedValue>> fill_span(Frac start, Frac end, const ValuePick& pick);
std::optional<NoteValue> pick_plain(Frac position, Frac end);
std::optional<NoteValue> pick_tuplet_first(Frac position, Frac end);
std::optional<NoteValue> pick_plain_first(Frac position, Frac end);

}  // namespace tolvarine::score_reader::musicxml
