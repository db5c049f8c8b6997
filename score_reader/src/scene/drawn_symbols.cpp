/*
 * Runs the page pass, finds the fingerings, and flattens the symbol lists of the staves into one
 * list, staff by staff and from left to right within each. Positions leave as fractions of the
 * page size.
 */
#include "tolvarine/score_reader/scene/drawn_symbols.hpp"

#include <algorithm>

#include "page/page_pass.hpp"
#include "scene/fingerings.hpp"
#include "scene/staff_lists.hpp"
#include "scene/staff_symbols.hpp"
#include "tolvarine/base/sorting.hpp"
#include "tolvarine/base/total_order.hpp"

namespace tolvarine::score_reader {

std::vector<DrawnSymbol> drawn_symbols(const PagePrimitives& page) {
  const PagePass pass = run_page_pass(page);
  const PageFingeringScan fingerings = detect_fingerings(pass);
  StaffSymbolLists lists = drawn_staff_symbols(pass, fingerings.words, fingerings.glyphs);
  const float w = pass.page_size[0], h = pass.page_size[1];
  std::vector<DrawnSymbol> out;
  for (std::size_t staff = 0; staff < lists.size(); ++staff) {
    auto& list = lists[staff];
    // The total order gives even a NaN x a fixed place, and the stable sort keeps symbols at equal
    // x in their listed order.
    base::sort_stable(list.begin(), list.end(),
                      [](const StaffSymbol& a, const StaffSymbol& b) { return base::total_less(a.x, b.x); });
    merge_stacked_flags(list, pass.staves[staff].space);  // a sixteenth's two flags are one
    for (const StaffSymbol& s : list) {
      if (s.symbol.kind == SymbolKind::Unknown || s.symbol.kind == SymbolKind::Ignored) continue;
      // Four spaces are the height of a five-line staff: a space of 5 on a page 800 high gives
      // 0.025.
      out.push_back({staff, s.x / w, s.right() / w, s.y / h, 4 * pass.staves[staff].space / h, s.symbol});
    }
  }
  return out;
}

}  // namespace tolvarine::score_reader
