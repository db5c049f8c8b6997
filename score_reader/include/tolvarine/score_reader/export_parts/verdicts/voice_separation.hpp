#pragma once
// Keeping the notes of one voice of a bar from overlapping, so that the bar
// can be written as voices: the lowest voice free over a span, and moving
// every note that collides with an earlier note of its voice.

#include <cstdint>
#include <span>
#include <vector>

#include "tolvarine/score_reader/reading/model.hpp"

namespace tolvarine::score_reader {

// Whether two notes sound at the same time: each starts before the other
// ends. Notes with exactly the same onset and duration (the same terms) do
// not count: they are a chord of one voice.
bool notes_overlap(const NoteEvent& a, const NoteEvent& b);

// The lowest voice from 0 to 254 that no note of `notes` overlapping the
// span from `onset` to `onset + duration` uses; 255 when those are all taken
// and 255 is free, otherwise 0.
std::uint8_t first_free_voice(std::span<const NoteEvent> notes, Frac onset, Frac duration);

// Moves every note that overlaps an earlier note of its voice (earlier by
// onset, the longer first at one onset, `placed` before all of them) into
// the first free voice. Only the `voice` of entries of `notes` changes.
void separate_voices(std::vector<NoteEvent>& notes, std::span<const NoteEvent> placed);

}  // namespace tolvarine::score_reader
