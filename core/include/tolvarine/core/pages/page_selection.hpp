#pragma once
// The pages a transposition is drawn on, as typed: empty or "all" for every
// page, else page numbers and ranges counted from 1 ("1, 3-5", an en dash
// taken for a hyphen), read into a set of 0-based indexes.

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "tolvarine/base/result.hpp"

// In order written, with repeats, the pages are read by parse_page_list
// (page_list.hpp), whose reading this one maps its errors from.
namespace tolvarine::core::pages {

// NotAPage: a piece that is no page or range (`text`, maybe empty).
// BelowOne: a page 0 or a negative one. Backwards: the range first-second
// with second before first. PastLastPage: page `first` beyond the count
// `second`.
struct PageSelectionError {
  enum class Kind : std::uint8_t { NotAPage, BelowOne, Backwards, PastLastPage };
  Kind kind = Kind::NotAPage;
  std::string text;
  std::uint64_t first = 0;
  std::uint64_t second = 0;
  friend bool operator==(const PageSelectionError&, const PageSelectionError&) = default;
};

// None: every page.
using PageSet = std::optional<std::set<std::uint64_t>>;
Result<PageSet, PageSelectionError> parse_page_selection(std::string_view text, std::uint64_t page_count);

// The message under the pages field, e.g. "Pages are numbered from 1.".
std::string page_selection_error_text(const PageSelectionError& error);

}  // namespace tolvarine::core::pages
