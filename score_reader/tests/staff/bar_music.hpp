#pragma once
// Bar readings built in code for the tests of what happens to a bar's music.

#include <cstdint>
#include <vector>

#include "tolvarine/score_reader/reading/model.hpp"

namespace tolvarine::score_reader::testing {

inline NoteEvent note(std::uint8_t midi, Frac onset, Frac dur, std::uint8_t voice = 0) {
  return {midi, onset, dur, voice};
}

// Music of `length` with the notes given, their heads at x 0.1, 0.2, ...
// and their steps 30, 31, ...
inline MeasureMusic music(Frac length, std::vector<NoteEvent> notes) {
  MeasureMusic m;
  m.length = length;
  for (std::size_t i = 0; i < notes.size(); ++i) {
    m.heads.push_back({0.1f * static_cast<float>(i + 1), 0.5f});
    m.written.steps.push_back(30 + static_cast<std::int32_t>(i));
  }
  m.notes = std::move(notes);
  m.written.complete = true;
  return m;
}

}  // namespace tolvarine::score_reader::testing
