#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

#include "qpdf_peer.hpp"
#include "support.hpp"
#include "tolvarine/render/context.hpp"

using namespace tolvarine::render;
using namespace support;

namespace {

Context context() {
  auto c = Context::create();
  EXPECT_TRUE(c) << c.error().message;
  return std::move(*c);
}

void expect_sizes(Document& doc, const std::vector<PageSize>& expected, const std::string& what) {
  ASSERT_EQ(doc.page_count(), static_cast<int>(expected.size())) << what;
  for (int i = 0; i < doc.page_count(); ++i) {
    auto size = doc.page_size(i);
    ASSERT_TRUE(size) << what << " page " << i << ": " << size.error().message;
    EXPECT_NEAR(size->width, expected[i].width, 0.01) << what << " page " << i;
    EXPECT_NEAR(size->height, expected[i].height, 0.01) << what << " page " << i;
  }
}

// Engraved scores of every engraver, the pages joined from them (a turned
// page, a cropped page, A5, A4 and letter), a document encrypted with an
// empty user password and one of no pages: page counts and sizes as qpdf
// reads them, opened from the file and from its bytes.
TEST(Document, PageCountsAndSizesAgreeWithQpdf) {
  const std::vector<fs::path> files = {kEngraved / "ly_piano.pdf",
                                       kEngraved / "ly_choir.pdf",
                                       kEngraved / "ms_piece.pdf",
                                       kEngraved / "ms_bravura.pdf",
                                       kEngraved / "abc_tune.pdf",
                                       kEngraved / "tex_piece.pdf",
                                       kEngraved / "tuxguitar_piece.pdf",
                                       kEngraved / "vrv_piece.pdf",
                                       kEngraved / "encrypted_empty.pdf",
                                       kData / "pages.pdf",
                                       kData / "no_pages.pdf"};
  const Context ctx = context();
  for (const auto& file : files) {
    const auto expected = peer::page_sizes(file);
    auto from_file = ctx.open_file(file);
    ASSERT_TRUE(from_file) << file << ": " << from_file.error().message;
    expect_sizes(*from_file, expected, file.filename().string() + " (file)");
    auto from_bytes = ctx.open_bytes(read_bytes(file));
    ASSERT_TRUE(from_bytes) << file << ": " << from_bytes.error().message;
    expect_sizes(*from_bytes, expected, file.filename().string() + " (bytes)");
  }
  auto joined = ctx.open_file(kData / "pages.pdf");
  ASSERT_TRUE(joined);
  EXPECT_EQ(*joined->page_size(1), (PageSize{842, 595})) << "A4 turned a quarter";
  EXPECT_EQ(*joined->page_size(2), (PageSize{540, 720})) << "letter cropped";
}

// A page that cannot be found is an error of that page alone: the pages
// before and after it keep their sizes, and the count is the one the page
// tree claims, as qpdf reads it.
TEST(Document, APageThatCannotBeLoadedFailsAlone) {
  const Context ctx = context();
  auto doc = ctx.open_file(kData / "broken_page.pdf");
  ASSERT_TRUE(doc) << doc.error().message;
  EXPECT_EQ(doc->page_count(), peer::claimed_page_count(kData / "broken_page.pdf"));
  ASSERT_EQ(doc->page_count(), 5);
  const auto sound = peer::page_sizes(kData / "pages.pdf");
  const int sound_index[] = {0, 1, -1, 2, 3};
  for (int i = 0; i < 5; ++i) {
    auto size = doc->page_size(i);
    if (sound_index[i] < 0) {
      ASSERT_FALSE(size);
      EXPECT_EQ(size.error().kind, ErrorKind::page);
      EXPECT_FALSE(size.error().message.empty());
    } else {
      ASSERT_TRUE(size) << i << ": " << size.error().message;
      EXPECT_NEAR(size->width, sound[sound_index[i]].width, 0.01) << i;
      EXPECT_NEAR(size->height, sound[sound_index[i]].height, 0.01) << i;
    }
  }
  for (int outside : {-1, 5}) {
    auto size = doc->page_size(outside);
    ASSERT_FALSE(size);
    EXPECT_EQ(size.error().kind, ErrorKind::page);
  }
}

TEST(Document, DocumentsThatDoNotOpenSayWhy) {
  const Context ctx = context();
  const fs::path folder = fs::temp_directory_path() / ("render-open-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  struct Case {
    const char* what;
    tolvarine::Result<Document, Error> opened;
    ErrorKind kind;
  };
  const std::string text = "%PDF-1.4 this is not a PDF";
  Case cases[] = {
      {"damaged beyond repair (qpdf gives up too)", ctx.open_file(kEngraved / "truncated.pdf"), ErrorKind::format},
      {"damaged, from bytes", ctx.open_bytes(read_bytes(kEngraved / "truncated.pdf")), ErrorKind::format},
      {"needs a user password", ctx.open_file(kEngraved / "encrypted_user.pdf"), ErrorKind::password},
      {"no such file", ctx.open_file(folder / "missing.pdf"), ErrorKind::file},
      {"a folder", ctx.open_file(folder), ErrorKind::file},
      {"no bytes", ctx.open_bytes({}), ErrorKind::format},
      {"text", ctx.open_bytes({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}), ErrorKind::format},
  };
  for (auto& c : cases) {
    ASSERT_FALSE(c.opened) << c.what;
    EXPECT_EQ(c.opened.error().kind, c.kind) << c.what << ": " << c.opened.error().message;
    EXPECT_FALSE(c.opened.error().message.empty()) << c.what;
  }
  fs::remove_all(folder);
}

// A file cut short still opens, said to be repaired; a whole one is not.
TEST(Document, ADamagedFileThatStillOpensIsSaidToBeRepaired) {
  const Context ctx = context();
  const auto whole = read_bytes(kEngraved / "ly_violin.pdf");
  auto intact = ctx.open_bytes(whole);
  ASSERT_TRUE(intact) << intact.error().message;
  EXPECT_FALSE(intact->repaired());
  const std::vector<std::uint8_t> cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(whole.size() * 2 / 3));
  auto damaged = ctx.open_bytes(cut);
  ASSERT_TRUE(damaged) << damaged.error().message;
  EXPECT_TRUE(damaged->repaired());
  EXPECT_GE(damaged->page_count(), 0);
}

// A document keeps its context alive and its own copy of the bytes.
TEST(Document, OutlivesItsContextAndItsBytes) {
  std::optional<Document> doc;
  {
    const Context ctx = context();
    auto bytes = read_bytes(kEngraved / "ms_piece.pdf");
    auto opened = ctx.open_bytes(bytes);
    ASSERT_TRUE(opened);
    doc.emplace(std::move(*opened));
    std::fill(bytes.begin(), bytes.end(), 0);
  }
  auto size = doc->page_size(0);
  ASSERT_TRUE(size) << size.error().message;
  EXPECT_EQ(*size, (PageSize{595, 842}));
}

}  // namespace
