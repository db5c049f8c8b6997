#pragma once
// Measures read only in part, and the equality of two measures' music.

#include <optional>
#include <span>

#include "tolvarine/score_reader/reading/model.hpp"

namespace tolvarine::score_reader {

// Equal read music field by field (2/4 is not 1/2; a NaN head equals
// nothing), or the same culprit.
bool music_eq(const MeasureOutcome& a, const MeasureOutcome& b);

// The latest end (onset + duration) of the events of `first` and `second`,
// starting from `start`.
Frac latest_event_end(Frac start, std::span<const NoteEvent> first, std::span<const NoteEvent> second);

// How far the notes of a bar that does not fill reach, when that is short
// of its expected length; nothing for any other measure.
std::optional<Frac> partial_bar_length(const Measure& measure);

}  // namespace tolvarine::score_reader
