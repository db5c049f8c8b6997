#pragma once
// The pages a part build works on: the strict build's pages with slivers
// removed, multi-bar rests split and lines with hidden staves laid out on
// the full layout; the lenient build's pages as the page preparation leaves
// them, with the staff count its parts are laid out on.

#include <cstddef>
#include <optional>
#include <vector>

#include "tolvarine/score_reader/export_parts/preparation/page_preparation.hpp"

namespace tolvarine::score_reader {

struct BuildPages {
  const std::vector<PageNotation>* given = nullptr;
  std::optional<std::vector<PageNotation>> changed;  // none: the caller's pages stand
  std::vector<std::size_t> staff_counts;             // of every given page, before preparation
  std::optional<std::size_t> chosen_staff_count;     // lenient only
  std::vector<RefusedRest> refused;

  const std::vector<PageNotation>& pages() const { return changed ? *changed : *given; }
};

// `pages` must outlive the result.
BuildPages prepare_build_pages(const std::vector<PageNotation>& pages, bool lenient);

}  // namespace tolvarine::score_reader
