#pragma once
// The transposed drawing of one page: bars re-engraved in place at the
// transposed pitch (heads, accidentals, stems, flags, beams, dots, ledger
// lines and slurs), the staff lines under every white patch drawn again and
// the user's fixes painted on top. A bar that cannot be redrawn safely stays
// as printed and is listed among the undrawn bars. Never fails.

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <span>
#include <vector>

#include "tolvarine/core/transpose/fixed_score.hpp"
#include "tolvarine/core/transpose/overlay.hpp"
#include "tolvarine/core/transpose/page_geometry.hpp"
#include "tolvarine/score_reader/reading/model.hpp"

namespace tolvarine::core::transpose {

// The interval of a transposition and its spelling of the one ambiguous
// key (six sharps or six flats); 0 semitones is concert pitch.
struct TranspositionRequest {
  bool prefer_flats = false;
  std::int8_t semitones = 0;
  friend bool operator==(const TranspositionRequest&, const TranspositionRequest&) = default;
};

TransposedOverlay render_transposed_page(const score_reader::PageNotation& page, const PageGeometry& geometry,
                                         bool prefer_flats, std::int8_t semitones, const PageFixes& fixes);

// The overlays of pages first .. first + count - 1: an empty one for a page
// outside `page_set`, else the page rendered with the geometry `geometry_of`
// gives and its fixes (none past the end of `fixes`).
std::vector<TransposedOverlay> render_transposed_pages(std::span<const score_reader::PageNotation> pages,
                                                       const std::optional<std::set<std::uint64_t>>& page_set,
                                                       const std::function<PageGeometry(std::size_t)>& geometry_of,
                                                       TranspositionRequest request, std::span<const PageFixes> fixes,
                                                       std::size_t first, std::size_t count);

}  // namespace tolvarine::core::transpose
