/*
 * Checks that each note's MIDI pitch lies within two semitones of its written letter in some
 * octave; k = 0 to 10 covers octaves -1 to 9, and unequal list sizes fail.
 */
#include "musicxml/written_steps.hpp"

namespace tolvarine::score_reader {

bool steps_agree(const std::vector<NoteEvent>& notes, const std::vector<std::int32_t>& steps) {
  if (notes.size() != steps.size()) return false;
  static constexpr int kNatural[7] = {0, 2, 4, 5, 7, 9, 11};
  for (std::size_t i = 0; i < notes.size(); ++i) {
    const int letter = ((steps[i] % 7) + 7) % 7;
    const int d = static_cast<int>(notes[i].midi) - kNatural[letter];
    bool near = false;
    for (int k = 0; k <= 10 && !near; ++k) near = d >= 12 * k - 2 && d <= 12 * k + 2;
    if (!near) return false;
  }
  return true;
}

}  // namespace tolvarine::score_reader
