#pragma once
// Chord events built in code for the tests of the staff reader's steps.

#include <utility>

#include "staff/chord_event.hpp"
#include "staff/head_list.hpp"

namespace tolvarine::score_reader::testing {

inline ChordEvent chord(HeadList heads, Frac dur, float x, Stem up = Stem::Up) {
  ChordEvent e;
  e.heads = std::move(heads);
  e.dur = dur;
  e.x = x;
  e.up = up;
  return e;
}

inline ChordEvent rest(Frac dur, float x, bool full_bar = false) {
  ChordEvent e;
  e.dur = dur;
  e.x = x;
  e.full_bar = full_bar;
  return e;
}

}  // namespace tolvarine::score_reader::testing
