/*
 * Runs a score through the quality check in a fixed order: refuse a score that does not qualify,
 * build the parts with a per-measure filter, add the quality notes, then wrap the result. The
 * report reuses that same pass and reads the first part it yields.
 */
#include "tolvarine/score_reader/export_parts/quality/quality_pass.hpp"

#include "export_parts/quality/export_steps.hpp"
#include "tolvarine/score_reader/export_parts/export_score.hpp"
#include "tolvarine/score_reader/export_parts/quality/quality_notes.hpp"
#include "tolvarine/score_reader/export_parts/score_parts.hpp"

namespace tolvarine::score_reader {

Result<QualityOutput, QualityError> run_quality_pass(const ExportScore& score, const QualitySettings& settings) {
  if (auto failure = qualification_failure(score, settings)) return tl::unexpected(std::move(*failure));
  const std::uint8_t threshold = quality_threshold(settings);
  // The filter holds `score` by reference and the threshold by value, so it must not outlive this
  // call.
  const KeepMeasure keep = [&score, threshold](const MeasureKey& key) {
    return qualifies_at_precision(score, threshold, key);
  };
  auto parts = build_score_parts(score.pages, settings.with_fingerings, keep, score.mark_lists);
  if (!parts) return tl::unexpected(QualityError{QualityError::CannotBeWritten{std::move(parts.error())}});
  apply_quality_notes(*parts, score, settings.shortfall_policy);
  return quality_output(std::move(*parts));
}

std::vector<QualityReportEntry> quality_report(const ExportScore& score, const QualitySettings& settings) {
  // Strict rejection returns before the pass is run. A failed pass or one without parts also gives
  // an empty list, so an empty report alone does not tell the caller which case it was.
  if (settings.shortfall_policy == ShortfallPolicy::StrictReject) return {};
  const auto pass = run_quality_pass(score, QualitySettings(settings));
  if (!pass || pass->parts.empty()) return {};
  return report_bars(pass->parts.front().measures, pass->withheld_numbers);
}

}  // namespace tolvarine::score_reader
