#pragma once
// A bar's music cut at a point of the bar: what begins before the point
// stays, shortened to end there.

#include <optional>

#include "tolvarine/score_reader/reading/model.hpp"

namespace tolvarine::score_reader {

// The music with the notes (and held and tied notes) that start before `cut`
// (whole notes from the bar's start), their durations ending by `cut`, the
// ornaments and graces of dropped notes dropped and the others renumbered,
// `length` set to `cut` and the written form marked incomplete. Without a
// cut point the music comes back as it was.
MeasureMusic split_bar_at_onset(MeasureMusic music, std::optional<Frac> cut);

}  // namespace tolvarine::score_reader
