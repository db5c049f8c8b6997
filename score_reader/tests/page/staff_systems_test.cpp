// Staves joined into systems by the bar lines of engraved pages (the piano
// and choir pages of LilyPond, the dense MuseScore page, a melody of one
// staff per system), and the Sibelius pages printed through Qt 4.
#include <gtest/gtest.h>

#include "page/staff_systems.hpp"
#include "page_test_support.hpp"

namespace tolvarine::score_reader {
namespace {

using N = std::vector<std::uint32_t>;

TEST(StaffSystemNumbers, EngravedPages) {
  const struct {
    const char* file;
    N want;
  } cases[] = {{"ly_piano.pdf", {0, 0}},
               {"ly_choir.pdf", {0, 0}},
               {"ms_dense.pdf", {0, 0, 1, 1}},
               {"bars/ly_melodies.pdf", {0, 1, 2, 3}}};
  for (const auto& c : cases) {
    const PagePrimitives page = testing::fixture_page(c.file);
    const PagePass pass = run_page_pass(page);
    const auto strokes = page_strokes(pass);
    EXPECT_EQ(staff_system_numbers(pass.staves, strokes), c.want) << c.file;
  }
}

TEST(SingleStaffSibeliusQt, ProducerAndSystems) {
  const std::vector<StaffLines> two = {testing::staff_at(100), testing::staff_at(200)};
  const PageStroke joining[] = {{300, 100, 240}};
  EXPECT_TRUE(single_staff_sibelius_qt(EngraverProfile::of("Sibelius 7 (Qt 4.8)"), two, {}));
  EXPECT_FALSE(single_staff_sibelius_qt(EngraverProfile::of("Sibelius 7 (Qt 4.8)"), two, joining));
  EXPECT_FALSE(single_staff_sibelius_qt(EngraverProfile::of("Sibelius 7 (Qt 5.1)"), two, {}));
  EXPECT_TRUE(single_staff_sibelius_qt(EngraverProfile::of("Sibelius 7 (Qt 4.8)"), {testing::staff_at(100)}, joining));
  EXPECT_EQ(staff_system_numbers(two, {}), (N{0, 1}));
  EXPECT_FLOAT_EQ(beam_height_at({100, 50, 200, 60, 2}, 150), 55);
  EXPECT_FLOAT_EQ(beam_height_at({100, 50, 100.0005f, 60, 2}, 150), 55);
}

}  // namespace
}  // namespace tolvarine::score_reader
