#pragma once
// The part builder's grid: the staves of every system in vertical order (the
// n-th staff from the top of every system, its slot, belongs to one part),
// the measures of every staff as that slot's bars, the slots strung together
// over all systems, the grid cut into bar columns, and the per-cell lists
// and lookups the builder keeps beside it.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "tolvarine/score_reader/export_parts/part_model.hpp"
#include "tolvarine/score_reader/reading/model.hpp"

namespace tolvarine::score_reader {

using SlotRange = std::pair<std::size_t, std::size_t>;  // half-open
// Per slot, its bars over all systems, system after system.
using SlotBarLists = std::vector<std::vector<RowBar>>;

// The staff indices ordered by `top` (stable, floats in their IEEE 754 total order).
std::vector<std::size_t> sort_staves_by_top(std::span<const std::size_t> staves, std::span<const Staff> page_staves);

// A copy of the name of the staff at every slot.
std::vector<std::optional<std::string>> staff_names(std::span<const std::size_t> slots, const PageNotation& page);

// The slot range of every staff group whose first staff is in the system and
// whose last staff stands at the slot the group's size puts it at.
std::vector<SlotRange> group_slot_ranges(std::span<const Range> groups, std::span<const std::size_t> slots);

// The slot ranges of the first system that every system has, in its order.
std::vector<SlotRange> common_group_slots(std::span<const SlotRow> systems);

// The staff measure lists of a system's slots: `staff_bars` of every staff,
// or with the lenient filter `staff_bars_overlap` against those lists.
std::vector<std::vector<RowBar>> collect_system_measures(const PageNotation& page, std::size_t page_index,
                                                         std::span<const std::size_t> slots);
std::vector<std::vector<RowBar>> collect_system_measures_lenient(const PageNotation& page, std::size_t page_index,
                                                                 std::span<const std::size_t> slots);

struct SystemOffset {
  std::size_t first_bar = 0;
  std::size_t page = 0;
};
// Per system: the index of its first bar (counted from `start` by the bars
// of slot 0) and its page.
std::vector<SystemOffset> system_bar_offsets(std::span<const SlotRow> systems, std::size_t start);

// One slot bar list per slot of [first, end). Every system has those slots.
SlotBarLists slot_bar_lists(std::span<const SlotRow> systems, std::size_t first, std::size_t end);

// Per bar of [first, end), the key of every slot's bar, (0, 0, 0) for a slot
// without that bar.
std::vector<std::vector<MeasureKey>> bar_columns(const SlotBarLists& lists, std::size_t first, std::size_t end);

// The cells, bar by bar and slot by slot, whose staff is at or beyond the
// staff count its page had before staves were added.
std::vector<PartCell> cells_on_added_staves(const std::vector<std::vector<MeasureKey>>& columns,
                                            std::span<const std::size_t> staff_counts);

// The cells, bar by bar and slot by slot, whose key `keep` rejects (asked once per key).
std::vector<PartCell> cells_rejected_by(const std::vector<std::vector<MeasureKey>>& columns,
                                        const std::function<bool(const MeasureKey&)>& keep);

}  // namespace tolvarine::score_reader
