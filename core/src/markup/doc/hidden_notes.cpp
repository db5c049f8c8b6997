/*
 * Finds the score notes covered by a rectangle of a page, or by a masking tape lying on it, and
 * puts them in order of onset. The tape functions reduce to hidden_notes_in_rect, which computes
 * the covered bars, expands them into notes and sorts those. A missing reading, a page out of
 * range and a rectangle without bars all give kNothingHidden.
 */
#include "tolvarine/core/markup/doc/hidden_notes.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace tolvarine::core {

namespace sr = score_reader;

HiddenBarReader new_hidden_bar_reader(SharedReading reading) { return HiddenBarReader{std::move(reading)}; }

void sort_hidden_notes(std::vector<sr::ScoreNote>& notes) {
  std::stable_sort(notes.begin(), notes.end(), [](const sr::ScoreNote& a, const sr::ScoreNote& b) {
    // Cross-multiplying in 64 bits orders the fractions without rounding: 1/3 against 2/5 compares
    // 5 with 6. Denominators must not be zero. Equal onsets are ordered by pitch.
    const std::uint64_t ad = std::uint64_t{a.onset_num} * b.onset_den;
    const std::uint64_t cb = std::uint64_t{b.onset_num} * a.onset_den;
    if (ad != cb) return ad < cb;
    return a.midi < b.midi;
  });
}

HiddenNotesResult hidden_notes_in_rect(const HiddenBarReader& reader, std::size_t page, const sr::Rect& rect,
                                       std::uint8_t pitch_flag) {
  if (!reader.reading || page >= reader.reading->size()) return unexpected(kNothingHidden);
  auto bars = sr::compute_hidden_bars((*reader.reading)[page], rect, sr::RegionMode::Strict);
  if (!bars) return unexpected(static_cast<std::uint8_t>(bars.error()));
  if (bars->measure_starts.empty()) return unexpected(kNothingHidden);

  std::vector<sr::ScoreNote> notes = sr::expand_hidden_bar_notes(*bars, pitch_flag);
  sort_hidden_notes(notes);
  return HiddenNotes{std::move(*bars), std::move(notes)};
}

HiddenNotesResult hidden_notes_under_tape(const HiddenBarReader& reader, const MaskingTapeData& tape,
                                          std::uint8_t pitch_flag) {
  // The two corners of a tape may be stored in either order, so the smaller and larger coordinates
  // are sorted out here.
  const sr::Rect rect{std::fmin(tape.start.x, tape.end.x), std::fmin(tape.start.y, tape.end.y),
                      std::fmax(tape.start.x, tape.end.x), std::fmax(tape.start.y, tape.end.y)};
  return hidden_notes_in_rect(reader, tape.page_index, rect, pitch_flag);
}

// An empty outer optional means no tape was found under the id; an error inside it means the tape
// exists but yielded no notes.
std::optional<HiddenNotesResult> masking_tape_hidden_notes(const crdt::Transaction& txn, const HiddenBarReader& reader,
                                                           std::string_view id, std::uint8_t pitch_flag) {
  auto tape = stored_record_by_id<MaskingTapeData>(txn, markup_maps::masks, id);
  if (!tape) return std::nullopt;
  return hidden_notes_under_tape(reader, *tape, pitch_flag);
}

}  // namespace tolvarine::core
