#include "tolvarine/core/markup/page_selection.hpp"

#include <cstdint>
#include <optional>

#include "tolvarine/base/unicode.hpp"

namespace tolvarine::core {

namespace {

using K = PageRangeError::Kind;

using base::trim;

bool is_all(std::string_view s) {
  if (s.size() != 3) return false;
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
  return lower(s[0]) == 'a' && lower(s[1]) == 'l' && lower(s[2]) == 'l';
}

// An optional "+" and decimal digits that fit 64 bits.
std::optional<std::uint64_t> page_number(std::string_view s) {
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty()) return std::nullopt;
  std::uint64_t v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return std::nullopt;
    const auto d = static_cast<std::uint64_t>(c - '0');
    if (v > (UINT64_MAX - d) / 10) return std::nullopt;
    v = v * 10 + d;
  }
  return v;
}

PageRangeError error_of(K kind, std::string_view item = {}, std::uint64_t a = 0, std::uint64_t b = 0) {
  PageRangeError e;
  e.kind = kind;
  e.item.assign(item);
  e.a = a;
  e.b = b;
  return e;
}

// One page number of an item (a whole item or one side of a range).
std::optional<PageRangeError> read_side(std::string_view raw, std::string_view item, std::uint64_t count,
                                        std::uint64_t& value) {
  const std::string_view s = trim(raw);
  if (s.empty()) return error_of(K::Empty);
  const auto v = page_number(s);
  if (!v) return error_of(K::NotANumber, item);
  if (*v == 0) return error_of(K::Zero);
  if (*v > count) return error_of(K::PastEnd, {}, *v, count);
  value = *v;
  return std::nullopt;
}

}  // namespace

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
  const std::string_view all = trim(text);
  std::vector<std::uint64_t> pages;
  if (is_all(all)) {
    pages.reserve(page_count);
    for (std::uint64_t i = 0; i < page_count; ++i) pages.push_back(i);
    return pages;
  }
  if (all.empty()) return unexpected(error_of(K::Empty));
  std::string_view rest = all;
  while (true) {
    const std::size_t comma = rest.find(',');
    const std::string_view item = trim(rest.substr(0, comma));
    if (item.empty()) return unexpected(error_of(K::Empty));
    if (const std::size_t dash = item.find('-'); dash != std::string_view::npos) {
      std::uint64_t first = 0, second = 0;
      if (auto e = read_side(item.substr(0, dash), item, page_count, first)) return unexpected(std::move(*e));
      if (auto e = read_side(item.substr(dash + 1), item, page_count, second)) return unexpected(std::move(*e));
      if (second < first) return unexpected(error_of(K::Backwards, {}, first, second));
      for (std::uint64_t p = first; p <= second; ++p) pages.push_back(p - 1);
    } else {
      std::uint64_t page = 0;
      if (auto e = read_side(item, item, page_count, page)) return unexpected(std::move(*e));
      pages.push_back(page - 1);
    }
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  return pages;
}

}  // namespace tolvarine::core
