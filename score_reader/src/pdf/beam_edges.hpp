#pragma once
// Where the beams at a stem's free end begin: the edge a stem drawn into its
// beams stops at. Page fractions.

#include <optional>
#include <span>

#include "tolvarine/score_reader/pdf/page_primitives.hpp"

namespace tolvarine::score_reader {

// A stem as one run of strokes: their x range and their joint extent.
struct StemCluster {
  float x_lo = 0, x_hi = 0, y_top = 0, y_bottom = 0;
  friend bool operator==(const StemCluster&, const StemCluster&) = default;
};

// The inner edge of the beams that reach the free end f of a stem at x: the
// lowest beam bottom for a rising stem, the highest beam top for a falling
// one; none when no beam meets that end.
std::optional<float> beam_inner_edge(std::span<const FracQuad> quads, const StemCluster& stem, float x, float f,
                                     bool up, float sp);

}  // namespace tolvarine::score_reader
