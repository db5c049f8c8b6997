#pragma once
// The ending bracket and repeat bar lines of the page's form at one measure.

#include <cstddef>
#include <optional>
#include <string>

#include "tolvarine/score_reader/reading/model.hpp"

namespace tolvarine::score_reader {

struct VoltaAtMeasure {
  // The passes of the ending drawn over the measure joined with ", "
  // ("1, 2"); absent when no ending spans it.
  std::optional<std::string> passes;
  bool begins = false;  // the ending begins at the measure
  bool ends = false;    // the ending ends at the measure
  bool closed = false;  // the ending's bracket is closed at its right end
  // A forward repeat bar line at the measure's left edge, a backward one at
  // its right edge; taken with or without an ending.
  bool repeat_start = false;
  bool repeat_end = false;
  friend bool operator==(const VoltaAtMeasure&, const VoltaAtMeasure&) = default;
};

// The form at measure `measure` of the page, looking only at marks drawn on a
// staff of the measure's system; nothing when the index is not a measure of
// the page. Never fails.
std::optional<VoltaAtMeasure> volta_at_measure(const PageNotation& page, std::size_t measure);

}  // namespace tolvarine::score_reader
