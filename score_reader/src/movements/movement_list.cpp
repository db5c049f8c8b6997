/*
 * Turns the notation of all pages into movement starts, breaks and titles. The pages are flattened
 * into one run of systems, find_movement_starts proposes candidates, and each candidate is tied to
 * the leftmost measure of its top staff, whose key finds the bar. Breaks pass a stricter test than
 * plain starts, and titles are the opening heading followed by the heading of each break.
 */
#include "tolvarine/score_reader/movements/movement_list.hpp"

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "engraver/habits.hpp"
#include "movements/selections.hpp"
#include "tolvarine/base/sorting.hpp"
#include "tolvarine/base/total_order.hpp"
#include "tolvarine/base/unicode.hpp"
#include "tolvarine/score_reader/movements/movement_starts.hpp"

namespace tolvarine::score_reader {

std::vector<SystemSummary> system_summaries(std::span<const PageNotation> pages) {
  std::vector<SystemSummary> out;
  // Page order, then system order, matters: the finder compares each system with the one before
  // it, even across a page turn.
  for (std::size_t p = 0; p < pages.size(); ++p)
    for (const SystemCues& c : pages[p].systems)
      out.push_back({p, c.heading, c.bar_number, c.top_staff, c.x0, c.ends_final});
  return out;
}

std::optional<MeasureKey> first_measure_of_start(std::span<const PageNotation> pages, const MovementStart& start) {
  if (start.page >= pages.size()) return std::nullopt;
  const Measure* leftmost = nullptr;
  // The total order gives every float a definite place, and of equal left edges the first measure
  // stays. A staff without measures yields no key, and the callers then drop the start.
  for (const Measure& m : pages[start.page].measures)
    if (m.staff == start.top_staff && (!leftmost || base::total_less(m.x0, leftmost->x0))) leftmost = &m;
  if (!leftmost) return std::nullopt;
  return MeasureKey{start.page, start.top_staff, leftmost->x0};
}

std::vector<MeasureKey> list_movement_starts(std::span<const PageNotation> pages) {
  std::vector<MeasureKey> out;
  for (const MovementStart& start : find_movement_starts(system_summaries(pages)))
    if (const auto key = first_measure_of_start(pages, start)) out.push_back(*key);
  return out;
}

bool is_movement_break(std::span<const PageNotation> pages, const MovementStart& start) {
  const bool headed = std::find(start.reasons.begin(), start.reasons.end(), MovementReason::Heading) !=
                      start.reasons.end();
  // One reason is enough to be a start but not a break. A heading after a final bar passes; a
  // final bar with restarting numbers but no heading does not, nor does a heading alone.
  return start.reasons.size() >= 2 && headed && start.page < pages.size() &&
         headings_break_movements(pages[start.page].slur_engraver);
}

std::vector<MovementBreak> movement_list(std::span<const PageNotation> pages,
                                         const std::unordered_map<MeasureKey, std::size_t, MeasureKeyHash>& bar_index) {
  std::vector<MovementBreak> out;
  for (const MovementStart& start : find_movement_starts(system_summaries(pages))) {
    if (!is_movement_break(pages, start)) continue;
    const auto key = first_measure_of_start(pages, start);
    if (!key) continue;
    const auto bar = bar_index.find(*key);
    // Bar 0 has nothing before it to break from, so it is skipped like a key that is not in the
    // index.
    if (bar == bar_index.end() || bar->second == 0) continue;
    out.push_back({bar->second, start.heading});
  }
  // Removing duplicates compares neighbours only, so equal bars must be brought together first.
  // The stable order means the earliest start found keeps its heading.
  base::sort_stable(out.begin(), out.end(),
                    [](const MovementBreak& a, const MovementBreak& b) { return a.bar < b.bar; });
  out.erase(std::unique(out.begin(), out.end(),
                        [](const MovementBreak& a, const MovementBreak& b) { return a.bar == b.bar; }),
            out.end());
  return out;
}

std::vector<std::optional<std::string>> section_names(const std::optional<std::string>& opening,
                                                      std::span<const MovementBreak> breaks) {
  // The result has one name more than there are breaks, since the part before the first break has
  // its own.
  std::vector<std::optional<std::string>> out{opening};
  for (const MovementBreak& b : breaks) out.push_back(b.heading);
  return out;
}

std::vector<std::optional<std::string>> movement_titles(
    std::span<const PageNotation> pages, const std::unordered_map<MeasureKey, std::size_t, MeasureKeyHash>& bar_index) {
  const std::vector<MovementBreak> breaks = movement_list(pages, bar_index);
  // A score without breaks gets an empty list, not a list holding just the opening heading.
  if (breaks.empty()) return {};
  const std::vector<SystemHeadingEntry> headings = system_headings(pages);
  return section_names(headings.empty() ? std::nullopt : headings.front().cues.heading, breaks);
}

std::vector<SystemHeadingEntry> system_headings(std::span<const PageNotation> pages) {
  std::map<std::string, std::set<std::size_t>> heading_pages;
  // This pass must finish before any heading is judged, as a repeat may turn up only on a later
  // page. The sets hold pages, so two uses on one page count once.
  for (std::size_t p = 0; p < pages.size(); ++p)
    for (const SystemCues& c : pages[p].systems)
      if (c.heading) heading_pages[heading_letters(*c.heading)].insert(p);
  std::vector<SystemHeadingEntry> out;
  for (std::size_t p = 0; p < pages.size(); ++p) {
    for (const SystemCues& c : pages[p].systems) {
      SystemHeadingEntry e{p, c};
      // Only the heading is cleared; the entry stays, so the result still has one entry per
      // system.
      if (e.cues.heading && heading_pages[heading_letters(*e.cues.heading)].size() != 1) e.cues.heading.reset();
      out.push_back(std::move(e));
    }
  }
  return out;
}

}  // namespace tolvarine::score_reader
