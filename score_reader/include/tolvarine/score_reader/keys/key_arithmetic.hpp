#pragma once
// Key arithmetic: keys as fifths (positive sharps) moved by a number of
// semitones, their names and signatures, and the accidentals a bar's notes
// need under a key.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace tolvarine::score_reader {

// Keys: fifths (positive sharps), transposition in semitones.
struct TransposedKey {
  std::int32_t semitones = 0;
  std::int32_t steps = 0;
  std::int8_t fifths = 0;
  friend bool operator==(const TransposedKey&, const TransposedKey&) = default;
};
struct KeyStep {
  std::int64_t step = 0;
  std::int64_t alteration = 0;
  friend bool operator==(const KeyStep&, const KeyStep&) = default;
};
std::int8_t transpose_fifths(std::int8_t fifths, bool prefer_flats, std::int8_t semitones);
std::pair<bool, std::int8_t> key_interval(std::int8_t from_fifths, std::int8_t to_fifths);
TransposedKey transpose_key(std::int8_t fifths, bool prefer_flats, std::int8_t semitones);
std::string key_name(std::int8_t fifths);
std::vector<KeyStep> key_signature_steps(std::int8_t fifths);

struct NoteStep {
  std::int32_t step = 0, alteration = 0;
};
std::vector<std::pair<bool, std::int32_t>> mark_needed_accidentals(std::span<const NoteStep> notes,
                                                                   const std::array<std::int32_t, 7>& key);

}  // namespace tolvarine::score_reader
