#pragma once
// The user's score patches as the corrections the score reader applies to a
// region it reads: note edits (erased, re-timed, moved and re-pitched heads),
// inserted notes and drawn slurs.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "tolvarine/core/records/score_patch.hpp"
#include "tolvarine/score_reader/corrections/region_edits.hpp"
#include "tolvarine/score_reader/reading/model.hpp"

namespace tolvarine::core {

// The edit of the head a patch changes; none for a patch without a head
// point, on a page the reading does not have, or that inserts a note or rest.
std::optional<score_reader::NoteEdit> note_edit_of(std::span<const score_reader::PageNotation> pages,
                                                   const ScorePatch& patch);
// An inserted note placed in its measure; none unless the patch inserts a
// note into a measure the reading has.
std::optional<score_reader::InsertedNote> inserted_note_of(std::span<const score_reader::PageNotation> pages,
                                                           const ScorePatch& patch);
// A drawn slur between its two ends; none unless the patch draws a slur in a
// measure the reading has.
std::optional<score_reader::SlurEdit> inserted_slur_of(std::span<const score_reader::PageNotation> pages,
                                                       const ScorePatch& patch);

struct PatchCorrections {
  std::vector<score_reader::NoteEdit> note_edits;
  std::vector<score_reader::InsertedNote> inserted_notes;
  std::vector<score_reader::SlurEdit> slur_edits;
};
// All three lists of the patches, in the patches' order.
PatchCorrections patch_corrections(std::span<const score_reader::PageNotation> pages,
                                   std::span<const ScorePatch> patches);

}  // namespace tolvarine::core
