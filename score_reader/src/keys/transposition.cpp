#include "tolvarine/score_reader/keys/transposition.hpp"

#include <array>

namespace tolvarine::score_reader {

namespace {

constexpr std::array<std::int64_t, 7> kNatural = {0, 2, 4, 5, 7, 9, 11};

std::int64_t floor_div(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

std::int64_t natural_pitch(std::int64_t step) {
  const std::int64_t octave = floor_div(step, 7);
  return 12 * octave + kNatural[static_cast<std::size_t>(step - 7 * octave)];
}

// The step nearest `from` (moving up first, then down) that spells `pitch`
// within a double sharp or double flat, and that alteration. A whole octave
// is taken at once while it keeps the loop's outcome, so that a far-off
// alteration costs no long walk.
std::pair<std::int64_t, std::int64_t> respell(std::int64_t pitch, std::int64_t from) {
  std::int64_t m = from;
  if (pitch - natural_pitch(m) > 14) m += 7 * ((pitch - natural_pitch(m) - 3) / 12);
  while (pitch - natural_pitch(m) > 2) ++m;
  if (pitch - natural_pitch(m) < -14) m -= 7 * ((natural_pitch(m) - pitch - 3) / 12);
  while (pitch - natural_pitch(m) < -2) --m;
  return {m, pitch - natural_pitch(m)};
}

std::optional<int> step_class_of(char32_t letter) {
  static constexpr char32_t kLetters[] = {U'C', U'D', U'E', U'F', U'G', U'A', U'B'};
  for (int k = 0; k < 7; ++k)
    if (kLetters[k] == letter) return k;
  return std::nullopt;
}

}  // namespace

SpelledStep transpose_step(const KeyShift& shift, std::int32_t step, std::int32_t alter) {
  const std::int64_t pitch = natural_pitch(step) + alter + shift.semitones;
  const auto [m, a] = respell(pitch, std::int64_t{step} + shift.steps);
  return {static_cast<std::int32_t>(m), static_cast<std::int32_t>(a)};
}

Pitch transpose_letter(const KeyShift& shift, Pitch pitch) {
  const auto step_class = step_class_of(pitch.step);
  if (!step_class) return pitch;
  const std::int64_t p = 48 + kNatural[static_cast<std::size_t>(*step_class)] + pitch.alter + shift.semitones;
  const auto [m, a] = respell(p, 28 + *step_class + std::int64_t{shift.steps});
  static constexpr char32_t kLetters[] = {U'C', U'D', U'E', U'F', U'G', U'A', U'B'};
  return {kLetters[static_cast<std::size_t>(m - 7 * floor_div(m, 7))], static_cast<std::int8_t>(a)};
}

ChordRead transpose_chord_symbol(const KeyShift& shift, const ChordRead& chord) {
  ChordRead out = chord;
  out.root = transpose_letter(shift, chord.root);
  if (chord.bass) out.bass = transpose_letter(shift, *chord.bass);
  return out;
}

}  // namespace tolvarine::score_reader
