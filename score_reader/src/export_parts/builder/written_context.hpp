#pragma once
// The written context of every cell of the part table: key signature, time
// signature and clef, checked from each cell's reading and then filled over
// the cells that have none from their neighbours in the same part.

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "export_parts/builder/rows.hpp"
#include "tolvarine/base/result.hpp"

namespace tolvarine::score_reader {

struct BarAttributes {
  bool has_key = false;
  std::int32_t fifths = 0;
  std::uint32_t beats = 4;
  std::uint32_t beat_type = 4;
  bool time_symbol = false;       // alla breve
  bool common_time = false;       // the common-time sign C
  std::uint8_t meter_source = 0;  // 0 read, 1 from a common bar length
  Frac meter_length{1, 1};
  std::optional<ClefOnLine> clef;  // in force at the start of the bar
  friend bool operator==(const BarAttributes&, const BarAttributes&) = default;
};

// Per part, per bar; none where no written context is known yet.
using AttributeDraft = std::vector<std::vector<std::optional<BarAttributes>>>;
using AttributeTable = std::vector<std::vector<BarAttributes>>;

// The read lengths of bars without a time signature that more than a quarter
// of such bars share, ascending. Only rows where some staff holds two bars or
// more are looked at.
std::vector<Frac> common_bar_lengths(const std::vector<SlotRow>& rows);

// A time signature that asks for `len` whole notes: quarters for lengths of
// halves and quarters, the length's own terms for eighths and shorter.
std::optional<MeasureMeter> meter_for_length(Frac len);

struct ContextCheck {
  AttributeDraft draft;
  // The problem every cell without a context has, withheld cells included.
  std::map<PartCell, PartProblem> cell_problems;
};

// Checks every cell, row by row, part by part, bar by bar. A cell that is
// not withheld and fails adds its problem to `problems` and joins `unusable`.
ContextCheck check_written_context(const std::vector<SlotRow>& rows, const PartTables& tables,
                                   const std::set<PartCell>& withheld, std::vector<PartProblem>& problems,
                                   std::set<PartCell>& unusable);

// Fills the cells without a context from the bars around them: forward, then
// backward, then keys and clefs alone; a part with no context anywhere takes
// the meters of another part. Fails when a cell is still left without one,
// naming the first such cell and the reason its own reading gave.
Result<AttributeTable, PartProblem> fill_written_context(const ContextCheck& check, const PartTables& tables);

}  // namespace tolvarine::score_reader
