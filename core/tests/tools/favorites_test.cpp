// The favourites list: defaults, the 64-name bound and moves over shown
// positions that skip names which are no tool.
#include "tolvarine/core/tools/favorites.hpp"

#include <gtest/gtest.h>

using namespace tolvarine::core;
using Names = std::vector<std::string>;

// A config whose list was never changed reads as the nine defaults, and the change time decides
// this, not the list. favorite_tools is empty in the first three checks, yet only the one after
// the time is set to 5 gives an empty result.
TEST(FavoriteNames, DefaultsOnlyWhileNeverChanged) {
  HistoryConfig c;
  EXPECT_EQ(effective_favorite_names(c).size(), 9u);
  EXPECT_EQ(effective_favorite_names(c).front(), "magic_pen");
  c.favorite_tools_changed_at_ms = 5;  // emptied by the user: stays empty
  EXPECT_TRUE(effective_favorite_names(c).empty());
  c.favorite_tools = {"pen"};
  EXPECT_EQ(effective_favorite_names(c), Names{"pen"});
}

TEST(FavoriteNames, AddIsRefusedWhenPresentOrFull) {
  Names names;
  EXPECT_TRUE(add_favorite_name(names, "pen"));
  EXPECT_FALSE(add_favorite_name(names, "pen"));
  // One name is already in, so 63 more fill the list to exactly 64. The later "eraser" is new to
  // the list, so its refusal can only come from the bound.
  for (int i = 1; i < 64; ++i) ASSERT_TRUE(add_favorite_name(names, "x" + std::to_string(i)));
  EXPECT_FALSE(add_favorite_name(names, "eraser")) << "the 65th";
  EXPECT_EQ(names.size(), 64u);
  EXPECT_TRUE(remove_favorite_name(names, "x3"));
  EXPECT_FALSE(remove_favorite_name(names, "x3"));
}

TEST(FavoriteNames, MovesWorkOnShownPositions) {
  const struct {
    Names names;
    std::size_t from, to;
    bool moved;
    Names after;
  } cases[] = {
      {{"pen", "eraser", "text"}, 0, 2, true, {"eraser", "text", "pen"}},
      {{"pen", "eraser", "text"}, 2, 0, true, {"text", "pen", "eraser"}},
      {{"pen", "eraser", "text"}, 1, 1, true, {"pen", "eraser", "text"}},
      {{"pen", "nothing", "eraser"}, 0, 1, true, {"nothing", "eraser", "pen"}},   // the unknown keeps its place
      {{"pen", "nothing", "eraser"}, 0, 2, false, {"pen", "nothing", "eraser"}},  // only two are shown
      {{}, 0, 0, false, {}},
  };
  for (const auto& c : cases) {
    Names names = c.names;
    // Indexes count only the shown names. In pen, nothing, eraser the eraser is shown position 1,
    // so moving 0 to 1 puts pen behind it. A move onto itself counts as done, while a position
    // past the shown names returns false and leaves the list as it was.
    EXPECT_EQ(move_favorite(names, c.from, c.to), c.moved) << c.from << "->" << c.to;
    EXPECT_EQ(names, c.after);
  }
  // The result holds indexes into the stored list: pen sits at 1 and text at 3.
  EXPECT_EQ(favorite_positions({"a", "pen", "b", "text"}, 1, 9), (std::vector<std::size_t>{1, 3}));
}

TEST(FavoriteNames, ChangeTimesAlwaysIncrease) {
  // Each result here is the larger of the clock and the last change time plus one. From a last
  // time of 0 it is therefore at least 1, which keeps a changed list from looking like one never
  // changed.
  EXPECT_EQ(next_favorites_change_time(0, 1000), 1000);
  EXPECT_EQ(next_favorites_change_time(1000, 1000), 1001);  // the same millisecond
  EXPECT_EQ(next_favorites_change_time(5000, 1000), 5001);  // the clock set back
  EXPECT_EQ(next_favorites_change_time(0, -3), 1);          // before 1970
}
