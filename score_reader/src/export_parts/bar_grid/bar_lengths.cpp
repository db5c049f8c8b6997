/*
 * Derives bar lengths from a grid in which a cell may be absent, present but unread, or read.
 * Where overrides are taken, one replaces its cell's read length; `read_lengths` reports what was
 * read and nothing else. Some lookups skip absent or unread cells, while others reach the music
 * through `read_music`, which stops the program if there is none, so their callers must pass slots
 * whose cells are read.
 */
#include "export_parts/bar_grid/bar_lengths.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "tolvarine/base/sorting.hpp"

namespace tolvarine::score_reader {
namespace {

// Slots may hold different numbers of bars, so both indices are checked and a cell past either end
// is null. The pointer leads into `grid` and holds only while its lists stay unchanged.
const RowBar* cell_at(const SlotBarLists& grid, std::size_t slot, std::size_t bar) {
  return slot < grid.size() && bar < grid[slot].size() ? &grid[slot][bar] : nullptr;
}

const MeasureMusic& read_music(const RowBar* cell) {
  if (!cell || !cell->measure->music) std::abort();  // the builder asks only of read cells
  return *cell->measure->music;
}

// The override is looked up first, so a cell that has one is not asked for its music and need not
// be read.
Frac length_of(const SlotBarLists& grid, std::size_t slot, std::size_t bar, const LengthOverrides& overrides) {
  const auto found = overrides.find({slot, bar});
  return found != overrides.end() ? found->second : read_music(cell_at(grid, slot, bar)).length;
}

}  // namespace

// Consults the two sets and not the grid, so a returned slot may still lack a cell at this bar.
std::vector<std::size_t> visible_slots(std::size_t bar, std::size_t first, std::size_t end,
                                       const std::set<PartCell>& withheld, const std::set<PartCell>& set_aside) {
  std::vector<std::size_t> out;
  for (std::size_t s = first; s < end; ++s)
    if (!withheld.contains({s, bar}) && !set_aside.contains({s, bar})) out.push_back(s);
  return out;
}

// Takes the bar before the slot, the reverse of `cell_at`; both are `std::size_t`, so the compiler
// accepts them swapped.
bool cell_sounds(const SlotBarLists& grid, std::size_t bar, std::size_t slot) {
  const MeasureMusic& m = read_music(cell_at(grid, slot, bar));
  return !m.notes.empty() || !m.held.empty() || !m.graces.empty() || !m.tied.empty();
}

std::vector<Frac> sounding_lengths(const SlotBarLists& grid, std::size_t bar, std::span<const std::size_t> slots,
                                   const LengthOverrides& overrides) {
  std::vector<Frac> out;
  // The sounding test reads the music even of an overridden cell, so here an override does not
  // excuse an unread one.
  for (std::size_t s : slots)
    if (cell_sounds(grid, bar, s)) out.push_back(length_of(grid, s, bar, overrides));
  return out;
}

std::vector<Frac> read_lengths(const SlotBarLists& grid, std::size_t bar, std::size_t first, std::size_t end,
                               const std::set<PartCell>& withheld) {
  std::vector<Frac> out;
  for (std::size_t s = first; s < end; ++s) {
    const RowBar* cell = cell_at(grid, s, bar);
    if (cell && !withheld.contains({s, bar}) && cell->measure->music) out.push_back(cell->measure->music->length);
  }
  return out;
}

std::vector<std::pair<std::size_t, Frac>> slot_lengths(const SlotBarLists& grid, std::size_t bar,
                                                       std::span<const std::size_t> slots,
                                                       const LengthOverrides& overrides) {
  std::vector<std::pair<std::size_t, Frac>> out;
  out.reserve(slots.size());
  for (std::size_t s : slots) out.emplace_back(s, length_of(grid, s, bar, overrides));
  return out;
}

std::vector<Frac> bar_lengths(std::size_t first, std::size_t end, std::size_t slot_count,
                              const std::set<PartCell>& withheld, const LengthOverrides& overrides,
                              const SlotBarLists& grid, const std::vector<std::vector<Frac>>& record_lengths,
                              std::size_t bar_count) {
  std::vector<Frac> out;
  for (std::size_t i = first; i < end; ++i) {
    std::optional<std::size_t> shown;
    // A slot too short to reach bar i is passed over like a withheld one. The slot chosen must be
    // read or overridden, or `length_of` aborts.
    for (std::size_t s = 0; s < slot_count && !shown; ++s)
      if (!withheld.contains({s, i}) && cell_at(grid, s, i)) shown = s;
    if (shown) {
      out.push_back(length_of(grid, *shown, i, overrides));
      continue;
    }
    // Withheld on every staff: the length of slot 0's record (its meter),
    // but a pickup or a short final bar keeps the length its first read
    // cell has.
    const Frac meter = record_lengths.at(0).at(i);
    const RowBar* read = nullptr;
    for (std::size_t s = 0; s < slot_count && !read; ++s)
      if (const RowBar* cell = cell_at(grid, s, i); cell && cell->measure->music) read = cell;
    // With a record of 4/4, a first bar read as 1/4 gives 1/4, one read as 5/4 gives 4/4, and an
    // inner bar read as 1/4 gives 4/4.
    const bool edge = i == 0 || i + 1 == bar_count;
    const Frac length = read ? read->measure->music->length : meter;
    out.push_back(edge && compare_frac(length, meter) < 0 ? length : meter);
  }
  return out;
}

std::vector<std::size_t> slots_shorter_than(std::span<const std::size_t> slots,
                                            const std::map<std::size_t, Frac>& lengths, Frac target) {
  std::vector<std::size_t> out;
  for (std::size_t s : slots)
    if (compare_frac(lengths.at(s), target) < 0) out.push_back(s);
  return out;
}

std::vector<Frac> frequent_lengths(const std::map<Frac, std::size_t, FracValueLess>& counts, std::size_t total) {
  std::vector<Frac> out;
  // With a total of 8, a length counted twice fails (8 > 8) and one counted three times passes (12
  // > 8).
  for (const auto& [len, count] : counts)
    if (4 * count > total) out.push_back(len);
  return out;
}

void order_by_count(std::vector<std::pair<Frac, std::size_t>>& counts) {
  base::sort_stable(counts.begin(), counts.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
}

std::vector<std::size_t> notes_ending_at_bar_end(const NoteEvent& reference, std::span<const NoteEvent> notes,
                                                 std::size_t start, const MeasureMusic& music) {
  std::vector<std::size_t> out;
  // The index kept is the position in the whole of `notes`, not the distance from `start`.
  for (std::size_t i = start; i < notes.size(); ++i) {
    const NoteEvent& n = notes[i];
    if (n.midi != reference.midi) continue;
    // Reduced, and without wrapping: a sum too large for 32-bit terms is
    // the nearest that fits, never a small one that happens to match.
    const Frac end = frac_ops::add(n.onset, n.dur);
    if (end.num == music.length.num && end.den == music.length.den) out.push_back(i);
  }
  return out;
}

}  // namespace tolvarine::score_reader
