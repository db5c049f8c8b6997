#pragma once
// The page selection of a score export: page numbers and ranges typed by the
// user ("4-10, 12") read against the score's page count.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tolvarine/base/result.hpp"

namespace tolvarine::core {

// Every page (none), or the chosen pages counted from 0, ascending and
// without repeats.
using PageSelection = std::optional<std::vector<std::size_t>>;

inline constexpr std::string_view kMalformedPagesText = "Pages: use page numbers and ranges, like 4-10, 12.";

// Reads the selection: an empty text (or white space only) is every page;
// pieces between commas are a page or a range joined by a hyphen-minus or an
// en dash, its ends in either order. The error is the text shown under the
// field: the malformed-input text, or "Page N is past the last page (M).".
Result<PageSelection> parse_page_ranges(std::string_view text, std::size_t page_count);

// "All pages", or "Page 4", or "Pages 1–3, 5": the chosen pages counted from
// 1, runs of neighbours joined by an en dash.
std::string page_set_label(const PageSelection& selection);

// The title of an exported score: the title trimmed ("Score" when empty),
// then in one pair of brackets the part label (the transposition's key or
// interval) and the page selection's label with a lower-case first letter:
// "Etude (D major, pages 2–3)". Without a selection no pages are named;
// a selection of every page reads "all pages".
std::string export_score_title(std::string_view title, const std::optional<std::string>& part_label,
                               const std::optional<PageSelection>& pages);

}  // namespace tolvarine::core
