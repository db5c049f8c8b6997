// A chord's list of heads: the same values whether they are kept inline or
// have outgrown the inline room, through copies, moves and erasures.

#include "staff/head_list.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <span>
#include <utility>
#include <vector>

namespace tolvarine::score_reader {
namespace {

std::vector<std::size_t> values(const HeadList& l) { return {l.begin(), l.end()}; }

HeadList filled(std::size_t n) {
  HeadList l;
  for (std::size_t i = 0; i < n; ++i) l.push_back(10 * i + 1);
  return l;
}

TEST(HeadList, KeepsItsHeadsInlineAndOnTheHeap) {
  // Up to the inline room, one past it, and far past it (several growths).
  for (const std::size_t n :
       {std::size_t{0}, std::size_t{1}, HeadList::kInline, HeadList::kInline + 1, std::size_t{40}}) {
    std::vector<std::size_t> want;
    for (std::size_t i = 0; i < n; ++i) want.push_back(10 * i + 1);
    HeadList l = filled(n);
    EXPECT_EQ(values(l), want) << n;
    EXPECT_EQ(l.size(), n);
    EXPECT_EQ(std::span<const std::size_t>(l).size(), n);

    // A copy holds its own heads: changing it leaves the original as it was.
    HeadList copy = l;
    EXPECT_EQ(copy, l) << n;
    copy.push_back(7);
    EXPECT_EQ(values(l), want) << n;
    EXPECT_FALSE(copy == l);

    // Assigned over a longer and a shorter list.
    HeadList over = filled(50);
    over = l;
    EXPECT_EQ(values(over), want) << n;
    HeadList under{3};
    under = l;
    EXPECT_EQ(values(under), want) << n;

    // A move hands the heads over and leaves the source empty and usable.
    HeadList moved = std::move(copy);
    want.push_back(7);
    EXPECT_EQ(values(moved), want) << n;
    EXPECT_TRUE(copy.empty());  // NOLINT(bugprone-use-after-move): moved-from is specified empty
    copy.push_back(5);
    EXPECT_EQ(values(copy), std::vector<std::size_t>{5});
    HeadList target = filled(30);
    target = std::move(moved);
    EXPECT_EQ(values(target), want) << n;

    // Dropping every other head keeps the rest in order.
    std::vector<std::size_t> kept;
    for (std::size_t h : want)
      if (h % 20 != 11) kept.push_back(h);
    target.erase_if([](std::size_t h) { return h % 20 == 11; });
    EXPECT_EQ(values(target), kept) << n;
  }
}

TEST(HeadList, ComparesByItsHeads) {
  const struct Case {
    HeadList a, b;
    bool equal;
  } cases[] = {
      {{}, {}, true},
      {{1, 2}, {1, 2}, true},
      {{1, 2}, {2, 1}, false},
      {{1, 2}, {1, 2, 3}, false},
      {{1, 2, 3, 4, 5, 6}, HeadList(std::vector<std::size_t>{1, 2, 3, 4, 5, 6}), true},
      {{1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 7}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(c.a == c.b, c.equal) << values(c.a).size() << " " << values(c.b).size();
}

}  // namespace
}  // namespace tolvarine::score_reader
