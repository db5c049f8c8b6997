#pragma once
// The steps of building an export score and of the quality pass that need
// no part builder: judging every measure into a working confidence map, and
// reading the per-bar lists off the parts the builder made.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

#include "tolvarine/score_reader/export_parts/export_score.hpp"
#include "tolvarine/score_reader/export_parts/quality/quality_pass.hpp"

namespace tolvarine::score_reader {

inline constexpr const char* override_mark_text = "read with your symbol override";
inline constexpr const char* movement_start_mark_text = "possible movement start";
inline constexpr const char* key_doubt_mark_text = "key change in doubt: a sign of it may be a note's own accidental";

// The prepared pages with every judged measure's music in place, and what
// the judging found on the way.
struct JudgedPages {
  std::vector<PageNotation> pages;
  ConfidenceMap confidence;                                     // the working map
  std::vector<MeasureKey> overrides;                            // in the order found
  std::vector<MeasureKey> key_doubts;                           // read from a key change in doubt, in order
  std::unordered_map<MeasureKey, Frac, MeasureKeyHash> padded;  // read short, judged at 90
};

// Judges every measure of the prepared pages. A measure in `refused` (a
// multi-bar rest too long to split) is not judged: it must not be written as
// music.
JudgedPages judge_pages(const std::vector<PageNotation>& prepared, bool raw_engine, const ManualEdits& edits,
                        bool allow_partial, std::span<const MeasureKey> refused = {});

// Whether a symbol-override point of the page lies in the measure and in
// the band of its staff (four staff spaces beyond either line), for a bar
// the user has not accepted (with `raw_engine` every bar counts).
bool override_in_measure(const PageNotation& page, std::size_t page_index, const Measure& measure, bool raw_engine,
                         const ManualEdits& edits);

// The override marks, the marks of bars read from a key change in doubt,
// then a mark at every movement start of the input pages that is no
// candidate for a movement break.
std::vector<BarMark> export_marks(std::span<const MeasureKey> overrides, const std::vector<PageNotation>& input,
                                  std::span<const MeasureKey> key_doubts = {});

// Fills the export score from the builder's parts: caps, padding, the
// export confidence, verdicts, the bar lists, the left-out lines and marks.
void record_parts(ExportScore& score, JudgedPages&& judged, const ScoreParts& parts,
                  const std::vector<PageNotation>& input, const std::vector<PageNotation>& prepared);

// The failure the pass ends with before building anything, if any.
std::optional<QualityError> qualification_failure(const ExportScore& score, const QualitySettings& settings);

// The confidence a measure needs under the settings.
std::uint8_t quality_threshold(const QualitySettings& settings);

// The pass's output from the parts of its build.
QualityOutput quality_output(ScoreParts&& parts);

}  // namespace tolvarine::score_reader
