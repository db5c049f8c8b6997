#pragma once
// The selected note moved up or down by staff steps (the step buttons and
// dragging its head), a printed head given another pitch by a moved head
// and an accidental before it, and the patches every note command hears:
// the stored ones the session does not re-edit, then its own work.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "tolvarine/core/bar_fixer/session.hpp"

namespace tolvarine::core {

inline constexpr char kMoveLimitMessage[] = "That is as far as a note can move.";

// The stored patches, the session's staged fixes that are not discarded,
// its draft and, with any confirmation, the confirmed left-out notes; the
// stored head moves of heads the session re-edits are left out, and so is
// every patch of the selected bar while it is shown as printed.
std::vector<ScorePatch> effective_patches(const BarFixerSession& session, BarFixerHost& host);

// Positive steps go up.
void step_selected_note(BarFixerSession& session, BarFixerHost& host, std::int8_t steps);
void drag_selected_note(BarFixerSession& session, BarFixerHost& host, float pointer_y);
// The selected head drafted `target` steps from its printed place; back at
// 0 with no stored move, the draft is simply dropped.
void move_selected_head(BarFixerSession& session, BarFixerHost& host, Point head, std::int32_t target);

// The head moved to the typed step (with its accidental when the key and the
// bar's accidentals do not give the typed pitch): head patch, then its
// "+sign"; none beyond two octaves, without a clef or when no patch fits.
std::optional<std::vector<ScorePatch>> head_pitch_patches(const score_reader::PageNotation& page, float aspect,
                                                          std::span<const LineSegment> segments,
                                                          const NoteTarget& target, std::int32_t typed_step,
                                                          std::uint8_t typed_midi, std::uint8_t current_midi,
                                                          std::string patch_id);

}  // namespace tolvarine::core
