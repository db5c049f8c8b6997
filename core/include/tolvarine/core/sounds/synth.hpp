#pragma once
// The cue sounds the program makes itself: the count-in before the acoustic
// page turn (three clicks a beat apart and a start sound on the fourth beat)
// and the two-tone chime of a tap. Each renders whole into one mono buffer at
// the output device's rate. They are pure functions: the same arguments give
// the same samples (the noise is hashed from the sample index). Arithmetic is
// in double; each sample is rounded to float when stored.

#include <cstdint>
#include <vector>

namespace tolvarine::core {

using Samples = std::vector<float>;

// A sample count from seconds times a rate: truncated towards zero; negative
// values and NaN give 0, values beyond the 64-bit range its largest value.
std::uint64_t as_sample_count(double value);

// Three clicks on beats 1 to 3 and the start sound on beat 4, then 0.4 s of
// tail: 3 beats + 0.4 s long. A beat period of 0 or below puts all four at
// the start; clicks closer than their length overlap and add up.
Samples render_count_in(std::uint32_t sample_rate, double beat_period_seconds);

// Two 70 ms bell tones (1480 Hz, then 988 Hz) 60 ms apart, at `level` (0..1,
// NaN as 0) times 0.9; each tone fades out over its last 4 ms.
Samples render_tap_sound(std::uint32_t sample_rate, float level);

// The building blocks, each rendering samples start..end (end excluded).
// A thump falling from 50 Hz towards 36 Hz; `phase` runs on from call to call.
Samples render_thump(double sample_rate, double& phase, std::uint64_t start, std::uint64_t end);
// Hashed noise decaying within 12 ms (level 0.5) or 50 ms (level 0.8).
Samples render_short_noise_burst(double sample_rate, std::uint64_t start, std::uint64_t end);
Samples render_long_noise_burst(double sample_rate, std::uint64_t start, std::uint64_t end);
// A bell tone: a linear attack of `attack_samples`, then an exponential decay,
// the fundamental with a partial at 2.76 times it.
Samples render_chime_tone(double sample_rate, double attack_samples, double decay_seconds, double frequency,
                          double level, std::uint64_t start, std::uint64_t end);

}  // namespace tolvarine::core
