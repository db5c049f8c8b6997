#include "scene/driver.hpp"

#include <utility>

#include "scene/line_breaks.hpp"
#include "staff/bar_consensus.hpp"
#include "staff/measure_selections.hpp"

namespace tolvarine::score_reader {

void apply_pending_bar_fixes(PageNotation* previous, std::vector<PendingBarFix>& fixes) {
  std::vector<PendingBarFix> taken = std::exchange(fixes, {});
  if (!previous) return;
  for (PendingBarFix& fix : taken)
    if (fix.bar < previous->measures.size()) accept_bar_reading(previous->measures[fix.bar], std::move(fix.music));
}

void settle_document_meter(std::vector<PageNotation>& pages) {
  const std::vector<Measure*> bars = path_or_text_meter_measures(pages);
  if (!bars.empty()) settle_unmetered_bars(bars);
}

NotationReading read_pages(std::size_t page_count,
                           const std::function<std::optional<PageNotation>(std::size_t, ReadingContext&)>& read_page) {
  NotationReading out;
  out.page_count = page_count;
  ReadingContext context;
  for (std::size_t i = 0; i < page_count; ++i) {
    std::optional<PageNotation> page = read_page(i, context);
    if (!page) {
      out.unread_page = i;
      break;
    }
    apply_pending_bar_fixes(out.pages.empty() ? nullptr : &out.pages.back(), context.pending_bar_fixes);
    out.pages.push_back(std::move(*page));
  }
  settle_document_meter(out.pages);
  return out;
}

}  // namespace tolvarine::score_reader
