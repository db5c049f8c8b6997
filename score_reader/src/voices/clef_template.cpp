/*
 * Tests run from cheap to costly, so grids are compared only for clefs of the right group and
 * size.
 */
#include "voices/clef_template.hpp"

#include <cmath>

namespace tolvarine::score_reader {

bool matches_clef_template(std::span<const OutlineTemplate> first, std::span<const OutlineTemplate> second,
                           const ClefShape& shape) {
  for (auto list : {first, second})
    for (const OutlineTemplate& t : list) {
      if (t.symbol.kind != SymbolKind::Clef || t.group != shape.group) continue;
      // Negated so that a NaN ratio is refused too; h = 50 takes heights strictly between 48 and
      // 52.
      if (!(std::fabs(shape.height / t.h - 1) < 0.04f) || !(std::fabs(shape.width / t.w - 1) < 0.06f)) continue;
      if (shifted_grid_distance(t.grid, shape.print) < 7) return true;
    }
  return false;
}

}  // namespace tolvarine::score_reader
