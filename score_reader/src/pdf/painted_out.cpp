/*
 * Finds the recorded marks that lie under opaque white quadrilaterals, and flags, removes or cuts
 * them. Every mark except a vertical line is reduced to a few key points, which point_is_covered
 * tests in points with a slack of 0.3. A mark is covered when one quadrilateral holds all its key
 * points; arcs instead gather covered points in a book over several fills. Vertical lines are cut
 * into the pieces that still show. Where lists share an index the caller gets flags to apply to
 * all of them, while the other lists are edited in place.
 */
#include "pdf/painted_out.hpp"

#include <algorithm>
#include <cmath>

namespace tolvarine::score_reader {

// After a box test, measures the point's distance from each edge and asks that it lie on the same
// side of them all. The side is taken from the first edge that settles it, so corners may run
// either way round, but they must be in order.
bool point_is_covered(FracPoint fp, const FracQuad& region, SizeInPoints size) {
  const float px = fp.x * size[0], py = fp.y * size[1];
  float x0 = INFINITY, x1 = -INFINITY, y0 = INFINITY, y1 = -INFINITY;
  std::array<std::array<float, 2>, 4> c;
  for (int k = 0; k < 4; ++k) {
    c[k] = {region.p[k].x * size[0], region.p[k].y * size[1]};
    x0 = std::min(x0, c[k][0]), x1 = std::max(x1, c[k][0]);
    y0 = std::min(y0, c[k][1]), y1 = std::max(y1, c[k][1]);
  }
  // A degenerate region covers at most its own box (plus the 0.3 slack):
  // without this a region whose edges are all too short to decide would
  // cover the whole page, and a zero-width one everything along its line.
  if (!(px >= x0 - 0.3f && px <= x1 + 0.3f && py >= y0 - 0.3f && py <= y1 + 0.3f)) return false;
  int sign = 0;
  bool decided = false;
  for (int k = 0; k < 4; ++k) {
    const auto& a = c[k];
    const auto& b = c[(k + 1) % 4];
    const float ex = b[0] - a[0], ey = b[1] - a[1];
    const float len = std::hypot(ex, ey);
    // An edge without length has no direction, and dividing by it would spoil the distance.
    if (len < 0.000001f) continue;
    decided = true;
    // The signed distance from the edge's line, in points: for the edge (0,0) to (10,0) and the
    // point (5,2) it is 10 * 2 / 10 = 2.
    const float d = (ex * (py - a[1]) - ey * (px - a[0])) / len;
    if (sign == 0) {
      // A point within 0.3 of the line fixes no side and leaves that to a later edge.
      if (std::fabs(d) > 0.3f) sign = d > 0 ? 1 : -1;
    } else if (sign * d < -0.3f) {
      return false;
    }
  }
  // Stays false when all four corners coincide, so such a region covers nothing.
  return decided;
}

namespace {

// All the points must lie under the same quadrilateral: two that meet in the middle of a mark do
// not cover it together. An empty white list covers nothing.
template <std::size_t N>
bool covered_by_one(const std::array<FracPoint, N>& pts, const std::vector<FracQuad>& white, SizeInPoints size) {
  for (const FracQuad& r : white) {
    bool all = true;
    for (const FracPoint& p : pts)
      if (!point_is_covered(p, r, size)) {
        all = false;
        break;
      }
    if (all) return true;
  }
  return false;
}

std::array<FracPoint, 4> corners(const FracRect& b) {
  return {FracPoint{b.left, b.top}, {b.right, b.top}, {b.right, b.bottom}, {b.left, b.bottom}};
}

template <typename T, typename F>
void remove_if_covered(std::vector<T>& list, F covered) {
  list.erase(std::remove_if(list.begin(), list.end(), covered), list.end());
}

}  // namespace

std::vector<bool> covered_glyph_flags(const PagePrimitives& page, const std::vector<FracQuad>& white,
                                      SizeInPoints size) {
  std::vector<bool> out(page.glyphs.size(), false);
  if (white.empty()) return out;
  for (std::size_t i = 0; i < page.glyphs.size(); ++i) {
    const TextGlyph& g = page.glyphs[i];
    // A glyph with an outline is tested by the corners of its box, any other by the two ends of
    // its extent at its own height.
    if (i < page.glyph_paths.size() && page.glyph_paths[i])
      out[i] = covered_by_one(corners(page.glyph_paths[i]->box), white, size);
    else out[i] = covered_by_one(std::array<FracPoint, 2>{FracPoint{g.x, g.y}, {g.x + g.extent, g.y}}, white, size);
  }
  return out;
}

std::vector<bool> covered_text_flags(const std::vector<PageText>& texts, const std::vector<FracQuad>& white,
                                     SizeInPoints size) {
  std::vector<bool> out(texts.size(), false);
  if (white.empty()) return out;
  for (std::size_t i = 0; i < texts.size(); ++i) out[i] = covered_by_one(corners(texts[i].box), white, size);
  return out;
}

void remove_covered_text_boxes(std::vector<TextBox>& boxes, const std::vector<FracQuad>& white, SizeInPoints size) {
  if (white.empty()) return;
  remove_if_covered(boxes, [&](const TextBox& b) { return covered_by_one(corners(b.box), white, size); });
}

void remove_covered_horizontals(std::vector<HorizontalLine>& lines, const std::vector<FracQuad>& white,
                                SizeInPoints size) {
  if (white.empty()) return;
  // The two ends decide: white over the middle alone leaves the line whole.
  remove_if_covered(lines, [&](const HorizontalLine& l) {
    return covered_by_one(std::array<FracPoint, 2>{FracPoint{l.x_from, l.y}, {l.x_to, l.y}}, white, size);
  });
}

void remove_covered_boxes(std::vector<FracRect>& boxes, const std::vector<FracQuad>& white, SizeInPoints size) {
  if (white.empty()) return;
  remove_if_covered(boxes, [&](const FracRect& b) { return covered_by_one(corners(b), white, size); });
}

void remove_covered_shapes(std::vector<ShapeRecord>& shapes, const std::vector<FracQuad>& white, SizeInPoints size) {
  if (white.empty()) return;
  remove_if_covered(shapes, [&](const ShapeRecord& s) { return covered_by_one(corners(s.box), white, size); });
}

bool quad_survives_white(const std::array<FracPoint, 4>& q, const std::vector<FracQuad>& white, SizeInPoints size) {
  return !covered_by_one(q, white, size);
}

void remove_covered_triples(std::vector<BracketHook>& hooks, const std::vector<FracQuad>& white, SizeInPoints size) {
  if (white.empty()) return;
  // The points are both ends of the level piece and the far end of the hook.
  remove_if_covered(hooks, [&](const BracketHook& h) {
    return covered_by_one(std::array<FracPoint, 3>{FracPoint{h.x_from, h.y}, {h.x_to, h.y}, {h.hook_x, h.hook_end_y}},
                          white, size);
  });
}

void remove_covered_point_triples(std::vector<WedgeFigure>& wedges, const std::vector<FracQuad>& white,
                                  SizeInPoints size) {
  if (white.empty()) return;
  remove_if_covered(wedges, [&](const WedgeFigure& w) {
    return covered_by_one(std::array<FracPoint, 3>{w.end_a, w.apex, w.end_b}, white, size);
  });
}

std::vector<bool> covered_region_flags(const std::vector<Arc>& arcs,
                                       const std::vector<std::vector<ProfileSample>>& profiles,
                                       std::vector<std::vector<std::size_t>>& book, const std::vector<FracQuad>& white,
                                       SizeInPoints size) {
  std::vector<bool> out(arcs.size(), false);
  if (white.empty()) return out;
  book.resize(arcs.size());
  for (std::size_t i = 0; i < arcs.size(); ++i) {
    std::vector<FracPoint> keys;
    // Each profile sample gives its upper and lower edge as key points, which follow the curve
    // more closely than the box. An arc with an empty profile falls back to its box corners.
    if (i < profiles.size() && !profiles[i].empty()) {
      for (const ProfileSample& s : profiles[i]) keys.push_back({s.x, s.y_top}), keys.push_back({s.x, s.y_bottom});
    } else {
      for (FracPoint p : corners(arcs[i].box)) keys.push_back(p);
    }
    auto& marks = book[i];
    // Marks belong to the key points by position, so they start again from zero if the number of
    // points has changed.
    if (marks.size() != keys.size()) marks.assign(keys.size(), 0);
    bool all = true;
    for (std::size_t k = 0; k < keys.size(); ++k) {
      // A point once covered stays covered. When one fill hides an arc's left half and a later one
      // its right half, the second fill completes the marks and the arc is flagged.
      if (!marks[k])
        for (const FracQuad& r : white)
          if (point_is_covered(keys[k], r, size)) {
            marks[k] = 1;
            break;
          }
      all = all && marks[k];
    }
    out[i] = all;
  }
  return out;
}

// Finds where the vertical at x crosses the quadrilateral's edges and takes the stretch between
// the lowest and highest crossing as hidden. A line that is missed comes back as it was given; cut
// pieces run from the smaller y to the larger.
std::vector<std::pair<float, float>> cut_vertical_line(float x, float y_from, float y_to, const FracQuad& q, float W,
                                                       float H) {
  const float X = x * W;
  const float top = std::min(y_from, y_to) * H, bottom = std::max(y_from, y_to) * H;
  std::vector<float> ys;
  for (int k = 0; k < 4; ++k) {
    const float ax = q.p[k].x * W, ay = q.p[k].y * H;
    const float bx = q.p[(k + 1) % 4].x * W, by = q.p[(k + 1) % 4].y * H;
    if (X < std::min(ax, bx) - 0.3f || X > std::max(ax, bx) + 0.3f) continue;
    // An edge running along the line has no single crossing, so both its ends count. Elsewhere the
    // position is clamped, as the slack lets x lie a little beyond the edge.
    if (std::fabs(bx - ax) < 0.0001f) {
      ys.push_back(ay), ys.push_back(by);
    } else {
      const float t = std::clamp((X - ax) / (bx - ax), 0.0f, 1.0f);
      ys.push_back(ay + t * (by - ay));
    }
  }
  if (ys.size() < 2) return {{y_from, y_to}};
  const float lo = *std::min_element(ys.begin(), ys.end());
  const float hi = *std::max_element(ys.begin(), ys.end());
  if (lo > bottom + 0.3f || hi < top - 0.3f) return {{y_from, y_to}};
  std::vector<std::pair<float, float>> out;
  // Remainders shorter than one point are dropped. With a line from 100 to 200 and white from 150
  // to 199.5, the piece from 100 to 150 stays and the last 0.5 goes.
  if (lo - top >= 1) out.push_back({top / H, lo / H});
  if (bottom - hi >= 1) out.push_back({hi / H, bottom / H});
  return out;
}

std::vector<std::pair<float, float>> cut_vertical_lines(float x, float y_from, float y_to,
                                                        const std::vector<FracQuad>& white, float W, float H) {
  // Each quadrilateral cuts what the ones before it left, so the order does not matter much and an
  // emptied list stays empty.
  std::vector<std::pair<float, float>> pieces{{y_from, y_to}};
  for (const FracQuad& q : white) {
    std::vector<std::pair<float, float>> next;
    for (auto [a, b] : pieces)
      for (auto piece : cut_vertical_line(x, a, b, q, W, H)) next.push_back(piece);
    pieces = std::move(next);
  }
  return pieces;
}

}  // namespace tolvarine::score_reader
