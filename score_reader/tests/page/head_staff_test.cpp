// Whether a head at a point may belong to a staff: inside and just outside
// its lines, on ledger lines below or above it, leaning toward the next
// staff, far away and beside it; and the clef an octave digit belongs to.
#include <gtest/gtest.h>

#include <functional>

#include "page/head_staff.hpp"
#include "page_test_support.hpp"

namespace tolvarine::score_reader {
namespace {

using namespace testing;

// The staff under test: lines every 10 points from 100 to 140, x 50 to 550;
// heads at x 300.
TEST(HeadFitsStaff, AroundOneStaff) {
  const StaffLines s = staff_at(100);
  const struct {
    const char* name;
    float y;
    std::function<void(PagePrimitives&)> draw;
    bool fits;
  } cases[] = {
      {"0.05 above the top line", 99.5f, {}, true},
      {"0.3 above the top line", 97, {}, true},
      {"0.3 above with a short line at its height", 97, [](PagePrimitives& p) { draw_line(p, 97, 290, 310); }, false},
      {"0.3 above with a short line and a head higher", 97,
       [](PagePrimitives& p) {
         draw_line(p, 97, 290, 310);
         add_glyph(p, kBlackHead, 295, 77);
       },
       true},
      {"0.3 above with a ledger half a space above", 97, [](PagePrimitives& p) { draw_line(p, 92, 290, 310); }, false},
      {"3 below without a ledger", 170, {}, false},
      {"3 below with a ledger one space below", 170, [](PagePrimitives& p) { draw_line(p, 150, 290, 310); }, true},
      {"9 below with every ledger", 230,
       [](PagePrimitives& p) {
         for (int k = 1; k <= 9; ++k) draw_line(p, 140 + 10.0f * static_cast<float>(k), 290, 310);
       },
       true},
      {"9 below with the fifth ledger missing", 230,
       [](PagePrimitives& p) {
         for (int k = 1; k <= 9; ++k)
           if (k != 5) draw_line(p, 140 + 10.0f * static_cast<float>(k), 290, 310);
       },
       false},
      {"13 below", 270,
       [](PagePrimitives& p) {
         for (int k = 1; k <= 13; ++k) draw_line(p, 140 + 10.0f * static_cast<float>(k), 290, 310);
       },
       false},
  };
  for (const auto& c : cases) {
    PagePrimitives page;
    page.page_size = {kPageW, kPageH};
    draw_staff(page, s);
    if (c.draw) c.draw(page);
    const PagePass pass = bare_pass(page, {s});
    EXPECT_EQ(HeadStaffs(pass).fits(0, 300, c.y), c.fits) << c.name;
  }
  PagePrimitives page;
  page.page_size = {kPageW, kPageH};
  draw_line(page, 150, 590, 610);
  const PagePass pass = bare_pass(page, {s});
  EXPECT_FALSE(HeadStaffs(pass).fits(0, 600, 170)) << "beside the staff";
  EXPECT_FALSE(HeadStaffs(pass).fits(3, 300, 120)) << "no such staff";
  EXPECT_EQ(HeadStaffs(pass).staff_for(0, 300, 170), 0u) << "no staff fits: the preferred one";
}

// Staff 1 (lines 100 to 140) and staff 0 above it (10 to 50); a head 2
// spaces above staff 1 and 3 below staff 0, on ledgers toward staff 0.
TEST(HeadFitsStaff, LeaningToTheStaffAbove) {
  const std::vector<StaffLines> staves = {staff_at(10), staff_at(100)};
  const struct {
    const char* name;
    bool higher_head;
    bool fits;
  } cases[] = {{"no head above it", false, false}, {"another head above it", true, true}};
  for (const auto& c : cases) {
    PagePrimitives page;
    page.page_size = {kPageW, kPageH};
    for (const StaffLines& s : staves) draw_staff(page, s);
    for (float y : {70.0f, 60.0f, 90.0f}) draw_line(page, y, 290, 310);
    if (c.higher_head) add_glyph(page, kBlackHead, 295, 60);
    const PagePass pass = bare_pass(page, staves);
    EXPECT_EQ(HeadStaffs(pass).fits(1, 300, 80), c.fits) << c.name;
  }
}

TEST(ClefStaffOfOctaveMark, BelowTheTrebleClef) {
  const StaffLines s = staff_at(100);
  PagePrimitives page;
  page.page_size = {kPageW, kPageH};
  draw_staff(page, s);
  add_glyph(page, kGClef, 60, 130);  // centre x 65
  const PagePass pass = bare_pass(page, {s});
  const struct {
    const char* name;
    float x, y;
    std::optional<std::size_t> want;
  } cases[] = {{"just below", 65, 150, 0},
               {"1.6 spaces to the right", 81, 150, std::nullopt},
               {"3.5 spaces below", 65, 175, std::nullopt},
               {"above the staff", 65, 90, std::nullopt}};
  for (const auto& c : cases) EXPECT_EQ(clef_staff_of_octave_mark(pass, c.x, c.y), c.want) << c.name;
}

}  // namespace
}  // namespace tolvarine::score_reader
