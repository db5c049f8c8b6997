#pragma once
// The reading of a whole document, page by page, and what it says when a
// page could not be read.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "tolvarine/score_reader/pdf/score.hpp"
#include "tolvarine/score_reader/reading/model.hpp"

namespace tolvarine::score_reader {

// The pages read, in page order. When a page could not be read the reading
// stops there: `unread_page` names it (from 0), `unread_reason` says why, and
// the pages after it were not read, so the list is a partial reading and
// must be shown and stored as one.
struct NotationReading {
  std::vector<PageNotation> pages;
  std::optional<std::size_t> unread_page;
  std::string unread_reason;
  std::size_t page_count = 0;  // the pages the document has
  bool stored = false;         // the reading kept inside the PDF was used

  bool complete() const { return !unread_page && pages.size() == page_count; }
};

// The reading of every page of an opened score: the reading stored inside
// the PDF when it may be used, otherwise each page read in order (its page
// pass and its notation scene, what a page leaves open carried to the next,
// the fixes the next page makes written back), then the bar length most
// bars share given to the bars no time signature was read for. Nothing is
// kept between calls.
NotationReading read_notation(const PdfScore& score);

}  // namespace tolvarine::score_reader
