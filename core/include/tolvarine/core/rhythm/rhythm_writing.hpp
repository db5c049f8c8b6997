#pragma once
// Writing a custom rhythm onto a ruler's rails: the note forms that may be
// written (the palette, in groups), which of them still fit the bar so that
// it can be completed, how much of the bar is left as the rhythm editor says
// it, and the edits the editor returns applied to one rail.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tolvarine/core/records/music.hpp"

namespace tolvarine::core {

enum class PaletteGroup : std::uint8_t {
  Notes,
  Dotted,
  Triplets,
  Quintuplets,
  Sextuplets,
  Septuplets,
  Duplets,
  Quadruplets,
};
std::string_view palette_group_label(PaletteGroup group);

using PaletteRows = std::vector<std::pair<PaletteGroup, std::vector<RhythmNote>>>;

// The writable forms, none of them rests, in groups; duplets and
// quadruplets only in a compound meter. Sixty-fourths are never offered.
PaletteRows rhythm_palette(const MetricRulerConfig& config);

// For every tick count from 0 to twelve beats (of a compound meter when
// `compound`), whether exactly that many ticks can be written with palette
// durations. Built once per process, read-only afterwards.
std::span<const std::uint8_t> fill_table(bool compound);

// Ticks of the bar not yet taken by `notes` (cut to the bar first).
std::uint32_t remaining_ticks(const MetricRulerConfig& config, const std::vector<RhythmNote>& notes);

// The palette with, in each group, only the forms (as rests when `rest`)
// after which the rest of the bar can still be filled. Groups that come
// out empty are kept.
PaletteRows placeable_notes(const MetricRulerConfig& config, const std::vector<RhythmNote>& notes, bool rest);

// "Measure full", or where the rail stands: "Beat 2 of 4 · 3 beats left".
std::string remaining_label(const MetricRulerConfig& config, const std::vector<RhythmNote>& notes);
// A tick count in beats of `beat` ticks: "1/2 beat", "1 1/2 beats", "2 beats".
std::string beats_label(std::uint32_t ticks, std::uint32_t beat);

// Both rails cut to the bar; an absent bottom rail stays absent.
CustomRhythm normalise_custom_rhythm(const MetricRulerConfig& config, const CustomRhythm& rhythm);

// What the rhythm editor asks for in one frame.
struct RhythmEdit {
  enum class Kind : std::uint8_t { Place, RemoveLast, Clear, Done } kind = Kind::Place;
  RhythmNote note;  // Place only
  friend bool operator==(const RhythmEdit&, const RhythmEdit&) = default;
};

// One edit of one rail (`bottom`: the bottom rail, the beat notes when the
// rhythm has none); none when nothing changed. A Place of a form that does
// not fit changes nothing; any change of the bottom rail makes it explicit.
// Done is the editor's own and changes nothing here.
std::optional<CustomRhythm> edit_custom_rhythm(const MetricRulerConfig& config, const CustomRhythm& rhythm, bool bottom,
                                               const RhythmEdit& edit);

}  // namespace tolvarine::core
