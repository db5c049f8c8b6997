#pragma once
// The text search behind the search bar: every match of a query in a whole
// document.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tolvarine/base/result.hpp"
#include "tolvarine/core/records/values.hpp"

namespace tolvarine::render {

// One match: a rectangle per line it covers, in fractions of the page's width
// and height (origin at the top-left, y downwards), and its page from 0.
struct PdfTextHit {
  std::vector<core::NormRect> rects;
  std::uint64_t page_index = 0;
  bool operator==(const PdfTextHit&) const = default;
};

// The environment variable that turns the text search off: set to any valid
// text, the empty text included, the search finds nothing.
inline constexpr const char* kSkipSearchVariable = "SKIP_PDFIUM";

// The matches in page order, and within a page in reading order, with case
// ignored and matches inside words allowed. A query that is blank after
// trimming finds nothing and opens nothing; otherwise the query is searched
// as given, its blanks included. Pages that cannot be loaded or whose text
// cannot be read add nothing; the pages after them are still searched.
// Fails with "Failed to load PDF: " and the reason when the document does
// not open.
Result<std::vector<PdfTextHit>, std::string> search_pdf_text(std::span<const std::uint8_t> bytes,
                                                             std::string_view query);

}  // namespace tolvarine::render
