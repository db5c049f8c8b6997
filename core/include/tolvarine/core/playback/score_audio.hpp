#pragma once
// Score notes into mono samples: a small additive synthesiser with three
// voices. A guitar string plucked at 0.18 of its length, piano strings
// stretched by their stiffness with a hammer noise at the attack, and a bowed
// violin with a formant near 2800 Hz and a vibrato fading in after a quarter
// second. No state and no threads: every function is pure.
//
// Times of a ScoreNote are fractions of a whole note from the clip's start;
// a whole note lasts 240 / bpm seconds (bpm 0 is read as 1, a denominator 0
// as 1). Samples are computed in double, the mix is soft-clipped with tanh
// and only then narrowed to float, so overlapping notes saturate smoothly.

#include <cstdint>
#include <span>
#include <vector>

#include "tolvarine/core/settings/values.hpp"
#include "tolvarine/score_reader/region/score_note.hpp"

namespace tolvarine::core {

using score_reader::ScoreNote;

// The voice of score playback: the instrument of the settings and of room
// auditions (ClassicalGuitar 0, Piano 1, Violin 2).
using PlaybackInstrument = AuditionInstrumentKind;

// Release of a note of the instrument after its written end, in seconds.
double instrument_release_secs(PlaybackInstrument instrument);

// Samples from clip time 0 to a fraction num/den of a whole note.
std::uint64_t whole_note_fraction_samples(std::uint64_t num, std::uint32_t den, std::uint16_t bpm,
                                          std::uint32_t sample_rate);

// The clip's length in samples: the latest onset + duration + the
// instrument's release; 0 without notes. A note sounds at most 32 seconds,
// and notes starting 20 minutes in or later are left out (a room's notes
// come from peers).
std::uint64_t score_clip_samples(std::span<const ScoreNote> notes, std::uint16_t bpm, PlaybackInstrument instrument,
                                 std::uint32_t sample_rate);

// One note of `duration` samples followed by its release (15 ms under a
// slur leaving it, else the instrument's), unclipped. The piano ignores the
// slur flags.
std::vector<double> render_note(std::uint8_t midi, std::uint64_t duration, bool slur_in, bool slur_out,
                                PlaybackInstrument instrument, std::uint32_t sample_rate);

// The whole clip from `start` to its end. Notes whose onset is before
// `start` are left out entirely.
std::vector<float> render_score_notes(std::span<const ScoreNote> notes, std::uint16_t bpm,
                                      PlaybackInstrument instrument, std::uint32_t sample_rate, std::uint64_t start);

// The clip's samples in [start, start + max_length), notes that began before
// the window contributing their tails; consecutive windows join without a seam.
std::vector<float> render_score_window(std::span<const ScoreNote> notes, std::uint16_t bpm,
                                       PlaybackInstrument instrument, std::uint32_t sample_rate, std::uint64_t start,
                                       std::uint64_t max_length);

// One note of `length_secs` (capped at 1.5 s, in whole milliseconds, at least
// one) with its release; nothing for a length that is not finite and positive.
std::vector<float> render_single_note(std::uint8_t midi, float length_secs, PlaybackInstrument instrument,
                                      std::uint32_t sample_rate);

}  // namespace tolvarine::core
