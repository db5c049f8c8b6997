// The blank pages PDF: its objects as qpdf reads them, its pages merged into
// an engraved score, their colour as MuPDF draws it, and the typed colours.

#include "tolvarine/render/blank_pages/blank_pdf.hpp"

#include <gtest/gtest.h>

#include "qpdf_peer.hpp"
#include "support.hpp"
#include "tolvarine/render/context.hpp"
#include "tolvarine/render/pages/page_copy.hpp"

using namespace tolvarine::render;
using namespace support;

namespace {

std::string text_of(const std::vector<std::uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

TEST(BlankPdf, OneWhiteLetterPageHasTheFixedObjects) {
  auto pdf = write_blank_pdf({1, 612, 792, {255, 255, 255}});
  ASSERT_TRUE(pdf);
  const std::string text = text_of(*pdf);
  EXPECT_TRUE(text.starts_with("%PDF-1.5\n"));
  // Objects are matched by number: with one page, 1 is the page tree, 3 the page, 4 the catalog, 5
  // the information and 6 the cross-reference stream. The last three move up as pages are added.
  EXPECT_NE(text.find("1 0 obj\n<< /Type /Pages /Kids [3 0 R] /Count 1 >>"), std::string::npos);
  EXPECT_NE(text.find("stream\n1.0000 1.0000 1.0000 rg 0 0 612 792 re f\n\nendstream"), std::string::npos);
  EXPECT_NE(text.find("4 0 obj\n<< /Type /Catalog /Pages 1 0 R >>"), std::string::npos);
  EXPECT_NE(text.find("5 0 obj\n<< /Producer (Tolvarine) >>"), std::string::npos);
  // /Size is 7 because it counts object 0 as well, while /Index [1 6] covers the six objects from
  // 1 on.
  EXPECT_NE(text.find("6 0 obj\n<< /Type /XRef /Size 7 /W [1 4 2] /Index [1 6] /Root 4 0 R /Info 5 0 R"),
            std::string::npos);

  TempFolder temp("blank");
  const fs::path file = temp.path / "blank.pdf";
  write_bytes(file, *pdf);
  const auto check = run("qpdf --check " + quoted(file));
  EXPECT_EQ(check.status, 0) << check.output;
  EXPECT_EQ(check.output.find("WARNING"), std::string::npos) << check.output;
  EXPECT_EQ(peer::page_sizes(file), (std::vector<PageSize>{{612, 792}}));
}

TEST(BlankPdf, HundredPagesAndTheLimits) {
  auto hundred = write_blank_pdf({100, 595, 842, {0x1a, 0x16, 0x13}});
  ASSERT_TRUE(hundred);
  const std::string text = text_of(*hundred);
  // Each page takes two objects, so 100 pages fill numbers 2 to 201; the catalog is then 202, the
  // information 203 and the cross-reference stream 204, which makes /Size 205.
  EXPECT_NE(text.find("203 0 obj"), std::string::npos);
  EXPECT_NE(text.find("204 0 obj\n<< /Type /XRef /Size 205 /W [1 4 2] /Index [1 204]"), std::string::npos);
  TempFolder temp("blank100");
  write_bytes(temp.path / "b.pdf", *hundred);
  EXPECT_EQ(run("qpdf --check " + quoted(temp.path / "b.pdf")).status, 0);
  EXPECT_EQ(peer::claimed_page_count(temp.path / "b.pdf"), 100);

  // With 100 pages accepted above, 0 and 101 are the nearest counts outside the range. NaN needs
  // its own row because it compares false with every number, so a check like width <= 0 alone
  // would let it pass.
  const struct {
    BlankPdfRequest request;
    const char* message;
  } refused[] = {
      {{0, 612, 792, {}}, "Ask for at least one page."},
      {{101, 612, 792, {}}, "That is 101 pages; 100 at a time is the most this can add."},
      {{1, 0, 792, {}}, "A page cannot be 0 by 792 points."},
      {{1, 612, -1, {}}, "A page cannot be 612 by -1 points."},
      {{1, std::numeric_limits<float>::infinity(), 792, {}}, "A page cannot be inf by 792 points."},
      {{1, 612, std::numeric_limits<float>::quiet_NaN(), {}}, "A page cannot be 612 by NaN points."},
  };
  for (const auto& c : refused) {
    auto pdf = write_blank_pdf(c.request);
    ASSERT_FALSE(pdf) << c.message;
    EXPECT_EQ(blank_pdf_error_text(pdf.error()), c.message);
  }
}

TEST(BlankPdf, ColourNumbersAndDistinctIdentifiers) {
  auto first = write_blank_pdf({1, 612, 792, {244, 236, 216}});
  auto second = write_blank_pdf({1, 612, 792, {244, 236, 216}});
  ASSERT_TRUE(first && second);
  // Each channel is divided by 255 and rounded to four decimals: 244 gives 0.9569, 236 gives
  // 0.9255 and 216 gives 0.8471.
  EXPECT_NE(text_of(*first).find("0.9569 0.9255 0.8471 rg"), std::string::npos);
  // Cuts from the /ID key up to its closing bracket, so that the comparison below sees the
  // identifiers and no other part of the file.
  const auto ids = [](const std::vector<std::uint8_t>& pdf) {
    const std::string text = text_of(pdf);
    const auto at = text.find("/ID [");
    return text.substr(at, text.find("] /Length", at) - at);
  };
  // Both requests are equal, so the identifier cannot come from the page count, size and colour
  // alone.
  EXPECT_NE(ids(*first), ids(*second));
  // Both strings of one file are the same.
  const std::string id = ids(*first).substr(5);
  // With "/ID [" dropped, two strings of n characters and one separator remain, 2n + 1 in all:
  // size / 2 is n, and the second string starts at n + 1.
  EXPECT_EQ(id.substr(0, id.size() / 2), id.substr(id.size() / 2 + 1));
}

TEST(BlankPdf, MergedIntoAnEngravedScoreAndDrawnInItsColour) {
  const auto score = read_bytes(kEngraved / "abc_tune.pdf");
  const PageSize letter = peer::page_sizes(kEngraved / "abc_tune.pdf")[0];
  auto blank = write_blank_pdf({2, letter.width, letter.height, {0x1a, 0x16, 0x13}});
  ASSERT_TRUE(blank);
  const std::vector<std::uint64_t> both{0, 1};
  auto merged = copy_pdf_pages(score, *blank, both, false);
  ASSERT_TRUE(merged) << merged.error().message;
  // A reference into merged, which has to outlive it; std::get throws if the copy ended in another
  // alternative.
  const auto& bytes = std::get<Copied>(*merged).bytes;
  TempFolder temp("merged");
  write_bytes(temp.path / "m.pdf", bytes);
  EXPECT_EQ(run("qpdf --check " + quoted(temp.path / "m.pdf")).status, 0);
  EXPECT_EQ(peer::page_sizes(temp.path / "m.pdf"), (std::vector<PageSize>{letter, letter, letter}));

  auto context = Context::create();
  ASSERT_TRUE(context);
  auto doc = context->open_bytes(bytes);
  ASSERT_TRUE(doc);
  auto picture = doc->render_page(1, 40, 50);
  ASSERT_TRUE(picture);
  // Row 25, column 20 of a picture 40 pixels wide with four bytes a pixel: (1000 + 20) * 4 = 4080.
  const std::size_t middle = (25 * 40 + 20) * 4;
  // Four decimals of each colour number: a step of one at most.
  EXPECT_NEAR(picture->pixels[middle], 0x1a, 1);
  EXPECT_NEAR(picture->pixels[middle + 1], 0x16, 1);
  EXPECT_NEAR(picture->pixels[middle + 2], 0x13, 1);
}

TEST(BlankPdf, TypedColours) {
  const Rgb8 parchment{244, 236, 216};
  // Surrounding blanks, a missing or doubled # and either letter case are all accepted.
  for (const char* text : {"#F4ECD8", "F4ECD8", "  ##f4ecd8 ", "\t#F4eCd8\n"})
    EXPECT_EQ(parse_hex_color(text), parchment) << text;
  // Refused are five and seven digits, a letter beyond F, no digits at all and a blank between
  // digits.
  for (const char* text : {"#F4ECD", "F4ECD8A", "F4ECDG", "", "#", "F4 ECD8"})
    EXPECT_FALSE(parse_hex_color(text)) << text;
}

}  // namespace
