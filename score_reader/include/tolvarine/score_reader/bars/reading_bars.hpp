#pragma once
// The bars of a reading: the measures, one per staff of a system, that sound
// at the same time, in reading order (page by page, system by system, left
// to right). The play order, the timelines and the anchors refer to bars by
// their index in this list.

#include <cstdint>
#include <span>
#include <vector>

#include "tolvarine/score_reader/reading/model.hpp"

namespace tolvarine::score_reader {

struct ReadingBar {
  // Indices into the page's `measures`: the reference staff's measure first,
  // then at most one measure of each other staff of the system.
  std::vector<std::uint64_t> measures;
  std::uint64_t page = 0;
  std::uint64_t system = 0;  // ordinal of the system on its page
  std::uint64_t bar = 0;     // ordinal of the bar within its system
  float x0 = 0;              // edges of the reference measure
  float x1 = 0;
  friend bool operator==(const ReadingBar&, const ReadingBar&) = default;
};

// The ordinal of every distinct `system` number of the page's staves, in
// ascending order of the numbers.
std::vector<std::uint64_t> system_numbers(const PageNotation& page);

// The bars of the pages in reading order. A bar whose measures all hold
// nothing (the culprit `Empty`) is left out. Never fails.
std::vector<ReadingBar> collect_bars(std::span<const PageNotation> pages);

}  // namespace tolvarine::score_reader
