/*
 * Finds the first volta bracket that spans a whole measure and the repeat bars at its edges,
 * comparing page positions within small tolerances.
 */
#include "marks/volta_at_measure.hpp"

#include <cmath>

namespace tolvarine::score_reader {
namespace {

constexpr float kVoltaEdge = 0.01f;
constexpr float kRepeatEdge = 0.004f;

}  // namespace

std::optional<VoltaAtMeasure> volta_at_measure(const PageNotation& page, std::size_t measure) {
  if (measure >= page.measures.size()) return std::nullopt;
  const Measure& m = page.measures[measure];
  // A staff index outside the page's staves, on either side, matches nothing, so such a measure
  // keeps the default result.
  const auto on_system = [&](std::uint64_t staff) {
    return staff < page.staves.size() && m.staff < page.staves.size() &&
           page.staves[staff].system == page.staves[m.staff].system;
  };
  VoltaAtMeasure out;
  for (const VoltaMark& v : page.form.voltas) {
    if (!on_system(v.staff) || !(v.x0 <= m.x0 + kVoltaEdge) || !(v.x1 >= m.x1 - kVoltaEdge)) continue;
    std::string text;
    for (std::uint8_t pass : v.passes) {
      if (!text.empty()) text += ", ";
      text += std::to_string(pass);
    }
    out.passes = std::move(text);
    // A bracket from 0.30 to 0.70 over measures 0.30–0.50 and 0.50–0.70 begins at the first and
    // ends at the second.
    out.begins = std::fabs(v.x0 - m.x0) <= kVoltaEdge;
    out.ends = std::fabs(v.x1 - m.x1) <= kVoltaEdge;
    out.closed = v.closed;
    break;
  }
  for (const RepeatBar& r : page.form.repeats) {
    if (!on_system(r.staff)) continue;
    if (r.start && std::fabs(r.x - m.x0) <= kRepeatEdge) out.repeat_start = true;
    if (r.end && std::fabs(r.x - m.x1) <= kRepeatEdge) out.repeat_end = true;
  }
  return out;
}

}  // namespace tolvarine::score_reader
