// The page selection of a score export as the user types it.
#include <gtest/gtest.h>

#include "tolvarine/core/score_map/page_ranges.hpp"

namespace tolvarine::core {
namespace {

using Pages = std::vector<std::size_t>;

// Typed page numbers count from 1 and the parsed ones from 0, sorted and without repeats: " 4 - 10
// , 12 " gives 3 to 9 and 11.
TEST(PageRanges, SelectionsAndMessages) {
  const std::string malformed(kMalformedPagesText);
  struct Case {
    std::string text;
    std::size_t page_count;
    // Holds either the selection or the exact message, so a case fails on a different wording too.
    Result<PageSelection> want;
  };
  // A blank text selects all pages, which is an empty PageSelection. A reversed range such as 10-4
  // is turned round, and an en dash joins a range like a hyphen, but a minus sign does not. The
  // twenty-digit number is larger than 64 bits can hold, so it is malformed and not past the last
  // page.
  const Case cases[] = {
      {"", 12, PageSelection{}},
      {"   ", 12, PageSelection{}},
      {" 4 - 10 , 12 ", 12, Pages{3, 4, 5, 6, 7, 8, 9, 11}},
      {"12, 4-10", 12, Pages{3, 4, 5, 6, 7, 8, 9, 11}},
      {"10-4", 12, Pages{3, 4, 5, 6, 7, 8, 9}},
      {"3,3", 12, Pages{2}},
      {"4\u20136", 12, Pages{3, 4, 5}},
      {"+4", 12, Pages{3}},
      {"10", 10, Pages{9}},
      {"8-12", 10, fail("Page 12 is past the last page (10).")},
      {"99999999999999999999", 10, fail(malformed)},
      {"0", 12, fail(malformed)},
      {"4-", 12, fail(malformed)},
      {"-4", 12, fail(malformed)},
      {"4,,5", 12, fail(malformed)},
      {"4,", 12, fail(malformed)},
      {"a", 12, fail(malformed)},
      {"1-2-3", 12, fail(malformed)},
      {"+", 12, fail(malformed)},
      {"\u22123", 12, fail(malformed)},
  };
  for (const Case& c : cases) EXPECT_EQ(parse_page_ranges(c.text, c.page_count), c.want) << c.text;
}

}  // namespace
}  // namespace tolvarine::core

namespace {

TEST(PageSetLabel, RunsOfPages) {
  using tolvarine::core::page_set_label;
  using tolvarine::core::PageSelection;
  struct Case {
    PageSelection pages;
    const char* label;
  };
  // Indices may come unsorted: 4, 0, 1, 2 are sorted, shown one higher, and neighbours joined into
  // a run, giving 1–3 and 5.
  const Case cases[] = {
      {std::nullopt, "All pages"},
      {std::vector<std::size_t>{3}, "Page 4"},
      {std::vector<std::size_t>{4, 0, 1, 2}, "Pages 1\u20133, 5"},
      {std::vector<std::size_t>{0, 2}, "Pages 1, 3"},
      {std::vector<std::size_t>{7, 8}, "Pages 8\u20139"},
  };
  for (const Case& c : cases) EXPECT_EQ(page_set_label(c.pages), c.label);
}

}  // namespace

namespace {

// The exported score's title: the part label first, then the pages with a
// lower-case first letter, in one pair of brackets.
TEST(ExportScoreTitle, TitlePartAndPages) {
  using tolvarine::core::export_score_title;
  using tolvarine::core::PageSelection;
  struct Case {
    const char* title;
    std::optional<std::string> part;
    // Two layers of optional: without a value the title says nothing about pages, while a
    // PageSelection that is itself empty adds "all pages".
    std::optional<PageSelection> pages;
    const char* want;
  };
  // The title is trimmed, and a blank one becomes "Score".
  const Case cases[] = {
      {"   ", std::nullopt, std::nullopt, "Score"},
      {" Etude ", std::nullopt, std::nullopt, "Etude"},
      {"Etude", "D major", std::nullopt, "Etude (D major)"},
      {"Etude", std::nullopt, PageSelection{std::vector<std::size_t>{1, 2}}, "Etude (pages 2\u20133)"},
      {"Etude", "D major", PageSelection{std::vector<std::size_t>{1, 2}}, "Etude (D major, pages 2\u20133)"},
      {"Etude", "+2", PageSelection{std::vector<std::size_t>{4}}, "Etude (+2, page 5)"},
      {"Etude", std::nullopt, PageSelection{}, "Etude (all pages)"},
  };
  for (const Case& c : cases) EXPECT_EQ(export_score_title(c.title, c.part, c.pages), c.want) << c.want;
}

}  // namespace
