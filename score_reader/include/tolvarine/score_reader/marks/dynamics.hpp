#pragma once
// Dynamic marks of a page ("p", "mf", "sfz" ...), set as music-font glyphs
// or as plain text, each tied to its staff and the nearest note head.

#include <cstddef>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "tolvarine/score_reader/pdf/page_primitives.hpp"
#include "tolvarine/score_reader/reading/model.hpp"

namespace tolvarine::score_reader {

// The page's dynamics: the glyph dynamics in glyph order, then the text
// dynamics in run order. Reads the staves, measures and `slur_engraver` of
// the page so far; a page without staves has none.
std::vector<Dynamic> read_dynamics(const PagePrimitives& page, const PageNotation& so_far);

// The head a dynamic at x on a staff points to: (measure index, head index)
// of the head nearest x within two staff spaces in the staff's bar that holds
// x; none when that bar was not read or no head is near enough.
std::optional<std::pair<std::size_t, std::size_t>> dynamic_note(const PageNotation& page, std::size_t staff, float x,
                                                                float aspect);

// Whether a text is one of the dynamics the reader accepts.
bool is_accepted_dynamic(std::string_view text);

}  // namespace tolvarine::score_reader
