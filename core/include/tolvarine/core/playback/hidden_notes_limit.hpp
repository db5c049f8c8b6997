#pragma once
// The notes of a masking tape that "Play hidden" plays under the notes limit:
// the first one, two or three onsets (a chord is one onset; ornament notes
// come along without counting), cut off where the last onset's notes end.

#include <span>
#include <vector>

#include "tolvarine/core/settings/values.hpp"
#include "tolvarine/score_reader/region/score_note.hpp"

namespace tolvarine::core {

// The notes to play, in their order; all of them for Full. A note that
// sounds past the cut-off ends there (its length kept when the shortened one
// does not fit 32-bit terms); an ornament note at or after it is left out.
// A denominator of 0 counts as 1.
std::vector<score_reader::ScoreNote> limit_hidden_notes(HiddenBarNotesLimit limit,
                                                        std::span<const score_reader::ScoreNote> notes);

}  // namespace tolvarine::core
