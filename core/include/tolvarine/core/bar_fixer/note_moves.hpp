#pragma once
// The selected note moved up or down by staff steps (the step buttons and
// dragging its head), a printed head given another pitch by a moved head
// and an accidental before it, and the patches every note command hears:
// the stored ones the session does not re-edit, then its own work.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tolvarine/core/bar_fixer/session.hpp"

namespace tolvarine::core {

inline constexpr char kMoveLimitMessage[] = "That is as far as a note can move.";
inline constexpr char kPitchFormatMessage[] = "Write a pitch like B5, Bb5 or C#4.";
inline constexpr char kOverrunMessage[] =
    "At that length its voice runs past the barline: shorten a note after it, or this one.";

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

// A typed pitch name, relative to the note's current pitch: a letter (C to
// B) or a solfège syllable (Do to Si), any run of "#" and "b" ("♯" and "♭"
// too, "♮" dropped) and an optional signed octave (C4 is 60); without an
// octave, the pitch of that name nearest the current one (a tritone taken
// downwards). The MIDI number and the diatonic step (C4 is 28).
struct TypedPitch {
  std::uint8_t midi = 0;
  std::int32_t step = 0;
  friend bool operator==(const TypedPitch&, const TypedPitch&) = default;
};
std::optional<TypedPitch> parse_pitch_name(std::string_view text, std::uint8_t current_midi);

// Drafts the selected read head at the typed pitch; false (the draft kept)
// when the text is no pitch, the head is not found or no move reaches it.
bool set_selected_note_pitch(BarFixerSession& session, BarFixerHost& host, std::string_view text);

// Drafts a new length for the selected read note; false when refused.
bool set_selected_note_length(BarFixerSession& session, BarFixerHost& host, std::uint32_t num, std::uint32_t den);

struct LengthPatch {
  ScorePatch patch;
  bool same_length = false;  // the note is that long already
  bool overrun = false;      // some note of the bar then ends after its barline
};
std::optional<LengthPatch> length_patch(const score_reader::Carried& reading, const score_reader::BarTable& table,
                                        const BarLocation& bar, Point head, Frac length,
                                        std::span<const ScorePatch> patches, std::string patch_id);
// Whether a note of the patched bar ends after the bar's length.
bool voice_overrun(const score_reader::Carried& reading, const score_reader::BarTable& table, std::uint64_t bar,
                   std::span<const ScorePatch> patches);

}  // namespace tolvarine::core
