#include <algorithm>
#include <cmath>
#include <compare>

#include "export_parts/barlines/barline_operations.hpp"
#include "export_parts/hidden/hidden_staves.hpp"
#include "tolvarine/score_reader/export_parts/preparation/page_preparation.hpp"
#include "tolvarine/score_reader/export_parts/staff_census.hpp"

namespace tolvarine::score_reader {

namespace {

constexpr float line_tolerance = 0.005f;

bool same_line(float a, float b) { return std::fabs(a - b) < line_tolerance; }

// The measures of each staff of a line that count as its bars, in page order.
using Selection = std::vector<std::vector<RowBar>>;

bool same_counts(const Selection& s) {
  return std::all_of(s.begin(), s.end(), [&](const auto& v) { return v.size() == s.front().size(); });
}

std::optional<std::size_t> first_position(const std::vector<float>& pattern, float x) {
  for (std::size_t i = 0; i < pattern.size(); ++i)
    if (same_line(pattern[i], x)) return i;
  return std::nullopt;
}

struct Alignment {
  std::vector<const Measure*> removed;  // measures of the given page to remove
  std::vector<Measure> added;           // in the order they were made
};

Measure bar_for(const std::vector<RowBar>& selected, float x0, float x1) {
  const Measure* most = nullptr;
  float best = 0;
  for (const RowBar& b : selected) {
    const Measure& m = *b.measure;
    const float overlap = std::min(m.x1, x1) - std::max(m.x0, x0);
    if (!most || std::strong_order(overlap, best) >= 0) {
      most = &m;
      best = overlap;
    }
  }
  Measure bar;
  bar.staff = most->staff;
  bar.clef = most->clef;
  bar.expected = most->expected;
  bar.x0 = x0;
  bar.x1 = x1;
  bar.music = tl::unexpected(most->music ? Culprit::DoesNotFill : most->music.error());
  return bar;
}

// The changes that bring every staff of the line to `pattern`, or nothing
// when some staff cannot follow it.
std::optional<Alignment> align_to(const Selection& selection, const std::vector<std::vector<float>>& patterns,
                                  const std::vector<float>& pattern) {
  const std::size_t bars = pattern.size() - 1;
  std::vector<bool> backed;
  flag_read_positions(0, bars, measure_refs_of_rows(selection), patterns, pattern, backed);
  Alignment alignment;
  for (std::size_t s = 0; s < selection.size(); ++s) {
    if (same_barline_positions(patterns[s], pattern)) continue;
    std::vector<bool> matched(bars, false);
    for (const RowBar& selected : selection[s]) {
      const Measure& m = *selected.measure;
      std::optional<std::size_t> bar;
      for (std::size_t b = 0; b < bars && !bar; ++b)
        if (same_line(m.x0, pattern[b]) && same_line(m.x1, pattern[b + 1])) bar = b;
      if (bar) {
        matched[*bar] = true;
        continue;
      }
      if (m.music) {
        // A read measure may go only when it spans whole bars the line backs.
        const auto from = first_position(pattern, m.x0);
        const auto to = first_position(pattern, m.x1);
        if (!from || !to || *to <= *from + 1) return std::nullopt;
        for (std::size_t b = *from; b < *to; ++b)
          if (!backed[b]) return std::nullopt;
      }
      alignment.removed.push_back(&m);
    }
    for (std::size_t b = 0; b < bars; ++b) {
      if (matched[b]) continue;
      if (!backed[b] || selection[s].empty()) return std::nullopt;
      alignment.added.push_back(bar_for(selection[s], pattern[b], pattern[b + 1]));
    }
  }
  return alignment;
}

// The one alignment of a line, or nothing when the line stays as it is.
std::optional<Alignment> align_line(const PageNotation& page, std::size_t page_index,
                                    const std::vector<std::size_t>& staves) {
  const Selection selected = line_staff_bars(page, page_index, staves);
  if (same_counts(selected)) return std::nullopt;
  const std::vector<std::vector<float>> patterns = barline_positions_of_rows(measure_refs_of_rows(selected));
  std::vector<std::vector<float>> tried;
  std::optional<Alignment> found;
  for (const auto& candidate : patterns) {
    if (candidate.size() < 2) continue;
    if (std::any_of(tried.begin(), tried.end(), [&](const auto& t) { return same_barline_positions(t, candidate); }))
      continue;
    tried.push_back(candidate);
    auto alignment = align_to(selected, patterns, candidate);
    if (!alignment) continue;
    if (found) return std::nullopt;  // two patterns fit: which one is meant is not known
    found = std::move(alignment);
  }
  return found;
}

void apply(PageNotation& page, const Alignment& alignment) {
  auto& ms = page.measures;
  remove_listed_measures(ms, alignment.removed);
  for (const Measure& bar : alignment.added) {
    // After the staff's last measure to its left; else before the staff's
    // first measure; else at the end.
    auto at = ms.end();
    const auto left = std::find_if(ms.rbegin(), ms.rend(),
                                   [&](const Measure& m) { return m.staff == bar.staff && m.x0 < bar.x0; });
    if (left != ms.rend()) {
      at = left.base();
    } else {
      at = std::find_if(ms.begin(), ms.end(), [&](const Measure& m) { return m.staff == bar.staff; });
    }
    ms.insert(at, bar);
  }
}

}  // namespace

std::optional<std::vector<PageNotation>> barline_pass(const std::vector<PageNotation>& pages) {
  std::optional<std::vector<PageNotation>> copy;
  for (std::size_t p = 0; p < pages.size(); ++p) {
    const PageNotation& given = pages[p];
    for (const std::vector<std::size_t>& staves : page_lines(given)) {
      const auto alignment = align_line(given, p, staves);
      if (!alignment) continue;
      if (!copy) copy = pages;
      apply((*copy)[p], *alignment);
    }
  }
  // Lines that hide resting staves, laid out on the full layout.
  if (auto filled = fill_hidden_staves(copy ? *copy : pages)) return filled;
  return copy;
}

}  // namespace tolvarine::score_reader
