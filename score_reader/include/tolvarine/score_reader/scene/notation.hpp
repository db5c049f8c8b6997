#pragma once
// The reading of a whole document, page by page, and what it says when a
// page could not be read.

#include <cstddef>
#include <optional>
#include <vector>

#include "tolvarine/score_reader/reading/model.hpp"

namespace tolvarine::score_reader {

// The pages read, in page order. When a page could not be read the reading
// stops there: `unread_page` names it (from 0) and the pages after it were
// not read, so the list is a partial reading and must be shown and stored as
// one.
struct NotationReading {
  std::vector<PageNotation> pages;
  std::optional<std::size_t> unread_page;
  std::size_t page_count = 0;  // the pages the document has

  bool complete() const { return !unread_page && pages.size() == page_count; }
};

}  // namespace tolvarine::score_reader
