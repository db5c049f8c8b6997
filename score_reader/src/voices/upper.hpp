#pragma once
// The upper-voice split: bars with an upper and a middle voice whose stems
// both point up over a lower voice with stems down. Some up-stem chords move
// to the middle voice (voice 1); the upper voice is 0, the lower voice 2.

#include <optional>
#include <vector>

#include "voices/layout.hpp"

namespace tolvarine::score_reader {

// Every admissible choice of middle-voice chords and every placement of the
// rests whose voices have sensible lengths and agree in time, in the order
// found, without repeats. In the strict setting stemless chords count as
// lower-voice chords, every up chord may move and the middle voice starts
// with the bar; in the plain setting it is moved to end with the upper voice.
std::vector<VoiceCandidate> split_upper_voices(const VoiceItems& items, std::optional<Frac> expected,
                                               const FitTest& fits, float hw, const HeadPitches& pitches, bool strict);

}  // namespace tolvarine::score_reader
