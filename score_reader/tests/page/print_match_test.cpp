// Glyphs told by their coverage prints.

#include "page/print_match.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace tolvarine::score_reader {
namespace {

// Tests the two steps that tell a glyph by its print: the table is narrowed to entries of the
// glyph's class and near its aspect, each with its count of differing bits, and a code is then
// chosen from such distance and code pairs. The second test uses hand-made pairs, so it does not
// depend on the first step.
TEST(PrintCandidates, OnlyEntriesOfTheClassAndAspect) {
  const CoveragePrint glyph{0xFF, 0};
  const std::vector<PrintEntry> table = {
      {1, 0.50f, {0xFF, 0}, 7},   // the same print
      {2, 0.50f, {0xFF, 0}, 8},   // another class, however close
      {1, 0.62f, {0xFF, 0}, 9},   // aspect 0.12 away
      {1, 0.41f, {0x0F, 1}, 10},  // 4 + 1 bits apart
  };
  EXPECT_EQ(print_candidates(table, 1, 0.5f, glyph), (std::vector<PrintCandidate>{{0, 7}, {5, 10}}));
  EXPECT_TRUE(print_candidates({}, 1, 0.5f, glyph).empty());
}

TEST(ChoosePrint, TheNearestWhenNoOtherSymbolComesClose) {
  struct Case {
    const char* name;
    std::vector<PrintCandidate> candidates;
    std::optional<PrintChoice> choice;
  };
  // Only a candidate with a different code counts as a rival: 11 - 3 = 8 gives true and 10 - 3 = 7
  // gives false, while code 1's own second entry at distance 4 changes nothing.
  const Case cases[] = {
      {"another symbol 8 further", {{11, 2}, {4, 1}, {3, 1}}, PrintChoice{true, 1}},
      {"another symbol 7 further", {{10, 2}, {4, 1}, {3, 1}}, PrintChoice{false, 1}},
      {"a single symbol within 20", {{20, 5}, {25, 5}}, PrintChoice{true, 5}},
      {"a single symbol beyond 20", {{21, 5}}, PrintChoice{false, 5}},
      {"equal distances: the smaller code", {{6, 4}, {6, 3}}, PrintChoice{false, 3}},
      {"none", {}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(choose_print(c.candidates), c.choice);
  }
}

}  // namespace
}  // namespace tolvarine::score_reader
