// The line that names the other bars a confirmation took along.
#include "tolvarine/core/bar_fixer/review.hpp"

#include <gtest/gtest.h>

namespace tolvarine::core {
namespace {

TEST(BarReview, TheSameIssueSummaryNamesBarsInOrderAndPagesFromOne) {
  struct Case {
    std::vector<std::pair<std::uint64_t, std::uint64_t>> bars;
    std::string text;
  };
  for (const Case& c : {Case{{{4, 1}}, "Also marked correct: bar 4 (page 2)"},
                        Case{{{4, 1}, {9, 1}}, "Also marked correct: bars 4, 9 (page 2)"},
                        Case{{{9, 2}, {4, 0}, {5, 0}}, "Also marked correct: bars 9, 4, 5 (pages 1, 3)"}})
    EXPECT_EQ(same_issue_summary(c.bars), c.text);
}

}  // namespace
}  // namespace tolvarine::core
