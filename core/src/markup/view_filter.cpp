/*
 * Decides whether a markup record is shown, from its author, its age and a position on the
 * timeline. `markup_passes_view_filter` applies the three tests in that order and a record must
 * pass each one that is switched on. The age comes from the record's id, in milliseconds, while
 * `now_secs` is in seconds. The author helpers all rest on `is_own_record`.
 */
#include "tolvarine/core/markup/view_filter.hpp"

#include <cstddef>

#include "tolvarine/base/unicode.hpp"

namespace tolvarine::core {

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

bool is_own_record(std::string_view author, std::string_view user_id) {
  // With a blank user id no record is one's own, even one with a blank author: Mine then shows
  // nothing and Others hides nothing.
  return !base::is_blank(user_id) && author == user_id;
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
    // A record stamped later than `now_secs` gets age 0; the unsigned subtraction would otherwise
    // wrap to a huge age. The limits are inclusive, so an age of exactly 86,400 seconds still
    // passes Today.
    const std::uint64_t age = now_secs > made ? now_secs - made : 0;
    if (filter.recency == RecencyFilter::Today && age > 86'400) return false;
    if (filter.recency == RecencyFilter::SevenDays && age > 604'800) return false;
    if (filter.recency == RecencyFilter::Archive && age < 2'592'000) return false;
  }
  // A record without a time passes the timeline, although the recency test above may have dropped
  // it as too old.
  if (filter.timeline_active && t != 0) return t <= filter.timeline_ms;
  return true;
}

bool author_differs(bool restricted, std::string_view author, std::string_view user_id) {
  return restricted && !is_own_record(author, user_id);
}

// The exact opposite of `author_differs` for the same arguments.
bool author_matches_or_unfiltered(std::string_view author, std::string_view user_id, bool restricted) {
  return !restricted || is_own_record(author, user_id);
}

}  // namespace tolvarine::core
