/*
 * Copies music forward into empty bars with a repeat sign, tracking the bar before through a
 * pointer.
 */
#include "staff/bar_repeats.hpp"

#include <algorithm>

namespace tolvarine::score_reader {

void fill_bar_repeats(std::span<Measure> bars, std::span<const StaffSymbol> symbols, float scale_x,
                      const std::optional<MeasureMusic>& preceding) {
  // The music of the bar before, where it was read: the bars keep theirs.
  const MeasureMusic* previous = preceding ? &*preceding : nullptr;
  for (Measure& bar : bars) {
    const auto sign = [&] {
      return std::any_of(symbols.begin(), symbols.end(), [&](const StaffSymbol& s) {
        const float x = s.centre_x() / scale_x;
        return s.symbol.kind == SymbolKind::BarRepeat && bar.x0 < x && x < bar.x1;
      });
    };
    const bool empty = !bar.music && bar.music.error() == Culprit::Empty;
    if (empty && previous && (!bar.expected || previous->length == *bar.expected) && sign()) bar.music = *previous;
    // A filled bar becomes the source for the next, so one read bar can serve several signs in a
    // row; a bar left without music ends the run.
    previous = bar.music ? &*bar.music : nullptr;
  }
}

}  // namespace tolvarine::score_reader
