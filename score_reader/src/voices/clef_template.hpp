#pragma once
// Whether a shape drawn as paths looks like one of the clef templates of
// its font group.

#include <cstdint>
#include <span>

#include "tolvarine/score_reader/fonts/outline_match.hpp"

namespace tolvarine::score_reader {

// A shape as the outline recogniser offers it; width and height in the
// templates' units.
struct ClefShape {
  CoverageGrid print;
  std::uint32_t group = 0;
  float width = 0;
  float height = 0;
};

// True at the first clef template of the first list, then of the second, of
// the shape's group and size (within 4 % in height and 6 % in width) whose
// print lies within 6 bits of the shape's.
bool matches_clef_template(std::span<const OutlineTemplate> first, std::span<const OutlineTemplate> second,
                           const ClefShape& shape);

}  // namespace tolvarine::score_reader
