#pragma once
// The rehearsal recap a teacher sends after a lesson in a room: what the
// recap dialog edits, the two highlight texts its scope switches between,
// the texts it shows and the plain text that is previewed, copied and sent.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "tolvarine/core/sidecar/state.hpp"

namespace tolvarine::core {

struct LessonRecapState {
  std::optional<std::int64_t> musician;       // a roster student's id
  std::optional<std::int64_t> started_at_ms;  // the rehearsal's start
  std::string title;
  std::string highlights;
  std::string focus;
  std::string email;
  std::string rehearsal_highlights;
  std::string whole_score_highlights;
  std::optional<std::string> error;
  std::optional<std::string> notice;
  bool to_everyone = false;
  bool attach_pdf = true;
  bool whole_score = false;
  bool sending = false;
  // The score closes once the recap is sent (opened from the close prompt).
  bool close_after_sending = false;
  // Whom the recap reached, once sent.
  std::optional<std::string> sent_to;
};

// Switches the scope; highlights the user has not edited follow it.
void set_whole_score(LessonRecapState& state, bool whole);
// "This rehearsal (since 2:05 PM)", in local time.
std::string recap_scope_label(std::int64_t started_at_ms);
// "<title>_Rehearsal_Recap.pdf", characters unfit for a file name made "_",
// trailing "_" removed, "Score" when nothing is left.
std::string recap_pdf_file_name(std::string_view title);
// A roster student as the musician list names them: the name, and the note
// in parentheses when it is not blank.
std::string recap_student_label(std::string_view student_name, std::string_view note);
inline constexpr std::string_view kNoMusician = "No one in particular (room link)";

struct LessonRecap {
  std::string title;
  std::string highlights;
  std::string focus;
  std::string link;  // where to practise: the student's link, or the room's
};
std::string recap_text(const LessonRecap& recap);

// The marks a lesson counts: strokes, texts, barres, comments, fingering,
// left-hand and string stamps, ligados, accidentals and voice highlights.
std::size_t lesson_annotation_count(const SidecarState& state);
// The same marks as `user` sees them: another member's private note is not
// counted, so a recap never tells of it.
std::size_t lesson_annotation_count(const SidecarState& state, std::string_view user);

}  // namespace tolvarine::core
