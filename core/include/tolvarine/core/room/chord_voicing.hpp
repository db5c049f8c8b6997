#pragma once
// The notes a chord stamp's chord sounds when a member auditions it: a close
// voicing above MIDI 48 with the bass an octave below. The same numbers play
// on this device and travel to the room, where they are played as they come,
// never voiced again.

#include <cstdint>
#include <span>
#include <vector>

#include "tolvarine/core/playback/score_audio.hpp"
#include "tolvarine/core/records/music.hpp"

namespace tolvarine::core {

// The kind's tones over the root (48 + its pitch class), the alterations in
// ascending order then the mode taking tones off and adding theirs, and the
// bass (36 + its pitch class) when it differs from the root; ascending,
// without repeats, never empty.
std::vector<std::uint8_t> chord_midis(const Chord& chord);

// One note per number, all from time 0 and half a whole note long.
std::vector<ScoreNote> chord_notes_from_midis(std::span<const std::uint8_t> midis);

// chord_notes_from_midis of chord_midis.
std::vector<ScoreNote> chord_audition_notes(const Chord& chord);

}  // namespace tolvarine::core
