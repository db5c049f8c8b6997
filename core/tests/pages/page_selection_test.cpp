// The transposition's page choice as typed: the set it names (none for every
// page) and the message under the field for each error.

#include "tolvarine/core/pages/page_selection.hpp"

#include <gtest/gtest.h>

namespace {

using namespace tolvarine::core::pages;
using Kind = PageSelectionError::Kind;

// Being a set, the result drops order and repeats: "5,1-2,5" gives 0, 1 and 4. Blank text and
// "all" in any case give no set, and an en dash makes a range just as a hyphen does.
TEST(TransposedPageChoice, NamesASetOrEveryPage) {
  const struct {
    const char* text;
    PageSet pages;
  } cases[] = {
      {"", std::nullopt},
      {"   ", std::nullopt},
      {" All ", std::nullopt},
      {"ALL", std::nullopt},
      {"3", std::set<std::uint64_t>{2}},
      {"1-3, 5", std::set<std::uint64_t>{0, 1, 2, 4}},
      {"5,1-2,5", std::set<std::uint64_t>{0, 1, 4}},
      {"+3", std::set<std::uint64_t>{2}},
      {"1\u20133", std::set<std::uint64_t>{0, 1, 2}},
      {"10", std::set<std::uint64_t>{9}},
  };
  for (const auto& c : cases) {
    const auto pages = parse_page_selection(c.text, 10);
    ASSERT_TRUE(pages) << c.text;
    EXPECT_EQ(*pages, c.pages) << c.text;
  }
}

// The two numbers of an error feed its message: the page and the last page (11, 10), or both ends
// of a backwards range (5, 2), which the text turns round to suggest 2-5. A minus with nothing
// before it is read as a page below one, while "1-2-3" is split at the first hyphen and quotes the
// rest. An empty part has nothing to quote, so its message is the hint alone.
TEST(TransposedPageChoice, ErrorsAndTheirMessages) {
  const struct {
    const char* text;
    PageSelectionError error;
    const char* message;
  } cases[] = {
      {"0", {Kind::BelowOne, "", 0, 0}, "Pages are numbered from 1."},
      {"2, -3", {Kind::BelowOne, "", 0, 0}, "Pages are numbered from 1."},
      {"- 3", {Kind::BelowOne, "", 0, 0}, "Pages are numbered from 1."},
      {"11", {Kind::PastLastPage, "", 11, 10}, "Page 11 is past the last page (10)."},
      {"5-2", {Kind::Backwards, "", 5, 2}, "The range 5-2 runs backwards: write it 2-5."},
      {"1-2-3",
       {Kind::NotAPage, "2-3", 0, 0},
       "\u201C2-3\u201D is not a page or range. Use page numbers and ranges, like 1, 3-5."},
      {"x",
       {Kind::NotAPage, "x", 0, 0},
       "\u201Cx\u201D is not a page or range. Use page numbers and ranges, like 1, 3-5."},
      {"1,,3", {Kind::NotAPage, "", 0, 0}, "Use page numbers and ranges, like 1, 3-5."},
      {"1,", {Kind::NotAPage, "", 0, 0}, "Use page numbers and ranges, like 1, 3-5."},
  };
  for (const auto& c : cases) {
    const auto pages = parse_page_selection(c.text, 10);
    ASSERT_FALSE(pages) << c.text;
    EXPECT_EQ(pages.error(), c.error) << c.text;
    EXPECT_EQ(page_selection_error_text(pages.error()), c.message) << c.text;
  }
  // Without a reading there are no pages to name.
  EXPECT_EQ(parse_page_selection("1", 0).error().kind, Kind::PastLastPage);
  // Blank text names no particular page, so it is accepted even when the document has none.
  EXPECT_EQ(*parse_page_selection("", 0), std::nullopt);
}

}  // namespace
