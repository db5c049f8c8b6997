/*
 * Lays out pedal lines, finger substitutions and hand-distribution marks as lines and labels, and
 * tells which part of such a guide a pointer touches. Layout and hit test both start from
 * guide_frame, which scales the stored page fractions to page units, so the two agree on where the
 * ends lie. The hit test tries the ends and notches first, then runs the full layout again to test
 * the drawn labels and lines.
 */
#include "tolvarine/core/markup/geometry/piano_guide.hpp"
#include "tolvarine/base/unicode.hpp"
#include "tolvarine/core/tools/choice_dials.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "markup/geometry/detail.hpp"
#include "tolvarine/core/markup/geometry/violin_guide.hpp"
#include "tolvarine/core/markup/labels.hpp"

namespace tolvarine::core {

using namespace markup_detail;

namespace {

struct GuideFrame {
  V s, e;
  float m;
};

// A pedal line takes the start's y for both ends, so it stays level whatever end.y holds. A width
// that is not finite becomes 1.5, since std::clamp would let a NaN through.
GuideFrame guide_frame(const PianoGuideData& g, float W, float H) {
  const float ey = g.kind == PianoGuideKind::PedalLine ? g.start.y : g.end.y;
  const float m = std::isfinite(g.width) ? std::clamp(g.width, 0.5f, 6.0f) : 1.5f;
  return {{g.start.x * W, g.start.y * H}, {g.end.x * W, ey * H}, m};
}

// The open arrowhead with its tip at `tip`, pointing along the unit `d`.
ShapeLine arrowhead(V tip, V d, float m) { return chevron(tip, d, {-d.y, d.x}, 1.5f * m + 5, m); }

// The ends are sorted by x, so notches count from the left end whichever way the guide was drawn.
// With x0 = 100 and x1 = 300 a notch of 0.5 peaks at x = 200 between feet at 196 and 204. Notches
// must ascend for the line to run steadily to the right.
void layout_pedal_line(DiagramShapes& out, const PianoGuideData& g, const GuideFrame& f) {
  const float x0 = std::min(f.s.x, f.e.x), x1 = std::max(f.s.x, f.e.x), y = f.s.y;
  ShapeLine main{{{x0, y}}, f.m, g.style.half_pedal};
  main.points.reserve(g.notches.size() * 3 + 2);
  for (float n : g.notches) {
    const float x = x0 + n * (x1 - x0);
    main.points.insert(main.points.end(), {{x - 4, y}, {x, y - 8}, {x + 4, y}});
  }
  main.points.push_back({x1, y});
  out.lines.push_back(std::move(main));
  out.lines.push_back({{{x0, y - 10}, {x0, y}}, f.m, false});
  out.lines.push_back({{{x1, y - 10}, {x1, y}}, f.m, false});
}

struct Direction {
  float g;  // the guide's length
  V u;      // its unit direction, (1, 0) when it has none
  V n;      // the unit normal up the page, or to the right of a vertical guide
};

Direction direction_of(const GuideFrame& f) {
  const V d = f.e - f.s;
  const float g = d.length();
  const V u = g > 0.001f ? d / g : V{1, 0};
  // y grows down the page, so the normal is picked to have a negative y: u = (0.6, 0.8) gives
  // (0.8, -0.6), and the opposite direction gives the same.
  const V n = u.x > 0 ? V{u.y, -u.x} : u.x < 0 ? V{-u.y, u.x} : V{std::fabs(u.y), 0};
  return {g, u, n};
}

void add_label(DiagramShapes& out, const char* text, V at) { out.labels.push_back({text, at.x, at.y, 11}); }

// The curve from `from` to `to` sagging by `sag` (a vector) at its middle, 13 points.
std::vector<ShapePoint> bowed_curve_points(V from, V to, V sag) {
  std::vector<ShapePoint> points;
  points.reserve(13);
  for (int i = 0; i <= 12; ++i) {
    const float t = static_cast<float>(i) / 12;
    points.push_back((from + (to - from) * t + sag * std::sin(std::numbers::pi_v<float> * t)).shape());
  }
  return points;
}

void layout_substitution(DiagramShapes& out, const PianoGuideData& g, const GuideFrame& f) {
  static constexpr const char* kPairs[7][2] = {{"1", "2"}, {"2", "1"}, {"4", "5"}, {"5", "4"},
                                               {"3", "4"}, {"4", "3"}, {"1", "3"}};
  const Direction d = direction_of(f);
  const bool dashed = g.style.dashed;
  // The first seven marks index kPairs and get a straight arrow between two digits; the later ones
  // go on to the bowed arrow below.
  const auto mark = static_cast<std::size_t>(g.style.substitution);
  if (mark < 7) {
    add_label(out, kPairs[mark][0], f.s);
    add_label(out, kPairs[mark][1], f.e);
    // Seven units are cut at each end to clear the digits, so a guide of 14 or less has no line
    // left to draw.
    if (d.g > 14) {
      const V tip = f.e - d.u * 7;
      out.lines.push_back({{(f.s + d.u * 7).shape(), tip.shape()}, f.m, dashed});
      out.lines.push_back(arrowhead(tip, d.u, f.m));
    }
    return;
  }
  const bool thumb = g.style.substitution == SubstitutionMark::ThumbUnder;
  add_label(out, thumb ? "1" : g.style.substitution == SubstitutionMark::CrossOver3 ? "3" : "4", f.s);
  if (!(d.g > 7)) return;
  const float h = std::clamp(0.3f * d.g, 4.0f, 16.0f);
  ShapeLine curve{bowed_curve_points(f.s + d.u * 7, f.e, d.n * (thumb ? -h : h)), f.m, dashed};
  // Copied before the curve is moved away. The arrowhead follows the last segment of the curve,
  // not the straight line between the ends.
  const ShapePoint a = curve.points[11], b = curve.points[12];
  const V last{b.x - a.x, b.y - a.y};
  out.lines.push_back(std::move(curve));
  out.lines.push_back(arrowhead(f.e, last / std::max(last.length(), 0.001f), f.m));
}

void layout_hand_distribution(DiagramShapes& out, const PianoGuideData& g, const GuideFrame& f) {
  const Direction d = direction_of(f);
  switch (g.style.hand) {
    case HandMark::RightBracket:
    case HandMark::LeftBracket: {
      const V a{-d.u.y, d.u.x};
      // Turns the normal so that q points down the page for a level bracket and to the right for
      // any other.
      const bool flip = std::fabs(d.u.y) <= 0.001f ? a.y < 0 : !(a.x > 0);
      const V q = flip ? a * -1 : a;
      const bool right = g.style.hand == HandMark::RightBracket;
      const V b = right ? q : q * -1;
      out.lines.push_back({{(f.s + b * 6).shape(), f.s.shape(), f.e.shape(), (f.e + b * 6).shape()}, f.m, false});
      // Distance from the line to the label's centre: half the label's extent across the line,
      // half the stroke and a gap of 3. A level bracket of width 2 gives 5.5 + 1 + 3 = 9.5, a
      // vertical one 10.6.
      const float r = 5.5f * std::fabs(b.y) + 3.3f * 2 * std::fabs(b.x) + f.m / 2 + 3;
      add_label(out, right ? "RH" : "LH", (f.s + f.e) * 0.5f - b * r);
      break;
    }
    case HandMark::ClefCrossUp:
    case HandMark::ClefCrossDown: {
      const bool level = f.s.y == f.e.y;
      // The arrow starts at the lower end for ClefCrossUp and at the upper end for ClefCrossDown.
      // A level guide runs start to end for the first and end to start for the second.
      const bool s_first = g.style.hand == HandMark::ClefCrossUp ? level || f.s.y > f.e.y : !level && f.s.y < f.e.y;
      const V from = s_first ? f.s : f.e, to = s_first ? f.e : f.s;
      out.lines.push_back({{from.shape(), to.shape()}, f.m, false});
      if (d.g > 0.001f) out.lines.push_back(arrowhead(to, (to - from) / d.g, f.m));
      break;
    }
    case HandMark::ChordSplit:
      out.lines.push_back({{f.s.shape(), f.e.shape()}, f.m, true});
      for (V p : {f.s, f.e}) out.lines.push_back({{(p - d.n * 4).shape(), (p + d.n * 4).shape()}, f.m, false});
      break;
  }
}

}  // namespace

DiagramShapes layout_piano_guide(const PianoGuideData& guide, float page_width, float page_height) {
  const GuideFrame f = guide_frame(guide, page_width, page_height);
  DiagramShapes out;
  switch (guide.kind) {
    case PianoGuideKind::PedalLine: layout_pedal_line(out, guide, f); break;
    case PianoGuideKind::Substitution: layout_substitution(out, guide, f); break;
    case PianoGuideKind::HandDistribution: layout_hand_distribution(out, guide, f); break;
  }
  return out;
}

std::optional<PianoGuideHit> piano_guide_hit(const PianoGuideData& guide, float page_width, float page_height,
                                             Point query, float t) {
  const float z = std::isfinite(t) && t > 0 ? t : 1.0f;
  const GuideFrame f = guide_frame(guide, page_width, page_height);
  const ShapePoint q{query.x, query.y};
  // The end is tested before the start, so where their reaches overlap the end is the one that is
  // grabbed.
  if (distance(q, f.e.shape()) <= 10 * z) return PianoGuideHit{kPianoGuideEnd};
  if (distance(q, f.s.shape()) <= 10 * z) return PianoGuideHit{kPianoGuideStart};
  if (guide.kind == PianoGuideKind::PedalLine) {
    const float x0 = std::min(f.s.x, f.e.x), x1 = std::max(f.s.x, f.e.x);
    // The index is returned as a std::uint8_t, so kMaxGrabbedNotches must not exceed 256.
    const std::size_t count = std::min(guide.notches.size(), kMaxGrabbedNotches);
    for (std::size_t i = 0; i < count; ++i)
      if (distance(q, {x0 + guide.notches[i] * (x1 - x0), f.s.y - 4}) <= 10 * z)
        return PianoGuideHit{kPianoGuideNotch, static_cast<std::uint8_t>(i)};
  }
  const DiagramShapes shapes = layout_piano_guide(guide, page_width, page_height);
  for (const ShapeLabel& l : shapes.labels) {
    const float hw = static_cast<float>(base::count_scalars(l.text)) * l.size * 0.6f * 0.5f + 8 * z;
    if (std::fabs(q.x - l.x) <= hw && std::fabs(q.y - l.y) <= l.size * 0.5f + 8 * z)
      return PianoGuideHit{kPianoGuideBody};
  }
  if (near_lines(shapes, q, 8 * z)) return PianoGuideHit{kPianoGuideBody};
  return std::nullopt;
}

std::optional<Point> piano_guide_end(PianoGuideKind kind, Point start, Point pointer, float page_width,
                                     float page_height) {
  if (kind == PianoGuideKind::PedalLine) return Point{level_guide_end_x(start.x, pointer.x, page_width), start.y};
  return markup_detail::free_guide_end(start, pointer, page_width, page_height);
}

}  // namespace tolvarine::core
