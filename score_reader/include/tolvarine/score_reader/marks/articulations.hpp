#pragma once
// Articulation signs of a page (accents, staccato dots, tenuto lines,
// marcatos, staccatissimos, fermatas) set with music-font glyphs, each tied
// to its staff and the note head it belongs to.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "tolvarine/score_reader/pdf/page_primitives.hpp"
#include "tolvarine/score_reader/reading/model.hpp"

namespace tolvarine::score_reader {

// One articulation per glyph that shows one, in glyph order. Reads the staves
// and measures of the page so far; a page without staves has none.
std::vector<Articulation> read_articulations(const PagePrimitives& page, const PageNotation& so_far);

// A note head of a read bar with the staff space of its staff.
struct NoteheadMark {
  float x = 0, y = 0;
  float space = 0;
  friend bool operator==(const NoteheadMark&, const NoteheadMark&) = default;
};
// The heads of every read bar on a known staff, bar by bar.
std::vector<NoteheadMark> notehead_marks(const PageNotation& page);

}  // namespace tolvarine::score_reader
