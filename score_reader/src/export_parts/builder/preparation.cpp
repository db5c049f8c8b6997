/*
 * Lays out the pages for a build by one of two routes: the lenient one picks a staff count from
 * the prepared pages, while the strict one fills hidden staves and replaces the pages only if that
 * yields some.
 */
#include "export_parts/builder/preparation.hpp"

#include "export_parts/hidden/hidden_staves.hpp"

namespace tolvarine::score_reader {

BuildPages prepare_build_pages(const std::vector<PageNotation>& pages, bool lenient) {
  BuildPages out;
  out.given = &pages;
  for (const PageNotation& page : pages) out.staff_counts.push_back(page.staves.size());
  PreparedPages prepared = lenient ? prepare_pages(pages) : prepare_pages_basic(pages);
  out.changed = std::move(prepared.changed);
  out.refused = std::move(prepared.refused);
  if (lenient) {
    out.chosen_staff_count = choose_staff_count(out.pages());
  } else if (auto filled = fill_hidden_staves(out.pages())) {
    out.changed = std::move(*filled);
  }
  return out;
}

}  // namespace tolvarine::score_reader
