#include "tolvarine/render/search/text_search.hpp"

#include <gtest/gtest.h>

#include <cstdlib>

#include "support.hpp"
#include "tolvarine/base/unicode.hpp"

using namespace tolvarine::render;
using namespace support;

namespace {

// How often `word` occurs in a page's text as mutool extracts it, case
// ignored.
std::size_t mutool_count(const fs::path& file, int page, const std::string& word) {
  const auto text = run("mutool draw -q -F txt -o - " + quoted(file) + " " + std::to_string(page), true);
  EXPECT_EQ(text.status, 0) << text.output;
  const std::string lower = tolvarine::base::to_lower(text.output), needle = tolvarine::base::to_lower(word);
  std::size_t n = 0;
  for (auto at = lower.find(needle); at != std::string::npos; at = lower.find(needle, at + 1)) ++n;
  return n;
}

struct SkipSwitch {
  explicit SkipSwitch(const char* value) { ::setenv(kSkipSearchVariable, value, 1); }
  ~SkipSwitch() { ::unsetenv(kSkipSearchVariable); }
};

void expect_inside_page(const PdfTextHit& hit) {
  ASSERT_FALSE(hit.rects.empty());
  for (const auto& r : hit.rects) {
    EXPECT_LT(r.left, r.right);
    EXPECT_LT(r.top, r.bottom);
    EXPECT_GE(r.left, 0.0f);
    EXPECT_LE(r.bottom, 1.0f);
  }
}

// Words of the lyrics of an engraved choir piece, as often as mutool finds
// them, with their case ignored.
TEST(SearchPdfText, FindsLyricsAsOftenAsMutool) {
  const fs::path choir = kEngraved / "ly_choir.pdf";
  const auto bytes = read_bytes(choir);
  for (const char* word : {"night", "NIGHT", "is", "Evening Song"}) {
    auto hits = search_pdf_text(bytes, word);
    ASSERT_TRUE(hits) << hits.error();
    EXPECT_EQ(hits->size(), mutool_count(choir, 1, word)) << word;
    EXPECT_FALSE(hits->empty()) << word;
    for (const auto& hit : *hits) {
      EXPECT_EQ(hit.page_index, 0u);
      expect_inside_page(hit);
    }
  }
  // The blanks around a word are searched too: " is " is found only where
  // the word stands alone, not inside others.
  auto alone = search_pdf_text(bytes, " is ");
  ASSERT_TRUE(alone);
  EXPECT_LT(alone->size(), search_pdf_text(bytes, "is")->size());
  auto none = search_pdf_text(bytes, "xylophone");
  ASSERT_TRUE(none);
  EXPECT_TRUE(none->empty());
}

// The title on an A4 page: 18 point text whose baseline is 82 points below
// the top and whose left edge is 60 points in; a match that wraps onto the
// next line is one hit of two rectangles.
TEST(SearchPdfText, RectanglesAreFractionsOfThePageFromItsTopLeft) {
  const auto bytes = read_bytes(kData / "form.pdf");
  auto hits = search_pdf_text(bytes, "Andante");
  ASSERT_TRUE(hits) << hits.error();
  ASSERT_EQ(hits->size(), 1u);
  ASSERT_EQ((*hits)[0].rects.size(), 1u);
  const auto& r = (*hits)[0].rects[0];
  EXPECT_NEAR(r.left, 60.0f / 595, 0.003);
  EXPECT_NEAR(r.bottom, (842.0f - 760 + 5) / 842, 0.01);  // the descent below the baseline
  EXPECT_NEAR(r.top, (842.0f - 760 - 17) / 842, 0.01);    // the ascent above it
  auto wrapped = search_pdf_text(bytes, "con moto");
  ASSERT_TRUE(wrapped);
  ASSERT_EQ(wrapped->size(), 1u);
  ASSERT_EQ((*wrapped)[0].rects.size(), 2u);
  EXPECT_LT((*wrapped)[0].rects[0].bottom, (*wrapped)[0].rects[1].bottom);
}

// The pages after one that cannot be loaded are searched too, each hit on its
// own page.
TEST(SearchPdfText, PagesAfterABrokenOneAreSearched) {
  const fs::path broken = kData / "broken_page.pdf";
  auto hits = search_pdf_text(read_bytes(broken), "Small");
  ASSERT_TRUE(hits) << hits.error();
  std::vector<std::uint64_t> pages, expected;
  for (const auto& hit : *hits) pages.push_back(hit.page_index);
  for (int page : {1, 2, 4, 5})
    expected.insert(expected.end(), mutool_count(broken, page, "Small"), static_cast<std::uint64_t>(page - 1));
  EXPECT_EQ(pages, expected);
  EXPECT_EQ(pages, (std::vector<std::uint64_t>{1, 3}));
}

TEST(SearchPdfText, BlankQueriesTheSkipSwitchAndBadDocuments) {
  const std::vector<std::uint8_t> junk = {'n', 'o', 't', ' ', 'a', ' ', 'p', 'd', 'f'};
  for (const char* blank : {"", "   ", "\t\n", "\u3000"}) {
    auto hits = search_pdf_text(junk, blank);
    ASSERT_TRUE(hits) << "a blank query opens nothing";
    EXPECT_TRUE(hits->empty());
  }
  auto failed = search_pdf_text(junk, "night");
  ASSERT_FALSE(failed);
  EXPECT_EQ(failed.error().rfind("Failed to load PDF: ", 0), 0u) << failed.error();
  {
    SkipSwitch skip("");
    auto hits = search_pdf_text(read_bytes(kEngraved / "ly_choir.pdf"), "night");
    ASSERT_TRUE(hits);
    EXPECT_TRUE(hits->empty());
  }
  {
    SkipSwitch not_text("\xff\xfe");
    auto hits = search_pdf_text(read_bytes(kEngraved / "ly_choir.pdf"), "night");
    ASSERT_TRUE(hits);
    EXPECT_FALSE(hits->empty()) << "a value that is no valid text counts as unset";
  }
}

}  // namespace
