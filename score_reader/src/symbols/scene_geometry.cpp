/*
 * Compares boxes and vertical pieces by small tolerances, to check a shape's neighbours, join
 * broken vertical lines and widen an edge over a parenthesis. The functions share no state and can
 * be called in any order. Neighbour and parenthesis tolerances scale with the unit passed in,
 * while those for joining lines are fixed distances.
 */
#include "symbols/scene_geometry.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "tolvarine/base/sorting.hpp"

namespace tolvarine::score_reader {
namespace {

// Total order of floats as a sortable integer.
std::int32_t total_key(float f) {
  std::int32_t i = std::bit_cast<std::int32_t>(f);
  // Flipping the lower 31 bits of negative floats makes larger magnitudes sort lower, so -2 comes
  // before -1. NaN gets a fixed place as well, which keeps the sort's ordering valid.
  return i < 0 ? std::int32_t(i ^ 0x7fffffff) : i;
}

}  // namespace

bool shapes_beside_recognised(std::size_t reference_index, std::span<const ShapeRecord> shapes, float sx, float sy,
                              float u, const ShapeRecognised& recognised) {
  if (reference_index >= shapes.size()) return true;
  const FracRect& r = shapes[reference_index].box;
  float rx0 = r.left * sx, rx1 = r.right * sx, ry0 = r.top * sy, ry1 = r.bottom * sy;
  float ref_w = rx1 - rx0, ref_h = ry1 - ry0;
  for (std::size_t i = 0; i < shapes.size(); ++i) {
    if (i == reference_index) continue;
    const FracRect& b = shapes[i].box;
    float x0 = b.left * sx, x1 = b.right * sx, y0 = b.top * sy, y1 = b.bottom * sy;
    float left = x0 - rx1, right = rx0 - x1;
    // The distance on whichever side the shape stands, negative on overlap. For a reference from
    // 10 to 14 and a shape from 15 to 18, left is 1, right is -8 and the gap is 1.
    float gap = std::isnan(right) ? left : std::max(left, right);
    bool side = gap >= -0.2f * u && gap < 0.6f * u && 2 * ref_w > x1 - x0;
    bool band = std::fabs((y0 + y1) - (ry0 + ry1)) * 0.5f < 0.3f * ref_h && y1 - y0 > 0.7f * ref_h;
    if (side && band && !recognised(shapes[i])) return false;
  }
  return true;
}

std::vector<VerticalPiece> merge_vertical_runs(std::vector<VerticalPiece> pieces, bool allow_overlap, bool strict) {
  // Sorting by x and then top lets the loop compare a piece with the last run alone.
  base::sort_stable(pieces.begin(), pieces.end(), [](const VerticalPiece& a, const VerticalPiece& b) {
    if (total_key(a.x) != total_key(b.x)) return total_key(a.x) < total_key(b.x);
    return total_key(a.top) < total_key(b.top);
  });
  std::vector<VerticalPiece> out;
  for (const auto& p : pieces) {
    if (!out.empty()) {
      VerticalPiece& l = out.back();
      bool join = false;
      if (std::fabs(l.x - p.x) < 0.2f) {
        // With a run ending at 100, a piece starting at 99.7 joins unless strict is set without
        // allow_overlap; one starting at 90 joins only with allow_overlap.
        if (std::fabs(p.top - l.bottom) < 0.5f) join = !(strict && p.top < l.bottom - 0.2f && !allow_overlap);
        else join = allow_overlap && l.bottom >= p.top;
      }
      if (join) {
        // The maximum keeps a piece lying inside the run from shortening it.
        if (!std::isnan(p.bottom)) l.bottom = std::max(l.bottom, p.bottom);
        continue;
      }
    }
    out.push_back(p);
  }
  return out;
}

float paren_right_edge(std::span<const PlacedSymbol> placed, float ref_x, float ref_width, float ref_y, float edge,
                       float u) {
  float result = edge;
  float right = ref_x + ref_width;
  for (const auto& s : placed) {
    if (s.symbol.kind != SymbolKind::Paren || !(std::fabs(s.y - ref_y) < 0.5f * u)) continue;
    // Measured from the reference's own right edge, not the growing result, so the order of the
    // symbols does not matter.
    if (!(s.x > right - 0.2f * u && s.x < right + 0.5f * u)) continue;
    float e = s.x + s.width;
    if (!std::isnan(e)) result = std::max(result, e);
  }
  return result;
}

}  // namespace tolvarine::score_reader
