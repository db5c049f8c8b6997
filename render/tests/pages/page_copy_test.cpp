/*
 * Checks copy_pdf_pages, which puts chosen pages of one PDF into another, both held as bytes in
 * memory. Successful copies go through checked_sizes, and the page sizes read back from the
 * written file tell which page landed where. The last test covers an empty selection, which
 * succeeds with a result of its own, and inputs that must come back as a given kind of error.
 */
#include "tolvarine/render/pages/page_copy.hpp"

#include <gtest/gtest.h>

#include "qpdf_peer.hpp"
#include "support.hpp"

using namespace tolvarine::render;
using namespace support;

namespace {

// The copy written to a file, checked by qpdf and read back as its sizes.
std::vector<PageSize> checked_sizes(const std::vector<std::uint8_t>& bytes, const TempFolder& temp) {
  const fs::path file = temp.path / "copy.pdf";
  write_bytes(file, bytes);
  // qpdf ends with 0 only when it finds neither errors nor warnings, so a copy that merely draws a
  // warning fails here too. The sizes are still read after a failure.
  const auto check = run("qpdf --check " + quoted(file));
  EXPECT_EQ(check.status, 0) << check.output;
  return peer::page_sizes(file);
}

TEST(CopyPdfPages, PagesInTheOrderGivenAtTheFrontOrTheEnd) {
  TempFolder temp("copy");
  // pages.pdf: A5, A4 turned a quarter, letter cropped, A4.
  const auto pages = read_bytes(kData / "pages.pdf");
  const auto sizes = peer::page_sizes(kData / "pages.pdf");
  const auto abc = read_bytes(kEngraved / "abc_tune.pdf");
  const PageSize letter = peer::page_sizes(kEngraved / "abc_tune.pdf")[0];
  // Indices count from 0 in the source, and expected lists the whole result. {2, 0} at the front
  // gives the cropped letter page, the A5 page, then the destination's own page; {1, 1, 3} has a
  // repeated index give a repeated page.
  struct Case {
    std::vector<std::uint64_t> indices;
    bool at_end;
    std::vector<PageSize> expected;
  } cases[] = {
      {{2, 0}, false, {sizes[2], sizes[0], letter}},
      {{2, 0}, true, {letter, sizes[2], sizes[0]}},
      {{1, 1, 3}, true, {letter, sizes[1], sizes[1], sizes[3]}},
  };
  for (const auto& c : cases) {
    auto copied = copy_pdf_pages(abc, pages, c.indices, c.at_end);
    ASSERT_TRUE(copied) << copied.error().message;
    const auto got = checked_sizes(std::get<Copied>(*copied).bytes, temp);
    // A wrong page count ends the test here, as the loop below indexes both lists by the length of
    // got.
    ASSERT_EQ(got.size(), c.expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_NEAR(got[i].width, c.expected[i].width, 0.01) << i;
      EXPECT_NEAR(got[i].height, c.expected[i].height, 0.01) << i;
    }
  }
}

TEST(CopyPdfPages, EveryPageIntoItselfDoublesIt) {
  TempFolder temp("copy-self");
  const auto pages = read_bytes(kData / "pages.pdf");
  const std::vector<std::uint64_t> all = {0, 1, 2, 3};
  auto copied = copy_pdf_pages(pages, pages, all, true);
  ASSERT_TRUE(copied) << copied.error().message;
  const auto got = checked_sizes(std::get<Copied>(*copied).bytes, temp);
  const auto sizes = peer::page_sizes(kData / "pages.pdf");
  ASSERT_EQ(got.size(), 8u);
  // The second four pages repeat the first, so page 5 is held against sizes[1].
  for (std::size_t i = 0; i < 8; ++i) EXPECT_EQ(got[i], sizes[i % 4]) << i;
}

TEST(CopyPdfPages, NothingSelectedAndFailures) {
  const std::vector<std::uint8_t> junk = {'j', 'u', 'n', 'k'};
  // An empty selection succeeds even over junk, while the same junk as destination with a page
  // selected is a format error below.
  auto nothing = copy_pdf_pages(junk, junk, {}, true);
  ASSERT_TRUE(nothing);
  EXPECT_TRUE(std::holds_alternative<NothingSelected>(*nothing));

  const auto pages = read_bytes(kData / "pages.pdf");
  const auto before = pages;
  // The source's pages are 0 to 3, so 4 is the first index past the end.
  const std::vector<std::uint64_t> first = {0}, beyond = {4};
  struct Case {
    const char* what;
    std::vector<std::uint8_t> destination, source;
    std::vector<std::uint64_t> indices;
    ErrorKind kind;
  } cases[] = {
      {"a source that needs a password", pages, read_bytes(kEngraved / "encrypted_user.pdf"), first,
       ErrorKind::password},
      {"a destination that is no PDF", junk, pages, first, ErrorKind::format},
      {"a page beyond the source's last", pages, pages, beyond, ErrorKind::unspecified},
  };
  for (const auto& c : cases) {
    auto copied = copy_pdf_pages(c.destination, c.source, c.indices, false);
    ASSERT_FALSE(copied) << c.what;
    EXPECT_EQ(copied.error().kind, c.kind) << c.what << ": " << copied.error().message;
  }
  EXPECT_EQ(pages, before);
}

}  // namespace
