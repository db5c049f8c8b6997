#pragma once
// The bar lines of a page's staves: the vertical strokes that span a staff
// and end at no notehead (the others are stems), and the strokes drawn only
// in the gap between two staves of one instrument or group.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "notation/staff_input.hpp"
#include "tolvarine/score_reader/engraver/profile.hpp"

namespace tolvarine::score_reader {

// What the page's music font and engraver say about its bar lines and stems
// (the values are the scene's).
enum class BarLineHint : std::uint8_t {
  WideHalfHeads = 0,  // a stroke reaching beyond the staff looks for half heads a little further right
  Plain = 1,
  NoExactSpan = 2,  // a stroke spanning the staff exactly is tested like any other
};

// The hint of a page from its engraver, the name of its music font (none
// without one) and whether two neighbouring staves of the page share a
// system: the exact-span exception is for the Opus and Helsinki fonts only,
// and the wide half-head window for Sibelius through Qt 4 on pages of one
// staff per system.
BarLineHint bar_line_hint(const EngraverProfile& engraver, std::optional<std::string_view> music_font,
                          bool neighbours_share_system);

// Whether the stroke (x, top, bottom) is a stem: a notehead of the staff sits
// at its top or its bottom on the stroke's x.
bool touches_note_head(const StaffGeometry& staff, std::span<const StaffSymbol> symbols,
                       std::span<const StemLine> strokes, BarLineHint hint, float x, float top, float bottom);

// The bar lines of staff `staff` of the page, ascending; the last one is the
// staff's end or a bar line near it. `symbols` holds one list per staff; a
// staff index past the staves gives no bar lines.
std::vector<float> find_staff_bar_lines(std::size_t staff, std::span<const StaffGeometry> staves,
                                        std::span<const std::vector<StaffSymbol>> symbols,
                                        std::span<const StemLine> strokes, BarLineHint hint);

// Adds the strokes bridging the gap between neighbouring staves to both
// staves' bar lines where they have none near; one flag per staff, set for
// the staves that gained a bar line. `bar_lines` holds one list per staff.
std::vector<bool> join_bar_lines_across_gaps(std::span<const StaffGeometry> staves,
                                             std::span<const std::vector<StaffSymbol>> symbols,
                                             std::span<const StemLine> strokes,
                                             std::span<std::vector<float>> bar_lines);

}  // namespace tolvarine::score_reader
