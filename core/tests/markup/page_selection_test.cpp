/*
 * Checks that typed page lists become zero-based page indices and that bad input becomes a
 * readable message. The parser returns either the list or an error value, and a separate function
 * words that error.
 */
#include "tolvarine/core/markup/page_selection.hpp"

#include <gtest/gtest.h>

namespace tolvarine::core {
namespace {

// The typed order and repeated pages are kept: "1,3, 2-3 ,1" gives 0, 2, 1, 2, 0, neither sorted
// nor merged.
TEST(PageSelection, Pages) {
  using V = std::vector<std::uint64_t>;
  struct Case {
    const char* text;
    V pages;
  } cases[] = {
      {"all", {0, 1, 2, 3}}, {" ALL ", {0, 1, 2, 3}}, {"3", {2}}, {"3-4", {2, 3}}, {"1,3, 2-3 ,1", {0, 2, 1, 2, 0}},
      {"+2", {1}},           {"2 - 2", {1}},
  };
  for (const Case& c : cases) {
    const auto r = parse_page_selection(c.text, 4);
    // The message is built only on failure, so the error is not read from a successful result.
    ASSERT_TRUE(r) << c.text << ": " << page_range_error_text(r.error());
    EXPECT_EQ(*r, c.pages) << c.text;
  }
}

// A blank item, as in "1,,3" or before the dash of "-3", gets the same hint as empty text. Twenty
// nines do not fit in 64 bits and are reported as no number, not as a page past the end.
TEST(PageSelection, ErrorTexts) {
  const char* empty = "Enter pages to add, e.g. all, 3, 1-14, 1,3,5-7";
  struct Case {
    const char* text;
    std::uint64_t count;
    std::string error;
  } cases[] = {
      {"0", 10, "Pages are numbered from 1"},
      {"12", 10, "Page 12 is past the end (this PDF has 10)"},
      {"7-3", 10, "Range 7-3 runs backwards"},
      {"1,,3", 10, empty},
      {"1,", 10, empty},
      {"-3", 10, empty},
      {"", 10, empty},
      {" \t ", 10, empty},
      {"abc", 10, "\"abc\" is not a page number"},
      {"alls", 10, "\"alls\" is not a page number"},
      {"+", 10, "\"+\" is not a page number"},
      {"1-x", 10, "\"1-x\" is not a page number"},
      {"99999999999999999999", 10, "\"99999999999999999999\" is not a page number"},
      {"2-12", 10, "Page 12 is past the end (this PDF has 10)"},
  };
  for (const Case& c : cases) {
    const auto r = parse_page_selection(c.text, c.count);
    ASSERT_FALSE(r) << c.text;
    EXPECT_EQ(page_range_error_text(r.error()), c.error) << c.text;
  }
  EXPECT_TRUE(parse_page_selection("3-7", 10));
  // The error carries the numbers as typed, counted from 1.
  EXPECT_EQ(parse_page_selection("7-3", 10).error(), (PageRangeError{PageRangeError::Kind::Backwards, {}, 7, 3}));
}

}  // namespace
}  // namespace tolvarine::core
