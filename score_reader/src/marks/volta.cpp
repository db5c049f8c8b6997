#include "tolvarine/score_reader/marks/volta.hpp"

#include <algorithm>
#include <cmath>

namespace tolvarine::score_reader {

std::vector<std::string> pass_numbers_text(const std::vector<std::uint8_t>& passes) {
  std::vector<std::string> out;
  for (std::uint8_t p : passes) out.push_back(std::to_string(p));
  return out;
}

std::optional<std::size_t> staff_measure_at(const PageNotation& page, std::uint64_t staff, float x) {
  std::optional<std::size_t> last;
  for (std::size_t i = 0; i < page.measures.size(); ++i) {
    if (page.measures[i].staff != staff) continue;
    if (page.measures[i].x1 > x) return i;
    last = i;
  }
  return last;
}

VoltaAtMeasure volta_at_measure(const PageNotation& page, std::size_t measure) {
  VoltaAtMeasure out;
  if (measure >= page.measures.size()) return out;
  const Measure& m = page.measures[measure];
  // Marks of a staff past the page's staves share a system only with each other.
  const auto same_system = [&](std::uint64_t staff) {
    if (m.staff >= page.staves.size()) return staff >= page.staves.size();
    return staff < page.staves.size() && page.staves[staff].system == page.staves[m.staff].system;
  };
  // A system's first measure starts at the staff's left edge, before the
  // clef and key, where no bracket starts: there a bracket that starts in
  // the measure's first half covers it. Elsewhere one that starts in the
  // measure's first eighth does (LilyPond may set the bracket's hook a
  // couple of spaces past the bar line).
  const bool opens_system = m.staff < page.staves.size() && std::fabs(m.x0 - page.staves[m.staff].x0) < 0.01f;
  const auto starts_here = [&](const VoltaMark& v) {
    if (std::fabs(v.x0 - m.x0) < 0.01f) return true;
    return v.x0 >= m.x0 && v.x0 < m.x0 + (m.x1 - m.x0) / (opens_system ? 2 : 8);
  };
  const auto volta = std::find_if(page.form.voltas.begin(), page.form.voltas.end(), [&](const VoltaMark& v) {
    return same_system(v.staff) && (v.x0 <= m.x0 + 0.01f || starts_here(v)) && v.x1 >= m.x1 - 0.01f;
  });
  if (volta != page.form.voltas.end()) {
    std::string numbers;
    for (const std::string& p : pass_numbers_text(volta->passes)) numbers += (numbers.empty() ? "" : ", ") + p;
    out.numbers = std::move(numbers);
    out.starts = starts_here(*volta);
    out.stops = std::fabs(volta->x1 - m.x1) < 0.01f;
    out.closed = volta->closed;
  }
  for (const RepeatBar& r : page.form.repeats) {
    if (!same_system(r.staff)) continue;
    if (r.start && std::fabs(r.x - m.x0) < 0.004f) out.repeat_start = true;
    if (r.end && std::fabs(r.x - m.x1) < 0.004f) out.repeat_end = true;
  }
  return out;
}

}  // namespace tolvarine::score_reader
