#pragma once
// The plain 2-D values every module shares: a point, an axis-aligned
// rectangle and a 2x3 affine matrix, all in 32-bit floats. What the
// coordinates mean (page points, normalised page fractions, pixels) is the
// caller's; a module that needs a meaning of its own gives the type a name
// with `using` rather than a second struct.

#include <algorithm>

namespace tolvarine::base {

struct Point {
  float x = 0;
  float y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

// Left <= right and top <= bottom for a well-formed rectangle; y grows
// downwards or upwards as the caller's space does.
struct Rect {
  float left = 0;
  float top = 0;
  float right = 0;
  float bottom = 0;

  float width() const noexcept { return right - left; }
  float height() const noexcept { return bottom - top; }
  bool contains(Point p) const noexcept { return p.x >= left && p.x <= right && p.y >= top && p.y <= bottom; }
  bool intersects(const Rect& o) const noexcept {
    return left <= o.right && o.left <= right && top <= o.bottom && o.top <= bottom;
  }
  // The smallest rectangle holding both.
  Rect united(const Rect& o) const noexcept {
    return {std::min(left, o.left), std::min(top, o.top), std::max(right, o.right), std::max(bottom, o.bottom)};
  }
  friend bool operator==(const Rect&, const Rect&) = default;
};

// Affine 2x3 matrix (a b c d e f): (x, y) -> (a x + c y + e, b x + d y + f),
// PDF's convention.
struct Matrix {
  float a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;

  Point apply(Point p) const noexcept { return {a * p.x + c * p.y + e, b * p.x + d * p.y + f}; }
  friend bool operator==(const Matrix&, const Matrix&) = default;
};

// The matrix that applies m first and then n (PDF's m x n).
inline Matrix concat(const Matrix& m, const Matrix& n) noexcept {
  return {m.a * n.a + m.b * n.c, m.a * n.b + m.b * n.d,       m.c * n.a + m.d * n.c,
          m.c * n.b + m.d * n.d, m.e * n.a + m.f * n.c + n.e, m.e * n.b + m.f * n.d + n.f};
}

}  // namespace tolvarine::base
