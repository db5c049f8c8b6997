#pragma once
// The rehearsal recap a teacher sends after a lesson in a room: what the
// recap dialog edits, the two highlight texts its scope switches between,
// the texts it shows and the plain text that is previewed, copied and sent.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "tolvarine/core/markup/doc/layers.hpp"
#include "tolvarine/core/sidecar/state.hpp"

namespace tolvarine::core {

struct LessonRecapState {
  std::optional<std::int64_t> musician;       // a roster student's id
  std::optional<std::int64_t> started_at_ms;  // the rehearsal's start
  std::optional<std::int64_t> ended_at_ms;    // when the recap was opened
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

// The room's join link on the service's web origin: `base` without its
// trailing slashes, "/join/", the code.
std::string join_link(std::string_view base, std::string_view room_code);

// A rehearsal's time window, in milliseconds since 1970 (the clock of the
// marks' ids).
struct LinkWindow {
  std::uint64_t from = 0;
  std::uint64_t until = 0;
  friend bool operator==(const LinkWindow&, const LinkWindow&) = default;
};
// The link cut at its first '?' or '#', then "?from=<from>&until=<until>".
std::string link_with_window(std::string_view link, const LinkWindow& window);
// The window a link carries: both keys, decimal (one leading '+' allowed),
// 1 <= from <= until; none otherwise (a part without '=', a bad number).
std::optional<LinkWindow> parse_link_window(std::string_view link);
// The entries made at or after `since` (0 counts as 1: an id without a time
// is never kept), in their order.
std::vector<LayerRecord> entries_since(const std::vector<LayerRecord>& entries, std::uint64_t since);
// The creation time of the first mark made within the window, if any.
std::optional<std::uint64_t> find_rehearsal_marks(const std::vector<LayerRecord>& entries, const LinkWindow& window);

// The marks a lesson counts: strokes, texts, barres, comments, fingering,
// left-hand and string stamps, ligados, accidentals and voice highlights.
std::size_t lesson_annotation_count(const SidecarState& state);
// The same marks as `user` sees them: another member's private note is not
// counted, so a recap never tells of it.
std::size_t lesson_annotation_count(const SidecarState& state, std::string_view user);

}  // namespace tolvarine::core
