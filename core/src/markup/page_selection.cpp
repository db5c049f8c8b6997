/*
 * Turns a typed page list into page numbers, or into an error that can be shown to the user.
 * `parse_page_selection` leaves the parsing to `parse_page_list`, translates a failure into a
 * `PageRangeError` and reads the text a second time only to find the item that is no number. The
 * formatting functions then make a sentence from that error, using `a`, `b` or `item` as the kind
 * requires.
 */
#include "tolvarine/core/markup/page_selection.hpp"

#include <cstdint>
#include <utility>

#include "tolvarine/base/unicode.hpp"
#include "tolvarine/core/pages/page_list.hpp"

namespace tolvarine::core {

namespace {

using K = PageRangeError::Kind;

K kind_of(PageListError::Kind kind) {
  switch (kind) {
    case PageListError::Kind::Empty: return K::Empty;
    case PageListError::Kind::NotANumber: return K::NotANumber;
    case PageListError::Kind::Zero: return K::Zero;
    case PageListError::Kind::PastEnd: return K::PastEnd;
    case PageListError::Kind::Backwards: return K::Backwards;
  }
  // The switch returns for each listed kind, so only a value outside them gets here.
  return K::Empty;
}

// The item of `text` (a comma-separated piece, trimmed) that names no page
// number: the reading stops at the first error, so it is the first item one
// of whose numbers is not one.
std::string item_not_a_number(std::string_view text, std::uint64_t page_count) {
  // Only this kind of error counts: a side that is zero or past the end is still a number and must
  // not be reported as the bad item.
  auto not_a_number = [&](std::string_view side) {
    const auto page = parse_page_number(side, page_count);
    return !page && page.error().kind == PageListError::Kind::NotANumber;
  };
  std::string_view rest = base::trim(text);
  while (true) {
    const std::size_t comma = rest.find(',');
    const std::string_view item = base::trim(rest.substr(0, comma));
    const std::size_t dash = item.find('-');
    // A range is bad if either side is: in "2, x-5" the first item passes and "x-5" is returned
    // whole.
    const bool bad = dash == std::string_view::npos
                         ? not_a_number(item)
                         : not_a_number(item.substr(0, dash)) || not_a_number(item.substr(dash + 1));
    // The last item is returned even when it was not found bad, which ends the loop and keeps
    // `npos` out of the prefix removal below.
    if (bad || comma == std::string_view::npos) return std::string(item);
    rest.remove_prefix(comma + 1);
  }
}

}  // namespace

// Appends to `out` without clearing it, so a caller can put its own words in front.
void fmt_page_range_error(const PageRangeError& e, std::string& out) {
  switch (e.kind) {
    case K::Empty: out += "Enter pages to add, e.g. all, 3, 1-14, 1,3,5-7"; return;
    case K::NotANumber: out += "\"" + e.item + "\" is not a page number"; return;
    case K::Zero: out += "Pages are numbered from 1"; return;
    case K::PastEnd:
      out += "Page " + std::to_string(e.a) + " is past the end (this PDF has " + std::to_string(e.b) + ")";
      return;
    case K::Backwards: out += "Range " + std::to_string(e.a) + "-" + std::to_string(e.b) + " runs backwards"; return;
  }
}

std::string page_range_error_text(const PageRangeError& error) {
  std::string s;
  fmt_page_range_error(error, s);
  return s;
}

Result<std::vector<std::uint64_t>, PageRangeError> parse_page_selection(std::string_view text,
                                                                        std::uint64_t page_count) {
  auto pages = parse_page_list(text, page_count);
  if (pages) return std::move(*pages);
  const PageListError& e = pages.error();
  PageRangeError error{kind_of(e.kind), {}, e.first, e.second};
  // A range names the whole range, not the side that is no number.
  if (error.kind == K::NotANumber) error.item = item_not_a_number(text, page_count);
  return unexpected(std::move(error));
}

}  // namespace tolvarine::core
