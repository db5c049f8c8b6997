/*
 * Turns the cues stored with each system into movement starts and headings. For the starts, the
 * systems of all pages go in page order to find_movement_starts, and each start it returns is
 * looked up as the key of a measure. The headings are listed apart, without those that recur on
 * other pages.
 */
#include "tolvarine/score_reader/export_parts/movement_starts.hpp"

#include <map>
#include <set>
#include <string>

#include "movements/selections.hpp"
#include "pdf/reader_predicates.hpp"
#include "tolvarine/base/unicode.hpp"
#include "tolvarine/score_reader/movements/movement_starts.hpp"

namespace tolvarine::score_reader {

std::vector<SystemSummary> system_summaries(std::span<const PageNotation> pages) {
  std::vector<SystemSummary> out;
  for (std::size_t p = 0; p < pages.size(); ++p)
    for (const SystemCues& c : pages[p].systems)
      out.push_back({p, c.heading, c.bar_number, c.top_staff, c.x0, c.ends_final});
  return out;
}

// Picks the measure with the smallest x0 on the start's top staff, whatever the order of the list.
// A page out of range or a staff without measures gives nothing, and list_movement_starts then
// drops that start.
std::optional<MeasureKey> start_measure(std::span<const PageNotation> pages, const MovementStart& start) {
  if (start.page >= pages.size()) return std::nullopt;
  const Measure* leftmost = nullptr;
  for (const Measure& m : pages[start.page].measures)
    if (m.staff == start.top_staff && (!leftmost || total_less(m.x0, leftmost->x0))) leftmost = &m;
  if (!leftmost) return std::nullopt;
  return MeasureKey{start.page, start.top_staff, leftmost->x0};
}

std::vector<MeasureKey> list_movement_starts(std::span<const PageNotation> pages) {
  std::vector<MeasureKey> out;
  for (const MovementStart& start : find_movement_starts(system_summaries(pages)))
    if (const auto key = start_measure(pages, start)) out.push_back(*key);
  return out;
}

// Headings are counted by page: the same letters twice on page 0 stay, but on pages 0 and 3 both
// are cleared. The system keeps its entry either way.
std::vector<SystemHeadingEntry> system_headings(std::span<const PageNotation> pages) {
  std::map<std::string, std::set<std::size_t>> heading_pages;
  for (std::size_t p = 0; p < pages.size(); ++p)
    for (const SystemCues& c : pages[p].systems)
      if (c.heading) heading_pages[heading_letters(*c.heading)].insert(p);
  std::vector<SystemHeadingEntry> out;
  for (std::size_t p = 0; p < pages.size(); ++p) {
    for (const SystemCues& c : pages[p].systems) {
      SystemHeadingEntry e{p, c};
      if (e.cues.heading && heading_pages[heading_letters(*e.cues.heading)].size() != 1) e.cues.heading.reset();
      out.push_back(std::move(e));
    }
  }
  return out;
}

}  // namespace tolvarine::score_reader
