#include "tolvarine/core/room/lesson_recap.hpp"

#include <cstdio>
#include <ctime>

#include "tolvarine/base/unicode.hpp"
#include "tolvarine/core/markup/doc/pick_rules.hpp"

namespace tolvarine::core {

void set_whole_score(LessonRecapState& state, bool whole) {
  if (whole && state.highlights == state.rehearsal_highlights) state.highlights = state.whole_score_highlights;
  else if (!whole && state.highlights == state.whole_score_highlights) state.highlights = state.rehearsal_highlights;
  state.whole_score = whole;
}

std::string recap_scope_label(std::int64_t started_at_ms) {
  std::string time;
  const std::time_t seconds = static_cast<std::time_t>(started_at_ms / 1000);
  std::tm local{};
  if (::localtime_r(&seconds, &local)) {
    const int hour = local.tm_hour % 12 == 0 ? 12 : local.tm_hour % 12;
    char text[16];
    std::snprintf(text, sizeof text, "%d:%02d %s", hour, local.tm_min, local.tm_hour < 12 ? "AM" : "PM");
    time = text;
  }
  return "This rehearsal (since " + time + ")";
}

std::string recap_pdf_file_name(std::string_view title) {
  std::string stem;
  for (unsigned char c : title) {
    const bool unfit = c < 0x20 || c == 0x7f ||
                       std::string_view("/\\:*?\"<>|").find(static_cast<char>(c)) != std::string_view::npos;
    stem += unfit ? '_' : static_cast<char>(c);
  }
  while (!stem.empty() && (stem.back() == '_' || stem.back() == ' ')) stem.pop_back();
  stem = std::string(base::trim(stem));
  // A name of dots alone would name the folder or its parent.
  if (stem.find_first_not_of('.') == std::string::npos) stem = "Score";
  return stem + "_Rehearsal_Recap.pdf";
}

std::string recap_student_label(std::string_view student_name, std::string_view note) {
  std::string label(student_name);
  if (!base::is_blank(note)) label += " (" + std::string(base::trim(note)) + ")";
  return label;
}

std::string recap_text(const LessonRecap& recap) {
  std::string text = "Rehearsal recap";
  if (!base::is_blank(recap.title)) text += ": " + std::string(base::trim(recap.title));
  text += "\n";
  if (!base::is_blank(recap.highlights))
    text += "\nWhat we covered:\n" + std::string(base::trim(recap.highlights)) + "\n";
  if (!base::is_blank(recap.focus)) text += "\nThis week's focus:\n" + std::string(base::trim(recap.focus)) + "\n";
  if (!recap.link.empty()) text += "\nPractise here: " + recap.link + "\n";
  return text;
}

std::size_t lesson_annotation_count(const SidecarState& s) {
  return s.strokes.size() + s.texts.size() + s.barres.size() + s.comments.size() + s.zelk_stamps.size() +
         s.lh_stamps.size() + s.string_stamps.size() + s.ligados.size() + s.accidental_stamps.size() +
         s.voice_highlights.size();
}

std::size_t lesson_annotation_count(const SidecarState& s, std::string_view user) {
  std::size_t hidden = 0;
  for (const auto& [id, comment] : s.comments)
    if (hides_private_comment(s.private_comments, id, comment.author, user)) ++hidden;
  return lesson_annotation_count(s) - hidden;
}

}  // namespace tolvarine::core
