// Typed page lists: the indexes they give and the messages of their errors.

#include <gtest/gtest.h>

#include "tolvarine/core/pages/page_list.hpp"

using namespace tolvarine::core;

namespace {

using Pages = std::vector<std::uint64_t>;

// Indexes count from 0 and keep the written order and repeats: "1-3, 2" gives 0, 1, 2, 1. Blanks
// around numbers and a leading plus are accepted.
TEST(PageList, ReadsPagesInTheWrittenOrder) {
  const struct {
    const char* text;
    Pages pages;
  } cases[] = {
      {"all", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
      {"  ALL ", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
      {"3", {2}},
      {"1-3, 2", {0, 1, 2, 1}},
      {"5,1-2,5", {4, 0, 1, 4}},
      {" +3 ", {2}},
      {"3-3", {2}},
      {"10 - 10", {9}},
      {"1,3, 2-3 ,1", {0, 2, 1, 2, 0}},
      {"+2", {1}},
      {"2 - 2", {1}},
  };
  for (const auto& c : cases) {
    auto pages = parse_page_list(c.text, 10);
    ASSERT_TRUE(pages) << c.text;
    EXPECT_EQ(*pages, c.pages) << c.text;
  }
  // In a document without pages "all" is an empty list, not an error.
  EXPECT_EQ(parse_page_list("All", 0).value(), Pages{});
}

// A range is split at its first hyphen, so "1-2-3" complains about "2-3", and "-3", with nothing
// before the hyphen, gets the general hint. An en dash does not make a range here. The twenty
// nines do not fit in 64 bits and are reported as no number, not as a page past the end.
TEST(PageList, ErrorsAndTheirMessages) {
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {"", "Enter pages to add, e.g. all, 3, 1-14, 1,3,5-7"},
      {" \t ", "Enter pages to add, e.g. all, 3, 1-14, 1,3,5-7"},
      {"1,,3", "Enter pages to add, e.g. all, 3, 1-14, 1,3,5-7"},
      {"1,", "Enter pages to add, e.g. all, 3, 1-14, 1,3,5-7"},
      {"-3", "Enter pages to add, e.g. all, 3, 1-14, 1,3,5-7"},
      {"0", "Pages are numbered from 1"},
      {"11", "Page 11 is past the end (this PDF has 10)"},
      {"2-11", "Page 11 is past the end (this PDF has 10)"},
      {"3-1", "Range 3-1 runs backwards"},
      {"1-2-3", "\"2-3\" is not a page number"},
      {" x ", "\"x\" is not a page number"},
      {"abc", "\"abc\" is not a page number"},
      {"alls", "\"alls\" is not a page number"},
      {"1-x", "\"x\" is not a page number"},
      {"+", "\"+\" is not a page number"},
      {"1\u20133", "\"1\u20133\" is not a page number"},
      {"99999999999999999999", "\"99999999999999999999\" is not a page number"},
  };
  for (const auto& c : cases) {
    auto pages = parse_page_list(c.text, 10);
    ASSERT_FALSE(pages) << c.text;
    EXPECT_EQ(page_list_error_text(pages.error()), c.message) << c.text;
  }
  // The error keeps both ends as typed, counted from 1, for the message to show.
  EXPECT_EQ(parse_page_list("3-1", 10).error(), (PageListError{PageListError::Kind::Backwards, {}, 3, 1}));
}

}  // namespace
