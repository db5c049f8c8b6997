#pragma once
// Placing a voice reading into a bar's music: struck notes, notes held over
// from the previous bar, tied continuations (their time added to the note
// they continue), notes tied into a later bar or the next system, ornaments, head positions
// and written staff steps.

#include <vector>

#include "voices/layout.hpp"
#include "voices/ties.hpp"

namespace tolvarine::score_reader {

MeasureMusic place_voice_events(Frac length, std::vector<VoiceEvent> events, const StaffTies& ties,
                                const HeadPosition& head_position);

// The same into `out`, a music read of nothing yet (where the caller builds
// it in place).
void place_voice_events(MeasureMusic& out, Frac length, std::vector<VoiceEvent> events, const StaffTies& ties,
                        const HeadPosition& head_position);

}  // namespace tolvarine::score_reader
