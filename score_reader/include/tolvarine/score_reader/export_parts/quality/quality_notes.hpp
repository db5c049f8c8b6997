#pragma once
// What the quality pass marks on the parts it built, so that the writers can
// show where the export is in doubt: cells padded with rests, metronome
// marks, movement starts and breaks with their headings, and (unless the
// policy is "Strict Reject") the plain-language notes of every bar, with
// the running "?1", "?2" marks and red notes under "Flag and Annotate".

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "tolvarine/score_reader/export_parts/export_score.hpp"
#include "tolvarine/score_reader/export_parts/line_report.hpp"
#include "tolvarine/score_reader/export_parts/part_model.hpp"
#include "tolvarine/score_reader/export_parts/quality/quality_pass.hpp"
#include "tolvarine/score_reader/reading/model.hpp"

namespace tolvarine::score_reader {

// Marks the parts of the quality pass's build of `score` under `policy`.
void apply_quality_notes(ScoreParts& parts, const ExportScore& score, ShortfallPolicy policy);

// "a line of 2 staves left out after this bar (page 3, 4 bars): no part matches it"
std::string left_out_line_note(const LeftOutLine& line, bool after);

// Where a line no part takes is told: before bar `bar`, or (not `before`)
// after the last bar, `bar` then being the bar count.
struct LeftOutPlace {
  bool before = false;
  std::size_t bar = 0;
  LeftOutLine line;
  friend bool operator==(const LeftOutPlace&, const LeftOutPlace&) = default;
};

// Each line goes before the first bar (by the page of its measure and the
// top of its staff) that comes after it: on a later page, or on its page
// with a staff top below the line's first staff. A staff not on its page
// counts with top 0.
std::vector<LeftOutPlace> left_out_places(std::span<const LeftOutLine> lines, std::span<const MeasureKey> bar_keys,
                                          std::span<const PageNotation> pages);

// The first bar (by the page of its measure and the top of its staff) after
// `top` on page `page`: on a later page, or on that page with a staff top
// below it. None when no bar comes after.
std::optional<std::size_t> first_bar_below(std::span<const MeasureKey> bar_keys, std::span<const PageNotation> pages,
                                           std::size_t page, float top);

// "a staff lost before this bar (page 2): other marks cross or hide its
// lines, so its bars could not be read"
std::string lost_staff_note(std::size_t page, bool after);

// The notes of the pages' lost staves on the bars they are told at: before
// the first bar after the staff, or after the last bar; none without bars.
std::vector<std::pair<std::size_t, std::string>> lost_staff_notes(std::span<const MeasureKey> bar_keys,
                                                                  std::span<const PageNotation> pages);

// The notes of the lines told at bar `bar` of `bar_count`: those before it,
// and on the last bar those after it, in line order.
std::vector<std::string> left_out_notes_of_bar(std::span<const LeftOutPlace> places, std::size_t bar,
                                               std::size_t bar_count);

// The marks of the export score on the bars their measures belong to, in
// mark order; marks of no bar are dropped.
std::vector<std::pair<std::size_t, std::string>> keyed_bar_notes(const ExportScore& score);

// The texts of the marks on bar `bar`, in mark order.
std::vector<std::string> notes_of_bar(std::span<const std::pair<std::size_t, std::string>> marks, std::size_t bar);

// The bars of the first part with notes, except those printed with a
// withheld number.
std::vector<QualityReportEntry> report_bars(std::span<const PartMeasure> first_part,
                                            std::span<const std::uint64_t> withheld_numbers);

}  // namespace tolvarine::score_reader
