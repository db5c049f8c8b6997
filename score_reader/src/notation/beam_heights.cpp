#include "notation/beam_heights.hpp"

#include <cmath>

namespace tolvarine::score_reader {

std::vector<float> beam_heights_at_stem(const std::vector<BeamLine>& beams, float stem_x, float stem_top,
                                        float stem_bottom, float examined_height, float e) {
  std::vector<float> out;
  for (const BeamLine& b : beams) {
    if (!b.spans(stem_x)) continue;
    const float h = b.y_at(stem_x);
    if (std::fabs(h - examined_height) < 2.5f * e && stem_top - 0.6f * e <= h && h <= stem_bottom + 0.6f * e)
      out.push_back(h);
  }
  return out;
}

}  // namespace tolvarine::score_reader
