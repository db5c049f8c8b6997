#include "tolvarine/render/library/first_page_text.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "test_paths.hpp"
#include "tolvarine/core/library/pdf_info.hpp"

namespace tolvarine::render {
namespace {

namespace library = core::library;

std::vector<std::uint8_t> engraved(const char* name) {
  std::ifstream in(std::string(TOLVARINE_SOURCE_DIR) + "/core/tests/data/library/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// PDFs engraved here by LilyPond, their title where each keeps it.
TEST(LibrarySniffer, FindsTheTitleWhereverTheEngravedPdfKeepsIt) {
  struct Case {
    const char* file;
    std::string_view title;
    library::MetadataConfidence confidence;
  };
  const Case cases[] = {
      {"sniff_utf16.pdf", "Gymnopédie No. 1", library::MetadataConfidence::High},
      {"sniff_hex.pdf", "Capricho Árabe", library::MetadataConfidence::High},
      {"sniff_xmp.pdf", "Gymnopédie No. 1", library::MetadataConfidence::High},
      {"sniff_objstm.pdf", "Gymnopédie No. 1", library::MetadataConfidence::Inferred},
  };
  for (const Case& c : cases) {
    const auto bytes = engraved(c.file);
    ASSERT_FALSE(bytes.empty()) << c.file;
    const auto m = library::sniff_score_metadata("score.pdf", library::PdfBytes(bytes), library_first_page_text());
    EXPECT_EQ(m.title, c.title) << c.file;
    EXPECT_EQ(m.confidence, c.confidence) << c.file;
    EXPECT_EQ(library::count_pdf_pages(bytes), c.confidence == library::MetadataConfidence::Inferred ? 0u : 1u)
        << c.file;
  }
  // The object streams hide the page objects too; the first page's text
  // names the composer, whom the knowledge base knows.
  const auto hidden = engraved("sniff_objstm.pdf");
  const auto m = library::sniff_score_metadata("score.pdf", library::PdfBytes(hidden), library_first_page_text());
  EXPECT_EQ(m.composers, std::vector<std::string>{"Erik Satie"});
  EXPECT_EQ(m.key_signature, "D major");
  EXPECT_FALSE(first_page_text(library::PdfBytes()));
}

// MuseScore 3 writes the title into the information as raw UTF-16 in a
// literal and keeps no XMP; the composer stands only on the page, which is
// read only when nothing else names the piece.
TEST(LibrarySniffer, ReadsAPdfEngravedByMuseScore) {
  const auto bytes = engraved("sniff_musescore.pdf");
  ASSERT_FALSE(bytes.empty());
  EXPECT_EQ(library::pdf_info_string(bytes, "/Title"), "Nocturne in E-flat major");
  EXPECT_EQ(library::count_pdf_pages(bytes), 1u);
  const auto m = library::sniff_score_metadata("score.pdf", library::PdfBytes(bytes), library_first_page_text());
  EXPECT_EQ(m.title, "Nocturne in E-flat major");
  EXPECT_EQ(m.key_signature, "Eb major");
  EXPECT_TRUE(m.composers.empty());
  EXPECT_EQ(m.confidence, library::MetadataConfidence::High);
}

}  // namespace
}  // namespace tolvarine::render
