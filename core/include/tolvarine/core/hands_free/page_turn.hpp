#pragma once
// One page turn, whatever asked for it (the pedal, Page Down, the page
// arrows, the acoustic page turn): by a page, or by a whole spread in the
// two-page view; at the last page a forward turn moves a playing setlist on
// to its next score.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace tolvarine::core::library {
struct PlayQueue;
}

namespace tolvarine::core::hands_free {

// The page layout a turn respects (the presenter's when following one).
struct PageView {
  std::size_t current = 0;
  std::size_t page_count = 0;
  bool two_page = false;
  bool cover_page = false;  // page 0 stands alone in the two-page view
};

struct PageTurn {
  std::size_t target = 0;
  bool moved = false;            // the current page changes and the view scrolls there
  bool advance_setlist = false;  // the setlist's next score is wanted
};

// `setlist`: the library's queue being played, if any.
PageTurn plan_page_turn(const PageView& view, bool forward, const library::PlayQueue* setlist);

// The last page shown: the right-hand page of the spread in the two-page view.
std::size_t current_spread_last_page(const PageView& view);
std::vector<std::size_t> visible_pages(const PageView& view);

// What a page asked for by the score follower does: the page after the
// last one shown turns forward, another page of the document is jumped to,
// the last page shown or a page outside the document does nothing.
struct FollowedPage {
  enum class Kind : std::uint8_t { None, TurnForward, JumpTo };
  Kind kind = Kind::None;
  std::size_t page = 0;
  friend bool operator==(const FollowedPage&, const FollowedPage&) = default;
};
FollowedPage followed_page_action(const PageView& view, std::uint64_t asked);

}  // namespace tolvarine::core::hands_free
