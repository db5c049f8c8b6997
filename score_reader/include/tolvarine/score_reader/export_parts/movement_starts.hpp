#pragma once
// Where the movements of a reading begin, as the measures they begin with,
// and the headings of its systems with running heads taken out.

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "tolvarine/score_reader/export_parts/measure_key.hpp"
#include "tolvarine/score_reader/movements/movement_starts.hpp"
#include "tolvarine/score_reader/reading/model.hpp"

namespace tolvarine::score_reader {

// The systems of the pages as the movement detection sees them, in page and
// system order.
std::vector<SystemSummary> system_summaries(std::span<const PageNotation> pages);

// The key of the leftmost measure of the start's staff on its page (the
// earlier one on equal edges); nothing when the page is not among `pages` or
// the staff has no measure there.
std::optional<MeasureKey> start_measure(std::span<const PageNotation> pages, const MovementStart& start);

// For every movement start found over the pages, the key of the leftmost
// measure of the start's staff on its page (the earlier one on equal edges).
// A start whose staff has no measure there gives nothing.
std::vector<MeasureKey> list_movement_starts(std::span<const PageNotation> pages);

// One system of a page with its cues; `cues.heading` is kept only when its
// letters occur on no other page (a heading on several pages is a running
// head).
struct SystemHeadingEntry {
  std::size_t page = 0;
  SystemCues cues;
  friend bool operator==(const SystemHeadingEntry&, const SystemHeadingEntry&) = default;
};

// One entry per system of every page, in order.
std::vector<SystemHeadingEntry> system_headings(std::span<const PageNotation> pages);

}  // namespace tolvarine::score_reader
