#pragma once
// Beams of a custom rhythm: which consecutive notes of a rail share a beam
// (a default rule by beat and tuplet group and the user's exceptions), the
// flip of one link, the gap a click on the ruler hits, and the rhythm ruler
// drawn with noteheads, stems and beams.

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "tolvarine/core/records/music.hpp"
#include "tolvarine/core/rhythm/ruler_layout.hpp"

namespace tolvarine::core {

// A note of a rail with its start tick within the bar.
struct PlacedNote {
  RhythmNote note;
  std::uint32_t start = 0;
};
std::vector<PlacedNote> placed_notes(const std::vector<RhythmNote>& notes);

// Not a rest, and an eighth or shorter.
bool beamable(const RhythmNote& note);

// One link per pair of consecutive notes: whether they share a beam.
std::vector<bool> default_beam_links(Subdivision subdivision, const std::vector<PlacedNote>& notes);
std::vector<bool> beam_links(Subdivision subdivision, const std::vector<PlacedNote>& notes,
                             const BeamOverrides& overrides, bool bottom);

// Half-open note ranges [first, last) of two or more beamed notes.
std::vector<std::pair<std::size_t, std::size_t>> beam_groups(const MetricRulerConfig& config,
                                                             const CustomRhythm& rhythm, const BeamOverrides& overrides,
                                                             bool bottom);

// The overrides with the link before the note starting at `tick` flipped;
// none when that gap cannot be toggled. A link flipped back to its default
// leaves no entry.
std::optional<BeamOverrides> toggle_beam_link(const MetricRulerConfig& config, const CustomRhythm& rhythm,
                                              const BeamOverrides& overrides, bool bottom, std::uint32_t tick);

// The gap between two beamable notes under a point in ruler coordinates:
// the rail (true: bottom) and the start tick of the later note.
std::optional<std::pair<bool, std::uint32_t>> hit_beam_gap(const MetricRulerConfig& config, const CustomRhythm& rhythm,
                                                           float length, float size, float px, float py);

// The rhythm ruler with its beamed notes drawn as noteheads, stems and beams.
RulerLayout layout_ruler_beams(const MetricRulerConfig& config, const CustomRhythm& rhythm,
                               const BeamOverrides& overrides, float length, float size);

}  // namespace tolvarine::core
