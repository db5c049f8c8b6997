#include "tolvarine/score_reader/export_parts/staff_census.hpp"

#include <algorithm>
#include <cmath>

#include "export_parts/bar_grid/bar_grid.hpp"
#include "export_parts/bar_overlap.hpp"
#include "export_parts/preparation/lines.hpp"

namespace tolvarine::score_reader {
namespace {

constexpr float kEdge = 0.0001f;

// The indices of the staff's measures in page order.
std::vector<std::size_t> measures_of(const PageNotation& page, std::size_t staff) {
  std::vector<std::size_t> out;
  for (std::size_t i = 0; i < page.measures.size(); ++i)
    if (page.measures[i].staff == staff) out.push_back(i);
  return out;
}

// Whether measure `pos` of the staff's list is an empty edge measure.
bool empty_edge(const PageNotation& page, const Staff& s, const std::vector<std::size_t>& list, std::size_t pos) {
  const Measure& m = page.measures[list[pos]];
  if (!is_empty_culprit(m)) return false;
  if (pos == 0 && std::fabs(m.x0 - s.x0) < kEdge) return true;
  return pos + 1 == list.size() && std::fabs(m.x1 - s.x1) < kEdge;
}

}  // namespace

std::vector<std::vector<std::size_t>> page_lines(const PageNotation& page) {
  std::vector<std::vector<std::size_t>> lines;
  for (const auto& [system, staves] : staves_by_system(page)) lines.emplace_back(staves.begin(), staves.end());
  return lines;
}

std::vector<std::vector<std::size_t>> page_lines_top_down(const PageNotation& page) {
  std::vector<std::vector<std::size_t>> lines = page_lines(page);
  for (std::vector<std::size_t>& line : lines) line = sort_staves_by_top(line, page.staves);
  return lines;
}

std::vector<RowBar> staff_bars(const PageNotation& page, std::size_t page_index, std::size_t staff) {
  std::vector<RowBar> out;
  if (staff >= page.staves.size()) return out;
  const std::vector<std::size_t> list = measures_of(page, staff);
  for (std::size_t pos = 0; pos < list.size(); ++pos)
    if (!empty_edge(page, page.staves[staff], list, pos)) out.push_back({&page.measures[list[pos]], page_index, staff});
  return out;
}

std::vector<RowBar> staff_bars_overlap(const PageNotation& page, std::size_t page_index, std::size_t staff,
                                       std::span<const std::size_t> line,
                                       std::span<const std::vector<RowBar>> line_bars) {
  std::vector<RowBar> out;
  if (staff >= page.staves.size()) return out;
  const std::vector<std::size_t> list = measures_of(page, staff);
  for (std::size_t pos = 0; pos < list.size(); ++pos) {
    const Measure& m = page.measures[list[pos]];
    bool counts = !empty_edge(page, page.staves[staff], list, pos);
    for (std::size_t k = 0; !counts && k < line.size() && k < line_bars.size(); ++k) {
      if (line[k] == staff) continue;
      counts = std::any_of(line_bars[k].begin(), line_bars[k].end(),
                           [&](const RowBar& b) { return overlaps_half_narrower(m, *b.measure); });
    }
    if (counts) out.push_back({&m, page_index, staff});
  }
  return out;
}

std::vector<std::vector<RowBar>> line_staff_bars(const PageNotation& page, std::size_t page_index,
                                                 std::span<const std::size_t> line) {
  std::vector<std::vector<RowBar>> bars = collect_system_measures(page, page_index, line);
  const bool agree = std::all_of(bars.begin(), bars.end(),
                                 [&](const std::vector<RowBar>& b) { return b.size() == bars.front().size(); });
  return agree ? bars : collect_system_measures_lenient(page, page_index, line);
}

std::map<std::size_t, std::size_t> staff_count_census(std::span<const PageNotation> pages) {
  std::map<std::size_t, std::size_t> census;
  for (std::size_t p = 0; p < pages.size(); ++p) {
    for (const std::vector<std::size_t>& line : page_lines(pages[p])) {
      std::size_t total = 0;
      for (const std::vector<RowBar>& bars : line_staff_bars(pages[p], p, line)) total += bars.size();
      if (total != 0) census[line.size()] += total;
    }
  }
  return census;
}

std::optional<std::size_t> count_with_most_bars(const std::map<std::size_t, std::size_t>& census) {
  std::optional<std::size_t> best;
  std::size_t best_total = 0;
  for (const auto& [count, total] : census)
    if (!best || total > best_total) best = count, best_total = total;
  return best;
}

}  // namespace tolvarine::score_reader
