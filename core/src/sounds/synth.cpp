/*
 * Renders a count-in and a two-tone tap as float samples. Each voice computes the samples numbered
 * from `start` up to but not including `end`, with time as sample number over rate, so a sound can
 * be made in pieces that join. `render_count_in` adds its voices into a silent buffer at beat
 * offsets; `render_tap_sound` sets two faded tones one behind the other with silence between them.
 */
#include "tolvarine/core/sounds/synth.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace tolvarine::core {
namespace {

constexpr double two_pi = 2 * std::numbers::pi;

std::uint64_t saturating_add(std::uint64_t a, std::uint64_t b) {
  return a > std::numeric_limits<std::uint64_t>::max() - b ? std::numeric_limits<std::uint64_t>::max() : a + b;
}
std::uint64_t saturating_mul(std::uint64_t a, std::uint64_t b) {
  return b != 0 && a > std::numeric_limits<std::uint64_t>::max() / b ? std::numeric_limits<std::uint64_t>::max()
                                                                     : a * b;
}

Samples noise_burst(double rate, std::uint32_t seed, double level, double decay, std::uint64_t start,
                    std::uint64_t end) {
  Samples out;
  out.reserve(end > start ? end - start : 0);
  for (std::uint64_t n = start; n < end; ++n) {
    // Hashes the sample number instead of stepping a generator, so sample n is the same whichever
    // range it is rendered in.
    std::uint32_t h = seed + static_cast<std::uint32_t>(n) * 0x9E3779B9u;
    h ^= 0x85EBCA6Bu;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    const double u = h / 4294967295.0;
    out.push_back(static_cast<float>((2 * u - 1) * level * std::exp((static_cast<double>(n) / rate) / -decay)));
  }
  return out;
}

// Adds `sound` into `buffer` from `offset` on; what falls past the end is dropped.
void mix_at(Samples& buffer, const Samples& sound, std::uint64_t offset) {
  // Tested first because the subtraction below would wrap for an offset past the end.
  if (offset >= buffer.size()) return;
  const std::size_t n = std::min<std::size_t>(sound.size(), buffer.size() - offset);
  for (std::size_t i = 0; i < n; ++i)
    buffer[offset + i] = static_cast<float>(static_cast<double>(buffer[offset + i]) + sound[i]);
}

// The last min(fade, size) samples ramp down linearly; the very last is 0.
void fade_out(Samples& tone, std::uint64_t fade) {
  // With four samples to fade, the factors are 3/4, 2/4, 1/4 and 0.
  const std::size_t m = std::min<std::size_t>(fade, tone.size());
  const std::size_t first = tone.size() - m;
  for (std::size_t j = 0; j < m; ++j)
    tone[first + j] = static_cast<float>(tone[first + j] * (static_cast<double>(m - 1 - j) / static_cast<double>(m)));
}

}  // namespace

std::uint64_t as_sample_count(double value) {
  if (!(value > 0)) return 0;  // NaN too
  // This is 2^64, the first double out of range; converting it or infinity would be undefined.
  if (value >= 18446744073709551616.0) return std::numeric_limits<std::uint64_t>::max();
  return static_cast<std::uint64_t>(value);
}

Samples render_thump(double rate, double& phase, std::uint64_t start, std::uint64_t end) {
  Samples out;
  out.reserve(end > start ? end - start : 0);
  for (std::uint64_t n = start; n < end; ++n) {
    const double t = static_cast<double>(n) / rate;
    // The pitch falls from 50 Hz towards 36 Hz. The phase is summed step by step to keep the wave
    // unbroken, and a caller rendering in pieces must pass the same `phase` on to the next range.
    phase += (36 + 14 * std::exp(-t / 0.02)) * two_pi / rate;
    out.push_back(static_cast<float>(std::exp(-t / 0.08) * std::sin(phase) * 0.25));
  }
  return out;
}

Samples render_short_noise_burst(double rate, std::uint64_t start, std::uint64_t end) {
  return noise_burst(rate, 0x14E37411u, 0.5, 0.012, start, end);
}

Samples render_long_noise_burst(double rate, std::uint64_t start, std::uint64_t end) {
  return noise_burst(rate, 0x360E51B7u, 0.8, 0.05, start, end);
}

Samples render_chime_tone(double rate, double attack, double decay, double frequency, double level, std::uint64_t start,
                          std::uint64_t end) {
  Samples out;
  out.reserve(end > start ? end - start : 0);
  for (std::uint64_t n = start; n < end; ++n) {
    const double x = static_cast<double>(n);
    const double t = x / rate;
    // `attack` counts samples while `decay` is in seconds. The rise reaches 1 just where the decay
    // starts from 1, and an attack of 0 skips the division.
    const double envelope = x < attack ? x / attack : std::exp(-(t - attack / rate) / decay);
    const double partials = 0.75 * std::sin(two_pi * frequency * t) + 0.25 * std::sin(two_pi * 2.76 * frequency * t);
    out.push_back(static_cast<float>(envelope * level * partials));
  }
  return out;
}

Samples render_count_in(std::uint32_t sample_rate, double beat_period) {
  const double rate = sample_rate;
  const std::uint64_t beat = as_sample_count(beat_period * rate);
  // At 48000 Hz and 0.5 s a beat is 24000 samples and the total 72000 + 19200 = 91200. A period
  // that is zero, negative or NaN gives a beat of 0, so all sounds start together.
  const std::uint64_t total = saturating_add(saturating_mul(3, beat), as_sample_count(0.4 * rate));
  Samples buffer(total, 0.0f);
  const std::uint64_t thump_length = as_sample_count(0.25 * rate);
  const std::uint64_t short_noise_length = as_sample_count(0.08 * rate);
  const std::uint64_t long_noise_length = as_sample_count(0.2 * rate);
  for (std::uint64_t k = 0; k < 3; ++k) {
    const std::uint64_t offset = std::min(saturating_mul(k, beat), total);
    double phase = 0.0;
    mix_at(buffer, render_thump(rate, phase, 0, thump_length), offset);
    mix_at(buffer, render_short_noise_burst(rate, 0, short_noise_length), offset);
  }
  mix_at(buffer, render_long_noise_burst(rate, 0, long_noise_length), std::min(saturating_mul(3, beat), total));
  return buffer;
}

Samples render_tap_sound(std::uint32_t sample_rate, float level_in) {
  // NaN is handled apart because `clamp` would let it through; it gives silence.
  const double level = (std::isnan(level_in) ? 0.0 : std::clamp<double>(level_in, 0.0, 1.0)) * 0.9;
  const std::uint64_t tone_length = std::uint64_t{sample_rate} * 70 / 1000;
  // A sample rate of 0 gets a divisor of 1 here, while the lengths stay 0 and the result is empty.
  const double rate = sample_rate == 0 ? 1.0 : static_cast<double>(sample_rate);
  const double attack = std::max(rate / 1000, 1.0);
  const std::uint64_t fade = as_sample_count(4 * rate / 1000);

  Samples out = render_chime_tone(rate, attack, 0.014, 1480.0, level, 0, tone_length);
  fade_out(out, fade);
  // The fade has to come before this, since it works on the end of the vector. At 48000 Hz the
  // result is 3360 + 2880 + 3360 = 9600 samples.
  out.resize(out.size() + std::uint64_t{sample_rate} * 60 / 1000, 0.0f);
  Samples second = render_chime_tone(rate, attack, 0.014, 988.0, level, 0, tone_length);
  fade_out(second, fade);
  out.insert(out.end(), second.begin(), second.end());
  return out;
}

}  // namespace tolvarine::core
