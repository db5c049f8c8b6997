#pragma once
// Slur resolution: the slur pieces of every staff of a page become the
// page's slurs tied to the notes they start and end on, the pieces left out
// with their reasons, and the slurs that cross the page turn. Pieces that
// end open at a system's end are paired with those that start open on the
// same staff of the next system.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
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

// A slur piece as a staff took it up: its box and the staff's index.
struct SlurCandidate {
  FracRect box;
  std::uint64_t staff = 0;
  friend bool operator==(const SlurCandidate&, const SlurCandidate&) = default;
};
inline const SlurCandidate& slur_candidate(const SlurCandidate& c) { return c; }

// The box of every candidate whose box equals, value for value, that of a
// candidate of another staff: the same curve taken up by two staves. In
// candidate order; a NaN equals nothing.
std::vector<FracRect> duplicate_boxes(std::span<const SlurCandidate> candidates);

// Removes every record whose candidate box is one of `boxes`, recording each
// as skipped with TwoStaves on its staff; the others keep their order.
// `slur_candidate(record)` gives a record's candidate.
template <typename Record>
void remove_duplicate_symbols(std::vector<Record>& records, std::span<const FracRect> boxes,
                              std::vector<SlurSkip>& slur_skips) {
  std::vector<Record> kept;
  for (Record& r : records) {
    const SlurCandidate& c = slur_candidate(r);
    if (std::find(boxes.begin(), boxes.end(), c.box) != boxes.end())
      slur_skips.push_back({c.staff, SlurSkipReason::TwoStaves});
    else kept.push_back(std::move(r));
  }
  records = std::move(kept);
}

// pieces: one list per staff of the page, indexed like `staves`.
SlurResolution resolve_slurs(const std::vector<std::vector<SlurPiece>>& pieces, const std::vector<Measure>& measures,
                             const std::vector<Staff>& staves);

// An open end (monostate), the note an end rests on, or why it rests on none.
using SlurEndPlace = std::variant<std::monostate, NoteRef, SlurSkipReason>;
SlurEndPlace locate_slur_end(const std::vector<Measure>& measures, std::uint64_t staff, const SlurEnd& end);

}  // namespace tolvarine::score_reader
