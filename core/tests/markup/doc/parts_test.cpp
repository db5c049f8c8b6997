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
  } cases[] = {
      {{}, 3, {3}},         // the full score, one part picked
      {{3}, 3, {}},         // picked again: the full score
      {{3}, 1, {1, 3}},     // in the map's order
      {{1, 3}, 2, {}},      // every part chosen is the full score
      {{3, 1}, 9, {1, 3}},  // an id the map lacks only cleans and orders
      {{7, 2}, 1, {1, 2}},  // ids the map no longer has are dropped
  };
  for (const auto& c : cases) EXPECT_EQ(toggle_part_in_view(c.selection, c.clicked, all), c.want) << c.clicked;
}

}  // namespace
