/*
 * Gathers the measures that sound together in a system into bars, page by page and system by
 * system. In each system the first staff that has measures is the reference: every measure of it
 * opens a bar, and collect_bars adds at most one measure from each later staff. Bars in which no
 * measure holds anything are left out. The bar number restarts at 0 in each system, and the system
 * is given as its place among the page's sorted system numbers.
 */
#include "tolvarine/score_reader/bars/reading_bars.hpp"

#include <algorithm>
#include <cmath>

#include "tolvarine/base/sorting.hpp"
#include "tolvarine/base/total_order.hpp"

namespace tolvarine::score_reader {

namespace {

// The indices of the staff's measures, sorted by their left edge (stable).
std::vector<std::uint64_t> sorted_measures_of(const PageNotation& page, std::uint64_t staff) {
  std::vector<std::uint64_t> out;
  for (std::uint64_t i = 0; i < page.measures.size(); ++i)
    if (page.measures[i].staff == staff) out.push_back(i);
  // The total order keeps the comparison valid for the sort even if an edge is NaN.
  base::sort_stable(out.begin(), out.end(), [&](std::uint64_t a, std::uint64_t b) {
    return base::total_less(page.measures[a].x0, page.measures[b].x0);
  });
  return out;
}

// A measure that failed for a reason other than being empty still counts as holding something, so
// its bar is kept.
bool holds_something(const Measure& m) { return m.music || m.music.error() != Culprit::Empty; }

}  // namespace

std::vector<std::uint64_t> system_numbers(const PageNotation& page) {
  std::vector<std::uint64_t> numbers;
  for (const Staff& s : page.staves) numbers.push_back(s.system);
  // unique removes only neighbouring duplicates, so the sort must come first: 4, 2, 4 becomes 2,
  // 4.
  std::sort(numbers.begin(), numbers.end());
  numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
  return numbers;
}

std::vector<ReadingBar> collect_bars(std::span<const PageNotation> pages) {
  std::vector<ReadingBar> out;
  for (std::uint64_t p = 0; p < pages.size(); ++p) {
    const PageNotation& page = pages[p];
    const std::vector<std::uint64_t> numbers = system_numbers(page);
    for (std::uint64_t ordinal = 0; ordinal < numbers.size(); ++ordinal) {
      std::vector<std::vector<std::uint64_t>> staves;  // sorted measures, reference staff first
      for (std::uint64_t s = 0; s < page.staves.size(); ++s) {
        if (page.staves[s].system != numbers[ordinal]) continue;
        std::vector<std::uint64_t> measures = sorted_measures_of(page, s);
        if (staves.empty() && measures.empty()) continue;  // no reference staff yet
        staves.push_back(std::move(measures));
      }
      if (staves.empty()) continue;
      std::uint64_t bar = 0;
      const std::vector<std::uint64_t>& reference = staves.front();
      for (std::size_t k = 0; k < reference.size(); ++k) {
        const Measure& ref = page.measures[reference[k]];
        // For a reference from 100 to 200, a measure lines up if both its edges are less than 30
        // away.
        const float tolerance = 0.3f * (ref.x1 - ref.x0);
        ReadingBar b;
        b.measures.push_back(reference[k]);
        for (std::size_t other = 1; other < staves.size(); ++other) {
          const std::vector<std::uint64_t>& list = staves[other];
          auto lined_up = std::find_if(list.begin(), list.end(), [&](std::uint64_t i) {
            const Measure& m = page.measures[i];
            return std::fabs(m.x0 - ref.x0) < tolerance && std::fabs(m.x1 - ref.x1) < tolerance;
          });
          // Without a lined-up measure the staff's k-th one is taken; a staff with too few
          // measures adds nothing.
          if (lined_up != list.end()) b.measures.push_back(*lined_up);
          else if (list.size() > k) b.measures.push_back(list[k]);
        }
        if (std::none_of(b.measures.begin(), b.measures.end(),
                         [&](std::uint64_t i) { return holds_something(page.measures[i]); }))
          continue;
        b.page = p;
        b.system = ordinal;
        // Counted only after the test for content, so left-out bars leave no gap in the numbers.
        b.bar = bar++;
        b.x0 = ref.x0;
        b.x1 = ref.x1;
        out.push_back(std::move(b));
      }
    }
  }
  return out;
}

}  // namespace tolvarine::score_reader
