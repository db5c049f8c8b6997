/*
 * Converts typed page ranges, counted from 1, into page positions, counted from 0, and builds
 * labels and export titles from such selections. Parsing splits the text at commas and each piece
 * at dashes, then collects positions in a set, which sorts them and drops repeats. A selection
 * without a value means all pages, both as the result for blank text and as input to the label.
 */
#include "tolvarine/core/score_map/page_ranges.hpp"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <limits>
#include <set>

namespace tolvarine::core {
namespace {

// Takes three bytes in UTF-8, so range_parts compares a substring and steps over its whole size.
constexpr std::string_view kEnDash = "\u2013";

std::string_view trim(std::string_view s) {
  const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
  while (!s.empty() && space(s.front())) s.remove_prefix(1);
  while (!s.empty() && space(s.back())) s.remove_suffix(1);
  return s;
}

// A page number: an optional "+", then digits only, not 0, no overflow.
std::optional<std::uint64_t> page_number(std::string_view s) {
  s = trim(s);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty()) return std::nullopt;
  std::uint64_t value = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return std::nullopt;
    const std::uint64_t digit = static_cast<std::uint64_t>(c - '0');
    // Tests for overflow before multiplying, since unsigned arithmetic wraps silently. If the
    // limit were 255, a value of 25 would accept the digit 5 but refuse 6, as (255 - 6) / 10 is
    // 24.
    if (value > (std::numeric_limits<std::uint64_t>::max() - digit) / 10) return std::nullopt;
    value = value * 10 + digit;
  }
  if (value == 0) return std::nullopt;
  return value;
}

// The piece split at every hyphen-minus and en dash.
std::vector<std::string_view> range_parts(std::string_view piece) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (std::size_t i = 0; i < piece.size();) {
    std::size_t width = 0;
    if (piece[i] == '-') width = 1;
    else if (piece.substr(i, kEnDash.size()) == kEnDash) width = kEnDash.size();
    if (width == 0) {
      ++i;
      continue;
    }
    parts.push_back(piece.substr(start, i - start));
    i += width;
    start = i;
  }
  // The tail is kept even when empty, so "3-" yields "3" and an empty part that page_number
  // refuses.
  parts.push_back(piece.substr(start));
  return parts;
}

}  // namespace

Result<PageSelection> parse_page_ranges(std::string_view text, std::size_t page_count) {
  text = trim(text);
  if (text.empty()) return PageSelection{};
  std::set<std::size_t> pages;
  std::size_t start = 0;
  // Equality is allowed so that a trailing comma yields one last empty piece: "1,2," is malformed,
  // not pages 1 and 2.
  while (start <= text.size()) {
    std::size_t comma = text.find(',', start);
    if (comma == std::string_view::npos) comma = text.size();
    const std::vector<std::string_view> parts = range_parts(text.substr(start, comma - start));
    if (parts.size() > 2) return fail(std::string(kMalformedPagesText));
    const std::optional<std::uint64_t> a = page_number(parts.front());
    // A lone page has a single part, so front and back are the same and the range covers one page.
    const std::optional<std::uint64_t> b = page_number(parts.back());
    if (!a || !b) return fail(std::string(kMalformedPagesText));
    // Ranges may be typed backwards: "5-3" selects pages 3 to 5.
    const std::uint64_t low = std::min(*a, *b), high = std::max(*a, *b);
    // Checked before the loop, which bounds its length by page_count however large the typed
    // number is.
    if (high > page_count)
      return fail("Page " + std::to_string(high) + " is past the last page (" + std::to_string(page_count) + ").");
    for (std::uint64_t page = low; page <= high; ++page) pages.insert(static_cast<std::size_t>(page - 1));
    start = comma + 1;
  }
  return PageSelection{std::vector<std::size_t>(pages.begin(), pages.end())};
}

std::string page_set_label(const PageSelection& selection) {
  if (!selection) return "All pages";
  std::vector<std::size_t> pages = *selection;
  std::sort(pages.begin(), pages.end());
  pages.erase(std::unique(pages.begin(), pages.end()), pages.end());
  std::string runs;
  for (std::size_t i = 0; i < pages.size();) {
    // Extends j to the end of a run of consecutive positions. Positions 0, 1, 2, 4 become "Pages
    // 1–3, 5".
    std::size_t j = i;
    while (j + 1 < pages.size() && pages[j + 1] == pages[j] + 1) ++j;
    if (!runs.empty()) runs += ", ";
    runs += std::to_string(pages[i] + 1);
    if (j > i) runs += std::string(kEnDash) + std::to_string(pages[j] + 1);
    i = j + 1;
  }
  return (pages.size() == 1 ? "Page " : "Pages ") + runs;
}

std::string export_score_title(std::string_view title, const std::optional<std::string>& part_label,
                               const std::optional<PageSelection>& pages) {
  std::string base(trim(title));
  if (base.empty()) base = "Score";
  std::string within = part_label.value_or("");
  // No value here leaves pages out of the title, while a present but unset selection adds "all
  // pages".
  if (pages) {
    std::string label = page_set_label(*pages);
    // The label starts with a word in every case, so index 0 exists. Lower case suits its place
    // inside the brackets, as in "Sonata (Flute, pages 1–2)".
    label[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(label[0])));
    within += (within.empty() ? "" : ", ") + label;
  }
  return within.empty() ? base : base + " (" + within + ")";
}

}  // namespace tolvarine::core
