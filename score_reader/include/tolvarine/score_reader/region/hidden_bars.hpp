#pragma once
// The bars hidden under a rectangle of a page (a masking tape) and the notes
// they sound.

#include <cstdint>
#include <vector>

#include "tolvarine/score_reader/region/reading.hpp"
#include "tolvarine/score_reader/region/score_note.hpp"

namespace tolvarine::score_reader {

// Instrument byte of the classical guitar, which sounds an octave below the
// treble clef it is written in.
inline constexpr std::uint8_t kClassicalGuitar = 0;

// The bars of `page` hidden under `rect` (page fractions), read in `mode`,
// or the culprit (its code is the failure code) why they cannot be played.
inline RegionOutcome compute_hidden_bars(const PageNotation& page, const Rect& rect, RegionMode mode) {
  return read_region(page, rect, mode);
}

// The note as it sounds on `instrument`: a note of a bar in treble clef is
// taken an octave lower (not below 0) for the classical guitar.
ScoreNote sounding_note_of(const PassageNote& note, std::uint8_t instrument);

// The notes of the hidden bars, bar by bar, as they sound on `instrument`.
std::vector<ScoreNote> expand_hidden_bar_notes(const RegionRead& bars, std::uint8_t instrument);

}  // namespace tolvarine::score_reader
