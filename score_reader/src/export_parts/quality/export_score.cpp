/*
 * Runs the export steps in order: part marks, page preparation, judging, part building and
 * recording. A scan returns at once with only its flag set.
 */
#include "tolvarine/score_reader/export_parts/export_score.hpp"

#include "export_parts/quality/export_steps.hpp"
#include "tolvarine/score_reader/export_parts/preparation/page_preparation.hpp"

namespace tolvarine::score_reader {

ExportScore build_export_score(const std::vector<PageNotation>& pages, bool raw_engine, const ManualEdits& edits,
                               bool is_scan, bool allow_partial) {
  ExportScore score;
  if (is_scan) {
    score.is_scan = true;
    return score;
  }
  score.mark_lists = collect_part_marks(pages);
  const PreparedPages prepared = prepare_pages(pages);
  const std::vector<PageNotation>& ready = prepared.pages_or(pages);
  std::vector<MeasureKey> refused;
  for (const RefusedRest& r : prepared.refused) refused.push_back(r.key);
  JudgedPages judged = judge_pages(ready, raw_engine, edits, allow_partial, refused);

  const ConfidenceMap& working = judged.confidence;
  // The filter refers to judged.confidence, so `judged` may be moved from only after the parts are
  // built.
  const KeepMeasure keep = [&working](const MeasureKey& key) { return has_confidence(working, key); };
  const auto parts = build_score_parts(judged.pages, false, keep, PartMarkLists{});
  if (!parts) {
    // When no parts can be built, the judged pages are still handed back, with the verdicts and
    // bar lists left empty.
    score.pages = std::move(judged.pages);
    return score;
  }
  record_parts(score, std::move(judged), *parts, pages, ready);
  return score;
}

}  // namespace tolvarine::score_reader
