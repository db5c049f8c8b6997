// Finding the PDF of an annotation file opened by itself, in real folders
// holding a real engraved PDF.

#include "tolvarine/core/opening/find_pdf.hpp"
#include "test_paths.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

namespace tolvarine::core {
namespace {
namespace fs = std::filesystem;

// Copied wherever a test needs a file that passes the PDF check.
const fs::path kEngraved = fs::path(TOLVARINE_SOURCE_DIR) / "score_reader/tests/data/ly_violin.pdf";

// The annotation files are only named, never created; the tests create just the PDFs and text
// files around them. The root is named by process id alone, so the tests of one process reuse it
// and SetUp must empty it first.
class FindPdf : public testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("tolvarine-find-pdf-" + std::to_string(::getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "scores");
  }
  void TearDown() override { fs::remove_all(root_); }
  // copy_file throws when the target exists, so a test can create each path only once.
  fs::path pdf(const fs::path& relative) {
    fs::create_directories((root_ / relative).parent_path());
    fs::copy_file(kEngraved, root_ / relative);
    return root_ / relative;
  }
  fs::path text_file(const fs::path& relative, const char* text) {
    std::ofstream(root_ / relative) << text;
    return root_ / relative;
  }
  // Uses EXPECT because ASSERT needs a function returning void. On another outcome the test goes
  // on with an empty PdfFound.
  PdfFound found(const PdfSearchInput& input) {
    auto result = find_pdf_for_annotation_file(input);
    EXPECT_TRUE(std::holds_alternative<PdfFound>(result));
    return std::holds_alternative<PdfFound>(result) ? std::get<PdfFound>(result) : PdfFound{};
  }
  // Only the pointer to the record is kept, so the caller's record must outlive the search. Being
  // headless, a search that finds nothing ends with the annotation file's path with a pdf
  // extension, instead of AskForPdf.
  PdfSearchInput input(const char* annotation_file, const SidecarState* record = nullptr) {
    PdfSearchInput in;
    in.annotation_file = root_ / "scores" / annotation_file;
    in.record = record;
    in.headless = true;
    return in;
  }
  fs::path root_;
};

// Case is ignored beyond ASCII too, as É and é show. A name that is not valid UTF-8 matches
// nothing, not even the same bytes.
TEST(StemsMatch, WholeStemsInAnyCase) {
  struct Case {
    const char* a;
    const char* b;
    bool match;
  } cases[] = {
      {"Bach Suite.zelk", "bach suite.PDF", true},
      {"ÉTUDE.zelk", "étude.pdf", true},
      {"Bach Suite.zelk", "bach suite - cello.pdf", false},
      {"a.zelk", "ba.pdf", false},
      {".zelk", ".pdf", false},
      {"\xff.zelk", "\xff.pdf", false},
  };
  for (const auto& c : cases) EXPECT_EQ(stems_match(c.a, c.b), c.match) << c.a << " / " << c.b;
}

TEST(LooksLikePdf, HeaderWithinTheFirstKilobyte) {
  auto bytes = [](std::string text) { return std::vector<std::uint8_t>(text.begin(), text.end()); };
  EXPECT_TRUE(looks_like_pdf(bytes("%PDF-1.7\n")));
  // The header may follow other bytes but must lie in the first 1024: after 1000 blanks it does,
  // after 1024 it starts just outside.
  EXPECT_TRUE(looks_like_pdf(bytes(std::string(1000, ' ') + "%PDF-1.4")));
  EXPECT_FALSE(looks_like_pdf(bytes(std::string(1024, ' ') + "%PDF-1.4")));
  EXPECT_FALSE(looks_like_pdf(bytes("x")));
  EXPECT_TRUE(looks_like_pdf_file(kEngraved));
  EXPECT_FALSE(looks_like_pdf_file("/dev/null"));
}

TEST_F(FindPdf, EmbeddedPdfWinsEvenWhenNoPdfExists) {
  SidecarState record;
  record.embedded_pdf = Bytes{'%', 'P', 'D', 'F', '-'};
  auto result = found(input("Etude.zelk", &record));
  // The path is only a name derived from the annotation file; no such file exists, and the bytes
  // come from the record.
  EXPECT_EQ(result.path, root_ / "scores/Etude.pdf");
  EXPECT_EQ(result.bytes, record.embedded_pdf);
}

TEST_F(FindPdf, RecordedPathIsFollowedOnlyToARealPdf) {
  SidecarState record;
  // A subfolder of the annotation file's folder counts as inside, so no consent is asked for.
  record.pdf_path = pdf("scores/sub/Real.pdf").string();
  EXPECT_EQ(found(input("x.zelk", &record)).path, root_ / "scores/sub/Real.pdf");
  // A recorded path naming something that is not a PDF is not followed.
  record.pdf_path = text_file("scores/notes.txt", "not a pdf").string();
  // The folder search does not go down into sub, or Real.pdf would be taken here as the only PDF.
  EXPECT_EQ(found(input("x.zelk", &record)).path, root_ / "scores/x.pdf");
}

TEST_F(FindPdf, RecordedPathOutsideTheFolderNeedsTheUsersConsent) {
  SidecarState record;
  record.pdf_path = pdf("elsewhere/Moved.pdf").string();
  auto in = input("x.zelk", &record);
  auto asked = find_pdf_for_annotation_file(in);
  ASSERT_TRUE(std::holds_alternative<AskToFollowPdfPath>(asked));
  EXPECT_EQ(std::get<AskToFollowPdfPath>(asked).path, root_ / "elsewhere/Moved.pdf");
  // The answer is given by searching again with the same input. Without it the search stops at the
  // question, even when headless.
  in.outside_answer = OutsidePdfAnswer::Agreed;
  EXPECT_EQ(found(in).path, root_ / "elsewhere/Moved.pdf");
  in.outside_answer = OutsidePdfAnswer::Declined;
  EXPECT_EQ(found(in).path, root_ / "scores/x.pdf");
  // Declined, the PDF of the same name beside the annotation file is taken.
  pdf("scores/Moved.pdf");
  EXPECT_EQ(found(in).path, root_ / "scores/Moved.pdf");
}

TEST_F(FindPdf, FolderSearchMatchesWholeStemsElseTheOnlyPdf) {
  pdf("scores/bach suite - cello.pdf");
  // One PDF in the folder: it is taken though its stem differs.
  EXPECT_EQ(found(input("Bach Suite.zelk")).path, root_ / "scores/bach suite - cello.pdf");
  pdf("scores/other.pdf");
  // Two PDFs, neither named like the file: the search goes on.
  EXPECT_EQ(found(input("Bach Suite.zelk")).path, root_ / "scores/Bach Suite.pdf");
  // Now there are three PDFs, and the one whose whole stem matches wins, whatever the case of stem
  // and extension.
  pdf("scores/BACH SUITE.Pdf");
  EXPECT_EQ(found(input("Bach Suite.zelk")).path, root_ / "scores/BACH SUITE.Pdf");
}

TEST_F(FindPdf, OpenScoreThenRecentItemsThenTheUser) {
  // Two PDFs with other names keep the folder search from settling on one, so the later sources
  // are reached.
  pdf("scores/a.pdf");
  pdf("scores/b.pdf");
  std::vector<std::uint8_t> open_bytes{'%', 'P', 'D', 'F'};
  std::vector<HistoryItem> recent(2);
  recent[0].id = (root_ / "Lied.pdf").string();
  recent[0].item_type = HistoryItemType::RemoteRoom;
  recent[1].id = pdf("recent/lied.pdf").string();
  auto in = input("Lied.zelk");
  in.recent_items = &recent;
  // The file named by the first recent item does exist, so that item is passed over for being a
  // RemoteRoom and not for a missing file.
  pdf("Lied.pdf");
  EXPECT_EQ(found(in).path, root_ / "recent/lied.pdf");
  // The open score comes before the recent items although its name does not match, and its bytes
  // are handed on; Open.pdf is not on disk.
  in.open_document_path = root_ / "Open.pdf";
  in.open_pdf_bytes = &open_bytes;
  auto open = found(in);
  EXPECT_EQ(open.path, root_ / "Open.pdf");
  EXPECT_EQ(open.bytes, open_bytes);
  in = input("Lied.zelk");
  in.headless = false;
  auto asked = find_pdf_for_annotation_file(in);
  ASSERT_TRUE(std::holds_alternative<AskForPdf>(asked));
  EXPECT_EQ(std::get<AskForPdf>(asked).title, "Select PDF sheet music for Lied.zelk");
  // After a cancelled choice the result is again the derived path beside the annotation file,
  // which need not exist.
  in.user_cancelled_choice = true;
  EXPECT_EQ(found(in).path, root_ / "scores/Lied.pdf");
}

}  // namespace
}  // namespace tolvarine::core
