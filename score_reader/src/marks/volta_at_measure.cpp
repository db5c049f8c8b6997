#include "marks/volta_at_measure.hpp"

#include <cmath>

namespace tolvarine::score_reader {

namespace {

constexpr float kVoltaReach = 0.01f;    // an ending's edges against the measure's
constexpr float kRepeatReach = 0.004f;  // a repeat bar line against the measure's edge

bool near(float a, float b, float reach) { return std::fabs(a - b) <= reach; }

}  // namespace

std::optional<VoltaAtMeasure> volta_at_measure(const PageNotation& page, std::size_t measure) {
  if (measure >= page.measures.size()) return std::nullopt;
  const Measure& m = page.measures[measure];
  VoltaAtMeasure out;
  if (m.staff >= page.staves.size()) return out;
  const std::uint64_t system = page.staves[m.staff].system;
  auto on_system = [&](std::uint64_t staff) {
    return staff < page.staves.size() && page.staves[staff].system == system;
  };
  for (const VoltaMark& v : page.form.voltas) {
    if (!on_system(v.staff) || !(v.x0 <= m.x0 + kVoltaReach) || !(v.x1 >= m.x1 - kVoltaReach)) continue;
    std::string text;
    for (std::uint8_t p : v.passes) text += (text.empty() ? "" : ", ") + std::to_string(p);
    out.passes = std::move(text);
    out.begins = near(v.x0, m.x0, kVoltaReach);
    out.ends = near(v.x1, m.x1, kVoltaReach);
    out.closed = v.closed;
    break;
  }
  for (const RepeatBar& r : page.form.repeats) {
    if (!on_system(r.staff)) continue;
    if (r.start && near(r.x, m.x0, kRepeatReach)) out.repeat_start = true;
    if (r.end && near(r.x, m.x1, kRepeatReach)) out.repeat_end = true;
  }
  return out;
}

}  // namespace tolvarine::score_reader
