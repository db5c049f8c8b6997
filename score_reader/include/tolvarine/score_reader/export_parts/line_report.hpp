#pragma once
// How the lines of a score fit one layout of parts: the staff count of the
// lines holding most bars, and the lines of another count that no part takes,
// with their bars, for the score map and the export score.

#include <cstddef>
#include <map>
#include <optional>
#include <span>
#include <vector>

#include "tolvarine/score_reader/reading/model.hpp"

namespace tolvarine::score_reader {

struct LeftOutLine {
  std::size_t page = 0;         // in the prepared pages
  std::size_t first_staff = 0;  // the line's topmost staff
  std::size_t staff_count = 0;
  std::size_t bars = 0;
  float x = 0;  // the smallest left edge of the line's bars
  friend bool operator==(const LeftOutLine&, const LeftOutLine&) = default;
};

struct LineReport {
  std::optional<std::size_t> common_staff_count;
  std::vector<LeftOutLine> left_out_lines;
  std::map<std::size_t, std::size_t> staff_counts;  // staff count -> bars
  std::size_t left_out_bars = 0;
  bool mixed_layouts = false;
  friend bool operator==(const LineReport&, const LineReport&) = default;
};

// The report over the pages made ready for export; the caller's pages stay
// as they are.
LineReport line_layout_report(const std::vector<PageNotation>& pages);

}  // namespace tolvarine::score_reader
