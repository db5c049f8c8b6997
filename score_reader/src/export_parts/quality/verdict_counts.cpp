/*
 * Turns verdict bytes into counts and percentages, keeps the precision bar within its range and
 * words the readiness messages. Both public counters share one helper and differ only in the level
 * they pass.
 */
#include "tolvarine/score_reader/export_parts/quality/verdict_counts.hpp"

#include <algorithm>
#include <cmath>

namespace tolvarine::score_reader {

namespace {
VerdictCount count_where(std::span<const std::uint8_t> v, std::uint8_t flag, std::uint8_t level) {
  VerdictCount c;
  c.bars = v.size();
  // A zero verdict is not counted even when the level is 0, so levels 0 and 1 give the same count.
  // Verdicts 0, 3 and 7 at level 5 count 1 of 3 bars, about 33.3 percent.
  for (std::uint8_t b : v) c.counted += b != 0 && b >= level;
  c.percent = c.bars ? static_cast<float>(c.counted) / static_cast<float>(c.bars) * 100.0f : 0.0f;
  c.flag = flag;
  return c;
}
}  // namespace

VerdictCount count_nonzero_verdicts(std::span<const std::uint8_t> verdicts, std::uint8_t flag) {
  return count_where(verdicts, flag, 1);
}
VerdictCount count_verdicts_at_least(std::span<const std::uint8_t> verdicts, std::uint8_t flag, std::uint8_t level) {
  return count_where(verdicts, flag, level);
}

std::pair<std::uint8_t, float> clamp_precision_bar(std::uint8_t percent) {
  // 60 is raised to 80 and gives 0.8; 95 stays and gives 0.95.
  const std::uint8_t p = std::clamp<std::uint8_t>(percent, 80, 100);
  return {p, static_cast<float>(p) / 100.0f};
}

QualitySettings default_quality_settings() {
  QualitySettings s;
  std::tie(s.precision_bar, s.precision) = clamp_precision_bar(95);
  return s;
}

std::string readiness_scan_text() { return "the document is a scan"; }
std::string readiness_bars_text(std::uint64_t total, std::uint64_t qualifying) {
  return std::to_string(qualifying) + " of " + std::to_string(total) + " bars qualify";
}
std::string readiness_none_text() { return "no bar qualifies"; }
std::string readiness_places_text(std::uint64_t places) {
  return "the score cannot be written (" + std::to_string(places) + " places)";
}

}  // namespace tolvarine::score_reader
