#pragma once
// One length per bar of the grid, from the staves visible in it: which
// staves count and which sound, the lengths they report (a length override
// of a cell standing for its read length), the bar length of a column, the
// lengths frequent among bars without a time signature, and the notes that
// end exactly at the bar's end.

#include <cstddef>
#include <map>
#include <set>
#include <span>
#include <utility>
#include <vector>

#include "export_parts/bar_grid/bar_grid.hpp"
#include "tolvarine/score_reader/reading/frac.hpp"

namespace tolvarine::score_reader {

// Orders fractions by value (3/4 and 6/8 are one key).
struct FracValueLess {
  bool operator()(const Frac& a, const Frac& b) const { return compare_frac(a, b) < 0; }
};

using LengthOverrides = std::map<PartCell, Frac>;

// The slots of [first, end) whose cell at bar `bar` is in neither set.
std::vector<std::size_t> visible_slots(std::size_t bar, std::size_t first, std::size_t end,
                                       const std::set<PartCell>& withheld, const std::set<PartCell>& set_aside);

// Whether the read cell (slot, bar) has notes, held notes, grace notes or ties in.
bool cell_sounds(const SlotBarLists& grid, std::size_t bar, std::size_t slot);

// The length of every listed slot's cell that sounds: its override, else its read length.
std::vector<Frac> sounding_lengths(const SlotBarLists& grid, std::size_t bar, std::span<const std::size_t> slots,
                                   const LengthOverrides& overrides);

// The read length of every cell of [first, end) at the bar that is read and not withheld.
std::vector<Frac> read_lengths(const SlotBarLists& grid, std::size_t bar, std::size_t first, std::size_t end,
                               const std::set<PartCell>& withheld);

// (slot, override or read length) of every listed slot; the cells must be read.
std::vector<std::pair<std::size_t, Frac>> slot_lengths(const SlotBarLists& grid, std::size_t bar,
                                                       std::span<const std::size_t> slots,
                                                       const LengthOverrides& overrides);

// The length of every bar of [first, end): that of the first slot's cell
// that is not withheld (its override, else its read length); for a bar
// withheld on every slot the length of slot 0's record, unless the bar is the
// first or the last of the `bar_count` bars and the first read cell of the
// bar is shorter (a pickup or a short final bar keeps its own length).
std::vector<Frac> bar_lengths(std::size_t first, std::size_t end, std::size_t slot_count,
                              const std::set<PartCell>& withheld, const LengthOverrides& overrides,
                              const SlotBarLists& grid, const std::vector<std::vector<Frac>>& record_lengths,
                              std::size_t bar_count);

// The listed slots whose length is below `target`; every listed slot is in `lengths`.
std::vector<std::size_t> slots_shorter_than(std::span<const std::size_t> slots,
                                            const std::map<std::size_t, Frac>& lengths, Frac target);

// The lengths whose count is more than a quarter of `total`, in map order.
std::vector<Frac> frequent_lengths(const std::map<Frac, std::size_t, FracValueLess>& counts, std::size_t total);

// (length, count) pairs ordered by count, highest first; equal counts keep their order.
void order_by_count(std::vector<std::pair<Frac, std::size_t>>& counts);

// Indices (counted from `start`) of the notes of `notes[start..]` with the
// reference note's pitch whose onset plus duration (reduced) is the bar's
// length, term for term.
std::vector<std::size_t> notes_ending_at_bar_end(const NoteEvent& reference, std::span<const NoteEvent> notes,
                                                 std::size_t start, const MeasureMusic& music);

}  // namespace tolvarine::score_reader
