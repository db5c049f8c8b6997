#pragma once
// Whether the written steps of a bar still spell its pitches.

#include <cstdint>
#include <vector>

#include "tolvarine/score_reader/reading/model.hpp"

namespace tolvarine::score_reader {

// True when both lists are as long and every note's MIDI number lies within
// two semitones of its step's natural pitch class in some octave (the
// step's own octave is not looked at).
bool steps_agree(const std::vector<NoteEvent>& notes, const std::vector<std::int32_t>& steps);

}  // namespace tolvarine::score_reader
