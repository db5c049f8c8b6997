#pragma once
// Test signals: notes with a few partials, a plucked envelope and silence
// between them, written into one mono buffer.

#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace tolvarine::core::listening::test {

struct Tone {
  std::vector<float> midi;  // one note, or the notes of a chord
  double start = 0;         // seconds
  double length = 0.4;
  float amplitude = 0.2f;
  int partials = 4;
  bool decay = true;  // plucked; else a steady level
};

inline float midi_hz(float midi) { return 440.0f * std::exp2((midi - 69.0f) / 12.0f); }

inline std::vector<float> render(const std::vector<Tone>& tones, std::uint32_t rate, double seconds) {
  std::vector<float> out(static_cast<std::size_t>(seconds * rate), 0.0f);
  for (const Tone& t : tones) {
    const auto first = static_cast<std::size_t>(t.start * rate);
    const auto count = static_cast<std::size_t>(t.length * rate);
    for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
      const double time = static_cast<double>(i) / rate;
      const double attack = std::min(1.0, time / 0.005);
      const double release = std::min(1.0, (t.length - time) / 0.01);
      const double env = attack * release * (t.decay ? std::exp(-time * 2.5) : 1.0);
      double v = 0;
      for (const float m : t.midi)
        for (int k = 1; k <= t.partials; ++k) v += std::sin(2 * std::numbers::pi * midi_hz(m) * k * time) / (k * k);
      out[first + i] += static_cast<float>(t.amplitude * env * v / static_cast<double>(t.midi.size()));
    }
  }
  return out;
}

// Low white noise, the same for every run.
inline void add_noise(std::vector<float>& signal, float level, std::uint32_t seed = 1) {
  std::uint32_t x = seed;
  for (float& s : signal) {
    x = x * 1664525u + 1013904223u;
    s += level * (static_cast<float>(x >> 8) / static_cast<float>(1u << 24) * 2.0f - 1.0f);
  }
}

}  // namespace tolvarine::core::listening::test
