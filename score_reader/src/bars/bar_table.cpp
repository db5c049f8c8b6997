/*
 * Numbers the bars of all pages in one running count and answers lookups from the resulting table.
 * number_bars goes through pages, their systems and each system's staves, giving the k-th kept
 * measure of every staff in a system the same number. It leaves the entries sorted by bar, which
 * the binary search in measures_of_bar relies on; bar_of_measure scans and needs no order.
 */
#include "tolvarine/score_reader/bars/bar_table.hpp"

#include <algorithm>
#include <limits>
#include <string_view>

#include "tolvarine/base/sorting.hpp"
#include "tolvarine/base/total_order.hpp"

namespace tolvarine::score_reader {

namespace {

// The error may be read only once the music is known to be absent, so the order of the two tests
// matters.
bool holds_nothing(const Measure& m) { return !m.music && m.music.error() == Culprit::Empty; }

}  // namespace

std::vector<std::size_t> measures_of_staff(const PageNotation& page, std::size_t staff, std::size_t from,
                                           std::size_t to) {
  std::vector<std::size_t> out;
  for (std::size_t i = from; i < std::min(to, page.measures.size()); ++i)
    if (page.measures[i].staff == staff) out.push_back(i);
  return out;
}

BarTable number_bars(std::span<const PageNotation> pages) {
  BarTable table;
  std::size_t running = 0;
  for (std::size_t p = 0; p < pages.size(); ++p) {
    const PageNotation& page = pages[p];
    std::vector<std::uint64_t> systems;
    for (const Staff& s : page.staves)
      if (systems.empty() || systems.back() != s.system) systems.push_back(s.system);
    for (std::uint64_t system : systems) {
      std::size_t width = 0;
      for (std::size_t s = 0; s < page.staves.size(); ++s) {
        if (page.staves[s].system != system) continue;
        std::vector<std::size_t> measures = measures_of_staff(page, s, 0, page.measures.size());
        base::sort_stable(measures.begin(), measures.end(), [&](std::size_t a, std::size_t b) {
          return base::total_less(page.measures[a].x0, page.measures[b].x0);
        });
        // Only a leading empty measure is dropped, before counting, so the next one takes its
        // number; later empty measures keep theirs.
        if (!measures.empty() && holds_nothing(page.measures[measures.front()])) measures.erase(measures.begin());
        width = std::max(width, measures.size());
        for (std::size_t k = 0; k < measures.size(); ++k) table.entries.push_back({p, measures[k], s, running + k + 1});
      }
      // The staff with the most measures sets the advance: after bar 10, staves of 4 and 3
      // measures take 11 to 14 and 11 to 13, and the next system starts at 15.
      running += width;
    }
  }
  base::sort_stable(table.entries.begin(), table.entries.end(), [](const BarEntry& a, const BarEntry& b) {
    return a.bar != b.bar ? a.bar < b.bar : a.staff < b.staff;
  });
  table.bar_count = running;
  return table;
}

std::vector<BarEntry> measures_of_bar(const BarTable& table, std::size_t bar) {
  std::vector<BarEntry> out;
  const auto first = std::lower_bound(table.entries.begin(), table.entries.end(), bar,
                                      [](const BarEntry& e, std::size_t b) { return e.bar < b; });
  for (auto it = first; it != table.entries.end() && it->bar == bar; ++it) out.push_back(*it);
  return out;
}

std::optional<std::size_t> bar_of_measure(const BarTable& table, std::size_t page, std::size_t measure) {
  for (const BarEntry& e : table.entries)
    if (e.page == page && e.measure == measure) return e.bar;
  return std::nullopt;
}

}  // namespace tolvarine::score_reader
