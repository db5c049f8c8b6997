/*
 * Interpolates a beam's height at a stem and keeps it if it passes the limits scaled by `e`; the
 * list version drops the beams that fail.
 */
#include "notation/beam_heights.hpp"

#include <cmath>

namespace tolvarine::score_reader {

std::optional<float> beam_height_at_stem(const BeamLine& beam, float stem_x, float stem_top, float stem_bottom,
                                         float examined_height, float e) {
  if (!beam.spans(stem_x)) return std::nullopt;
  const float h = beam.y_at(stem_x);
  // Strict on the first limit: with e at 10, a height exactly 25 from the examined one fails.
  if (std::fabs(h - examined_height) < 2.5f * e && stem_top - 0.6f * e <= h && h <= stem_bottom + 0.6f * e) return h;
  return std::nullopt;
}

std::vector<float> beam_heights_at_stem(const std::vector<BeamLine>& beams, float stem_x, float stem_top,
                                        float stem_bottom, float examined_height, float e) {
  std::vector<float> out;
  for (const BeamLine& b : beams)
    if (const auto h = beam_height_at_stem(b, stem_x, stem_top, stem_bottom, examined_height, e)) out.push_back(*h);
  return out;
}

}  // namespace tolvarine::score_reader
