#pragma once
// Small operations of the staff reader on its working lists.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <tuple>
#include <vector>

#include "notation/staff_input.hpp"
#include "staff/chord_event.hpp"
#include "tolvarine/score_reader/pdf/page_primitives.hpp"
#include "tolvarine/score_reader/reading/model.hpp"

namespace tolvarine::score_reader {

// Moves each event whose flag is set to the end of `out`; both lists keep
// their events' order. Events past the flags stay.
void take_out_flagged_events(std::vector<ChordEvent>& events, const std::vector<bool>& flags,
                             std::vector<ChordEvent>& out);

// Renumbers link records whose first field is an event index through
// `new_index` (none: the event was removed, and its records go).
template <typename Link>
void drop_removed_links(std::vector<Link>& links, std::span<const std::optional<std::size_t>> new_index) {
  std::vector<Link> kept;
  for (Link& l : links) {
    auto& event = std::get<0>(l);
    if (event >= new_index.size() || !new_index[event]) continue;
    event = *new_index[event];
    kept.push_back(std::move(l));
  }
  links = std::move(kept);
}

// A note placed by eye in column `column` of a bar.
struct EyeRecord {
  std::size_t column = 0;
  std::uint8_t midi = 0;
  PagePoint head;
};

// One EyeNote per record: from its column's onset to the next column's, in
// `unit`s (the last column ends at 1).
std::vector<EyeNote> eye_note_times(std::vector<EyeRecord> records, std::span<const Frac> onsets, Frac unit);

using SymbolPoint = std::function<PagePoint(std::size_t symbol)>;

// Symbol index -> (x + width / 2, y); (0, 0) for an index past the list. The
// function refers to the symbols, which must outlive it.
SymbolPoint symbol_centre(std::span<const StaffSymbol> symbols);
// The same divided by the page scale: the head points stored in a reading.
SymbolPoint symbol_centre_scaled(std::span<const StaffSymbol> symbols, float scale_x, float scale_y);

}  // namespace tolvarine::score_reader
