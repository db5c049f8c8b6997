/*
 * Judges the measures of prepared pages and later turns the built parts into the lists of an
 * export score. judge_pages fills a working confidence map, which decides what the part builder
 * keeps; record_parts then lowers it for cells the builder adjusted and derives the verdicts from
 * it. Confidence is only capped on the way, so doubts found at different steps add up to the
 * lowest value. Zero and a missing entry both mean that a measure cannot be used.
 */
#include "export_parts/quality/export_steps.hpp"

#include <algorithm>

#include "tolvarine/score_reader/export_parts/partial_bars.hpp"
#include "tolvarine/score_reader/export_parts/quality/bar_levels.hpp"
#include "tolvarine/score_reader/movements/movement_list.hpp"
#include "tolvarine/score_reader/movements/movement_starts.hpp"

namespace tolvarine::score_reader {

namespace {

// An accepted bar is found as the judge finds it.
bool is_accepted(const ManualEdits& edits, const MeasureKey& key) {
  return std::any_of(edits.accepted_bars.begin(), edits.accepted_bars.end(),
                     [&](const MeasureKey& k) { return same_measure(k, key); });
}

std::uint8_t working_confidence(const ConfidenceMap& confidence, const MeasureKey& key) {
  const auto it = confidence.find(key);
  return it == confidence.end() ? 0 : it->second;
}

}  // namespace

bool override_in_measure(const PageNotation& page, std::size_t page_index, const Measure& measure, bool raw_engine,
                         const ManualEdits& edits) {
  if (measure.staff >= page.staves.size() || page.overridden.empty()) return false;
  const Staff& staff = page.staves[measure.staff];
  // A quarter of the staff's height is one space, so h equals the whole height: a staff from 0.20
  // to 0.24 takes points from 0.16 to 0.28.
  const float h = (staff.bottom - staff.top) * 0.25f * 4.0f;
  const auto in_measure = [&](const PagePoint& p) {
    // The right edge is excluded, so a point exactly on a shared bar line counts for the bar that
    // starts there.
    return measure.x0 <= p.x && p.x < measure.x1 && staff.top - h <= p.y && p.y <= staff.bottom + h;
  };
  const auto first = std::find_if(page.overridden.begin(), page.overridden.end(), in_measure);
  if (first == page.overridden.end()) return false;
  return raw_engine || !is_accepted(edits, MeasureKey{page_index, measure.staff, measure.x0});
}

JudgedPages judge_pages(const std::vector<PageNotation>& prepared, bool raw_engine, const ManualEdits& edits,
                        bool allow_partial, std::span<const MeasureKey> refused) {
  JudgedPages out{prepared, {}, {}, {}, {}};
  for (std::size_t p = 0; p < prepared.size(); ++p) {
    const PageNotation& page = prepared[p];
    for (std::size_t i = 0; i < page.measures.size(); ++i) {
      const Measure& measure = page.measures[i];
      const MeasureKey key{p, measure.staff, measure.x0};
      // A skipped measure gets no entry in the map, which has_confidence reads as zero.
      if (std::find(refused.begin(), refused.end(), key) != refused.end()) continue;
      // The judge reads `prepared` while the results go into the copy in `out`, so no verdict
      // depends on music already replaced by an earlier one.
      std::optional<MeasureVerdict> verdict = judge_measure(prepared, p, measure, raw_engine, edits, allow_partial);
      if (!verdict) continue;
      std::uint8_t c = verdict->confidence;
      if (!verdict->music.written.clef_changes.empty()) c = std::min(c, completed_confidence);
      if (override_in_measure(page, p, measure, raw_engine, edits)) {
        out.overrides.push_back(key);
        c = std::min(c, completed_confidence);
      }
      // A bar whose pitches rest on a key change read in doubt, until the
      // user has looked at it.
      if (measure.key_in_doubt && (raw_engine || !is_accepted(edits, key))) {
        out.key_doubts.push_back(key);
        c = std::min(c, completed_confidence);
      }
      out.confidence[key] = c;
      // Tested after all the caps, so a bar lowered for an override or a key in doubt is looked at
      // as well; it is padded only if it has a partial length.
      if (c == completed_confidence)
        if (const auto reach = partial_bar_length(measure)) out.padded[key] = *reach;
      out.pages[p].measures[i].music = std::move(verdict->music);
    }
  }
  return out;
}

std::vector<BarMark> export_marks(std::span<const MeasureKey> overrides, const std::vector<PageNotation>& input,
                                  std::span<const MeasureKey> key_doubts) {
  std::vector<BarMark> out;
  for (const MeasureKey& k : overrides) out.push_back({k, override_mark_text});
  for (const MeasureKey& k : key_doubts) out.push_back({k, key_doubt_mark_text});
  for (const MovementStart& start : find_movement_starts(system_summaries(input))) {
    if (is_movement_break(input, start)) continue;
    if (const auto key = first_measure_of_start(input, start)) out.push_back({*key, movement_start_mark_text});
  }
  return out;
}

// The pages and the padding are moved out of `judged` at the very end, since the steps before
// still read or change it.
void record_parts(ExportScore& score, JudgedPages&& judged, const ScoreParts& parts,
                  const std::vector<PageNotation>& input, const std::vector<PageNotation>& prepared) {
  const auto& sources = parts.bar_sources;
  const auto cell_key = [&](const PartCell& cell) -> const MeasureKey* {
    // A cell names the part first, while the sources are indexed by bar first. Cells outside the
    // sources give nullptr and are passed over.
    const auto [part, bar] = cell;
    return bar < sources.size() && part < sources[bar].size() ? &sources[bar][part] : nullptr;
  };
  // These caps must come before the verdicts: one adjusted staff then lowers the level of its
  // whole bar.
  for (const PartCell& cell : parts.adjusted_cells)
    if (const MeasureKey* k = cell_key(cell))
      if (auto it = judged.confidence.find(*k); it != judged.confidence.end())
        it->second = std::min(it->second, completed_confidence);
  for (const auto& [cell, length] : parts.padded_cells)
    if (const MeasureKey* k = cell_key(cell)) judged.padded[*k] = length;

  // Withheld cells are zeroed in the export's copy only. With zeros in the working map,
  // unverified_bars would report such a cell as not read instead of giving the reason it was
  // withheld.
  score.confidence = judged.confidence;
  for (const PartCell& cell : parts.withheld_cells)
    if (const MeasureKey* k = cell_key(cell)) score.confidence[*k] = 0;

  score.verdicts = bar_levels(sources, judged.confidence, parts.withheld_bars);
  score.unwritten_bars = unverified_bars(score.verdicts, sources, judged.confidence, parts.withheld_reasons, prepared);
  // Counted on the input pages, so that staves present only after preparation lie beyond the count
  // and are listed as hidden.
  std::vector<std::size_t> staff_counts;
  for (const PageNotation& page : input) staff_counts.push_back(page.staves.size());
  score.hidden_cells = added_staff_bars(sources, staff_counts);
  for (std::size_t b = 0; b < sources.size(); ++b)
    for (const MeasureKey& k : sources[b]) score.bar_index[k] = b;
  score.bar_keys = first_bar_keys(sources);
  score.left_out_lines = line_layout_report(input).left_out_lines;
  score.marks = export_marks(judged.overrides, input, judged.key_doubts);
  score.padded_bars = std::move(judged.padded);
  score.pages = std::move(judged.pages);
}

bool has_confidence(const ConfidenceMap& confidence, const MeasureKey& key) {
  return working_confidence(confidence, key) != 0;
}

bool qualifies_at_precision(const ExportScore& score, std::uint8_t threshold, const MeasureKey& key) {
  const std::uint8_t c = working_confidence(score.confidence, key);
  // The test against zero keeps unread measures out even at a threshold of 0.
  return c != 0 && c >= threshold;
}

}  // namespace tolvarine::score_reader
