#pragma once
// The two lists the score export shows before it writes: the bars it leaves
// out (each with one plain sentence saying why) and the bars it writes in
// doubt (with the notes the quality pass put on them). Each row names its
// bar as the bar table numbers it and as the bar fixer finds it: the page,
// the staff, and the bar's place among that staff's measures on the page.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "tolvarine/score_reader/export_parts/export_score.hpp"
#include "tolvarine/score_reader/export_parts/quality/quality_pass.hpp"
#include "tolvarine/score_reader/reading/model.hpp"

namespace tolvarine::client::exports {

struct ExportBarRow {
  std::string text;
  std::size_t bar = 0;           // the bar number; 0 when the bar table has none
  std::size_t page = 0;          // from 1
  std::size_t staff = 0;         // the measure's staff on its page
  std::size_t bar_on_staff = 0;  // from 1 among the page's measures of that staff; 0 when not found
  friend bool operator==(const ExportBarRow&, const ExportBarRow&) = default;
};

// The sentence for a reason a bar cannot be written as read.
std::string bar_problem_text(const score_reader::ProblemKind& problem);

// How little a reading of `confidence` percent can be trusted.
std::string_view reading_confidence_text(std::uint8_t confidence);

// The bars left out of an export of `score` read from `pages` (the
// reading's pages, which number the bars): every bar whose verdict is 0 or,
// unless `every_bar` (the user takes doubtful bars), below `precision`,
// then every line that no part takes, in that order.
std::vector<ExportBarRow> list_left_out_bars(std::span<const score_reader::PageNotation> pages,
                                             const score_reader::ExportScore& score, std::uint8_t precision,
                                             bool every_bar);

// The bars the export writes in doubt under `options`, with their notes as
// one sentence; none under "Strict Reject".
std::vector<ExportBarRow> list_flagged_bars(std::span<const score_reader::PageNotation> pages,
                                            const score_reader::ExportScore& score,
                                            const score_reader::QualitySettings& options);

// The notes of one bar as one sentence: joined with "; ", the first letter
// upper case, a full stop at the end unless there is one; empty for none.
std::string flagged_bar_sentence(std::span<const std::string> notes);

}  // namespace tolvarine::client::exports
