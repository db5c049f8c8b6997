/*
 * Finds which measures of each staff count as bars and tallies them by the number of staves in a
 * line. A line is the list of staff indices of one system. The census walks the lines of each
 * page, takes the bars of their staves from line_staff_bars and adds them up; count_with_most_bars
 * then picks the staff count that holds the most bars.
 */
#include "tolvarine/score_reader/export_parts/staff_census.hpp"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "export_parts/bar_grid/bar_grid.hpp"
#include "export_parts/preparation/lines.hpp"
#include "reading/real_bars.hpp"

namespace tolvarine::score_reader {
namespace {

// The indices of the staff's measures in page order.
std::vector<std::size_t> measures_of(const PageNotation& page, std::size_t staff) {
  std::vector<std::size_t> out;
  for (std::size_t i = 0; i < page.measures.size(); ++i)
    if (page.measures[i].staff == staff) out.push_back(i);
  return out;
}

}  // namespace

std::vector<std::vector<std::size_t>> page_lines(const PageNotation& page) {
  std::vector<std::vector<std::size_t>> lines;
  for (const auto& [system, staves] : staves_by_system(page)) lines.emplace_back(staves.begin(), staves.end());
  return lines;
}

std::vector<std::vector<std::size_t>> page_lines_top_down(const PageNotation& page) {
  std::vector<std::vector<std::size_t>> lines = page_lines(page);
  // The sort works within each line, so the lines themselves stay in the order page_lines gave
  // them.
  for (std::vector<std::size_t>& line : lines) line = sort_staves_by_top(line, page.staves);
  return lines;
}

// The bars returned point into `page.measures`, so the page must stay alive and its measures must
// not move while they are in use.
std::vector<RowBar> staff_bars(const PageNotation& page, std::size_t page_index, std::size_t staff) {
  std::vector<RowBar> out;
  if (staff >= page.staves.size()) return out;
  for (std::size_t n : measures_of(page, staff))
    if (counts_as_bar(page, staff, n)) out.push_back({&page.measures[n], page_index, staff});
  return out;
}

std::vector<RowBar> staff_bars_overlap(const PageNotation& page, std::size_t page_index, std::size_t staff,
                                       std::span<const std::size_t> line,
                                       std::span<const std::vector<RowBar>> line_bars) {
  std::vector<RowBar> out;
  if (staff >= page.staves.size()) return out;
  // The line's bars, each with its staff, as the part's bars around this staff's.
  std::vector<std::vector<std::pair<const Measure*, std::uint64_t>>> part_bars;
  // `line` and `line_bars` are matched by index, and the shorter one ends the loop, so a staff
  // without a bar list adds nothing.
  for (std::size_t k = 0; k < line.size() && k < line_bars.size(); ++k) {
    auto& list = part_bars.emplace_back();
    for (const RowBar& b : line_bars[k]) list.emplace_back(b.measure, line[k]);
  }
  for (std::size_t n : measures_of(page, staff))
    if (counts_as_bar_in_part(page, staff, n, part_bars)) out.push_back({&page.measures[n], page_index, staff});
  return out;
}

std::vector<std::vector<RowBar>> line_staff_bars(const PageNotation& page, std::size_t page_index,
                                                 std::span<const std::size_t> line) {
  std::vector<std::vector<RowBar>> bars = collect_system_measures(page, page_index, line);
  // Staves with 4, 4 and 4 bars agree and are kept; 4, 3 and 4 send the line to the lenient
  // collection. For an empty list the test is true without calling front().
  const bool agree = std::all_of(bars.begin(), bars.end(),
                                 [&](const std::vector<RowBar>& b) { return b.size() == bars.front().size(); });
  return agree ? bars : collect_system_measures_lenient(page, page_index, line);
}

std::map<std::size_t, std::size_t> staff_count_census(std::span<const PageNotation> pages) {
  std::map<std::size_t, std::size_t> census;
  for (std::size_t p = 0; p < pages.size(); ++p) {
    for (const std::vector<std::size_t>& line : page_lines(pages[p])) {
      std::size_t total = 0;
      // The count is per staff: a two-staff line with 4 bars on each staff adds 8 to the entry for
      // 2.
      for (const std::vector<RowBar>& bars : line_staff_bars(pages[p], p, line)) total += bars.size();
      // Skipping a zero total keeps staff counts without a single bar out of the census.
      if (total != 0) census[line.size()] += total;
    }
  }
  return census;
}

std::optional<std::size_t> count_with_most_bars(const std::map<std::size_t, std::size_t>& census) {
  std::optional<std::size_t> best;
  std::size_t best_total = 0;
  // The map runs from the smallest staff count up and only a strictly larger total replaces the
  // best, so a tie goes to fewer staves: with 8 bars each for 1 and 2 staves, the answer is 1. An
  // empty census gives nothing.
  for (const auto& [count, total] : census)
    if (!best || total > best_total) best = count, best_total = total;
  return best;
}

}  // namespace tolvarine::score_reader
