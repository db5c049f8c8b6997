// Page turns by page or by spread, the setlist's advance at the last page,
// the pages shown, and what a page asked for by the score follower does.
#include "tolvarine/core/hands_free/page_turn.hpp"

#include <gtest/gtest.h>

namespace tolvarine::core::hands_free {
namespace {

TEST(TurnPage, ByPageOrBySpread) {
  struct Case {
    PageView view;
    bool forward;
    std::size_t target;
  };
  const Case cases[] = {
      {{0, 5, true, true}, true, 1},   {{1, 5, true, true}, true, 3},   {{3, 5, true, true}, true, 3},
      {{4, 5, true, true}, false, 1},  {{4, 5, true, false}, false, 2}, {{0, 5, true, false}, false, 0},
      {{4, 5, false, false}, true, 4}, {{9, 5, false, false}, true, 4}, {{2, 0, false, false}, true, 2},
  };
  for (const Case& c : cases) {
    PageView v = c.view;
    turn_page(v, c.forward, nullptr);
    EXPECT_EQ(v.current, c.target) << c.view.current << (c.forward ? " forward" : " back");
  }
}

TEST(TurnPage, TheLastPageMovesAPlayingSetlistOn) {
  SetlistPlayQueue q{"Sunday", {{"A", "a.pdf", 0, 0}, {"B", "b.pdf", 0, 3}, {"C", "c.pdf", 0, 9}}, 0, false};
  PageView last{3, 5, true, true};
  EXPECT_FALSE(turn_page(last, true, &q).moved);
  EXPECT_TRUE(q.advance_requested);
  q.advance_requested = false;
  PageView first{0, 5, false, false};
  turn_page(first, false, &q);
  EXPECT_FALSE(q.advance_requested) << "back at the first page does nothing";

  EXPECT_EQ(setlist_header(q), "Sunday \u00b7 1 of 3");
  EXPECT_FALSE(setlist_previous_entry(q));
  EXPECT_EQ(setlist_next_entry(q)->title, "B");
  const auto c = setlist_next_entry(q);
  EXPECT_EQ(c->title, "C");
  EXPECT_FALSE(setlist_next_entry(q));
  EXPECT_EQ(q.current, 2u);
  PageView end{4, 5, false, false};
  turn_page(end, true, &q);
  EXPECT_FALSE(q.advance_requested) << "the last score stays open";
  EXPECT_EQ(setlist_start_page(*c, 5), 0u) << "a start page past the score's end";
  EXPECT_EQ(setlist_start_page(q.entries[1], 5), 3u);
  EXPECT_EQ(setlist_previous_entry(q)->title, "B");
}

TEST(FollowedPages, TurnForwardJumpOrNothing) {
  const PageView spread{3, 8, true, true};  // pages 3 and 4 shown
  EXPECT_EQ(visible_pages(spread), (std::vector<std::size_t>{3, 4}));
  EXPECT_EQ(current_spread_last_page(spread), 4u);
  EXPECT_EQ(followed_page_action(spread, 5), (FollowedPage{FollowedPage::Kind::TurnForward, 5}));
  EXPECT_EQ(followed_page_action(spread, 2), (FollowedPage{FollowedPage::Kind::JumpTo, 2}));
  EXPECT_EQ(followed_page_action(spread, 4).kind, FollowedPage::Kind::None);
  EXPECT_EQ(followed_page_action(spread, 8).kind, FollowedPage::Kind::None);
  EXPECT_EQ(visible_pages({6, 7, true, false}), (std::vector<std::size_t>{6}));
  EXPECT_EQ(visible_pages({2, 5, false, false}), (std::vector<std::size_t>{2}));
  EXPECT_TRUE(visible_pages({0, 0, false, false}).empty());
}

}  // namespace
}  // namespace tolvarine::core::hands_free
