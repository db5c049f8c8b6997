#include "tolvarine/core/hands_free/page_turn.hpp"

#include <algorithm>

#include "tolvarine/core/library/manifest.hpp"
#include "tolvarine/core/markup/doc/page_geometry.hpp"

namespace tolvarine::core::hands_free {

PageTurn plan_page_turn(const PageView& v, bool forward, const library::PlayQueue* setlist) {
  PageTurn turn;
  turn.target = step_page_index(v.current, forward, v.page_count, v.two_page, v.cover_page);
  turn.moved = turn.target != v.current;
  if (!turn.moved && forward && v.page_count > 0 && setlist != nullptr && library::has_next_entry(*setlist))
    turn.advance_setlist = true;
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
