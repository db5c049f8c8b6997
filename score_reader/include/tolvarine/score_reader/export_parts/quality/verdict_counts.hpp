#pragma once
// The export quality pass's figures as its callers show them: verdict
// counts over an export score's bars, the precision bar, the pass's default
// settings and the texts of a score's readiness.

#include <cstdint>
#include <span>
#include <string>
#include <utility>

#include "tolvarine/score_reader/export_parts/quality/quality_pass.hpp"

namespace tolvarine::score_reader {

struct VerdictCount {
  std::uint64_t bars = 0;
  std::uint64_t counted = 0;
  float percent = 0;
  std::uint8_t flag = 0;
  friend bool operator==(const VerdictCount&, const VerdictCount&) = default;
};
// Over an export score's per-bar verdict bytes; `flag` is the export score's.
VerdictCount count_nonzero_verdicts(std::span<const std::uint8_t> verdicts, std::uint8_t flag);
VerdictCount count_verdicts_at_least(std::span<const std::uint8_t> verdicts, std::uint8_t flag, std::uint8_t level);
std::pair<std::uint8_t, float> clamp_precision_bar(std::uint8_t percent);

// The export quality pass's settings.
QualitySettings default_quality_settings();
std::string readiness_scan_text();
std::string readiness_bars_text(std::uint64_t total, std::uint64_t qualifying);
std::string readiness_none_text();
std::string readiness_places_text(std::uint64_t places);

}  // namespace tolvarine::score_reader
