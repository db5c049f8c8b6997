/*
 * Turns a range of bar numbers into the ranges heard when the piece is played with its repeats and
 * endings. Each bar of the table becomes a PlayBar, expand_play_order strings these into the order
 * of playing, and that order is cut at the first visit to the range's first bar and folded into
 * runs of consecutive numbers. Bar numbers count from 1 while the play order holds indices from 0,
 * so one is taken off or added where the two meet.
 */
#include "tolvarine/score_reader/play_order/bar_ranges.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

#include "engraver/habits.hpp"
#include "page/tuplet_numbers.hpp"  // small_decimal: a pass number
#include "tolvarine/base/total_order.hpp"
#include "tolvarine/score_reader/marks/volta.hpp"
#include "tolvarine/score_reader/movements/movement_list.hpp"

namespace tolvarine::score_reader {

namespace {

// The pass numbers of an ending's text ("1, 2"); pieces that are no number
// are dropped.
std::vector<std::uint8_t> pass_numbers(std::string_view text) {
  std::vector<std::uint8_t> out;
  for (;;) {
    const std::size_t cut = text.find(", ");
    if (auto n = small_decimal(text.substr(0, cut))) out.push_back(*n);
    // The last piece has no separator behind it and is parsed before the loop ends.
    if (cut == std::string_view::npos) break;
    text.remove_prefix(cut + 2);
  }
  return out;
}

}  // namespace

PlayBar play_bar(const BarTable& table, std::span<const PageNotation> pages, std::size_t bar,
                 std::span<const MeasureKey> movement_starts) {
  PlayBar out;
  const std::vector<BarEntry> entries = measures_of_bar(table, bar);
  if (entries.empty()) return out;
  auto measure_of = [&](const BarEntry& e) -> const Measure* {
    if (e.page >= pages.size() || e.measure >= pages[e.page].measures.size()) return nullptr;
    return &pages[e.page].measures[e.measure];
  };
  // A start on any staff of the bar counts. The left edges are compared for exact equality, so a
  // key must carry the very float of its measure.
  out.movement_start = std::any_of(entries.begin(), entries.end(), [&](const BarEntry& e) {
    const Measure* m = measure_of(e);
    return m && std::any_of(movement_starts.begin(), movement_starts.end(), [&](const MeasureKey& k) {
             return k.page == e.page && k.staff == e.staff && m->x0 == k.x0;
           });
  });
  auto top_of = [&](const BarEntry& e) {
    // An entry whose staff is unknown ranks below every real one, so it represents the bar only if
    // no better entry exists.
    if (e.page >= pages.size() || e.staff >= pages[e.page].staves.size()) return std::numeric_limits<float>::max();
    return pages[e.page].staves[e.staff].top;
  };
  const BarEntry* representative = &entries.front();
  for (const BarEntry& e : entries)
    if (base::total_less(top_of(e), top_of(*representative))) representative = &e;
  if (representative->page >= pages.size()) return out;
  const PageNotation& page = pages[representative->page];
  // The movement start found above is still returned here; only repeats and endings are left
  // unset.
  if (!form_marks_taken(page.slur_engraver)) return out;
  const VoltaAtMeasure form = volta_at_measure(page, representative->measure);
  out.repeat_start = form.repeat_start;
  out.repeat_end = form.repeat_end;
  if (form.numbers) out.passes = pass_numbers(*form.numbers);
  return out;
}

std::vector<BarNumberRange> bar_ranges_in_play_order(const BarTable& table, std::span<const PageNotation> pages,
                                                     BarNumberRange range) {
  if (range.first >= range.last) return {range};
  const std::vector<MeasureKey> starts = list_movement_starts(pages);
  std::vector<PlayBar> bars;
  for (std::size_t n = 1; n <= table.bar_count; ++n) bars.push_back(play_bar(table, pages, n, starts));
  const std::vector<std::uint64_t> order = expand_play_order(bars);
  std::vector<BarNumberRange> out;
  // Everything played before the first visit to the range's first bar is dropped.
  auto at = std::find(order.begin(), order.end(), static_cast<std::uint64_t>(range.first - 1));
  for (; at != order.end(); ++at) {
    const std::size_t n = static_cast<std::size_t>(*at) + 1;
    // Only bars past the range are skipped; earlier ones stay when a repeat leads back to them.
    // With bars 1 to 4 repeated, the range 3-4 is heard as 3 4 1 2 3 4 and gives 3-4 and 1-4.
    if (n > range.last) continue;
    if (!out.empty() && out.back().last + 1 == n) out.back().last = n;
    else out.push_back({n, n});
  }
  // The first bar is never played, so the range is given back as it came.
  if (out.empty()) return {range};
  return out;
}

}  // namespace tolvarine::score_reader
