/*
 * Lays out two kinds of violin guide as lines, rectangles, labels and dots in page pixels: a level
 * bow ruler and a free-angle shift line. The layout entry point sanitizes style and width and
 * converts the page fractions once, and the two helpers append to the same output and rely on
 * those cleaned values. While a guide is being drawn, the end-point functions at the bottom turn
 * the pointer position into a stored end point.
 */
#include "tolvarine/core/markup/geometry/violin_guide.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "markup/geometry/detail.hpp"

namespace tolvarine::core {

using namespace markup_detail;

namespace {

const char* division_label(BowDivision d) {
  switch (d) {
    case BowDivision::WholeBow: return "W.B.";
    case BowDivision::UpperHalf: return "U.H.";
    case BowDivision::LowerHalf: return "L.H.";
    case BowDivision::Middle: return "M.";
    case BowDivision::Frog: return "Fr.";
    case BowDivision::Point: return "Pt.";
  }
  return "";
}

const char* contact_label(ContactPoint c) {
  switch (c) {
    case ContactPoint::Tasto: return "Tasto";
    case ContactPoint::Ordinario: return "Ord.";
    case ContactPoint::Ponticello: return "Pont.";
  }
  return "";
}

Color contact_colour(ContactPoint c) {
  switch (c) {
    case ContactPoint::Tasto: return {70, 120, 200, 70};
    case ContactPoint::Ponticello: return {200, 70, 60, 70};
    case ContactPoint::Ordinario: break;
  }
  return {150, 150, 150, 50};
}

// Portamento waves get about one point per pixel; a runaway length from a
// damaged record must not exhaust memory.
constexpr float kMaxWavePoints = 100000.0f;

void layout_ruler(DiagramShapes& out, const ViolinGuideStyle& style, float w, V p0, V p1) {
  // A NaN end collapses the ruler onto its start point, so no NaN reaches the shapes through it.
  // Sorting the two ends lets the ruler be drawn in either direction.
  const float end_x = std::isnan(p1.x) ? p0.x : p1.x;
  const float xl = std::min(p0.x, end_x), xr = std::max(p0.x, end_x);
  const float y = p0.y, top = y - 6, bottom = y + 6;
  out.rects.push_back({xl, top, xr, bottom, contact_colour(style.contact_point)});
  auto line = [&](float ax, float ay, float bx, float by, float width) {
    out.lines.push_back({{{ax, ay}, {bx, by}}, width, false});
  };
  line(xl, top, xr, top, w);
  line(xl, bottom, xr, bottom, w);
  line(xl, top - 3, xl, bottom + 3, w);
  line(xr, top - 3, xr, bottom + 3, w);
  const unsigned n = style.subdivisions;
  // Draws only the inner ticks, as the ends have their own. Four subdivisions from 0 to 100 give
  // ticks at 25, 50 and 75; one subdivision gives none. The sanitized style keeps the divisor at 1
  // or more.
  for (unsigned j = 1; j < n; ++j) {
    const float x = xl + static_cast<float>(j) * (xr - xl) / static_cast<float>(n);
    line(x, top, x, bottom, 0.6f * w);
  }
  const float cx = (xl + xr) / 2;
  out.labels.push_back({division_label(style.division), cx, top - 11, 10});
  out.labels.push_back({contact_label(style.contact_point), cx, bottom + 11, 10});
}

void layout_shift(DiagramShapes& out, const ViolinGuideStyle& style, float w, V p0, V p1) {
  const V d = p1 - p0;
  const float len = d.length();
  // A line too short to have a direction is treated as pointing right, which avoids dividing by a
  // length near 0.
  const V u = len > 0.001f ? d / len : V{1, 0};
  V nrm{u.y, -u.x};
  // Flips the normal so that it always points up the page, or to the right for a vertical line.
  // The finger label therefore stays on the same side whichever way the shift was drawn.
  if (u.x < 0 || (u.x == 0 && u.y < 0)) nrm = {-u.y, u.x};

  ShapeLine main{{}, w, style.line_style == GuideLineStyle::Dashed};
  if (style.line_style == GuideLineStyle::Portamento) {
    float nf = std::max(std::ceil(len / 8.0f * 8.0f), 2.0f);
    // The negated comparison also catches NaN, which must be replaced before the cast because
    // converting NaN or an oversized float to unsigned is undefined.
    if (!(nf <= kMaxWavePoints)) nf = std::isnan(nf) ? 2.0f : kMaxWavePoints;
    const auto n = static_cast<unsigned>(nf);
    const float a = 0.5f * w + 2;
    const float pi = std::numbers::pi_v<float>;
    main.points.reserve(n + 1);
    for (unsigned k = 0; k <= n; ++k) {
      const float t = static_cast<float>(k) / static_cast<float>(n);
      // One wave takes 8 px, so a length of 80 gives 10 waves from 81 points. The second sine is 0
      // at both ends, so the wave swells in the middle and still meets the start point and the
      // arrow tip.
      const V p = p0 + u * (len * t) + nrm * (a * std::sin(2 * pi * len * t / 8) * std::sin(pi * t));
      main.points.push_back(p.shape());
    }
  } else {
    main.points = {p0.shape(), p1.shape()};
  }
  out.lines.push_back(std::move(main));

  const float h = 1.5f * w + 5;
  out.lines.push_back(chevron(p1, u, nrm, h, w));

  if (auto label = guide_finger_label(style)) {
    const V at = p0 + u * (len / 2) + nrm * (0.5f * w + 8);
    out.labels.push_back({std::move(*label), at.x, at.y, 10});
  }
  if (style.show_guide_note) {
    // Places the note dot 5 px before the arrowhead begins. With length 100 and width 2 the head
    // measures 8, so the dot sits 87 px along; on a very short line it stays at the start. It lies
    // opposite the finger label so the two don't collide.
    const float s = std::min(std::max(len - h - 5, 0.0f) / std::max(len, 0.001f), 1.0f);
    const V g = p0 + u * (len * s) - nrm * (0.5f * w + 7.5f);
    out.dots.push_back({g.x, g.y, 2.5f});
    const float arc_w = std::max(0.6f * w, 0.6f);
    // Two arcs of 120 degrees, one left and one right of the dot, look like brackets around it.
    for (float from : {120.0f, -60.0f}) {
      ShapeLine arc{{}, arc_w, false};
      for (int k = 0; k <= 6; ++k) {
        const float rad = (from + 20.0f * static_cast<float>(k)) * std::numbers::pi_v<float> / 180.0f;
        arc.points.push_back({g.x + 5 * std::cos(rad), g.y + 5 * std::sin(rad)});
      }
      out.lines.push_back(std::move(arc));
    }
  }
}

}  // namespace

// Fingers 0 to 4 are kept and higher ones are cleared, not clamped, so a bad value shows no finger
// rather than a wrong one.
ViolinGuideStyle sanitize_violin_guide_style(ViolinGuideStyle style) {
  if (style.start_finger && *style.start_finger >= 5) style.start_finger.reset();
  if (style.end_finger && *style.end_finger >= 5) style.end_finger.reset();
  style.subdivisions = std::clamp<std::uint8_t>(style.subdivisions, 1, 8);
  return style;
}

// Sanitizes its own copy, so it can be called with a raw style. Fingers 1 and 3 give "1-3", a
// single finger stands alone, and no finger gives no label.
std::optional<std::string> guide_finger_label(const ViolinGuideStyle& raw) {
  const ViolinGuideStyle style = sanitize_violin_guide_style(raw);
  if (style.start_finger && style.end_finger)
    return std::to_string(*style.start_finger) + "-" + std::to_string(*style.end_finger);
  if (style.start_finger) return std::to_string(*style.start_finger);
  if (style.end_finger) return std::to_string(*style.end_finger);
  return std::nullopt;
}

float clamp_guide_width(float width) { return std::isfinite(width) ? std::clamp(width, 0.5f, 6.0f) : 1.5f; }

DiagramShapes layout_violin_guide(const ViolinGuideData& guide, float page_width, float page_height) {
  const ViolinGuideStyle style = sanitize_violin_guide_style(guide.style);
  const float w = clamp_guide_width(guide.width);
  const V p0{guide.start.x * page_width, guide.start.y * page_height};
  DiagramShapes out;
  // The ruler takes the start's y for both ends, so a stored end y has no effect on it.
  if (guide.kind == ViolinGuideKind::BowRuler) layout_ruler(out, style, w, p0, {guide.end.x * page_width, p0.y});
  else layout_shift(out, style, w, p0, {guide.end.x * page_width, guide.end.y * page_height});
  return out;
}

// A drag under 6 px counts as a tap and gets a default length of a fifth of the page, cut off at
// the right edge. On a 600 px page, start 0.5 and pointer 0.505 are 3 px apart, so the end becomes
// 0.7.
float level_guide_end_x(float start_x, float pointer_x, float page_width) {
  const float px = clamp_unit(pointer_x);
  if (std::fabs(px - start_x) * page_width < 6) return std::min(start_x + 0.2f, 1.0f);
  return px;
}

std::optional<Point> violin_guide_end(ViolinGuideKind kind, Point start, Point pointer, float page_width,
                                      float page_height) {
  if (kind == ViolinGuideKind::BowRuler) return Point{level_guide_end_x(start.x, pointer.x, page_width), start.y};
  return free_guide_end(start, pointer, page_width, page_height);
}

}  // namespace tolvarine::core
