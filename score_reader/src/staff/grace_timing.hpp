#pragma once
// Grace notes in time: a read bar keeps its grace notes apart from its notes;
// whoever plays the bar gives each grace an onset and a duration taken from
// its main notes, so that the bar keeps its length.

#include <cstddef>
#include <utility>
#include <vector>

#include "tolvarine/score_reader/reading/model.hpp"

namespace tolvarine::score_reader {

// One grace note placed in time; `voice` is its main note's.
struct GraceTiming {
  Frac onset;
  Frac dur;
  std::uint8_t midi = 0;
  std::uint8_t voice = 0;
  PagePoint head;
  friend bool operator==(const GraceTiming&, const GraceTiming&) = default;
};

// The notes of the main chord of the note at `main`: the indices, ascending,
// of the notes with the same onset (terms equal) and voice. Empty when `main`
// is not an index of `notes`.
std::vector<std::size_t> grace_group_notes(const std::vector<NoteEvent>& notes, std::size_t main);

// The bar's notes with the graces' time taken out (entry k is still note k)
// and its graces in time, group by group (graces sharing main note and side,
// in order of their first member), members in list order. A grace whose main
// note does not exist is left out. Never fails.
std::pair<std::vector<NoteEvent>, std::vector<GraceTiming>> realize_grace_notes(const MeasureMusic& music);

}  // namespace tolvarine::score_reader
