#pragma once
// The verdict on one measure before a reading is exported: the music the
// export writes for it and how sure the reading is of that music.
//
// A measure the staff reader read is written as read. An unread measure may
// still be written from its partial reading, from its notes taken by eye or
// as a bar of rest, each less trusted. The user's corrections from the bar
// fixer go on top, and a bar the user corrected or accepted is trusted.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "tolvarine/score_reader/corrections/region_edits.hpp"
#include "tolvarine/score_reader/reading/measure_key.hpp"
#include "tolvarine/score_reader/reading/model.hpp"

namespace tolvarine::score_reader {

// Confidences, percentages: read and trusted; read in doubt; taken by eye or
// with its rhythm repaired; not writable.
inline constexpr std::uint8_t trusted_confidence = 100;
inline constexpr std::uint8_t completed_confidence = 90;
inline constexpr std::uint8_t by_eye_confidence = 80;

// The user's corrections as the export receives them, all pages mixed.
struct ManualEdits {
  std::vector<NoteEdit> note_edits;
  std::vector<InsertedNote> inserted_notes;
  std::vector<MeasureKey> accepted_bars;  // bars the user accepted as they are
};

struct MeasureVerdict {
  MeasureMusic music;
  std::uint8_t confidence = 0;
  friend bool operator==(const MeasureVerdict&, const MeasureVerdict&) = default;
};

// The verdict on `measure`, one of the measures of page `page` (a valid
// index into `pages`). The user's corrections go on top: erased notes, new
// lengths (moving the later notes of the voice), changed pitches and
// inserted notes; a bar they touch, or one the user accepted, is trusted.
// With `raw` the user's corrections and acceptances are ignored; with `allow_partial` a partial reading may stand for
// the measure whatever kept it from being read. Nothing when the measure can be written neither from a reading nor as a
// rest.
std::optional<MeasureVerdict> judge_measure(const std::vector<PageNotation>& pages, std::size_t page,
                                            const Measure& measure, bool raw, const ManualEdits& edits,
                                            bool allow_partial);

// The corrected music of measure `measure` of page `page` when the bar is
// fully trusted; nothing when it is not, or when either index is out of range.
std::optional<MeasureMusic> measure_quality(const std::vector<PageNotation>& pages, std::size_t page,
                                            std::size_t measure, const ManualEdits& edits);

}  // namespace tolvarine::score_reader
