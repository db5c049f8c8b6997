#pragma once
// Crescendo and diminuendo wedges of a page: their staff, the note each
// starts at, the place in the music where it stops, and the pieces cut by a
// system break joined to the piece that continues them.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "tolvarine/score_reader/pdf/page_primitives.hpp"
#include "tolvarine/score_reader/reading/model.hpp"

namespace tolvarine::score_reader {

// First the wedges drawn as three-point paths, then those drawn as two lines,
// each in its list's order. Reads the staves, measures and `slur_engraver`
// of the page so far.
std::vector<Hairpin> read_hairpins(const PagePrimitives& page, const PageNotation& so_far);

// The staff a wedge from x0 to x1 at height y with the given opening belongs
// to, with the staff's unit (a staff space as a width); none when the wedge
// is too short, opens too little or too much, or lies inside the staff or
// more than 8 spaces away from it.
std::optional<std::pair<std::size_t, float>> hairpin_staff(const std::vector<Staff>& staves, float aspect, float x0,
                                                           float x1, float y, float aperture);

// A wedge found on a staff, before it is placed in the music.
struct HairpinCandidate {
  std::size_t staff = 0;
  Wedge wedge = Wedge::Crescendo;
  float x0 = 0, x1 = 0, y = 0;
  float unit = 0;
  // 2 when the narrow end is closed; else the wedge's value (0 crescendo,
  // 1 diminuendo) for a wedge whose narrow end stays open.
  std::uint8_t shape = 2;
  float start_factor = 0;  // where the start note is looked for, in units right of x0
};
inline constexpr std::uint8_t kClosedWedge = 2;

// The hairpin of a candidate, `joined` left none; a staff past the page's
// staves leaves it without start, stop and edges.
Hairpin place_hairpin(const PageNotation& page, const HairpinCandidate& candidate);

// The hairpins that come in on `staff` with the wedge of `run_on`, by index.
std::vector<std::size_t> continuation_candidates(const std::vector<Hairpin>& hairpins, std::uint64_t staff,
                                                 const Hairpin& run_on);

}  // namespace tolvarine::score_reader
