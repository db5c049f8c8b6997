/*
 * Arranges staves and their measures into a grid of slots by bars. A slot is a position in a
 * system's list of staves, and most functions here translate between page staff numbers and slots.
 * Bars are collected per slot for one system, joined across systems by slot_bar_lists, and turned
 * by bar_columns into one column per bar. The last two functions pick cells from such columns and
 * name them by slot first, then column.
 */
#include "export_parts/bar_grid/bar_grid.hpp"

#include <algorithm>

#include "tolvarine/base/sorting.hpp"
#include "tolvarine/base/total_order.hpp"
#include "tolvarine/score_reader/export_parts/staff_census.hpp"

namespace tolvarine::score_reader {
// Returns a reordered copy of the staff indices, not positions in the list; staves with equal tops
// keep their given order.
std::vector<std::size_t> sort_staves_by_top(std::span<const std::size_t> staves, std::span<const Staff> page_staves) {
  std::vector<std::size_t> out(staves.begin(), staves.end());
  base::sort_stable(out.begin(), out.end(), [&](std::size_t a, std::size_t b) {
    return base::total_less(page_staves[a].top, page_staves[b].top);
  });
  return out;
}

std::vector<std::optional<std::string>> staff_names(std::span<const std::size_t> slots, const PageNotation& page) {
  std::vector<std::optional<std::string>> out;
  out.reserve(slots.size());
  for (std::size_t s : slots) out.push_back(page.staves[s].name);
  return out;
}

// Translates groups of page staves, given with an exclusive end, into slot ranges of the same
// form. With slots 2, 3, 4 the group 3 to 5 becomes 1 to 3; the group 3 to 6 would run past the
// last slot and is dropped.
std::vector<SlotRange> group_slot_ranges(std::span<const Range> groups, std::span<const std::size_t> slots) {
  std::vector<SlotRange> out;
  for (const Range& g : groups) {
    const auto first = std::find(slots.begin(), slots.end(), g.start);
    if (first == slots.end()) continue;
    const auto i = static_cast<std::size_t>(first - slots.begin());
    // A reversed range counts as length zero, since the unsigned subtraction would wrap around.
    const std::uint64_t n = g.end < g.start ? 0 : g.end - g.start;
    const std::uint64_t b = i + n;
    // b must be at least 1 before the slot ahead of it is read; that slot has to be the group's
    // last staff.
    if (b >= 1 && b <= slots.size() && slots[b - 1] + 1 == g.end) out.emplace_back(i, static_cast<std::size_t>(b));
  }
  return out;
}

// Keeps the first system's groups, in its order, that every other system has at the same slots.
std::vector<SlotRange> common_group_slots(std::span<const SlotRow> systems) {
  std::vector<SlotRange> out;
  if (systems.empty()) return out;
  for (const SlotRange& group : systems.front().groups) {
    const bool everywhere = std::all_of(systems.begin(), systems.end(), [&](const SlotRow& row) {
      return std::find(row.groups.begin(), row.groups.end(), group) != row.groups.end();
    });
    if (everywhere) out.push_back(group);
  }
  return out;
}

std::vector<std::vector<RowBar>> collect_system_measures(const PageNotation& page, std::size_t page_index,
                                                         std::span<const std::size_t> slots) {
  std::vector<std::vector<RowBar>> out;
  out.reserve(slots.size());
  for (std::size_t staff : slots) out.push_back(staff_bars(page, page_index, staff));
  return out;
}

std::vector<std::vector<RowBar>> collect_system_measures_lenient(const PageNotation& page, std::size_t page_index,
                                                                 std::span<const std::size_t> slots) {
  // The strict bars of all slots are gathered first because each staff's lenient reading is given
  // the whole set.
  const std::vector<std::vector<RowBar>> strict = collect_system_measures(page, page_index, slots);
  std::vector<std::vector<RowBar>> out;
  out.reserve(slots.size());
  for (std::size_t staff : slots) out.push_back(staff_bars_overlap(page, page_index, staff, slots, strict));
  return out;
}

std::vector<SystemOffset> system_bar_offsets(std::span<const SlotRow> systems, std::size_t start) {
  std::vector<SystemOffset> out;
  out.reserve(systems.size());
  std::size_t first = start;
  for (const SlotRow& row : systems) {
    out.push_back({first, row.page});
    // The first slot's bar count stands for the system: from 0, systems of 4 and 5 bars start at 0
    // and 4. A system without staves advances nothing.
    first += row.staves.empty() ? 0 : row.staves.front().size();
  }
  return out;
}

// Joins each slot's bars over all systems, in their order; entry 0 belongs to slot `first`. Every
// system must have at least `end` slots, as at() throws otherwise.
SlotBarLists slot_bar_lists(std::span<const SlotRow> systems, std::size_t first, std::size_t end) {
  SlotBarLists out(end > first ? end - first : 0);
  for (const SlotRow& row : systems)
    for (std::size_t k = first; k < end; ++k)
      out[k - first].insert(out[k - first].end(), row.staves.at(k).begin(), row.staves.at(k).end());
  return out;
}

std::vector<std::vector<MeasureKey>> bar_columns(const SlotBarLists& lists, std::size_t first, std::size_t end) {
  std::vector<std::vector<MeasureKey>> out;
  for (std::size_t i = first; i < end; ++i) {
    std::vector<MeasureKey>& column = out.emplace_back();
    column.reserve(lists.size());
    // A slot with too few bars gets a zero key, so each column has one entry per slot and the
    // index within it remains the slot.
    for (const std::vector<RowBar>& slot : lists) {
      if (i < slot.size()) column.push_back(MeasureKey{slot[i].page, slot[i].staff, slot[i].measure->x0});
      else column.push_back(MeasureKey{0, 0, 0.0f});
    }
  }
  return out;
}

// Lists the cells whose staff number is at or past its page's count: with a count of 4, staff 4 is
// listed and staff 3 is not. Pages without a count are passed over.
std::vector<PartCell> cells_on_added_staves(const std::vector<std::vector<MeasureKey>>& columns,
                                            std::span<const std::size_t> staff_counts) {
  std::vector<PartCell> out;
  for (std::size_t b = 0; b < columns.size(); ++b)
    for (std::size_t s = 0; s < columns[b].size(); ++s)
      if (const MeasureKey& k = columns[b][s]; k.page < staff_counts.size() && k.staff >= staff_counts[k.page])
        out.emplace_back(s, b);
  return out;
}

// keep is asked about every cell, the zero keys of short slots included.
std::vector<PartCell> cells_rejected_by(const std::vector<std::vector<MeasureKey>>& columns,
                                        const std::function<bool(const MeasureKey&)>& keep) {
  std::vector<PartCell> out;
  for (std::size_t b = 0; b < columns.size(); ++b)
    for (std::size_t s = 0; s < columns[b].size(); ++s)
      if (!keep(columns[b][s])) out.emplace_back(s, b);
  return out;
}

}  // namespace tolvarine::score_reader
