#pragma once
// The bar as it sounds with a list of patches applied, and the lookups on it
// that the note commands share: the note at a head and the selected note's
// pitch and length. Only the one bar asked for is patched.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "tolvarine/core/bar_fixer/session.hpp"
#include "tolvarine/score_reader/corrections/region_edits.hpp"
#include "tolvarine/score_reader/passages/passage.hpp"

namespace tolvarine::core {

// The played notes of a patched bar, each at the head the reader found for it.
struct PatchedBar {
  std::vector<PlayedNote> notes;
  Frac length;
};

// The reader's corrections the patches make: one per patch with a head on a
// page of the reading (lengths, erasures, accidentals reaching the rest of
// their bar's line, moved heads, pitch offsets), and the notes inserted.
std::vector<score_reader::NoteEdit> head_changes(const score_reader::Carried& reading,
                                                 std::span<const ScorePatch> patches);
std::vector<score_reader::InsertedNote> inserted_notes(const score_reader::Carried& reading,
                                                       std::span<const ScorePatch> patches);

// What the passage reader is asked for bars `first` to `last` with the
// patches' head changes and inserted notes, read leniently.
score_reader::PassageRequest patched_bars_request(const score_reader::Carried& reading, std::uint64_t first,
                                                  std::uint64_t last, std::span<const ScorePatch> patches);

// None when the bar has no music to patch.
std::optional<PatchedBar> patch_bar(const score_reader::Carried& reading, const score_reader::BarTable& table,
                                    std::uint64_t bar, std::span<const ScorePatch> patches);
// The first played note of the patched bar whose head is at the point (1e-4).
std::optional<PlayedNote> note_at_point(const score_reader::Carried& reading, const score_reader::BarTable& table,
                                        std::uint64_t bar, Point point, std::span<const ScorePatch> patches);

// Note by note: the note after the one at the point in `bar` (or the first
// right of the point), else the first note of the next bar that has one.
struct NextNote {
  std::uint64_t bar = 0;
  std::uint64_t page = 0;
  Point head;
  friend bool operator==(const NextNote&, const NextNote&) = default;
};
std::optional<NextNote> next_note_after(const score_reader::Carried& reading, const score_reader::BarTable& table,
                                        std::uint64_t bar, Point point, std::span<const ScorePatch> patches);

// The selected head's MIDI number as the corrected bar has it, or, for a
// left-out head with no note, the pitch its place on the staff gives.
std::optional<std::uint8_t> selected_note_pitch(const BarFixerSession& session, BarFixerHost& host);
std::optional<Frac> selected_note_length(const BarFixerSession& session, BarFixerHost& host);

// The key in force at the selected bar, as seven alterations C to B: that of
// the nearest measure of its staff on its page whose music (or partial
// reading) knows its key, the earlier one on a tie; none without one.
std::optional<std::array<std::int32_t, 7>> selected_note_spelling(const BarFixerSession& session, BarFixerHost& host);

}  // namespace tolvarine::core
