/*
 * Copies the quad out of each beam in a page drawing, keeping the beams' order.
 */
#include "tolvarine/core/transpose/drawing.hpp"

namespace tolvarine::core {

std::vector<Quad> beam_quads(const TransposedPageDrawing& drawing) {
  std::vector<Quad> out;
  out.reserve(drawing.beams.size());
  for (const TransposedBeam& beam : drawing.beams) out.push_back(beam.quad);
  return out;
}

}  // namespace tolvarine::core
