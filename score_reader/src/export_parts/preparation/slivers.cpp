#include <algorithm>
#include <cmath>
#include <optional>

#include "export_parts/preparation/lines.hpp"
#include "tolvarine/score_reader/export_parts/preparation/page_preparation.hpp"
#include "tolvarine/score_reader/export_parts/staff_census.hpp"

namespace tolvarine::score_reader {

namespace {

constexpr float column_tolerance = 0.01f;
constexpr float repeat_sliver_width = 0.06f;
constexpr float end_sliver_width = 0.03f;
// An empty last column narrower than this many staff spaces holds no bar:
// LilyPond sets there the graces opening the next system's first bar.
constexpr float end_sliver_spaces = 10.0f;

bool near(float a, float b) { return std::fabs(a - b) < column_tolerance; }

// The column's width in its staff's spaces (none where the page's size or
// the staff is unknown).
std::optional<float> width_in_spaces(const PageNotation& page, const Measure& m) {
  if (m.staff >= page.staves.size() || page.size_pts.width <= 0 || page.size_pts.height <= 0) return std::nullopt;
  const Staff& st = page.staves[m.staff];
  const float space = (st.bottom - st.top) * page.size_pts.height / 4;
  if (!(space > 0)) return std::nullopt;
  return (m.x1 - m.x0) * page.size_pts.width / space;
}

bool at_repeat(const PageNotation& page, std::span<const std::uint64_t> staves, const Measure& m) {
  return std::any_of(page.form.repeats.begin(), page.form.repeats.end(), [&](const RepeatBar& r) {
    return std::find(staves.begin(), staves.end(), r.staff) != staves.end() && (near(r.x, m.x0) || near(r.x, m.x1));
  });
}

// Whether the bar after the column on one of the line's staves has grace
// notes standing in the column: LilyPond sets a bar's opening graces between
// the plain bar line and a double bar or repeat sign drawn at their moment.
bool holds_next_bars_graces(const PageNotation& page, std::span<const std::uint64_t> staves, const Measure& column) {
  return std::any_of(page.measures.begin(), page.measures.end(), [&](const Measure& next) {
    return std::find(staves.begin(), staves.end(), next.staff) != staves.end() && near(next.x0, column.x1) &&
           next.music && std::any_of(next.music->graces.begin(), next.music->graces.end(), [&](const Grace& g) {
             return column.x0 < g.head.x && g.head.x < column.x1;
           });
  });
}

}  // namespace

std::vector<std::size_t> first_staff_measures(const PageNotation& page, std::uint64_t staff) {
  std::vector<std::size_t> out;
  for (std::size_t i = 0; i < page.measures.size(); ++i)
    if (page.measures[i].staff == staff) out.push_back(i);
  return out;
}

SliverMatch match_sliver_across_staves(const PageNotation& page, std::span<const std::uint64_t> staves,
                                       const Measure& candidate) {
  SliverMatch match;
  if (staves.empty()) {
    match.unmatched = true;
    return match;
  }
  for (std::uint64_t staff : staves) {
    const auto& ms = page.measures;
    const auto it = std::find_if(ms.begin(), ms.end(), [&](const Measure& m) {
      return m.staff == staff && near(m.x0, candidate.x0) && near(m.x1, candidate.x1) && is_empty_culprit(m);
    });
    if (it == ms.end()) {
      match.unmatched = true;
      return match;
    }
    match.matched.push_back(static_cast<std::size_t>(it - ms.begin()));
  }
  return match;
}

std::vector<std::size_t> find_slivers(const PageNotation& page) {
  std::vector<std::size_t> slivers;
  for (const std::vector<std::size_t>& staves : page_lines(page)) {
    const std::vector<std::size_t> first = first_staff_measures(page, staves.front());
    for (std::size_t p = 0; p < first.size(); ++p) {
      const Measure& m = page.measures[first[p]];
      if (!is_empty_culprit(m)) continue;
      const SliverMatch column = match_sliver_across_staves(page, staves, m);
      if (column.unmatched) continue;
      const float width = m.x1 - m.x0;
      const bool last = p + 1 == first.size();
      const auto spaces = width_in_spaces(page, m);
      const bool narrow_end = width < end_sliver_width || (spaces && *spaces < end_sliver_spaces);
      if ((at_repeat(page, staves, m) && width < repeat_sliver_width) || (last && narrow_end) ||
          (!last && holds_next_bars_graces(page, staves, m)))
        slivers.insert(slivers.end(), column.matched.begin(), column.matched.end());
    }
  }
  std::sort(slivers.begin(), slivers.end());
  slivers.erase(std::unique(slivers.begin(), slivers.end()), slivers.end());
  return slivers;
}

}  // namespace tolvarine::score_reader
