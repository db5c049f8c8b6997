#include "notation/beam_heights.hpp"

#include <cmath>

namespace tolvarine::score_reader {

float beam_height_at(const BeamBand& b, float x) {
  if (std::fabs(b.x1 - b.x0) < 0.001f) return (b.y0 + b.y1) / 2;
  return b.y0 + (x - b.x0) * (b.y1 - b.y0) / (b.x1 - b.x0);
}

std::vector<float> beam_heights_at_stem(const std::vector<BeamBand>& beams, float stem_x, float stem_top,
                                        float stem_bottom, float examined_height, float e) {
  std::vector<float> out;
  for (const BeamBand& b : beams) {
    if (!(b.x0 - 0.5f <= stem_x && stem_x <= b.x1 + 0.5f)) continue;
    const float h = beam_height_at(b, stem_x);
    if (std::fabs(h - examined_height) < 2.5f * e && stem_top - 0.6f * e <= h && h <= stem_bottom + 0.6f * e)
      out.push_back(h);
  }
  return out;
}

}  // namespace tolvarine::score_reader
