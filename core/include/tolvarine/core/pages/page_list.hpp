#pragma once
// Pages named by typing: "all", or page numbers and ranges "a-b" separated
// by commas, counted from 1. The reader gives 0-based indexes in the order
// written, ranges expanded upwards and repeats kept.

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "tolvarine/base/result.hpp"

namespace tolvarine::core {

struct PageListError {
  enum class Kind : std::uint8_t { Empty, NotANumber, Zero, PastEnd, Backwards };
  Kind kind = Kind::Empty;
  std::string text;          // NotANumber: the trimmed piece
  std::uint64_t first = 0;   // PastEnd: the page; Backwards: the range's start
  std::uint64_t second = 0;  // PastEnd: the page count; Backwards: the range's end
  friend bool operator==(const PageListError&, const PageListError&) = default;
};

// One page number: white space around it, one leading "+" allowed, decimal
// digits only; gives its 0-based index.
Result<std::uint64_t, PageListError> parse_page_number(std::string_view text, std::uint64_t page_count);
// "all" in any letter case gives every page; the first error ends the reading.
Result<std::vector<std::uint64_t>, PageListError> parse_page_list(std::string_view text, std::uint64_t page_count);

// The message under the field: "Enter pages to add, e.g. all, 3, 1-14,
// 1,3,5-7", "Pages are numbered from 1", "Page 12 is past the end (this PDF
// has 10)", "Range 5-2 runs backwards", "\"x\" is not a page number".
std::string page_list_error_text(const PageListError& error);

}  // namespace tolvarine::core
