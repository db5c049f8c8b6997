// Opening PDFs: failures, decryption, page boxes, optional content.

#include <gtest/gtest.h>

#include "pdf_test_support.hpp"
#include "tolvarine/score_reader/pdf/score.hpp"

namespace tolvarine::score_reader {
namespace {

using testing::make_pdf;
using testing::read_fixture;

TEST(PdfOpen, FailuresAreClearErrors) {
  struct Case {
    std::vector<std::uint8_t> bytes;
    OpenError::Kind kind;
  };
  const std::string junk = "this is not a PDF at all";
  // Input of zero bytes has to come back as an ordinary Unreadable error, like junk text. A file
  // that needs a password keeps a kind of its own, so that a caller can tell it from a damaged
  // one.
  const std::vector<Case> cases = {
      {{junk.begin(), junk.end()}, OpenError::Kind::Unreadable},
      {{}, OpenError::Kind::Unreadable},
      {read_fixture("truncated.pdf"), OpenError::Kind::Unreadable},
      {read_fixture("encrypted_user.pdf"), OpenError::Kind::Password},
  };
  for (const auto& c : cases) {
    auto r = open_pdf_document(c.bytes);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().kind, c.kind) << r.error().message;
  }
  EXPECT_EQ(write_open_error({OpenError::Kind::Password, ""}), "the PDF is protected by a password");
  // The detail carried by an Unreadable error is shown after the colon, so its message must read
  // well as the end of that sentence.
  EXPECT_EQ(write_open_error({OpenError::Kind::Unreadable, "no pages"}), "the PDF could not be read: no pages");
}

// A file cut short is read as far as it goes: through its own catalog when
// that is still there, else through the pages found in what is left. One cut
// before any page says in plain words that the file is damaged.
TEST(PdfOpen, ACutFileIsReadAsFarAsItGoes) {
  const auto whole = read_fixture("ly_tuplets.pdf");
  auto full = open_pdf_document(whole);
  ASSERT_TRUE(full);
  for (int percent : {60, 85, 99}) {
    // Multiplying before dividing keeps the integer arithmetic useful: 50,000 bytes at 85 percent
    // give 42,500, while 85 / 100 taken first would give 0.
    const std::vector<std::uint8_t> cut(whole.begin(), whole.begin() + whole.size() * percent / 100);
    auto score = open_pdf_document(cut);
    ASSERT_TRUE(score) << percent << "%: " << score.error().message;
    // Equal ids mean that the repair keeps the pages' object numbers and their order, and does not
    // number them anew.
    EXPECT_EQ(score->page_ids, full->page_ids) << percent;
    EXPECT_TRUE(read_pdf_page(*score, 0)) << percent;
    // Handed over, the buffer the file as it stands failed to open in comes
    // back for the repair, which reads the same.
    auto handed = open_pdf_document(std::vector<std::uint8_t>(cut));
    ASSERT_TRUE(handed) << percent << "%: " << handed.error().message;
    EXPECT_EQ(handed->page_ids, full->page_ids) << percent;
    EXPECT_EQ(read_pdf_page(*handed, 0)->glyphs.size(), read_pdf_page(*score, 0)->glyphs.size()) << percent;
  }

  // The catalog and the page tree come last and are gone.
  const std::string page =
      "1 0 obj\n<< /Type /Page /Parent 8 0 R /MediaBox [0 0 600 800] /Contents 2 0 R >>\nendobj\n"
      "2 0 obj\n<< /Length 18 >>\nstream\n0 0 m 100 100 l S\nendstream\nendobj\n";
  // Page 1 names a parent, object 8, that is not in the text, and there is neither a trailer nor a
  // cross-reference table. The page can be found only by going through the objects themselves.
  const std::string text = "%PDF-1.4\n" + page + "3 0 obj\n<< /Type /Pag";
  auto pages_only = open_pdf_document({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
  ASSERT_TRUE(pages_only) << pages_only.error().message;
  EXPECT_EQ(pages_only->page_ids.size(), 1u);
  EXPECT_TRUE(read_pdf_page(*pages_only, 0));

  auto nothing = open_pdf_document(read_fixture("truncated.pdf"));
  ASSERT_FALSE(nothing);
  EXPECT_EQ(write_open_error(nothing.error()),
            "the PDF could not be read: the file is damaged (cut short or broken) and no page could be read from it");
}

TEST(PdfOpen, EmptyPasswordDecryptsLikePlain) {
  auto plain = open_pdf_document(read_fixture("ly_violin.pdf"));
  auto enc = open_pdf_document(read_fixture("encrypted_empty.pdf"));
  ASSERT_TRUE(plain);
  ASSERT_TRUE(enc);
  auto a = read_pdf_page(*plain, 0).value(), b = read_pdf_page(*enc, 0).value();
  EXPECT_EQ(a.glyphs.size(), b.glyphs.size());
  EXPECT_EQ(a.vertical_lines.size(), b.vertical_lines.size());
  // Glyphs and lines come from content streams, the producer from a text string. Encryption covers
  // strings as well as streams, so this checks the other half of the decryption.
  EXPECT_EQ(a.producer, b.producer);
}

TEST(PdfOpen, NoPages) {
  // Without a cross-reference table the objects must first be recovered. The catalog and page tree
  // are then intact but list nothing, which gives "no pages" and not the message about a damaged
  // file.
  std::string pdf =
      "%PDF-1.4\n1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj\n"
      "2 0 obj << /Type /Pages /Kids [] /Count 0 >> endobj\n"
      "trailer << /Root 1 0 R >>\n%%EOF\n";
  auto r = open_pdf_document({reinterpret_cast<const std::uint8_t*>(pdf.data()), pdf.size()});
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().kind, OpenError::Kind::Unreadable);
  EXPECT_EQ(r.error().message, "no pages");
}

TEST(PdfOpen, PageBoxes) {
  struct Case {
    std::string page_extra;
    float width, height;
    Matrix to_view;
  };
  // The matrices map (x, y) to (ax + cy + e, bx + dy + f). For /Rotate 90 that is (y, 600 - x):
  // corner (0, 0) goes to (0, 600) and (600, 800) to (800, 0), inside the turned 800 by 600 box.
  // 450 is a full turn more than 90, 89.6 goes to the nearest quarter turn, and 45 counts as no
  // turn. The crop box is 110 - 10 = 100 wide, and its corner (10, 20) moves to the origin.
  const std::vector<Case> cases = {
      {"", 600, 800, {1, 0, 0, 1, 0, 0}},
      {"/Rotate 90", 800, 600, {0, -1, 1, 0, 0, 600}},
      {"/Rotate 450", 800, 600, {0, -1, 1, 0, 0, 600}},
      {"/Rotate -90", 800, 600, {0, 1, -1, 0, 800, 0}},
      {"/Rotate 45", 600, 800, {1, 0, 0, 1, 0, 0}},
      {"/Rotate 89.6", 800, 600, {0, -1, 1, 0, 0, 600}},
      {"/CropBox [10 20 110 220]", 100, 200, {1, 0, 0, 1, -10, -20}},
      {"/CropBox [10 20 11 220]", 600, 800, {1, 0, 0, 1, 0, 0}},  // 1 unit wide: ignored
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.page_extra);
    auto score = open_pdf_document(make_pdf("", "<<>>", {}, c.page_extra));
    ASSERT_TRUE(score);
    PageBox box = page_box(*score, score->page_ids[0]);
    EXPECT_EQ(box.width, c.width);
    EXPECT_EQ(box.height, c.height);
    EXPECT_EQ(box.to_view, c.to_view);
    PagePrimitives page = read_pdf_page(*score, 0).value();
    EXPECT_EQ(page.page_size[0], c.width);
  }
  // A page index past the end cannot be read; a page with empty content
  // reads as an empty page.
  auto score = open_pdf_document(make_pdf(""));
  ASSERT_TRUE(score);
  const auto past = read_pdf_page(*score, 1);
  ASSERT_FALSE(past);
  EXPECT_EQ(past.error().page, 1u);
  EXPECT_TRUE(read_pdf_page(*score, 0));
}

TEST(PdfOpen, HiddenOptionalContentGroups) {
  // Groups are objects 5, 6 and 7.
  const std::vector<std::string> groups = {"<< /Type /OCG /Name (a) >>", "<< /Type /OCG /Name (b) >>",
                                           "<< /Type /OCG /Name (c) >>"};
  struct Case {
    std::string d;
    std::vector<std::uint32_t> hidden;
  };
  // In the first row the base state hides 5, 6 and 7, /ON brings back 5, and 6 and 7 stay hidden.
  // In the second, 7 stands in both lists and /OFF wins. In the third, a missing base state counts
  // as on, and the number 12, which is no reference, is passed over.
  const std::vector<Case> cases = {
      {"<< /BaseState /OFF /ON [5 0 R] /OFF [7 0 R] >>", {6, 7}},
      {"<< /BaseState /ON /ON [7 0 R] /OFF [7 0 R] >>", {7}},
      {"<< /OFF [6 0 R 12] >>", {6}},
  };
  for (const auto& c : cases) {
    auto score = open_pdf_document(
        make_pdf("", "<<>>", groups, "", "/OCProperties << /OCGs [5 0 R 6 0 R 7 0 R] /D " + c.d + " >>"));
    ASSERT_TRUE(score);
    // The loop below finds only groups that are missing; the equal size rules out extra ones. Keys
    // are object number and generation, here 0.
    EXPECT_EQ(score->hidden_groups.size(), c.hidden.size()) << c.d;
    for (std::uint32_t n : c.hidden) EXPECT_EQ(score->hidden_groups.count({n, 0}), 1u) << c.d;
  }
}

// Defined in this test alone, so probe_pages has to accept any reading type with a suitable staves
// member.
struct Reading {
  std::vector<int> staves;
};

TEST(PdfOpen, ProbePagesTellsScans) {
  auto vector_score = open_pdf_document(read_fixture("ly_piano.pdf"));
  ASSERT_TRUE(vector_score);
  // The same drawn score gives 2 when its one reading has no staves and 0 once a staff was found.
  EXPECT_EQ(probe_pages(*vector_score, std::vector<Reading>{{}}), 2);
  EXPECT_EQ(probe_pages(*vector_score, std::vector<Reading>{{{1}}}), 0);
  const std::string image =
      "<< /Type /XObject /Subtype /Image /ColorSpace /DeviceRGB /BitsPerComponent 8 /Width 1 /Height 1 "
      "/Length 3 >>\nstream\nabc\nendstream";
  // An image fills the unit square, so this matrix stretches the single pixel over the whole 600
  // by 800 page. With nothing else drawn, the page is told as a scan: 1.
  auto scan = open_pdf_document(make_pdf("q 600 0 0 800 0 0 cm /I Do Q", "<< /XObject << /I 5 0 R >> >>", {image}));
  ASSERT_TRUE(scan);
  EXPECT_EQ(probe_pages(*scan, std::vector<Reading>{}), 1);
}

TEST(PdfOpen, GarbageContentGivesAnEmptyPage) {
  for (const std::string& content : {std::string("\x01\x02(unclosed [ << /x 1 0 obj ]]] BT ET Q Q Q q"),
                                     std::string(300, '\xff'), std::string("0 0 m 10 0 l S (")}) {
    auto score = open_pdf_document(make_pdf(content));
    ASSERT_TRUE(score);
    // Broken content is no read error: value() would throw if the page came back unreadable. The
    // third content strokes a proper line before its unclosed string, so the check is on glyphs,
    // which none of the three shows.
    PagePrimitives page = read_pdf_page(*score, 0).value();
    EXPECT_TRUE(page.glyphs.empty());
  }
}

}  // namespace
}  // namespace tolvarine::score_reader
