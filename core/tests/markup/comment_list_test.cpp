/*
 * Checks the order of a comment list under each of three sort orders, and the storing of a room's
 * comments in the settings. The sorting cases spell their result as a string of one-letter ids,
 * first on a short list and then, where the keys allow it, on a longer one. The cache test works
 * on a real settings file in the temporary directory, because it also checks when that file gets
 * written.
 */
#include "tolvarine/core/markup/comment_list.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include <unistd.h>

namespace tolvarine::core {
namespace {

CommentListEntry entry(const char* id, std::optional<std::int64_t> time, std::uint16_t page = 0, float x = 0,
                       float y = 0) {
  CommentListEntry e;
  e.id = id;
  e.timestamp = time;
  e.page_index = page;
  e.pos = {x, y};
  return e;
}

// Order can be read from the result only because each id is a single letter; the long list check
// below also relies on that.
std::string ids(const std::vector<CommentListEntry>& list) {
  std::string out;
  for (const auto& e : list) out += e.id;
  return out;
}

TEST(CommentList, Orders) {
  // A missing time ranks as 0, so "b" ties with "e" and stays ahead of it in both directions:
  // newest gives 9, 5, none, 0, -3.
  const std::vector<CommentListEntry> by_time = {entry("a", 5), entry("b", std::nullopt), entry("c", -3), entry("d", 9),
                                                 entry("e", 0)};
  const float nan = std::nanf("");
  // The page decides first, so "a" comes last despite its small y. On page 0 the y values are
  // equal or not a number, which leaves x to decide; "c" and "e" tie and keep their order.
  const std::vector<CommentListEntry> by_place = {entry("a", 0, 1, 0.5f, 0.2f), entry("b", 0, 0, 0.9f, 0.8f),
                                                  entry("c", 0, 0, 0.1f, 0.8f), entry("d", 0, 0, 0.3f, nan),
                                                  entry("e", 0, 0, 0.1f, 0.8f)};
  struct Case {
    const std::vector<CommentListEntry>* list;
    CommentSortOrder order;
    const char* want;
    bool long_too;  // a y that is not a number orders by x alone, which no long sort takes
  } cases[] = {
      // No time sorts after positive times and before negative ones; equal keep their order.
      {&by_time, CommentSortOrder::Newest, "dabec", true},
      {&by_time, CommentSortOrder::Oldest, "cbead", true},
      {&by_place, CommentSortOrder::Position, "cedba", false},
  };
  for (const Case& c : cases) {
    auto short_list = *c.list;
    sort_comment_list(short_list, c.order);
    EXPECT_EQ(ids(short_list), c.want) << comment_sort_order_label(c.order);
    if (!c.long_too) continue;
    // A long list sorts the same way with the library's stable sort.
    std::vector<CommentListEntry> long_list;
    // Five copies of each entry stand together, making 25. The tied "b" and "e" groups stay whole
    // only if the sort is stable.
    for (const auto& e : *c.list) long_list.insert(long_list.end(), 5, e);
    sort_comment_list(long_list, c.order);
    std::string want_long;
    for (char ch : std::string(ids(short_list)))
      for (int i = 0; i < 5; ++i) want_long += ch;
    EXPECT_EQ(ids(long_list), want_long) << comment_sort_order_label(c.order);
  }
}

TEST(CommentList, RoomCache) {
  // The process id keeps test runs going on at the same time from sharing one file.
  const auto path = std::filesystem::temp_directory_path() / ("room-cache-" + std::to_string(::getpid()) + ".json");
  LoadedSettings settings(default_history_config(), path);
  // A code of spaces alone counts as success, though nothing is stored.
  ASSERT_TRUE(store_room_comments(settings, "   ", {entry("a", 1)}));
  EXPECT_TRUE(settings.config.room_comments_cache.empty());
  EXPECT_FALSE(std::filesystem::exists(path));  // nothing written for a blank code
  // The code is trimmed before it becomes the key.
  ASSERT_TRUE(store_room_comments(settings, "  ROOM1 ", {entry("a", 1)}));
  ASSERT_TRUE(settings.config.room_comments_cache.contains("ROOM1"));
  EXPECT_TRUE(std::filesystem::exists(path));
  // Storing again under the same code replaces the earlier list, so "a" is gone.
  ASSERT_TRUE(store_room_comments(settings, "ROOM1", {entry("b", 2), entry("c", 3)}));
  EXPECT_EQ(ids(settings.config.room_comments_cache.at("ROOM1")), "bc");
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace tolvarine::core
