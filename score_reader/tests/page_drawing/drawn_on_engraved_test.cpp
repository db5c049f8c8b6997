// Drawings burnt into a page engraved by LilyPond, rendered by MuPDF and
// compared with references drawn by hand at the same places
// (data/page_drawing/make_references.sh makes them).

#include "page_drawing/written_pdf.hpp"  // first: qpdf before anything else

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pdf_test_support.hpp"
#include "tolvarine/score_reader/page_drawing/corrections.hpp"
#include "tolvarine/score_reader/page_drawing/flatten.hpp"

namespace tolvarine::score_reader {
namespace {

// The first staff of ly_ties.pdf, top to bottom, and its staff space, as
// fractions of the page height.
const std::vector<float> kStaff = {0.033268f, 0.039186f, 0.045100f, 0.051018f, 0.056934f};
constexpr float kSpace = 0.005917f;
constexpr float kWidth = 595.28f, kHeight = 841.89f;

std::string fixture(const std::string& name) {
  const auto bytes = testing::read_fixture(name);
  return {bytes.begin(), bytes.end()};
}

struct Compared {
  std::size_t drawn = 0;   // pixels the drawing changed on the page
  std::size_t missed = 0;  // pixels where it differs from the reference
};

Compared compare(const std::string& written, const std::string& reference, const std::string& stem) {
  const auto page = testing::render_first_page(fixture("ly_ties.pdf"), stem + "_page");
  const auto mine = testing::render_first_page(written, stem + "_mine");
  const auto theirs = testing::render_first_page(reference, stem + "_ref");
  EXPECT_GT(page.width, 0);
  EXPECT_GT(mine.width, 0);
  EXPECT_GT(theirs.width, 0);
  return {testing::differing_pixels(page, mine), testing::differing_pixels(mine, theirs)};
}

TEST(DrawnOnEngraved, ACorrectedNoteLooksLikeItsReference) {
  CorrectionDrawing moved;
  moved.staff_lines = kStaff;
  const float stem_x = 0.275f + 1.18f * kSpace * kHeight / kWidth;
  moved.redraw_lines = {{stem_x, kStaff[2], stem_x, kStaff[2] - 3.5f * kSpace}};
  moved.glyph_origin = {0.275f, kStaff[2]};
  moved.whiteout = std::array<float, 4>{0.27f, 0.025f, 0.30f, 0.065f};
  moved.glyph = 0xE0A4;
  moved.staff_space = kSpace;
  auto edited = edit_page_contents(fixture("ly_ties.pdf"), std::vector<CorrectionDrawing>{moved});
  ASSERT_TRUE(edited) << edited.error();
  EXPECT_EQ(testing::qpdf_check(*edited, "corrected"), 0);
  const Compared c = compare(*edited, fixture("page_drawing/correction_reference.pdf"), "corrected");
  EXPECT_GT(c.drawn, 100u);
  EXPECT_LT(c.missed, 30u) << "of " << c.drawn;
}

TEST(DrawnOnEngraved, AccentedTextAndASharpLookLikeTheirReference) {
  PageDrawing drawing;
  drawing.texts = {{"Ré Bösendorfer", 0.5f, 0.015f, 0.012f}};
  drawing.glyphs = {{0xE262, 0.45f, kStaff[3], kSpace}};
  auto flat = flatten_patches_into_pdf(fixture("ly_ties.pdf"), std::vector<PageDrawing>{drawing});
  ASSERT_TRUE(flat) << flat.error();
  EXPECT_EQ(testing::qpdf_check(*flat, "flat_text"), 0);
  const Compared c = compare(*flat, fixture("page_drawing/flatten_reference.pdf"), "flat_text");
  EXPECT_GT(c.drawn, 300u);
  EXPECT_LT(c.missed, 30u) << "of " << c.drawn;
}

}  // namespace
}  // namespace tolvarine::score_reader
