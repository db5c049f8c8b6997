#pragma once
// The notes a masking tape hides: the tape's rectangle on its page, the bars
// of the score reading under it and their notes in time order.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "tolvarine/base/result.hpp"
#include "tolvarine/core/markup/doc/document.hpp"
#include "tolvarine/score_reader/region/hidden_bars.hpp"

namespace tolvarine::core {

// The score reading of the open PDF, one page after the other.
using SharedReading = std::shared_ptr<const std::vector<score_reader::PageNotation>>;

// Reads hidden bars from the application's current score reading.
struct HiddenBarReader {
  SharedReading reading;
};

// The bars under a tape and their notes, sorted by onset, then pitch.
struct HiddenNotes {
  score_reader::RegionRead bars;
  std::vector<score_reader::ScoreNote> notes;
};

// Why no note can be told: 10 when the page is not in the reading or nothing
// lies under the tape, else the culprit code of the bar that stopped the read.
using HiddenNotesResult = Result<HiddenNotes, std::uint8_t>;
inline constexpr std::uint8_t kNothingHidden = static_cast<std::uint8_t>(score_reader::Culprit::Empty);

HiddenBarReader new_hidden_bar_reader(SharedReading reading);

// Sorts notes stably by onset, compared exactly (a/b against c/d as a*d and
// c*b), then by pitch.
void sort_hidden_notes(std::vector<score_reader::ScoreNote>& notes);

// The notes hidden under `rect` (page fractions) of page `page`, as they sound
// on the instrument named by `pitch_flag`.
HiddenNotesResult hidden_notes_in_rect(const HiddenBarReader& reader, std::size_t page, const score_reader::Rect& rect,
                                       std::uint8_t pitch_flag);

// The same for the rectangle spanned by the tape's two corners on its page,
// whichever way it was drawn.
HiddenNotesResult hidden_notes_under_tape(const HiddenBarReader& reader, const MaskingTapeData& tape,
                                          std::uint8_t pitch_flag);

// The tape stored under `id` in masks_map, read with the caller's transaction
// as stored (no view rotation); none when there is no such entry or its value
// is not a byte buffer that decodes.
std::optional<HiddenNotesResult> masking_tape_hidden_notes(const crdt::Transaction& txn, const HiddenBarReader& reader,
                                                           std::string_view id, std::uint8_t pitch_flag);

}  // namespace tolvarine::core
