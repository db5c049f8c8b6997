#pragma once
// Small readings for the part builder's tests: lines of staves with bars of
// given lengths, every bar read in C major under a given meter with a treble
// clef unless a test changes it.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tolvarine/score_reader/reading/model.hpp"

namespace tolvarine::score_reader::testing {

inline MeasureMusic bar_music(Frac length, std::optional<Frac> meter = Frac{3, 4}) {
  MeasureMusic m;
  m.length = length;
  if (length.num != 0) {
    m.notes.push_back(NoteEvent{60, Frac{0, 1}, length, 0});
    m.heads.push_back(PagePoint{0, 0});
    m.written.steps.push_back(28);
  }
  m.written.key = std::array<std::int32_t, 7>{};
  if (meter) m.written.meter = WrittenMeter{*meter, std::nullopt, false};
  m.written.clef = ClefOnLine{Clef::G, 2};
  m.written.complete = true;
  return m;
}

// Appends a line (one system) of `staves` staves, each holding one bar per
// entry of `lengths`, the bars spread evenly between x 0.1 and 0.9.
inline void add_line(PageNotation& page, std::size_t staves, const std::vector<Frac>& lengths,
                     std::optional<Frac> meter = Frac{3, 4}) {
  const std::uint64_t system = page.staves.empty() ? 0 : page.staves.back().system + 1;
  for (std::size_t s = 0; s < staves; ++s) {
    const float top = 0.1f + 0.05f * static_cast<float>(page.staves.size());
    page.staves.push_back(Staff{top, top + 0.02f, 0.1f, 0.9f, system, std::nullopt});
    const std::size_t staff = page.staves.size() - 1;
    const float width = 0.8f / static_cast<float>(lengths.size());
    std::size_t i = 0;
    for (Frac len : lengths) {
      Measure m;
      m.staff = staff;
      m.x0 = 0.1f + width * static_cast<float>(i);
      m.x1 = i + 1 == lengths.size() ? 0.9f : 0.1f + width * static_cast<float>(i + 1);
      m.music = bar_music(len, meter);
      page.measures.push_back(std::move(m));
      ++i;
    }
  }
}

// The measure of `staff` numbered `bar` (from 0) on the page.
inline Measure& bar_of(PageNotation& page, std::size_t staff, std::size_t bar) {
  for (Measure& m : page.measures)
    if (m.staff == staff && bar-- == 0) return m;
  return page.measures.front();
}

}  // namespace tolvarine::score_reader::testing
