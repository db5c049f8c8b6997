/*
 * Decides whether an export score is good enough to build from under the chosen policy, and words
 * the failure if not. The scan test comes first, then whether anything qualifies at all, then the
 * share of qualifying bars for the strict policy. Once the parts are built, quality_output repacks
 * them as the result of the pass.
 */
#include "tolvarine/score_reader/export_parts/quality/quality_pass.hpp"

#include <algorithm>

#include "export_parts/quality/export_steps.hpp"
#include "tolvarine/score_reader/export_parts/quality/bar_levels.hpp"
#include "tolvarine/score_reader/export_parts/quality/verdict_counts.hpp"

namespace tolvarine::score_reader {

namespace {

// Joins the lambdas into one callable, so that std::visit picks the one matching the error held;
// an alternative without a lambda does not compile.
template <class... F>
struct Overloaded : F... {
  using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

}  // namespace

std::string quality_error_text(const QualityError& error) {
  return std::visit(Overloaded{
                        [](const QualityError::Scan&) { return readiness_scan_text(); },
                        [](const QualityError::TooFewQualify& e) { return readiness_bars_text(e.total, e.qualifying); },
                        [](const QualityError::NoBarQualifies&) { return readiness_none_text(); },
                        [](const QualityError::CannotBeWritten& e) { return readiness_places_text(e.problems.size()); },
                    },
                    error.error);
}

// A threshold of 1 accepts whatever has any confidence at all.
std::uint8_t quality_threshold(const QualitySettings& settings) {
  return settings.shortfall_policy == ShortfallPolicy::IFeelLucky ? 1 : settings.precision_bar;
}

std::optional<QualityError> qualification_failure(const ExportScore& score, const QualitySettings& settings) {
  if (score.is_scan) return QualityError{QualityError::Scan{}};
  const std::uint8_t t = quality_threshold(settings);
  const auto reaches = [t](std::uint8_t c) { return c != 0 && c >= t; };
  const std::uint64_t total = score.verdicts.size();
  const auto qualifying = static_cast<std::uint64_t>(
      std::count_if(score.verdicts.begin(), score.verdicts.end(), reaches));
  const float percent = total == 0
                            ? 0.0f
                            : static_cast<float>(static_cast<double>(qualifying) / static_cast<double>(total) * 100.0);
  // This looks at single measures, not bars: one good staff is enough to go on, even where every
  // bar's verdict is too low.
  if (std::none_of(score.confidence.begin(), score.confidence.end(),
                   [&](const auto& entry) { return reaches(entry.second); }))
    return QualityError{QualityError::NoBarQualifies{}};
  // Compared in whole numbers, so rounding cannot tip the result: 7 of 8 bars at a precision bar
  // of 90 gives 700 < 720 and fails. The percentage above is only for the report.
  if (settings.shortfall_policy == ShortfallPolicy::StrictReject &&
      (total == 0 || qualifying * 100 < std::uint64_t{settings.precision_bar} * total))
    return QualityError{QualityError::TooFewQualify{total, qualifying, percent}};
  return std::nullopt;
}

QualityOutput quality_output(ScoreParts&& parts) {
  QualityOutput out;
  // The bar numbers are looked up in the parts, so this must come before the parts are moved.
  out.withheld_numbers = withheld_bar_numbers(parts.withheld_bars, parts.parts);
  out.parts = std::move(parts.parts);
  out.part_groups = std::move(parts.part_groups);
  out.hidden_cells = std::move(parts.hidden_cells);
  out.movement_title = std::move(parts.movement_title);
  out.divisions = parts.divisions;
  out.flagged = parts.flagged;
  return out;
}

}  // namespace tolvarine::score_reader
