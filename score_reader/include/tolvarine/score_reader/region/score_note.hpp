#pragma once
// A note to play: the record the players take, onset and duration in whole
// notes from the start of what is played.

#include <cstdint>

namespace tolvarine::score_reader {

struct ScoreNote {
  std::uint8_t midi = 0;
  std::uint32_t onset_num = 0;
  std::uint32_t onset_den = 1;
  std::uint32_t dur_num = 0;
  std::uint32_t dur_den = 1;
  bool ornament = false;  // the note carries an ornament
  bool slur_in = false;   // a slur arrives from the note before
  bool slur_out = false;  // a slur leaves toward the next note
  friend bool operator==(const ScoreNote&, const ScoreNote&) = default;
};

}  // namespace tolvarine::score_reader
