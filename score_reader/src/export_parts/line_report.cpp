/*
 * Reports the lines of music whose staff count is not the common one, with the bars they hold. The
 * pages are prepared first, and the census and the walk over the lines both work on that result,
 * so slivers are gone and long rests count as single bars.
 */
#include "tolvarine/score_reader/export_parts/line_report.hpp"

#include <algorithm>
#include <cmath>

#include "tolvarine/score_reader/export_parts/preparation/page_preparation.hpp"
#include "tolvarine/score_reader/export_parts/staff_census.hpp"

namespace tolvarine::score_reader {
LineReport line_layout_report(const std::vector<PageNotation>& given) {
  const PreparedPages prepared = prepare_pages(given);
  const std::vector<PageNotation>& pages = prepared.pages_or(given);
  LineReport report;
  report.staff_counts = staff_count_census(pages);
  report.common_staff_count = count_with_most_bars(report.staff_counts);
  report.mixed_layouts = report.staff_counts.size() >= 2;
  for (const auto& [count, total] : report.staff_counts)
    if (count != report.common_staff_count) report.left_out_bars += total;
  for (std::size_t p = 0; p < pages.size(); ++p) {
    for (const std::vector<std::size_t>& line : page_lines_top_down(pages[p])) {
      std::size_t total = 0;
      // Becomes the smallest left edge that is not NaN over all staves of the line; when there is
      // none, the line is reported at 0.
      std::optional<float> x;
      for (const std::vector<RowBar>& bars : line_staff_bars(pages[p], p, line)) {
        total += bars.size();
        for (const RowBar& bar : bars)
          if (!std::isnan(bar.measure->x0) && (!x || bar.measure->x0 < *x)) x = bar.measure->x0;
      }
      if (total == 0 || report.common_staff_count == line.size()) continue;
      report.left_out_lines.push_back({p, line.front(), line.size(), total, x.value_or(0)});
    }
  }
  return report;
}

}  // namespace tolvarine::score_reader
