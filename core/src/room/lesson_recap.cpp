/*
 * Builds the wording, file name and links of a rehearsal recap, and reads a time window back out
 * of a link. link_with_window and parse_link_window are two ends of one format, so their query
 * names must change together. The window that comes out is what find_rehearsal_marks uses to look
 * for layer records by creation time. The functions keep no state of their own; set_whole_score
 * edits the state it is handed.
 */
#include "tolvarine/core/room/lesson_recap.hpp"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <ctime>

#include "tolvarine/base/unicode.hpp"
#include "tolvarine/core/markup/doc/pick_rules.hpp"

namespace tolvarine::core {

// The highlights are swapped when they still equal the text of the scope being left, so wording
// the user has edited stays. With rehearsal text "A" and whole-score text "B", turning whole on
// changes "A" to "B" but leaves "A2" as it is.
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

// "Suite: No. 1?" becomes "Suite_ No. 1_", loses its trailing underscore and ends as "Suite_ No.
// 1_Rehearsal_Recap.pdf". A title that is empty or wholly unfit leaves nothing and falls back to
// "Score".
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

std::string join_link(std::string_view base, std::string_view room_code) {
  while (base.ends_with('/')) base.remove_suffix(1);
  return std::string(base) + "/join/" + std::string(room_code);
}

// A query or fragment already on the link is cut off, so adding a second window replaces the
// first.
std::string link_with_window(std::string_view link, const LinkWindow& window) {
  link = link.substr(0, link.find_first_of("?#"));
  return std::string(link) + "?from=" + std::to_string(window.from) + "&until=" + std::to_string(window.until);
}

namespace {

std::optional<std::uint64_t> window_number(std::string_view text) {
  if (text.starts_with('+')) text.remove_prefix(1);
  // from_chars stops at the first non-digit and still succeeds, so the digits are checked
  // beforehand; an empty text or a lone "+" fails here too. Overflow is left for from_chars to
  // report.
  if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

// Takes the two keys in either order and skips others, but a query part without '=' rejects the
// whole link. "x?a=1&until=9&from=5#top" gives {5, 9}; a trailing '&' leaves an empty part and
// gives nothing. For a repeated key the last value counts.
std::optional<LinkWindow> parse_link_window(std::string_view link) {
  link = link.substr(0, link.find('#'));
  const auto question = link.find('?');
  if (question == std::string_view::npos) return std::nullopt;
  std::string_view rest = link.substr(question + 1);
  std::optional<std::uint64_t> from, until;
  while (true) {
    const auto amp = rest.find('&');
    const std::string_view part = rest.substr(0, amp);
    const auto eq = part.find('=');
    if (eq == std::string_view::npos) return std::nullopt;
    const std::string_view key = part.substr(0, eq);
    if (key == "from" || key == "until") {
      const auto value = window_number(part.substr(eq + 1));
      if (!value) return std::nullopt;
      (key == "from" ? from : until) = value;
    }
    if (amp == std::string_view::npos) break;
    rest.remove_prefix(amp + 1);
  }
  if (!from || !until || *from < 1 || *from > *until) return std::nullopt;
  return LinkWindow{*from, *until};
}

std::vector<LayerRecord> entries_since(const std::vector<LayerRecord>& entries, std::uint64_t since) {
  // Raising the bound to 1 leaves out records whose creation time is 0 even when since is 0.
  since = std::max<std::uint64_t>(since, 1);
  std::vector<LayerRecord> kept;
  for (const LayerRecord& e : entries)
    if (e.created_ms >= since) kept.push_back(e);
  return kept;
}

std::optional<std::uint64_t> find_rehearsal_marks(const std::vector<LayerRecord>& entries, const LinkWindow& window) {
  std::optional<std::uint64_t> first;
  for (const LayerRecord& e : entries_since(entries, window.from))
    if (e.created_ms <= window.until && (!first || e.created_ms < *first)) first = e.created_ms;
  return first;
}

}  // namespace tolvarine::core
