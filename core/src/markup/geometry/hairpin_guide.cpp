/*
 * Scales a guide's page-relative ends to page units and lays it out as a wedge or an arrow. The
 * layout and hairpin_opening_ends both build on frame_of, so the opening ends returned are the
 * very points the wedge is drawn to.
 */
#include "tolvarine/core/markup/geometry/hairpin_guide.hpp"

#include <algorithm>
#include <cmath>

#include "markup/geometry/detail.hpp"

namespace tolvarine::core {

using namespace markup_detail;

namespace {

// The line width, both ends in page units, the unit direction u from p0 to p1, its normal n, and
// half the aperture in a.
struct Frame {
  float w;
  V p0, p1, u, n;
  float a;
};

Frame frame_of(const HairpinGuideData& g, float page_width, float page_height) {
  Frame f;
  f.w = clamp_hairpin_width(g.width);
  f.p0 = {g.start.x * page_width, g.start.y * page_height};
  f.p1 = {g.end.x * page_width, g.end.y * page_height};
  const V d = f.p1 - f.p0;
  const float len = d.length();
  // Ends that nearly coincide have no usable direction, and dividing by a zero length would give
  // NaN, so a horizontal direction stands in.
  if (len > 0.001f) {
    f.u = d / len;
    f.n = {-f.u.y, f.u.x};
  } else {
    f.u = {1, 0};
    f.n = {0, 1};
  }
  f.a = clamp_hairpin_aperture(g.aperture) / 2;
  return f;
}

}  // namespace

// std::clamp would let a NaN through, so non-finite widths are caught first; infinity gives 1.5,
// not 8.
float clamp_hairpin_width(float width) { return std::isfinite(width) ? std::clamp(width, 1.0f, 8.0f) : 1.5f; }

float clamp_hairpin_aperture(float aperture) {
  return std::isfinite(aperture) ? std::clamp(aperture, 6.0f, 32.0f) : 12.0f;
}

DiagramShapes layout_hairpin_guide(const HairpinGuideData& guide, float page_width, float page_height) {
  const Frame f = frame_of(guide, page_width, page_height);
  const bool dashed = guide.style.dashed;
  DiagramShapes out;
  switch (guide.kind) {
    case HairpinKind::Crescendo:
      // One line through three points with the tip in the middle. From (100, 100) to (200, 100)
      // with aperture 12 it runs (200, 106), (100, 100), (200, 94).
      out.lines.push_back({{(f.p1 + f.n * f.a).shape(), f.p0.shape(), (f.p1 - f.n * f.a).shape()}, f.w, dashed});
      break;
    case HairpinKind::Decrescendo:
      out.lines.push_back({{(f.p0 + f.n * f.a).shape(), f.p1.shape(), (f.p0 - f.n * f.a).shape()}, f.w, dashed});
      break;
    case HairpinKind::Arrow:
      out.lines.push_back({{f.p0.shape(), f.p1.shape()}, f.w, dashed});
      // The head grows with the line width, 7.25 long at width 1.5, and stays solid when the shaft
      // is dashed.
      out.lines.push_back(chevron(f.p1, f.u, f.n, 1.5f * f.w + 5, f.w));
      break;
  }
  return out;
}

std::optional<std::pair<ShapePoint, ShapePoint>> hairpin_opening_ends(const HairpinGuideData& guide, float page_width,
                                                                      float page_height) {
  const Frame f = frame_of(guide, page_width, page_height);
  switch (guide.kind) {
    case HairpinKind::Crescendo: return std::pair{(f.p1 + f.n * f.a).shape(), (f.p1 - f.n * f.a).shape()};
    case HairpinKind::Decrescendo: return std::pair{(f.p0 + f.n * f.a).shape(), (f.p0 - f.n * f.a).shape()};
    case HairpinKind::Arrow: break;
  }
  return std::nullopt;
}

std::optional<Point> hairpin_guide_end(Point start, Point pointer, float page_width, float page_height) {
  return free_guide_end(start, pointer, page_width, page_height);
}

}  // namespace tolvarine::core
