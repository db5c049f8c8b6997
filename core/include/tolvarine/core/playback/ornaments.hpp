#pragma once
// Ornaments written out for the players: a trill, prall, mordent, turn or
// reverse turn becomes the short notes a player would perform, with exact
// fractional onsets and lengths that end where the written note ends; and
// the notes of a part that sounds an octave below its writing (a guitar's)
// are lowered unless the caller keeps the octave.

#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "tolvarine/score_reader/reading/frac.hpp"
#include "tolvarine/score_reader/reading/model.hpp"
#include "tolvarine/score_reader/region/score_note.hpp"

namespace tolvarine::core {

struct OrnamentedNote {
  std::uint8_t midi = 0;
  score_reader::Frac onset{0, 1};
  score_reader::Frac length{0, 1};
  std::optional<score_reader::Ornamentation> ornament;
  bool slur_in = false, slur_out = false;
  std::uint8_t transposition = 255;  // 0: the part sounds an octave below; 255: none
};

// (pitch, length) of the notes one ornamented note is played as.
std::vector<std::pair<std::uint8_t, score_reader::Frac>> realise_ornament(std::uint8_t midi, score_reader::Frac length,
                                                                          const score_reader::Ornamentation& ornament);

// The notes as the players take them, ornaments written out, then `extra`
// unchanged.
std::vector<score_reader::ScoreNote> played_notes(std::span<const OrnamentedNote> notes,
                                                  std::span<const score_reader::ScoreNote> extra, bool keep_octave);

}  // namespace tolvarine::core
