// Page turns by page or by spread, the setlist's advance at the last page,
// the pages shown, and what a page asked for by the score follower does.
#include "tolvarine/core/hands_free/page_turn.hpp"

#include <gtest/gtest.h>

#include "tolvarine/core/library/manifest.hpp"

namespace tolvarine::core::hands_free {
namespace {

TEST(TurnPage, ByPageOrBySpread) {
  struct Case {
    PageView view;
    bool forward;
    std::size_t target;
  };
  // The third field shows pages in pairs, and the fourth leaves page 0 alone, so five pages fall
  // into 0, 1-2, 3-4 instead of 0-1, 2-3, 4. Going back from 4 thus lands on 1 or on 2. Turns stop
  // at both ends, a current page of 9 comes back to 4, and with no pages the current one stays.
  const Case cases[] = {
      {{0, 5, true, true}, true, 1},   {{1, 5, true, true}, true, 3},   {{3, 5, true, true}, true, 3},
      {{4, 5, true, true}, false, 1},  {{4, 5, true, false}, false, 2}, {{0, 5, true, false}, false, 0},
      {{4, 5, false, false}, true, 4}, {{9, 5, false, false}, true, 4}, {{2, 0, false, false}, true, 2},
  };
  for (const Case& c : cases) {
    const PageTurn turn = plan_page_turn(c.view, c.forward, nullptr);
    EXPECT_EQ(turn.target, c.target) << c.view.current << (c.forward ? " forward" : " back");
  }
}

TEST(TurnPage, TheLastPageMovesAPlayingSetlistOn) {
  library::PlayQueue q{"Sunday", {{"A", "a.pdf", 0}, {"B", "b.pdf", 3}, {"C", "c.pdf", 9}}, 0};
  // Pages 3 and 4 are shown together, so this is already the last position although the current
  // page is not the last.
  const PageView last{3, 5, true, true};
  const PageTurn end = plan_page_turn(last, true, &q);
  EXPECT_FALSE(end.moved);
  EXPECT_TRUE(end.advance_setlist);
  EXPECT_FALSE(plan_page_turn(last, true, nullptr).advance_setlist) << "no setlist playing";
  EXPECT_FALSE(plan_page_turn({0, 5, false, false}, false, &q).advance_setlist) << "back at the first page";
  EXPECT_FALSE(plan_page_turn({1, 5, false, false}, true, &q).advance_setlist) << "a page is left to turn to";
  EXPECT_FALSE(plan_page_turn({0, 0, false, false}, true, &q).advance_setlist) << "no pages at all";
  // Index 2 is the last of the three scores, so there is nothing to advance to.
  q.index = 2;
  EXPECT_FALSE(plan_page_turn({4, 5, false, false}, true, &q).advance_setlist) << "the last score stays open";
}

TEST(FollowedPages, TurnForwardJumpOrNothing) {
  const PageView spread{3, 8, true, true};  // pages 3 and 4 shown
  EXPECT_EQ(visible_pages(spread), (std::vector<std::size_t>{3, 4}));
  EXPECT_EQ(current_spread_last_page(spread), 4u);
  // Page 5 comes right after the last page shown, so it is an ordinary turn; page 2 lies behind
  // and needs a jump.
  EXPECT_EQ(followed_page_action(spread, 5), (FollowedPage{FollowedPage::Kind::TurnForward, 5}));
  EXPECT_EQ(followed_page_action(spread, 2), (FollowedPage{FollowedPage::Kind::JumpTo, 2}));
  EXPECT_EQ(followed_page_action(spread, 4).kind, FollowedPage::Kind::None);
  // Pages count from 0, so 8 is past the end of eight pages and is ignored.
  EXPECT_EQ(followed_page_action(spread, 8).kind, FollowedPage::Kind::None);
  // With pairs starting at page 0, the seventh page has no partner and is shown by itself.
  EXPECT_EQ(visible_pages({6, 7, true, false}), (std::vector<std::size_t>{6}));
  EXPECT_EQ(visible_pages({2, 5, false, false}), (std::vector<std::size_t>{2}));
  EXPECT_TRUE(visible_pages({0, 0, false, false}).empty());
}

}  // namespace
}  // namespace tolvarine::core::hands_free
