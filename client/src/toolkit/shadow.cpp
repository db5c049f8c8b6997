/*
 * Builds a blurred shadow as one triangle mesh: a solid middle and a ring around it that fades
 * out. The same contour is made twice, smaller and larger, and the ring joins the two point by
 * point. That works only because both contours have the same number of points in the same order.
 */
#include "tolvarine/client/toolkit/shadow.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tolvarine::client::toolkit {
namespace {

// Both ends of an arc are included, so a corner has 9 points and a contour 36.
constexpr int kCornerSteps = 8;

// The contour of a rounded rectangle, clockwise from the top-left arc, with
// the same number of points for every radius.
void contour(Rect r, float radius, std::vector<Point>& out) {
  const Point centres[4] = {{r.left + radius, r.top + radius},
                            {r.right - radius, r.top + radius},
                            {r.right - radius, r.bottom - radius},
                            {r.left + radius, r.bottom - radius}};
  for (int corner = 0; corner < 4; ++corner) {
    for (int i = 0; i <= kCornerSteps; ++i) {
      // With y pointing down, corner 0 runs from pi (left) to 1.5 pi (up), and each later corner
      // starts a quarter turn further on.
      const double a = std::numbers::pi * (1.0 + 0.5 * corner + 0.5 * i / kCornerSteps);
      out.push_back({centres[corner].x + radius * static_cast<float>(std::cos(a)),
                     centres[corner].y + radius * static_cast<float>(std::sin(a))});
    }
  }
}

}  // namespace

MeshShape soft_shadow_mesh(Rect rect, float radius, const SoftShadow& s) {
  MeshShape mesh;
  Rect r{rect.left + s.offset.x - s.spread, rect.top + s.offset.y - s.spread, rect.right + s.offset.x + s.spread,
         rect.bottom + s.offset.y + s.spread};
  // Written as a negated test so that a NaN size also gives an empty mesh, as does a negative
  // spread that eats up the rectangle.
  if (!(r.width() > 0 && r.height() > 0) || s.color.a == 0) return mesh;
  const float half = std::max(0.0f, s.blur) / 2;
  // The fade reaches half the blur inwards, but no further than the middle. For a 100 by 10
  // rectangle with blur 20, half is 10 and inset 5, so the inner contour flattens to a line
  // instead of turning inside out.
  const float inset = std::min(half, std::min(r.width(), r.height()) / 2);
  const Rect inner{r.left + inset, r.top + inset, r.right - inset, r.bottom - inset};
  const Rect outer{r.left - half, r.top - half, r.right + half, r.bottom + half};
  const float limit = std::min(r.width(), r.height()) / 2;
  radius = std::clamp(radius, 0.0f, limit);
  std::vector<Point> in, out;
  contour(inner, std::clamp(radius - inset, 0.0f, std::min(inner.width(), inner.height()) / 2), in);
  contour(outer, radius + half, out);
  const auto n = static_cast<std::uint32_t>(in.size());
  const Color clear{};
  mesh.vertices.push_back({{(inner.left + inner.right) / 2, (inner.top + inner.bottom) / 2}, {}, s.color});
  for (Point p : in) mesh.vertices.push_back({p, {}, s.color});
  for (Point p : out) mesh.vertices.push_back({p, {}, clear});
  // Vertex 0 is the centre, 1 to n the inner contour, n + 1 to 2n the outer. Each step adds one
  // triangle of the middle and two of the ring; j wraps to 0 to close the loop. With n = 36 that
  // makes 73 vertices and 324 indices.
  for (std::uint32_t i = 0; i < n; ++i) {
    const std::uint32_t j = (i + 1) % n;
    mesh.indices.insert(mesh.indices.end(), {0, 1 + i, 1 + j});
    mesh.indices.insert(mesh.indices.end(), {1 + i, 1 + n + i, 1 + n + j, 1 + i, 1 + n + j, 1 + j});
  }
  return mesh;
}

}  // namespace tolvarine::client::toolkit
