#pragma once
// The volta bracket over a measure of a page and the repeat bar lines at its
// edges, on the staves of the measure's system.

#include <cstddef>
#include <optional>
#include <string>

#include "tolvarine/score_reader/reading/model.hpp"

namespace tolvarine::score_reader {

struct VoltaAtMeasure {
  std::optional<std::string> passes;  // "1, 2"; absent without a volta
  bool begins = false;
  bool ends = false;
  bool closed = false;
  bool repeat_start = false;  // a start repeat at the measure's left edge
  bool repeat_end = false;    // an end repeat at its right edge
};

// None when `measure` is not an index of the page's measures.
std::optional<VoltaAtMeasure> volta_at_measure(const PageNotation& page, std::size_t measure);

}  // namespace tolvarine::score_reader
