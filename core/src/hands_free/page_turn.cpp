#include "tolvarine/core/hands_free/page_turn.hpp"

#include <algorithm>

#include "tolvarine/core/markup/doc/page_geometry.hpp"

namespace tolvarine::core::hands_free {

std::optional<SetlistEntry> setlist_next_entry(SetlistPlayQueue& q) {
  if (!q.has_next()) return std::nullopt;
  return q.entries[++q.current];
}

std::optional<SetlistEntry> setlist_previous_entry(SetlistPlayQueue& q) {
  if (q.current == 0 || q.current > q.entries.size()) return std::nullopt;
  return q.entries[--q.current];
}

std::string setlist_header(const SetlistPlayQueue& q) {
  return q.name + " \u00b7 " + std::to_string(q.current + 1) + " of " + std::to_string(q.entries.size());
}

std::size_t setlist_start_page(const SetlistEntry& entry, std::size_t page_count) {
  return entry.start_page != 0 && entry.start_page < page_count ? static_cast<std::size_t>(entry.start_page) : 0;
}

PageTurn plan_page_turn(const PageView& v, bool forward, const SetlistPlayQueue* setlist) {
  PageTurn turn;
  turn.target = step_page_index(v.current, forward, v.page_count, v.two_page, v.cover_page);
  turn.moved = turn.target != v.current;
  if (!turn.moved && forward && v.page_count > 0 && setlist != nullptr && setlist->has_next())
    turn.advance_setlist = true;
  return turn;
}

PageTurn turn_page(PageView& v, bool forward, SetlistPlayQueue* setlist) {
  const PageTurn turn = plan_page_turn(v, forward, setlist);
  if (turn.moved) v.current = turn.target;
  if (turn.advance_setlist) setlist->advance_requested = true;
  return turn;
}

std::vector<std::size_t> visible_pages(const PageView& v) {
  if (v.page_count == 0) return {};
  const std::size_t current = std::min(v.current, v.page_count - 1);
  if (!v.two_page) return {current};
  for (const Spread& s : two_page_spreads(v.page_count, v.cover_page))
    if (s.first == current || s.second == current) {
      if (s.second) return {s.first, *s.second};
      return {s.first};
    }
  return {current};
}

std::size_t current_spread_last_page(const PageView& v) {
  const auto pages = visible_pages(v);
  return pages.empty() ? 0 : pages.back();
}

FollowedPage followed_page_action(const PageView& v, std::uint64_t asked) {
  const std::size_t last = current_spread_last_page(v);
  if (asked == last + 1) return {FollowedPage::Kind::TurnForward, static_cast<std::size_t>(asked)};
  if (asked != last && asked < v.page_count) return {FollowedPage::Kind::JumpTo, static_cast<std::size_t>(asked)};
  return {};
}

}  // namespace tolvarine::core::hands_free
