#pragma once
// Slur resolution: the slur pieces of every staff of a page become the
// page's slurs tied to the notes they start and end on, the pieces left out
// with their reasons, and the slurs that cross the page turn. Pieces that
// end open at a system's end are paired with those that start open on the
// same staff of the next system.

#include <optional>
#include <variant>
#include <vector>

#include "tolvarine/score_reader/reading/model.hpp"
#include "voices/slur_pieces.hpp"

namespace tolvarine::score_reader {

struct SlurResolution {
  std::vector<Slur> slurs;
  std::vector<SlurSkip> slur_skips;
  std::vector<Slur> edge_slurs;  // slurs that continue across the page turn
};

// pieces: one list per staff of the page, indexed like `staves`.
SlurResolution resolve_slurs(const std::vector<std::vector<SlurPiece>>& pieces, const std::vector<Measure>& measures,
                             const std::vector<Staff>& staves);

// An open end (monostate), the note an end rests on, or why it rests on none.
using SlurEndPlace = std::variant<std::monostate, NoteRef, SlurSkipReason>;
SlurEndPlace locate_slur_end(const std::vector<Measure>& measures, std::uint64_t staff, const SlurEnd& end);

}  // namespace tolvarine::score_reader
