/*
 * Chooses a bar that needs attention and hands it to the bar fixer. One route searches the
 * transposed drawing for the lowest numbered bar left as printed and opens it by page, staff and
 * place on the staff; the other lets the fixer's session select the next bar to review within the
 * chosen pages. The session is reached only through callbacks given to the registry, which also
 * serve the count of doubtful bars.
 */
#include "tolvarine/client/transposition/bar_handover.hpp"

#include <cmath>

#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/registry/registry.hpp"
#include "tolvarine/client/transposition/state.hpp"
#include "tolvarine/core/bar_fixer/host.hpp"
#include "tolvarine/core/bar_fixer/review.hpp"
#include "tolvarine/core/bar_fixer/session.hpp"
#include "tolvarine/score_reader/bars/bar_table.hpp"

namespace tolvarine::client::transposition {
namespace {

// An undrawn bar covers a measure when it starts at the measure's left edge
// and spans its staff.
bool left_as_printed(const core::transpose::TransposedOverlay& overlay, const score_reader::Measure& m,
                     const score_reader::Staff& staff) {
  // The left edges must agree to within 0.00001: 0.25 and 0.250004 match, 0.25 and 0.25002 do not.
  // The rectangle must also reach strictly beyond the staff at both top and bottom, so one that
  // ends exactly on a staff edge does not count.
  for (const core::transpose::OverlayRect& r : overlay.undrawn_bars)
    if (std::fabs(double{r[0]} - double{m.x0}) < 0.00001 && r[1] < staff.top && r[3] > staff.bottom) return true;
  return false;
}

}  // namespace

std::optional<BarOnStaff> first_bar_left_as_printed(app::AppState& state) {
  // The refresh comes first because the fixed score read next, and the page drawings compared with
  // it, have to belong to the current transposition.
  refresh_transposed_score(state);
  const auto fixed = app::record_of<transposition::TranspositionState>(state).fixed_score;
  if (!fixed) return std::nullopt;
  const score_reader::BarTable table = score_reader::number_bars(fixed->pages);
  // The best so far; bar 0 is none (bars count from 1).
  struct Candidate {
    std::uint64_t bar = 0, page = 0, measure = 0;
  } best;
  for (std::uint64_t k = 0; k < fixed->pages.size(); ++k) {
    const auto overlay = transposed_page_drawing(state, k);
    if (!overlay || overlay->undrawn_bars.empty()) continue;
    const score_reader::PageNotation& page = fixed->pages[k];
    for (std::uint64_t l = 0; l < page.measures.size(); ++l) {
      const score_reader::Measure& m = page.measures[l];
      // The staff index is checked before it is used to look up the staff, so a measure that names
      // a staff the page lacks is passed over.
      if (m.staff >= page.staves.size() || !left_as_printed(*overlay, m, page.staves[m.staff])) continue;
      const auto bar = score_reader::bar_of_measure(table, k, l);
      // Only a strictly lower number replaces the best, so among measures with the same bar
      // number, such as those on several staves, the first one met stays. Numbers met in the order
      // 7, 4, 4 end with the first 4.
      if (bar && *bar != 0 && (best.bar == 0 || *bar < best.bar)) best = Candidate{*bar, k, l};
    }
  }
  if (best.bar == 0) return std::nullopt;
  const score_reader::PageNotation& page = fixed->pages[best.page];
  const std::uint64_t staff = page.measures[best.measure].staff;
  std::uint64_t ordinal = 0;
  // The ordinal counts from 1 along the one staff, not over the page. With measures on staves 0,
  // 1, 0, 1 and the best at index 3, the staff is 1 and the ordinal is 2.
  for (std::uint64_t l = 0; l <= best.measure; ++l) ordinal += page.measures[l].staff == staff ? 1 : 0;
  return BarOnStaff{best.page, staff, ordinal};
}

void fix_first_bar_left_as_printed(app::AppState& state) {
  const auto bar = first_bar_left_as_printed(state);
  if (!bar) return;
  (void)registry::hand_bar_to_fixer(state, [&bar](core::BarFixerSession& session, core::BarFixerHost& host) {
    return core::open_bar_for_fixing(session, host, bar->page, bar->staff, bar->ordinal);
  });
}

core::BarsOnPages doubtful_bars_summary(app::AppState& state) {
  const auto pages = app::record_of<transposition::TranspositionState>(state).page_set;
  // The summary keeps its default value when the registry does not run the callback.
  core::BarsOnPages summary;
  (void)registry::with_bar_fixer_session(state, [&](core::BarFixerSession& session, core::BarFixerHost& host) {
    summary = core::count_bars_on_pages(session, host, pages);
    return true;
  });
  return summary;
}

void fix_first_doubtful_bar(app::AppState& state) {
  const auto pages = app::record_of<transposition::TranspositionState>(state).page_set;
  (void)registry::hand_bar_to_fixer(state, [&pages](core::BarFixerSession& session, core::BarFixerHost& host) {
    // The callback answers whether a bar was found to select, so false means the chosen pages gave
    // none.
    return core::select_next_bar_to_review(session, host, pages).has_value();
  });
}

}  // namespace tolvarine::client::transposition
