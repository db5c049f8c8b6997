// The name printed left of a staff from the page's text runs, and digits
// drawn as outlines read from their fill masks.
#include <gtest/gtest.h>

#include <bit>

#include "page/staff_labels.hpp"
#include "page_test_support.hpp"

namespace tolvarine::score_reader {
namespace {

using namespace testing;

// Tests two ways of reading what is printed by a staff: joining text runs into a name, and
// matching an outline's mask, contour count and aspect to a digit. The helpers take points or
// plain ratios and turn them into the page fractions that the readers expect. A run is placed by
// its lower edge y1, its box reaching up by the text size.
PageText run(std::string text, float x0, float x1, float y1, float size = 10) {
  return {std::move(text), {x0 / kPageW, (y1 - size) / kPageH, x1 / kPageW, y1 / kPageH}, size / kPageH};
}

// The staff: lines 100 to 140, from x 50.
TEST(StaffLabelText, RunsLeftOfTheStaff) {
  const StaffLines s = staff_at(100);
  // The staff starts at x 50 with a space of 10, so a run ending at 55 is still a label and one at
  // 56 is not. A run with y1 95 and size 10 is centred at 90, one space above the top line. Gaps
  // are measured against the text size: 1 / 10 joins the pieces, 1.3 / 10 puts a space between
  // them.
  const struct {
    const char* name;
    std::vector<PageText> runs;
    std::optional<std::string> want;
  } cases[] = {
      {"nothing", {}, std::nullopt},
      {"a name", {run("Violin", 10, 40, 125)}, "Violin"},
      {"ending half a space into the staff", {run("Oboe", 10, 55, 125)}, "Oboe"},
      {"ending further in", {run("Oboe", 10, 56, 125)}, std::nullopt},
      {"centred one space above the top line", {run("Oboe", 10, 40, 95)}, std::nullopt},
      {"a second line below", {run("Violin", 10, 40, 120), run("I", 20, 25, 132)}, "Violin I"},
      {"pieces 0.1 of the size apart", {run("Vio", 10, 25, 125), run("la", 26, 35, 125)}, "Viola"},
      {"pieces 0.13 of the size apart", {run("Alto", 10, 25, 125), run("Sax", 26.3f, 40, 125)}, "Alto Sax"},
      {"digits and a dot", {run("1.", 10, 20, 125)}, std::nullopt},
      {"spaces squeezed", {run("  Piano   Left ", 10, 45, 125)}, "Piano Left"},
  };
  for (const auto& c : cases) {
    PagePrimitives page;
    page.page_size = {kPageW, kPageH};
    page.texts = c.runs;
    EXPECT_EQ(staff_label_text(page, s, kPageW, kPageH), c.want) << c.name;
  }
}

ShapeRecord digit_shape(std::array<std::uint64_t, 2> print, std::uint32_t contours, float aspect) {
  ShapeRecord s;
  s.box = {0.1f, 0.1f, 0.1f + 0.02f * aspect, 0.12f};
  s.print = print;
  s.parts = contours;
  return s;
}

// The mask of the template 7 (one contour) with `flips` cells changed.
std::array<std::uint64_t, 2> seven_with(int flips) {
  std::array<std::uint64_t, 2> p{0x1830307060ffffffull, 0x0c0c0c0c0c1c1818ull};
  // Each pass flips a different bit, from the top of the second word down, so exactly `flips`
  // cells differ; the shift holds for at most 64.
  for (int i = 0; i < flips; ++i) p[1] ^= 1ull << (63 - i);
  return p;
}

TEST(ReadOutlineDigit, DistancesAndMargins) {
  const struct {
    const char* name;
    ShapeRecord shape;
    OutlineDigit want;
  } cases[] = {
      {"the template itself", digit_shape(seven_with(0), 1, 0.65f), {true, 7}},
      {"no template of two contours that wide", digit_shape(seven_with(0), 2, 1.5f), {false, 0}},
      {"twenty-one cells off", digit_shape(seven_with(21), 1, 0.65f), {false, 0}},
  };
  for (const auto& c : cases) {
    // A page with equal sides keeps the box's aspect: 0.65 gives 13 by 20 points.
    const OutlineDigit got = read_outline_digit(c.shape, 1000, 1000);
    EXPECT_EQ(got.confident, c.want.confident) << c.name;
    // The digit of an unsure reading is not compared, so the 0 in those cases is only a filler.
    if (c.want.confident) {
      EXPECT_EQ(got.digit, c.want.digit) << c.name;
    }
  }
}

}  // namespace
}  // namespace tolvarine::score_reader
