#include <gtest/gtest.h>

#include "tolvarine/core/markup/doc/parts.hpp"

using namespace tolvarine::core;

namespace {

TEST(MarkupDocParts, ToggleSelection) {
  using L = std::vector<std::uint16_t>;
  const L all{1, 2, 3};
  struct Case {
    L selection;
    std::uint16_t clicked;
    L want;
  } cases[] = {{{}, 3, {3}}, {{3}, 3, {}}, {{1, 3}, 2, {}}, {{3, 1}, 9, {1, 3}}, {{7, 2}, 1, {1, 2}}};
  for (const auto& c : cases) EXPECT_EQ(toggle_part_in_view(c.selection, c.clicked, all), c.want) << c.clicked;
}

}  // namespace
