#pragma once
// Small hand-made pages for the region reader: staves of 0.04 height, bars
// of 0.2 width from x = 0.1 to 0.9.

#include <cstdint>
#include <vector>

#include "tolvarine/score_reader/reading/model.hpp"

namespace tolvarine::score_reader::region_fixtures {

inline NoteEvent note(std::uint8_t midi, Frac onset, Frac dur, std::uint8_t voice = 0) {
  return {midi, onset, dur, voice};
}

inline MeasureMusic music(Frac length, std::vector<NoteEvent> notes = {}) {
  MeasureMusic m;
  m.length = length;
  m.notes = std::move(notes);
  return m;
}

// One whole note of `midi` in a bar of 4/4.
inline MeasureMusic whole(std::uint8_t midi) { return music({1, 1}, {note(midi, {0, 1}, {1, 1})}); }

inline Measure bar(std::uint64_t staff, int column, MeasureOutcome outcome) {
  Measure m;
  m.staff = staff;
  m.x0 = 0.1f + 0.2f * static_cast<float>(column);
  m.x1 = m.x0 + 0.2f;
  m.clef = Clef::G;
  m.music = std::move(outcome);
  return m;
}

inline Measure refused(std::uint64_t staff, int column, Culprit c) { return bar(staff, column, unexpected(c)); }

// Staves at the given tops, each system listed by number.
inline PageNotation page_of(std::vector<std::pair<float, std::uint64_t>> staves) {
  PageNotation p;
  for (auto [top, system] : staves) p.staves.push_back({top, top + 0.04f, 0.1f, 0.9f, system, {}});
  return p;
}

// Two systems of two staves (tops 0.10, 0.20 and 0.50, 0.60); every staff
// has four whole-note bars, pitch 60 + 10 * staff + column.
inline PageNotation two_systems() {
  PageNotation p = page_of({{0.10f, 0}, {0.20f, 0}, {0.50f, 1}, {0.60f, 1}});
  for (std::uint64_t s = 0; s < 4; ++s)
    for (int c = 0; c < 4; ++c) p.measures.push_back(bar(s, c, whole(static_cast<std::uint8_t>(60 + 10 * s + c))));
  return p;
}

}  // namespace tolvarine::score_reader::region_fixtures
