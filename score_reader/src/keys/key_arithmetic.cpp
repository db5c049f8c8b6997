/*
 * Handles keys as counts of fifths, negative for flats and positive for sharps: moves them by
 * semitones, names them, lists their signs and decides which notes need an accidental.
 * transpose_key takes the new key from transpose_fifths, then finds the number of steps that goes
 * with the semitones. Nothing is kept between calls.
 */
#include "tolvarine/score_reader/keys/key_arithmetic.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace tolvarine::score_reader {

namespace {
int mod(int a, int m) { return ((a % m) + m) % m; }
int tonic_pc(int f) { return mod(7 * f, 12); }
int tonic_step(int f) { return mod(4 * f, 7); }
}  // namespace

std::int8_t transpose_fifths(std::int8_t fifths, bool prefer_flats, std::int8_t semitones) {
  // The result lies in -6..6. From 0 up one semitone r is 7, giving -5; r = 6 stays 6 unless
  // prefer_flats makes it -6. A shift of 0 still respells 7 as -5.
  const int r = mod(fifths + 7 * semitones, 12);
  return static_cast<std::int8_t>((r >= 7 || (r == 6 && prefer_flats)) ? r - 12 : r);
}

std::pair<bool, std::int8_t> key_interval(std::int8_t from_fifths, std::int8_t to_fifths) {
  const int d = mod(tonic_pc(to_fifths) - tonic_pc(from_fifths), 12);
  // The interval is folded into -5..6. The flag is the prefer_flats that makes transpose_fifths
  // land on -6 instead of 6.
  return {to_fifths == -6, static_cast<std::int8_t>(d < 7 ? d : d - 12)};
}

TransposedKey transpose_key(std::int8_t fifths, bool prefer_flats, std::int8_t semitones) {
  TransposedKey k;
  k.fifths = transpose_fifths(fifths, prefer_flats, semitones);
  k.semitones = semitones;
  const int d = tonic_step(k.fifths) - tonic_step(fifths);
  const int octaves = static_cast<int>(std::floor(semitones / 12.0));
  const int t = 7 * octaves + mod(d, 7);
  const int s = semitones;
  auto dist = [&](int st) { return std::abs(12 * st - 7 * s); };
  // Picks the octave whose steps best match the semitones, 7 to 12. From -7 by 0 semitones the new
  // key is 5 and t is 6; the distances for 13, 6 and -1 are 156, 72 and 12, so steps is -1.
  if (dist(t + 7) < dist(t) && dist(t + 7) < dist(t - 7)) k.steps = t + 7;
  else if (dist(t) < dist(t - 7)) k.steps = t;
  else k.steps = t - 7;
  return k;
}

std::string key_name(std::int8_t fifths) {
  static const char* const kMajor[] = {"Cb", "Gb", "Db", "Ab", "Eb", "Bb", "F", "C",
                                       "G",  "D",  "A",  "E",  "B",  "F#", "C#"};
  static const char* const kMinor[] = {"Ab", "Eb", "Bb", "F",  "C",  "G",  "D", "A",
                                       "E",  "B",  "F#", "C#", "G#", "D#", "A#"};
  const int i = std::clamp<int>(fifths, -7, 7) + 7;
  return std::string(kMajor[i]) + " major / " + kMinor[i] + " minor";
}

std::vector<KeyStep> key_signature_steps(std::int8_t fifths) {
  static const int kSharps[] = {3, 0, 4, 1, 5, 2, 6};
  static const int kFlats[] = {6, 2, 5, 1, 4, 0, 3};
  std::vector<KeyStep> out;
  const int n = std::min(std::abs(int{fifths}), 7);
  for (int i = 0; i < n; ++i) out.push_back({fifths > 0 ? kSharps[i] : kFlats[i], fifths > 0 ? 1 : -1});
  return out;
}

std::vector<std::pair<bool, std::int32_t>> mark_needed_accidentals(std::span<const NoteStep> notes,
                                                                   const std::array<std::int32_t, 7>& key) {
  std::vector<std::pair<std::int32_t, std::int32_t>> memory;
  std::vector<std::pair<bool, std::int32_t>> out;
  for (const auto& n : notes) {
    auto it = std::find_if(memory.begin(), memory.end(), [&](const auto& m) { return m.first == n.step; });
    // Memory is keyed by the full step, so an accidental holds in its own octave only; a step not
    // yet altered takes the key's value for its class.
    const std::int32_t in_force = it != memory.end() ? it->second : key[static_cast<std::size_t>(mod(n.step, 7))];
    if (n.alteration != in_force) {
      out.push_back({true, n.alteration});
      if (it != memory.end()) it->second = n.alteration;
      else memory.push_back({n.step, n.alteration});
    } else {
      out.push_back({false, n.alteration});
    }
  }
  return out;
}

}  // namespace tolvarine::score_reader
