/*
 * Prepares the pages in a fixed order: slivers are removed, multi-bar rests are split into single
 * bars, and the bar line pass runs on the result. `changed` is set only when a step has altered
 * something; otherwise the caller's pages are used.
 */
#include "tolvarine/score_reader/export_parts/preparation/page_preparation.hpp"

#include <algorithm>

namespace tolvarine::score_reader {

namespace {

// `slivers` must be in ascending order for the binary search and free of repeats, since its size
// is subtracted from the number of measures.
PageNotation without(const PageNotation& page, const std::vector<std::size_t>& slivers) {
  PageNotation copy = page;
  copy.measures.clear();
  copy.measures.reserve(page.measures.size() - slivers.size());
  for (std::size_t i = 0; i < page.measures.size(); ++i)
    if (!std::binary_search(slivers.begin(), slivers.end(), i)) copy.measures.push_back(page.measures[i]);
  return copy;
}

bool has_multi_bar_rest(const std::vector<PageNotation>& pages) {
  return std::any_of(pages.begin(), pages.end(), [](const PageNotation& page) {
    return std::any_of(page.measures.begin(), page.measures.end(), is_multi_bar_rest);
  });
}

}  // namespace

PreparedPages prepare_pages_basic(const std::vector<PageNotation>& pages) {
  PreparedPages out;
  std::vector<std::vector<std::size_t>> slivers;
  slivers.reserve(pages.size());
  for (const PageNotation& page : pages) slivers.push_back(find_slivers(page));
  if (std::any_of(slivers.begin(), slivers.end(), [](const auto& s) { return !s.empty(); })) {
    out.changed.emplace();
    out.changed->reserve(pages.size());
    for (std::size_t p = 0; p < pages.size(); ++p) out.changed->push_back(without(pages[p], slivers[p]));
  }
  const std::vector<PageNotation>& current = out.pages_or(pages);
  if (!has_multi_bar_rest(current)) return out;
  std::vector<PageNotation> expanded;
  expanded.reserve(current.size());
  std::uint64_t added = 0;
  for (std::size_t p = 0; p < current.size(); ++p) {
    // This has to come before the page is moved below: `current` may be the very pages in
    // `out.changed`, and their measures would then be gone.
    std::vector<Measure> measures = expand_page_measures(current[p].measures, p, added, out.refused);
    // Every field but the measures is kept as it stands.
    PageNotation page;
    if (out.changed) {
      page = std::move((*out.changed)[p]);
    } else {
      page = current[p];
    }
    page.measures = std::move(measures);
    expanded.push_back(std::move(page));
  }
  // Refused rests alone change nothing: the caller's pages stand.
  if (added > 0 || out.changed) out.changed = std::move(expanded);
  return out;
}

// The bar line pass compares bar counts between staves, so it needs the rests split first: three
// bars of rest in one measure would count as one. Only `changed` is replaced, so the refused rests
// stay in the result.
PreparedPages prepare_pages(const std::vector<PageNotation>& pages) {
  PreparedPages out = prepare_pages_basic(pages);
  if (auto aligned = barline_pass(out.pages_or(pages))) out.changed = std::move(aligned);
  return out;
}

}  // namespace tolvarine::score_reader
