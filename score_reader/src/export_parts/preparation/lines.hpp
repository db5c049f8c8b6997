#pragma once
// The lines (systems) of a page: its staff indices grouped by `system`.

#include <cstdint>
#include <map>
#include <vector>

#include "tolvarine/score_reader/reading/model.hpp"

namespace tolvarine::score_reader {

// Systems ascending, the staff indices of each in page order.
inline std::map<std::uint64_t, std::vector<std::uint64_t>> staves_by_system(const PageNotation& page) {
  std::map<std::uint64_t, std::vector<std::uint64_t>> lines;
  for (std::uint64_t s = 0; s < page.staves.size(); ++s) lines[page.staves[s].system].push_back(s);
  return lines;
}

inline bool is_empty_culprit(const Measure& m) { return !m.music && m.music.error() == Culprit::Empty; }

}  // namespace tolvarine::score_reader
