/*
 * Turns typed page lists such as "1,3,5-7" into zero-based page indices, and failures into
 * messages. page_number reads a single number, still counted from 1, and checks it against the
 * page count; parse_page_number and parse_page_list build on it and subtract one. The first bad
 * piece ends the parse with an error that carries the numbers or text its message needs.
 */
#include "tolvarine/core/pages/page_list.hpp"

#include <cctype>
#include <limits>

#include "tolvarine/base/unicode.hpp"

namespace tolvarine::core {
namespace {

using Kind = PageListError::Kind;

// `first` and `second` hold the page and the page count for PastEnd, and both ends of the range
// for Backwards.
tl::unexpected<PageListError> fail(Kind kind, std::string text = {}, std::uint64_t first = 0,
                                   std::uint64_t second = 0) {
  return tl::unexpected(PageListError{kind, std::move(text), first, second});
}

bool equals_all(std::string_view text) {
  if (text.size() != 3) return false;
  for (std::size_t i = 0; i < 3; ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != "all"[i]) return false;
  return true;
}

// The page number before its index is taken, so that a range can name both
// ends in its message.
Result<std::uint64_t, PageListError> page_number(std::string_view text, std::uint64_t page_count) {
  const std::string_view trimmed = base::trim(text);
  if (trimmed.empty()) return fail(Kind::Empty);
  std::string_view digits = trimmed;
  // One plus sign is accepted, so "+3" reads as 3 while "+" alone is not a number.
  if (digits.front() == '+') digits.remove_prefix(1);
  if (digits.empty()) return fail(Kind::NotANumber, std::string(trimmed));
  std::uint64_t value = 0;
  constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();
  for (char c : digits) {
    if (c < '0' || c > '9') return fail(Kind::NotANumber, std::string(trimmed));
    const auto digit = static_cast<std::uint64_t>(c - '0');
    // Tested before multiplying, since unsigned overflow would wrap to a small, plausible page.
    // With 1844674407370955161 read so far, a 5 still fits and a 6 is refused.
    if (value > (kMax - digit) / 10) return fail(Kind::NotANumber, std::string(trimmed));
    value = value * 10 + digit;
  }
  if (value == 0) return fail(Kind::Zero);
  if (value > page_count) return fail(Kind::PastEnd, {}, value, page_count);
  return value;
}

}  // namespace

Result<std::uint64_t, PageListError> parse_page_number(std::string_view text, std::uint64_t page_count) {
  auto number = page_number(text, page_count);
  if (!number) return tl::unexpected(number.error());
  // page_number refuses 0, so this cannot wrap.
  return *number - 1;
}

// Order and repeats are kept: "3,1-2,3" gives 2, 0, 1, 2.
Result<std::vector<std::uint64_t>, PageListError> parse_page_list(std::string_view text, std::uint64_t page_count) {
  const std::string_view trimmed = base::trim(text);
  std::vector<std::uint64_t> pages;
  if (equals_all(trimmed)) {
    pages.reserve(page_count);
    for (std::uint64_t i = 0; i < page_count; ++i) pages.push_back(i);
    return pages;
  }
  if (trimmed.empty()) return fail(Kind::Empty);
  std::string_view rest = trimmed;
  while (true) {
    const auto comma = rest.find(',');
    const std::string_view piece = base::trim(rest.substr(0, comma));
    // Also catches a doubled or trailing comma, as in "1,".
    if (piece.empty()) return fail(Kind::Empty);
    // Splits at the first dash, so "1-3-5" fails on "3-5" and "-3" fails on its empty first end.
    if (const auto dash = piece.find('-'); dash != std::string_view::npos) {
      auto first = page_number(piece.substr(0, dash), page_count);
      if (!first) return tl::unexpected(first.error());
      auto last = page_number(piece.substr(dash + 1), page_count);
      if (!last) return tl::unexpected(last.error());
      if (*last < *first) return fail(Kind::Backwards, {}, *first, *last);
      for (std::uint64_t p = *first; p <= *last; ++p) pages.push_back(p - 1);
    } else {
      auto index = parse_page_number(piece, page_count);
      if (!index) return tl::unexpected(index.error());
      pages.push_back(*index);
    }
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  return pages;
}

std::string page_list_error_text(const PageListError& error) {
  switch (error.kind) {
    case Kind::Empty: return "Enter pages to add, e.g. all, 3, 1-14, 1,3,5-7";
    case Kind::Zero: return "Pages are numbered from 1";
    case Kind::PastEnd:
      return "Page " + std::to_string(error.first) + " is past the end (this PDF has " + std::to_string(error.second) +
             ")";
    case Kind::Backwards:
      return "Range " + std::to_string(error.first) + "-" + std::to_string(error.second) + " runs backwards";
    case Kind::NotANumber: break;
  }
  return "\"" + error.text + "\" is not a page number";
}

}  // namespace tolvarine::core
