#pragma once
// The reading of a vector score made ready for export: the pages prepared,
// every measure judged with a confidence, the bars as the part builder lines
// them up across parts with their verdicts, and the score-wide lists that
// every build of the parts and the writers need. A plain value, never
// changed once built: the quality pass, the quality report and the writers
// only read it, so one export score serves several passes.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "tolvarine/score_reader/export_parts/line_report.hpp"
#include "tolvarine/score_reader/export_parts/part_model.hpp"
#include "tolvarine/score_reader/export_parts/score_parts.hpp"
#include "tolvarine/score_reader/export_parts/verdicts/measure_verdicts.hpp"
#include "tolvarine/score_reader/movements/movement_list.hpp"
#include "tolvarine/score_reader/reading/frac.hpp"
#include "tolvarine/score_reader/reading/measure_key.hpp"
#include "tolvarine/score_reader/reading/model.hpp"

namespace tolvarine::score_reader {

// A bar that cannot be written (verdict 0): the measure that caused it and why.
struct UnwrittenBar {
  std::size_t bar = 0;
  MeasureKey key;
  ProblemKind reason;
  friend bool operator==(const UnwrittenBar&, const UnwrittenBar&) = default;
};

// A cell of a staff that the engraver left out of its line and the export
// filled in: the bar and the part.
struct HiddenCell {
  std::size_t bar = 0;
  std::size_t part = 0;
  friend bool operator==(const HiddenCell&, const HiddenCell&) = default;
};

// A note attached to one measure.
struct BarMark {
  MeasureKey key;
  std::string text;
  friend bool operator==(const BarMark&, const BarMark&) = default;
};

using ConfidenceMap = std::unordered_map<MeasureKey, std::uint8_t, MeasureKeyHash>;

struct ExportScore {
  // The pages prepared for export, every judged measure holding its judged music.
  std::vector<PageNotation> pages;
  // Per bar: the smallest confidence of its measures in all parts; 0 for a
  // withheld bar and for a bar without measures.
  std::vector<std::uint8_t> verdicts;
  std::vector<MeasureKey> bar_keys;  // per bar: its measure in the first part
  std::vector<UnwrittenBar> unwritten_bars;
  std::vector<HiddenCell> hidden_cells;  // bar order, parts ascending
  // The marks of the input pages at their notes, handed to every build of
  // the quality pass (slurs, lyrics, articulations, dynamics, chord symbols,
  // wedges).
  PartMarkLists mark_lists;
  std::vector<LeftOutLine> left_out_lines;  // lines no part takes, in the input pages
  std::vector<BarMark> marks;
  ConfidenceMap confidence;                                          // every judged measure; 0 for a withheld cell
  std::unordered_map<MeasureKey, Frac, MeasureKeyHash> padded_bars;  // read short: where the notes end
  std::unordered_map<MeasureKey, std::size_t, MeasureKeyHash> bar_index;
  bool is_scan = false;  // a scan: everything else is empty
};

// Builds the export score of the selected pages of a reading. With
// `raw_engine` the user's corrections and acceptances are left aside; with
// `allow_partial` (the "I Feel Lucky" policy) partial readings may stand for
// bars that were not read.
ExportScore build_export_score(const std::vector<PageNotation>& pages, bool raw_engine, const ManualEdits& edits,
                               bool is_scan, bool allow_partial);

// The two tests of which measures a build of the parts keeps: any measure
// judged with a nonzero confidence (in the map being built), and a measure
// of the export score whose confidence is nonzero and reaches `threshold`.
bool has_confidence(const ConfidenceMap& confidence, const MeasureKey& key);
bool qualifies_at_precision(const ExportScore& score, std::uint8_t threshold, const MeasureKey& key);

// The titles of the movements of an export (movement_titles over its pages
// and bars).
inline std::vector<std::optional<std::string>> movement_titles(const ExportScore& score) {
  return movement_titles(score.pages, score.bar_index);
}

}  // namespace tolvarine::score_reader
