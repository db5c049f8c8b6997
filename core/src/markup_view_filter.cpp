/*
 * Decides whether a mark is shown, from who made it, when it was made and where the timeline
 * stands. The creation time is not passed in but read from the version 7 UUID at the end of the
 * id, and ownership rests on is_own_record throughout. Scope is tested first, then recency, then
 * the timeline, and the first refusal ends the check. Blank text is detected by scalar, so Unicode
 * spaces count as blank.
 */
#include "tolvarine/core/markup_view_filter.hpp"

#include <cstddef>

namespace tolvarine::core {

namespace {

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool is_white_space(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
         c == 0x3000;
}

// Decodes one scalar of well-formed UTF-8 (the ids and names are Rust-checked
// text); a stray byte counts as a non-space scalar of its own.
char32_t next_scalar(std::string_view s, std::size_t& i) {
  const auto b = static_cast<unsigned char>(s[i]);
  std::size_t len = b < 0x80 ? 1 : b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
  // A sequence cut off by the end of the text is read as one byte, which keeps the loop below
  // inside the view and still moves i forward.
  if (i + len > s.size()) len = 1;
  // Keeps the payload bits of the lead byte: the mask is 0x1F for two bytes, 0x0F for three and
  // 0x07 for four.
  char32_t c = len == 1 ? b : b & (0x7F >> len);
  for (std::size_t k = 1; k < len; ++k) c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
  i += len;
  return len == 1 && b >= 0x80 ? 0xFFFD : c;
}

}  // namespace

std::string_view score_view_scope_text(ScoreViewScope scope) {
  switch (scope) {
    case ScoreViewScope::All: return "All";
    case ScoreViewScope::Mine: return "Mine Only";
    case ScoreViewScope::Others: return "Others Only";
    case ScoreViewScope::Clean: return "Clean Score";
  }
  return {};
}

std::string_view recency_filter_text(RecencyFilter recency) {
  switch (recency) {
    case RecencyFilter::AllTime: return "All Time";
    case RecencyFilter::Today: return "Today (24h)";
    case RecencyFilter::SevenDays: return "Last 7 Days";
    case RecencyFilter::Archive: return "Older than 30 Days";
  }
  return {};
}

// Returns the milliseconds held in a trailing UUID, or 0 when there is none. The id may be the
// bare 36 characters or have a prefix, which must end in '-' directly before them.
std::uint64_t uuid7_millis_from_id(std::string_view id) {
  if (id.size() < 36) return 0;
  if (id.size() > 36 && id[id.size() - 37] != '-') return 0;
  const std::string_view u = id.substr(id.size() - 36);
  std::uint64_t t = 0;
  for (std::size_t i = 0; i < 36; ++i) {
    if (i == 8 || i == 13 || i == 18 || i == 23) {
      if (u[i] != '-') return 0;
      continue;
    }
    // The digit at 14 is the version; other versions do not begin with a Unix time.
    if (i == 14 && u[i] != '7') return 0;
    const int v = hex_value(u[i]);
    if (v < 0) return 0;
    // The 12 hex digits before index 13 are the 48-bit time; the rest are checked but not kept.
    if (i < 13) t = (t << 4) | static_cast<std::uint64_t>(v);
  }
  return t;
}

bool has_non_blank(std::string_view text) {
  for (std::size_t i = 0; i < text.size();)
    if (!is_white_space(next_scalar(text, i))) return true;
  return false;
}

bool is_own_record(std::string_view author, std::string_view user_id) {
  // Without the blank test, an empty user id would own each record whose author is empty. With it,
  // a blank user owns nothing, so Mine hides everything and Others hides nothing by scope.
  return has_non_blank(user_id) && author == user_id;
}

bool markup_passes_view_filter(const MarkupViewFilter& filter, std::string_view id, std::string_view author,
                               std::string_view user_id, std::uint64_t now_secs) {
  switch (filter.scope) {
    case ScoreViewScope::All: break;
    case ScoreViewScope::Mine:
      if (!is_own_record(author, user_id)) return false;
      break;
    case ScoreViewScope::Others:
      if (is_own_record(author, user_id)) return false;
      break;
    case ScoreViewScope::Clean: return false;
  }
  // An id without a time reads as 0: made at the epoch, older than any cut-off.
  const std::uint64_t t = uuid7_millis_from_id(id);
  if (filter.recency != RecencyFilter::AllTime) {
    const std::uint64_t made = t / 1000;
    // A record dated after now_secs gets age 0 instead of wrapping, so it counts as new. The
    // limits are inclusive: exactly 86,400 seconds still passes Today, and exactly 2,592,000
    // passes Archive.
    const std::uint64_t age = now_secs > made ? now_secs - made : 0;
    if (filter.recency == RecencyFilter::Today && age > 86'400) return false;
    if (filter.recency == RecencyFilter::SevenDays && age > 604'800) return false;
    if (filter.recency == RecencyFilter::Archive && age < 2'592'000) return false;
  }
  // The timeline compares milliseconds, unlike the seconds above. A record without a time cannot
  // be placed on it and stays visible.
  if (filter.timeline_active && t != 0) return t <= filter.timeline_ms;
  return true;
}

bool author_differs(bool restricted, std::string_view author, std::string_view user_id) {
  // The exact opposite of author_matches_or_unfiltered; change both together.
  return restricted && !is_own_record(author, user_id);
}

bool author_matches_or_unfiltered(std::string_view author, std::string_view user_id, bool restricted) {
  return !restricted || is_own_record(author, user_id);
}

}  // namespace tolvarine::core
