#pragma once
// Bars for the scene's tests: a bar read as one note that fills it, on a staff.

#include <cstdint>

#include "tolvarine/score_reader/reading/model.hpp"

namespace tolvarine::score_reader::testing {

inline Measure one_note_bar(Frac length, std::uint64_t staff = 0) {
  MeasureMusic m;
  m.length = length;
  m.notes = {{60, {0, 1}, length, 0}};
  m.heads = {{0.2f, 0.3f}};
  Measure bar;
  bar.staff = staff;
  bar.music = m;
  return bar;
}

}  // namespace tolvarine::score_reader::testing
