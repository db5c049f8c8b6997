// The staff a first or second ending belongs to: the highest staff below its
// hook that takes it, however the staves are listed; the line that runs a
// broken one on over the next system.
#include <gtest/gtest.h>

#include "page/voltas.hpp"
#include "page_test_support.hpp"

namespace tolvarine::score_reader {
namespace {

using namespace testing;

// A hook from 70 down to 90 at x 100, a line from its top to x 250 and the
// label "1." right of it. The staves at 100 (space 10) and at 150 (space 12)
// both take the hook; the one at 20 lies above it and takes none.
TEST(Voltas, TheHookGoesToTheHighestStaffThatTakesIt) {
  PagePrimitives page;
  draw_stem(page, 100, 70, 90);
  draw_line(page, 70, 100, 250);
  const StaffLines above = staff_at(20), upper = staff_at(100), lower = staff_at(150, 12);
  const struct {
    const char* order;
    std::vector<StaffLines> staves;
    std::size_t staff;
  } cases[] = {
      {"by their tops", {upper, lower}, 0},
      {"by their tops, one above the hook first", {above, upper, lower}, 1},
      {"the lower first", {lower, upper}, 1},
      {"the lower first, one above the hook last", {lower, upper, above}, 1},
  };
  for (const auto& c : cases) {
    PagePass pass = bare_pass(page, c.staves);
    PageWord label;
    label.text = "1.";
    label.x0 = 104, label.x1 = 112, label.baseline = 82;
    pass.words = {label};
    const std::vector<VoltaBracket> found = find_voltas(pass);
    ASSERT_EQ(found.size(), 1u) << c.order;
    EXPECT_EQ(found[0].staff, c.staff) << c.order;
    EXPECT_EQ(found[0].passes, std::vector<std::uint8_t>{1}) << c.order;
    EXPECT_FLOAT_EQ(found[0].x0, 100) << c.order;
    EXPECT_FLOAT_EQ(found[0].x1, 250) << c.order;
    EXPECT_FLOAT_EQ(found[0].y, 70) << c.order;
    EXPECT_FLOAT_EQ(found[0].space, 10) << c.order;
  }
}

// The line that runs a broken bracket on over the next system, with neither
// hook nor label: it starts near the staff's left end (past a key of seven
// sharps, up to some twenty spaces in, still left of the first bar line), and
// over a system of one bar it reaches the staff's end (ended by the hook at
// the repeat sign or not). A line starting far into the staff or past the
// first bar line, or running past its end, is none.
TEST(Voltas, AnUnlabelledLineRunsABracketOnOverTheNextSystem) {
  const StaffLines staff = staff_at(100);  // x 50 to 550, space 10
  const struct {
    const char* name;
    float x0, x1;
    bool hook;
    float bar_line;  // 0: none
    bool found;
  } cases[] = {
      {"over the system's first bar", 80, 300, true, 0, true},
      {"over a system of one bar", 80, 550, false, 0, true},
      {"over a system of one bar, hooked at its end", 80, 550, true, 0, true},
      {"past a key of many sharps", 190, 400, true, 420, true},
      {"past the first bar line", 190, 400, true, 170, false},
      {"starting far into the staff", 300, 550, false, 0, false},
      {"running past the staff's end", 80, 600, false, 0, false},
  };
  for (const auto& c : cases) {
    PagePrimitives page;
    draw_line(page, 70, c.x0, c.x1);
    if (c.hook) draw_stem(page, c.x1, 70, 85);
    if (c.bar_line > 0) draw_stem(page, c.bar_line, 100, 140);
    const std::vector<VoltaBracket> found = find_voltas(bare_pass(page, {staff}));
    ASSERT_EQ(found.size(), c.found ? 1u : 0u) << c.name;
    if (!c.found) continue;
    EXPECT_TRUE(found[0].passes.empty()) << c.name;
    EXPECT_FLOAT_EQ(found[0].x0, c.x0) << c.name;
    EXPECT_FLOAT_EQ(found[0].x1, c.x1) << c.name;
    EXPECT_EQ(found[0].closed, c.hook) << c.name;
  }
}

}  // namespace
}  // namespace tolvarine::score_reader
