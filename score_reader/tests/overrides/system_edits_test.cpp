// System split and merge edits over the system numbers of a page's staves.

#include <gtest/gtest.h>

#include <vector>

#include "tolvarine/score_reader/overrides/system_edits.hpp"

namespace tolvarine::score_reader {
namespace {

using Numbers = std::vector<std::uint64_t>;
using Kind = SystemEdit::Kind;

TEST(SystemEdits, SplitsAndMergesRenumberTheSystems) {
  struct Case {
    const char* name;
    Numbers before;
    // The third value of an edit is a staff's place among the staves of the named system, not on
    // the page: in {0, 1, 0, 0}, splitting system 0 after place 0 keeps the first staff, gives the
    // last two number 1 and pushes the old 1 to 2.
    std::vector<SystemEdit> edits;
    Numbers after;
  };
  const Case cases[] = {
      {"split after the first staff", {0, 0, 0, 1, 1}, {{Kind::Split, 0, 0}}, {0, 1, 1, 2, 2}},
      {"split after the last staff changes nothing", {0, 0, 0, 1, 1}, {{Kind::Split, 0, 2}}, {0, 0, 0, 1, 1}},
      {"split of a system that does not exist", {0, 0, 1}, {{Kind::Split, 5, 0}}, {0, 0, 1}},
      {"merge with the next system", {0, 0, 1, 1, 2}, {{Kind::Merge, 0, 0}}, {0, 0, 0, 0, 1}},
      {"merge of the last system changes nothing", {0, 0, 1, 1, 2}, {{Kind::Merge, 2, 0}}, {0, 0, 1, 1, 2}},
      {"a split then a merge of the same system",
       {0, 0, 0, 1},
       {{Kind::Split, 0, 1}, {Kind::Merge, 0, 0}},
       {0, 0, 0, 1}},
      {"the staves of a system need not stand together", {0, 1, 0, 0}, {{Kind::Split, 0, 0}}, {0, 2, 1, 1}},
      {"no edits", {0, 1}, {}, {0, 1}},
      {"no staves", {}, {{Kind::Split, 0, 0}, {Kind::Merge, 0, 0}}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Numbers numbers = c.before;
    // Edits run in list order, each on the numbers the one before left: {0, 0, 0, 1} split after
    // place 1 is {0, 0, 1, 2}, and merging system 0 then gives {0, 0, 0, 1} again.
    apply_system_edits(numbers, c.edits);
    EXPECT_EQ(numbers, c.after);
  }
}

}  // namespace
}  // namespace tolvarine::score_reader
