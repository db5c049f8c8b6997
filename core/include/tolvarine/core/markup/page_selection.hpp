#pragma once
// The page selection typed when pages of a PDF are taken ("all", "3",
// "1-14", "1,3,5-7") and the errors it reports.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tolvarine/base/result.hpp"

namespace tolvarine::core {

// Empty: the text, an item or a range side is blank. NotANumber: `item` is
// not a page number. Zero: a page 0. PastEnd: page `a` beyond the count `b`.
// Backwards: the range `a`-`b` with b before a.
struct PageRangeError {
  enum class Kind : std::uint8_t { Empty, NotANumber, Zero, PastEnd, Backwards };
  Kind kind = Kind::Empty;
  std::string item;
  std::uint64_t a = 0;
  std::uint64_t b = 0;
  friend bool operator==(const PageRangeError&, const PageRangeError&) = default;
};

// Appends the error's text to the sink.
void fmt_page_range_error(const PageRangeError& error, std::string& sink);
std::string page_range_error_text(const PageRangeError& error);

// 0-based page indexes in input order (ranges expanded, duplicates kept), as
// `parse_page_list` (pages/page_list.hpp) reads them; an item that is no page
// number is named whole.
Result<std::vector<std::uint64_t>, PageRangeError> parse_page_selection(std::string_view text,
                                                                        std::uint64_t page_count);

}  // namespace tolvarine::core
