/*
 * Turns the notes of a region read into sounding notes, one for one and in the same order, with
 * classical guitar in a G clef sounding an octave below its written pitch.
 */
#include "tolvarine/score_reader/region/hidden_bars.hpp"

namespace tolvarine::score_reader {

ScoreNote sounding_note_of(const PassageNote& note, std::uint8_t instrument) {
  std::uint8_t midi = note.pitch;
  // The pitch is unsigned, so a written 64 becomes 52 while anything below 12 stops at 0 instead
  // of wrapping round.
  if (instrument == kClassicalGuitar && note.clef == Clef::G) midi = midi >= 12 ? midi - 12 : 0;
  const std::uint32_t onset_den = note.onset.den == 0 ? 1 : note.onset.den;
  const std::uint32_t dur_den = note.duration.den == 0 ? 1 : note.duration.den;
  return {midi,    note.onset.num,        onset_den,       note.duration.num,
          dur_den, note.mark.has_value(), note.slurred_in, note.joined_to_next};
}

std::vector<ScoreNote> expand_hidden_bar_notes(const RegionRead& bars, std::uint8_t instrument) {
  std::vector<ScoreNote> out;
  out.reserve(bars.notes.size());
  for (const PassageNote& n : bars.notes) out.push_back(sounding_note_of(n, instrument));
  return out;
}

}  // namespace tolvarine::score_reader
