#pragma once
// The voice timeline: a bar read as a sequence of columns in which time
// flows from column to column (each starts when the earliest sounding item
// ends), with voices as slots that become free when their last note ends.
// Columns printed slightly apart may also be read as one.

#include <vector>

#include "voices/layout.hpp"

namespace tolvarine::score_reader {

// Every distinct reading (voices ignored) that fills the bar exactly, in the
// order of the column merges tried; empty for more than 48 items, more than
// 8 mergeable column boundaries, or a whole rest after the first column.
std::vector<VoiceCandidate> read_voice_timeline(const VoiceItems& items, Frac expected, float hw,
                                                const HeadPitches& pitches);

}  // namespace tolvarine::score_reader
