#include <algorithm>
#include <cmath>
#include <compare>

#include "export_parts/bar_overlap.hpp"
#include "export_parts/preparation/lines.hpp"
#include "tolvarine/score_reader/export_parts/preparation/page_preparation.hpp"

namespace tolvarine::score_reader {

namespace {

constexpr float edge_tolerance = 0.0001f;
constexpr float line_tolerance = 0.005f;

bool same_line(float a, float b) { return std::fabs(a - b) < line_tolerance; }

// Page indices of the measures of each staff of a line, in page order.
using Selection = std::vector<std::vector<std::size_t>>;

bool edge_empty_bar(const PageNotation& page, const std::vector<std::size_t>& of_staff, std::size_t at) {
  const Measure& m = page.measures[of_staff[at]];
  if (!is_empty_culprit(m) || m.staff >= page.staves.size()) return false;
  const Staff& staff = page.staves[m.staff];
  return (at == 0 && std::fabs(m.x0 - staff.x0) < edge_tolerance) ||
         (at + 1 == of_staff.size() && std::fabs(m.x1 - staff.x1) < edge_tolerance);
}

bool same_counts(const Selection& s) {
  return std::all_of(s.begin(), s.end(), [&](const auto& v) { return v.size() == s.front().size(); });
}

std::vector<float> bar_pattern(const PageNotation& page, const std::vector<std::size_t>& selected) {
  std::vector<float> pattern;
  for (std::size_t i : selected) pattern.push_back(page.measures[i].x0);
  if (!selected.empty()) pattern.push_back(page.measures[selected.back()].x1);
  return pattern;
}

bool same_pattern(const std::vector<float>& a, const std::vector<float>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (!same_line(a[i], b[i])) return false;
  return true;
}

std::optional<std::size_t> first_position(const std::vector<float>& pattern, float x) {
  for (std::size_t i = 0; i < pattern.size(); ++i)
    if (same_line(pattern[i], x)) return i;
  return std::nullopt;
}

struct Alignment {
  std::vector<std::size_t> removed;  // page indices of measures to remove
  std::vector<Measure> added;        // in the order they were made
};

Measure bar_for(const PageNotation& page, const std::vector<std::size_t>& selected, float x0, float x1) {
  const Measure* most = nullptr;
  float best = 0;
  for (std::size_t i : selected) {
    const Measure& m = page.measures[i];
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
std::optional<Alignment> align_to(const PageNotation& page, const Selection& selection,
                                  const std::vector<std::vector<float>>& patterns, const std::vector<float>& pattern) {
  const std::size_t bars = pattern.size() - 1;
  std::vector<bool> backed(bars, false);
  for (std::size_t s = 0; s < selection.size(); ++s) {
    if (!same_pattern(patterns[s], pattern)) continue;
    for (std::size_t i = 0; i < bars && i < selection[s].size(); ++i)
      if (page.measures[selection[s][i]].music) backed[i] = true;
  }
  Alignment alignment;
  for (std::size_t s = 0; s < selection.size(); ++s) {
    if (same_pattern(patterns[s], pattern)) continue;
    std::vector<bool> matched(bars, false);
    for (std::size_t i : selection[s]) {
      const Measure& m = page.measures[i];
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
      alignment.removed.push_back(i);
    }
    for (std::size_t b = 0; b < bars; ++b) {
      if (matched[b]) continue;
      if (!backed[b] || selection[s].empty()) return std::nullopt;
      alignment.added.push_back(bar_for(page, selection[s], pattern[b], pattern[b + 1]));
    }
  }
  return alignment;
}

// The one alignment of a line, or nothing when the line stays as it is.
std::optional<Alignment> align_line(const PageNotation& page, const std::vector<std::uint64_t>& staves) {
  Selection of_staff(staves.size());
  for (std::size_t s = 0; s < staves.size(); ++s) of_staff[s] = first_staff_measures(page, staves[s]);
  Selection first(staves.size());
  for (std::size_t s = 0; s < staves.size(); ++s)
    for (std::size_t at = 0; at < of_staff[s].size(); ++at)
      if (!edge_empty_bar(page, of_staff[s], at)) first[s].push_back(of_staff[s][at]);
  if (same_counts(first)) return std::nullopt;
  Selection second(staves.size());
  for (std::size_t s = 0; s < staves.size(); ++s)
    for (std::size_t at = 0; at < of_staff[s].size(); ++at) {
      const std::size_t i = of_staff[s][at];
      bool keep = !edge_empty_bar(page, of_staff[s], at);
      for (std::size_t o = 0; o < staves.size() && !keep; ++o) {
        if (o == s) continue;
        keep = std::any_of(first[o].begin(), first[o].end(),
                           [&](std::size_t j) { return overlaps_half_narrower(page.measures[i], page.measures[j]); });
      }
      if (keep) second[s].push_back(i);
    }
  if (same_counts(second)) return std::nullopt;
  std::vector<std::vector<float>> patterns;
  for (const auto& selected : second) patterns.push_back(bar_pattern(page, selected));
  std::vector<std::vector<float>> tried;
  std::optional<Alignment> found;
  for (const auto& candidate : patterns) {
    if (candidate.size() < 2) continue;
    if (std::any_of(tried.begin(), tried.end(), [&](const auto& t) { return same_pattern(t, candidate); })) continue;
    tried.push_back(candidate);
    auto alignment = align_to(page, second, patterns, candidate);
    if (!alignment) continue;
    if (found) return std::nullopt;  // two patterns fit: which one is meant is not known
    found = std::move(alignment);
  }
  return found;
}

void apply(PageNotation& page, const PageNotation& given, const Alignment& alignment) {
  auto& ms = page.measures;
  for (std::size_t i : alignment.removed) {
    const Measure& gone = given.measures[i];
    std::erase_if(ms, [&](const Measure& m) { return m.staff == gone.staff && m.x0 == gone.x0; });
  }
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
    for (const auto& [system, staves] : staves_by_system(given)) {
      const auto alignment = align_line(given, staves);
      if (!alignment) continue;
      if (!copy) copy = pages;
      apply((*copy)[p], given, *alignment);
    }
  }
  return copy;
}

}  // namespace tolvarine::score_reader
