/*
 * Moves events between lists, times notes placed by eye and makes lookups from symbol index to
 * point. An index past its list is tolerated throughout and gets a fallback value.
 */
#include "staff/list_ops.hpp"

namespace tolvarine::score_reader {

void take_out_flagged_events(std::vector<ChordEvent>& events, const std::vector<bool>& flags,
                             std::vector<ChordEvent>& out) {
  std::vector<ChordEvent> kept;
  for (std::size_t i = 0; i < events.size(); ++i) {
    if (i < flags.size() && flags[i]) out.push_back(std::move(events[i]));
    else kept.push_back(std::move(events[i]));
  }
  events = std::move(kept);
}

std::vector<EyeNote> eye_note_times(std::vector<EyeRecord> records, std::span<const Frac> onsets, Frac unit) {
  std::vector<EyeNote> out;
  out.reserve(records.size());
  for (const EyeRecord& r : records) {
    // With onsets 0 and 1/4 and unit 1/2, column 0 runs from 0 to 1/2 and column 1 from 1/2 to 1.
    // A column past the onsets starts and ends at 1.
    const Frac at = r.column < onsets.size() ? frac_ops::div(onsets[r.column], unit) : Frac{1, 1};
    const Frac until = r.column + 1 < onsets.size() ? frac_ops::div(onsets[r.column + 1], unit) : Frac{1, 1};
    out.push_back({r.midi, r.head, at, until});
  }
  return out;
}

SymbolPoint symbol_centre(std::span<const StaffSymbol> symbols) { return symbol_centre_scaled(symbols, 1, 1); }

// Scales of 1 give the plain page centre, which is how symbol_centre uses it; a scale must not be
// zero.
SymbolPoint symbol_centre_scaled(std::span<const StaffSymbol> symbols, float scale_x, float scale_y) {
  return [symbols, scale_x, scale_y](std::size_t i) -> PagePoint {
    if (i >= symbols.size()) return {};
    return {symbols[i].centre_x() / scale_x, symbols[i].y / scale_y};
  };
}

}  // namespace tolvarine::score_reader
