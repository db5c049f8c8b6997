/*
 * Checks how corrections are drawn onto PDF pages, from single edits of a page's contents and
 * resources up to whole files. The low-level tests edit a QPDF held in memory and fetch the page
 * again afterwards; the whole-file tests parse the returned bytes anew and run the external qpdf
 * checker on them. Drawing operators are compared as exact text, so number format, order and line
 * ends all count.
 */
#include "page_drawing/written_pdf.hpp"  // first: qpdf before anything else

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "page_drawing/page_content.hpp"
#include "tolvarine/score_reader/page_drawing/corrections.hpp"
#include "tolvarine/score_reader/page_drawing/glyph_outlines.hpp"

namespace tolvarine::score_reader {
namespace {

using testing::content_streams;
using testing::one_page_pdf;
using testing::read_back;

// The q and Q keep the page's graphics state away from the appended content: otherwise the 0.5 g
// of the square would still be the fill colour when X is drawn. The cases are one stream, no
// /Contents, a direct array and a reference to an array.
TEST(PageContent, EarlierContentIsWrappedInASaveAndRestore) {
  struct Case {
    std::string page_keys;
    std::vector<std::string> extra;
    std::vector<std::string> expected;  // decoded streams after the edit
  };
  const std::string own = "0.5 g 100 100 50 50 re f";
  const std::vector<Case> cases = {
      {"/Contents 4 0 R", {}, {"q\n", own, "Q\nX"}},
      {"", {}, {"q\n", "Q\nX"}},
      {"/Contents [4 0 R 5 0 R]", {testing::stream_object("0 g")}, {"q\n", own, "0 g", "Q\nX"}},
      {"/Contents 5 0 R", {"[4 0 R]"}, {"q\n", own, "Q\nX"}},
  };
  for (const Case& c : cases) {
    auto doc = read_back(one_page_pdf("/MediaBox [0 0 600 800] " + c.page_keys, c.extra));
    const QPDFObjGen page = testing::page_of(*doc, 0).getObjGen();
    ASSERT_TRUE(append_page_content(doc->pdf, page, "X")) << c.page_keys;
    EXPECT_EQ(content_streams(*doc, 0), c.expected) << c.page_keys;
    EXPECT_TRUE(testing::page_of(*doc, 0).getKey("/Contents").isArray());
    // In the last case the array is object 5, which other pages could share, so the longer array
    // must sit in the page itself.
    EXPECT_FALSE(testing::page_of(*doc, 0).getKey("/Contents").isIndirect());
  }
}

TEST(PageContent, ResourcesOwnInheritedAndShared) {
  QPDFObjectHandle value = QPDFObjectHandle::newName("/Marker");
  {
    // Inherited from the page tree: the page gets its own copy with the new entry.
    auto doc = read_back(
        testing::pdf_of_objects({"<< /Type /Catalog /Pages 2 0 R >>",
                                 "<< /Type /Pages /Kids [3 0 R] /Count 1 /Resources << /Font << /F1 5 0 R >> >> >>",
                                 "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 600 800] >>", "<< >>",
                                 "<< /Type /Font /Subtype /Type1 /BaseFont /Times-Roman >>"}));
    const QPDFObjGen page = testing::page_of(*doc, 0).getObjGen();
    ASSERT_EQ(add_page_resource(doc->pdf, page, "ExtGState", "ZelkTint", value).value(), "ZelkTint");
    QPDFObjectHandle own = testing::page_of(*doc, 0).getKey("/Resources");
    EXPECT_TRUE(own.getKey("/Font").hasKey("/F1"));
    EXPECT_EQ(own.getKey("/ExtGState").getKey("/ZelkTint").getName(), "/Marker");
    // An entry written into the page tree node instead would reach every page that inherits its
    // resources from there.
    EXPECT_FALSE(doc->pdf.getObjectByID(2, 0).getKey("/Resources").hasKey("/ExtGState"));
  }
  {
    // Shared by both pages through a reference: both see the new font.
    auto doc = read_back(testing::pdf_of_objects(
        {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 >>",
         "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 600 800] /Resources 5 0 R >>",
         "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 600 800] /Resources 5 0 R >>", "<< /Font 6 0 R >>",
         "<< /F1 << /Type /Font /Subtype /Type1 /BaseFont /Times-Roman >> >>"}));
    const QPDFObjGen page = testing::page_of(*doc, 0).getObjGen();
    ASSERT_TRUE(add_page_resource(doc->pdf, page, "Font", "ZelkHelv", value));
    for (std::size_t p : {0u, 1u}) {
      QPDFObjectHandle fonts = testing::page_of(*doc, p).getKey("/Resources").getKey("/Font");
      EXPECT_TRUE(fonts.hasKey("/ZelkHelv")) << p;
      EXPECT_TRUE(fonts.hasKey("/F1")) << p;
    }
  }
}

// Content already on the page refers to fonts by name, so a taken name pointed at another object
// would change old text. ZelkHelv and ZelkHelv1 are taken, so the new object becomes ZelkHelv2;
// asking again for an object already listed returns its name.
TEST(PageContent, ANameInUseIsNeverRepointed) {
  auto doc = read_back(
      one_page_pdf("/MediaBox [0 0 600 800] /Contents 4 0 R /Resources << /Font << /ZelkHelv 5 0 R "
                   "/ZelkHelv1 5 0 R >> >>",
                   {"<< /Type /Font /Subtype /Type1 /BaseFont /Times-Roman >>"}));
  const QPDFObjGen page = testing::page_of(*doc, 0).getObjGen();
  QPDFObjectHandle old_font = doc->pdf.getObjectByID(5, 0);
  QPDFObjectHandle fresh = doc->pdf.makeIndirectObject(QPDFObjectHandle::newDictionary());
  EXPECT_EQ(add_page_resource(doc->pdf, page, "Font", "ZelkHelv", fresh).value(), "ZelkHelv2");
  EXPECT_EQ(add_page_resource(doc->pdf, page, "Font", "ZelkHelv", fresh).value(), "ZelkHelv2");  // already there
  EXPECT_EQ(add_page_resource(doc->pdf, page, "Font", "ZelkHelv", old_font).value(), "ZelkHelv");
  QPDFObjectHandle fonts = testing::page_of(*doc, 0).getKey("/Resources").getKey("/Font");
  EXPECT_EQ(fonts.getKey("/ZelkHelv").getObjGen(), old_font.getObjGen());
  EXPECT_EQ(fonts.getKey("/ZelkHelv2").getObjGen(), fresh.getObjGen());
}

TEST(DrawCorrection, ContentByTable) {
  CorrectionDrawing whiteout;
  // Left, top, right and bottom as fractions of the page, y running down. On 600 by 800 points
  // that is x 60, width 120, height 160 and a lower edge at (1 - 0.4) * 800 = 480, since PDF
  // counts y upwards.
  whiteout.whiteout = std::array<float, 4>{0.1f, 0.2f, 0.3f, 0.4f};
  whiteout.staff_space = 0.01f;
  // The lines at 0.2, 0.3 and 0.4 touch the whited-out box, edges included, and are drawn again
  // across its width. The one at 0.45 lies below it and is left out.
  whiteout.staff_lines = {0.2f, 0.3f, 0.4f, 0.45f};
  CorrectionDrawing lines_only;
  lines_only.staff_lines = {0.3f};
  lines_only.redraw_lines = {{0.1f, 0.5f, 0.2f, 0.5f}, {0.3f, 0.5f, 0.3f, 0.6f}};
  lines_only.staff_space = 0.01f;
  CorrectionDrawing glyph_only;
  glyph_only.glyph = 0xE1E7;
  glyph_only.glyph_origin = {0.5f, 0.5f};
  glyph_only.staff_space = 0.01f;
  CorrectionDrawing no_outline = glyph_only;
  no_outline.glyph = 0xE08C;
  struct Case {
    CorrectionDrawing drawing;
    std::string expected;
  };
  const std::string staff_line = "0 G\n1.040 w\n60.000 ";
  for (const Case& c : std::vector<Case>{
           {whiteout, "q\n1 g\n60.000 480.000 120.000 160.000 re f\n" + staff_line + "640.000 m 180.000 640.000 l S\n" +
                          staff_line + "560.000 m 180.000 560.000 l S\n" + staff_line +
                          "480.000 m 180.000 480.000 l S\nQ\n"},
           {lines_only,
            "q\n0 G\n0.800 w\n60.000 400.000 m 120.000 400.000 l S\n180.000 400.000 m 180.000 320.000 l "
            "S\nQ\n"},
           {glyph_only, "q\n0 g\n" + *glyph_path_text(0xE1E7, 300, 400, 8) + "\nf\nQ\n"},
           {no_outline, "q\nQ\n"},
       }) {
    EXPECT_EQ(draw_correction(c.drawing, 600, 800), c.expected);
  }
  // A page size of zero is taken as 1 by 1, so the coordinates stay fractions: y is 1 - 0.4 =
  // 0.600.
  EXPECT_EQ(draw_correction(whiteout, 0, 0).substr(0, 32), "q\n1 g\n0.100 0.600 0.200 0.200 re");
}

// The matrix takes the page as displayed, origin at its lower left, to the PDF's own coordinates.
// With /Rotate 90 the display is 792 by 612 and its origin lands at (612, 0); with -90 and a box
// from (10, 20) to (610, 820) it lands at (10, 820).
TEST(EditPageContents, OneStreamPerPageWithItsDisplayMatrix) {
  CorrectionDrawing a;
  a.redraw_lines = {{0, 0, 1, 1}};
  a.staff_space = 0.01f;
  CorrectionDrawing b = a;
  b.redraw_lines = {{0, 1, 1, 0}};
  for (const auto& [keys, matrix, w, h] : std::vector<std::tuple<std::string, std::string, float, float>>{
           {"/MediaBox [0 0 612 792]", "1 0 0 1 0 0 cm", 612, 792},
           {"/MediaBox [0 0 612 792] /Rotate 90", "0 1 -1 0 612 0 cm", 792, 612},
           {"/MediaBox [10 20 610 820] /Rotate -90", "0 -1 1 0 10 820 cm", 800, 600}}) {
    const std::string pdf = one_page_pdf(keys + " /Contents 4 0 R");
    auto edited = edit_page_contents(pdf, std::vector<CorrectionDrawing>{a, b});
    ASSERT_TRUE(edited) << edited.error();
    EXPECT_EQ(testing::qpdf_check(*edited, "edit"), 0);
    auto doc = read_back(*edited);
    const auto streams = content_streams(*doc, 0);
    ASSERT_EQ(streams.size(), 3u);
    EXPECT_EQ(streams.back(), "Q\nq\n" + matrix + "\n" + draw_correction(a, w, h) + draw_correction(b, w, h) + "Q\n");
  }
}

TEST(EditPageContents, FailuresAndNothingToDraw) {
  const std::string pdf = one_page_pdf("/MediaBox [0 0 600 800] /Contents 4 0 R");
  CorrectionDrawing far;
  far.page_index = 1;
  // page_index counts from 0, the message from 1.
  EXPECT_EQ(edit_page_contents(pdf, std::vector<CorrectionDrawing>{far}).error(), "No page 2 in a file of 1");
  EXPECT_TRUE(edit_page_contents("not a pdf", {}).error().starts_with("Could not read the PDF: "));
  auto same = edit_page_contents(pdf, {});
  ASSERT_TRUE(same);
  EXPECT_EQ(testing::qpdf_check(*same, "same"), 0);
  auto doc = read_back(*same);
  // With no corrections the page's content is not even wrapped in q and Q.
  EXPECT_EQ(content_streams(*doc, 0), (std::vector<std::string>{"0.5 g 100 100 50 50 re f"}));
}

}  // namespace
}  // namespace tolvarine::score_reader
