/*
 * Reads a typed page selection into a PageSet, on top of parse_page_list. En dashes become hyphens
 * first, blank text and "all" return early with a default PageSet, and pieces below 1 are caught
 * before the list parser sees them. What parse_page_list rejects is mapped to this module's own
 * error kinds, which page_selection_error_text puts into words.
 */
#include "tolvarine/core/pages/page_selection.hpp"

#include "tolvarine/base/unicode.hpp"
#include "tolvarine/core/pages/page_list.hpp"

namespace tolvarine::core::pages {
namespace {

using Kind = PageSelectionError::Kind;

bool is_all(std::string_view s) {
  if (s.size() != 3) return false;
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
  return lower(s[0]) == 'a' && lower(s[1]) == 'l' && lower(s[2]) == 'l';
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// A piece such as "-3" or "- 3" names a page below 1.
bool negative_piece(std::string_view text) {
  std::size_t start = 0;
  // `<=` lets an empty last piece after a trailing comma be looked at; `start` then becomes size +
  // 1 and ends the loop.
  while (start <= text.size()) {
    std::size_t comma = text.find(',', start);
    if (comma == std::string_view::npos) comma = text.size();
    const std::string_view piece = base::trim(text.substr(start, comma - start));
    if (!piece.empty() && piece.front() == '-') {
      const std::string_view rest = base::trim(piece.substr(1));
      // A lone "-" is left to the list parser.
      if (!rest.empty() && is_digit(rest.front())) return true;
    }
    start = comma + 1;
  }
  return false;
}

PageSelectionError error_of(Kind kind, std::string text = {}, std::uint64_t first = 0, std::uint64_t second = 0) {
  return {kind, std::move(text), first, second};
}

}  // namespace

Result<PageSet, PageSelectionError> parse_page_selection(std::string_view text, std::uint64_t page_count) {
  std::string dashed(base::trim(text));
  // The en dash is three bytes in UTF-8, hence the 3 in the replacement; each one shrinks to a
  // single hyphen.
  for (std::size_t at = dashed.find("\u2013"); at != std::string::npos; at = dashed.find("\u2013", at + 1))
    dashed.replace(at, 3, "-");
  if (dashed.empty() || is_all(dashed)) return PageSet{};
  // Has to come before parse_page_list, which would split "-3" at its dash and report an empty
  // page instead of one below 1.
  if (negative_piece(dashed)) return tl::unexpected(error_of(Kind::BelowOne));
  auto list = parse_page_list(dashed, page_count);
  if (!list) {
    const PageListError& e = list.error();
    switch (e.kind) {
      // No text is passed on here, so the message leaves out the quoted piece and shows just the
      // hint.
      case PageListError::Kind::Empty: return tl::unexpected(error_of(Kind::NotAPage));
      case PageListError::Kind::NotANumber: return tl::unexpected(error_of(Kind::NotAPage, e.text));
      case PageListError::Kind::Zero: return tl::unexpected(error_of(Kind::BelowOne));
      case PageListError::Kind::PastEnd: return tl::unexpected(error_of(Kind::PastLastPage, {}, e.first, e.second));
      case PageListError::Kind::Backwards: return tl::unexpected(error_of(Kind::Backwards, {}, e.first, e.second));
    }
  }
  // The set sorts and drops repeats: "3,1-3" gives 0, 1, 2.
  return PageSet{std::set<std::uint64_t>(list->begin(), list->end())};
}

std::string page_selection_error_text(const PageSelectionError& e) {
  constexpr std::string_view kUse = "Use page numbers and ranges, like 1, 3-5.";
  switch (e.kind) {
    case Kind::NotAPage:
      if (e.text.empty()) return std::string(kUse);
      return "\u201C" + e.text + "\u201D is not a page or range. " + std::string(kUse);
    case Kind::BelowOne: return "Pages are numbered from 1.";
    case Kind::Backwards: {
      const std::string a = std::to_string(e.first), b = std::to_string(e.second);
      return "The range " + a + "-" + b + " runs backwards: write it " + b + "-" + a + ".";
    }
    case Kind::PastLastPage:
      return "Page " + std::to_string(e.first) + " is past the last page (" + std::to_string(e.second) + ").";
  }
  return std::string(kUse);
}

}  // namespace tolvarine::core::pages
