#include "staff/bar_repeats.hpp"

#include <algorithm>

namespace tolvarine::score_reader {

void fill_bar_repeats(std::span<Measure> bars, std::span<const StaffSymbol> symbols, float scale_x,
                      const std::optional<MeasureMusic>& preceding) {
  std::optional<MeasureMusic> previous = preceding;
  for (Measure& bar : bars) {
    const bool sign = std::any_of(symbols.begin(), symbols.end(), [&](const StaffSymbol& s) {
      const float x = s.centre_x() / scale_x;
      return s.symbol.kind == SymbolKind::BarRepeat && bar.x0 < x && x < bar.x1;
    });
    const bool empty = !bar.music && bar.music.error() == Culprit::Empty;
    if (sign && empty && previous && (!bar.expected || previous->length == *bar.expected)) bar.music = *previous;
    if (bar.music) previous = *bar.music;
    else previous.reset();
  }
}

}  // namespace tolvarine::score_reader
