#pragma once
// The notes a staff bar plays: its events one after another from time 0,
// every head a note of the event's length (a rest only takes its time), in
// whole notes as the score player counts them.

#include <vector>

#include "tolvarine/core/playback/score_audio.hpp"
#include "tolvarine/core/records/music.hpp"

namespace tolvarine::core {

// Heads at the pitches the bar reads (its clef, the accidentals in force);
// the classical guitar sounds a treble-clef bar an octave lower, as it does
// a read score.
std::vector<ScoreNote> staff_bar_notes(const StaffBarData& bar, PlaybackInstrument instrument);

}  // namespace tolvarine::core
