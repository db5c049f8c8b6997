#pragma once
// The fixed score: the reading of an engraved score with the user's bar
// fixes worked in, and what each page's fixes draw. Corrected music stands
// only where the quality pass is fully sure of it; heads a fix moved sit at
// their corrected heights and the written steps of such a bar follow them.
// Positions are those of the reading (page-normalised, y down).

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "tolvarine/core/records/score_patch.hpp"
#include "tolvarine/score_reader/export_parts/verdicts/measure_verdicts.hpp"
#include "tolvarine/score_reader/page_drawing/corrections.hpp"
#include "tolvarine/score_reader/reading/model.hpp"

namespace tolvarine::core::transpose {

struct MovedHead {
  float to_x = 0, to_y = 0;      // the corrected head
  float from_x = 0, from_y = 0;  // the head centre the fix recorded
  friend bool operator==(const MovedHead&, const MovedHead&) = default;
};

struct InsertedNoteMark {
  std::vector<std::array<float, 4>> stems;  // x0, y0, x1, y1
  float head_x = 0, head_y = 0;
  std::uint32_t glyph = 0;
  friend bool operator==(const InsertedNoteMark&, const InsertedNoteMark&) = default;
};

struct ReplacedGlyph {
  float head_x = 0, head_y = 0;
  std::uint32_t glyph = 0;
  friend bool operator==(const ReplacedGlyph&, const ReplacedGlyph&) = default;
};

// What one fix paints on its page: the same record the annotated export
// burns into the PDF.
using PatchMark = score_reader::CorrectionDrawing;

struct PageFixes {
  std::vector<std::uint64_t> fixed_measures;  // ascending
  std::vector<MovedHead> moved_heads;
  std::vector<InsertedNoteMark> inserted_note_marks;
  std::vector<ReplacedGlyph> replaced_glyphs;
  std::vector<base::Point> erased_heads;
  std::vector<PatchMark> patch_marks;
  friend bool operator==(const PageFixes&, const PageFixes&) = default;
};

struct FixedScore {
  std::vector<score_reader::PageNotation> pages;
  std::vector<PageFixes> page_fixes;  // one per page
};

// The user's corrections as the quality pass takes them: the note edits and
// inserted notes of the patches, in patch order, and the confirmed bars.
using Corrections = score_reader::ManualEdits;
Corrections collect_corrections(std::span<const score_reader::PageNotation> pages, std::span<const ScorePatch> patches,
                                std::vector<score_reader::MeasureKey> confirmed_bars);

PatchMark patch_mark_of(const ScorePatch& patch);
// The marks of every patch but those that set a bar's length.
std::vector<PatchMark> collect_patch_marks(std::span<const ScorePatch> patches);

FixedScore build_fixed_score(const std::vector<score_reader::PageNotation>& pages, std::span<const ScorePatch> patches,
                             std::vector<score_reader::MeasureKey> confirmed_bars);

}  // namespace tolvarine::core::transpose
