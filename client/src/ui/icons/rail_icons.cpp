/*
 * Turns a tool byte into its rail entry and draws the entry's icon, either as a text glyph or as
 * vector shapes. rail_entry looks the tool up in core and fills in a glyph or, when the core entry
 * has an empty one, a painter kind; paint_rail_icon tests the glyph first and otherwise asks
 * icon_shapes, which has draw fill a Pen and returns the collected shapes. The drawings are laid
 * out within the target square with y growing downwards, and later shapes are painted over earlier
 * ones. No state is kept between calls.
 */
#include "tolvarine/client/ui/icons/rail_icons.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "tolvarine/client/ui/widgets/widget.hpp"

namespace tolvarine::client::ui {
namespace {

using base::Point;
using base::Rect;
using toolkit::CircleShape;
using toolkit::Color;
using toolkit::LineShape;
using toolkit::PathShape;
using toolkit::RectShape;
using toolkit::Shape;
using toolkit::Stroke;

constexpr float kPi = std::numbers::pi_v<float>;

// The tint at another opacity out of 255, kept premultiplied.
Color at_alpha(Color c, std::uint8_t alpha) {
  // Avoids dividing by a zero alpha below; a fully transparent tint stays transparent whatever
  // opacity is asked for.
  if (c.a == 0) return {};
  auto ch = [&](std::uint8_t v) {
    // A premultiplied channel scales with the alpha: 100 at alpha 200 becomes 50 at alpha 100. The
    // clamp catches a channel that is larger than its own alpha.
    return static_cast<std::uint8_t>(std::clamp(std::lround(float(v) * alpha / c.a), 0L, 255L));
  };
  return {ch(c.r), ch(c.g), ch(c.b), alpha};
}

// Collects the shapes of one icon. icon_shapes initialises it by position, so the order of these
// fields matters, and the order of out is the painting order. Methods given bare coordinate
// numbers take fractions of sq, whereas those given Points take absolute coordinates.
struct Pen {
  Rect sq;
  Color tint;
  float s;
  std::vector<Shape> out;

  float w() const { return sq.width(); }
  float h() const { return sq.height(); }
  // x scales with the width and y with the height, while the radii passed to arc come from the
  // width alone, so arcs and lines that should meet do so only in a true square.
  Point at(float fx, float fy) const { return {sq.left + fx * w(), sq.top + fy * h()}; }
  void line(Point a, Point b, float width, Color c) { out.push_back({LineShape{a, b, {width, c}}}); }
  void line(float x0, float y0, float x1, float y1, float k = 1) { line(at(x0, y0), at(x1, y1), s * k, tint); }
  void poly(std::initializer_list<std::pair<float, float>> pts, bool closed) {
    PathShape p;
    for (auto [x, y] : pts) p.points.push_back(at(x, y));
    p.closed = closed;
    p.stroke = {s, tint};
    out.push_back({std::move(p)});
  }
  void path(std::vector<Point> pts, bool closed, float width) {
    out.push_back({PathShape{std::move(pts), closed, {}, {width, tint}}});
  }
  void dot(Point c, float r, Color fill) { out.push_back({CircleShape{c, r, fill, {}}}); }
  void arc(Point c, float r, float from, float to, int segments, float width) {
    std::vector<Point> pts;
    // Both ends are included, giving segments + 1 points. Angles are in radians and grow clockwise
    // on screen because y points down: -90 to 90 degrees runs from the top through the right to
    // the bottom.
    for (int i = 0; i <= segments; ++i) {
      const float a = from + (to - from) * float(i) / float(segments);
      pts.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    path(std::move(pts), false, width);
  }
  void filled(std::vector<Point> pts) { out.push_back({PathShape{std::move(pts), true, tint, {}}}); }
  // The page's edge with its top-right corner folded in.
  void page(float x0, float y0, float x1, float y1) {
    // The fold is 0.36 of the page's width, in fractions of the square: a page 0.52 wide gets
    // 0.187. The cap stops it growing for pages wider than 0.6.
    const float f = std::min(x1 - x0, 0.6f) * 0.36f;
    // One open stroke: it goes round the outline back to the start, then runs along the top edge a
    // second time to reach the fold and draw its two inner sides.
    path({at(x0, y0), at(x1 - f, y0), at(x1, y0 + f), at(x1, y1), at(x0, y1), at(x0, y0), at(x1 - f, y0),
          at(x1 - f, y0 + f), at(x1, y0 + f)},
         false, s);
  }
};

float deg(float d) { return d * kPi / 180; }

// Appends the shapes for kind to p.out, one self-contained case per icon. There is no default, so
// None, and a value outside the enum, add nothing.
void draw(Pen& p, IconKind kind) {
  const float w = p.w(), s = p.s;
  switch (kind) {
    case IconKind::None: return;
    case IconKind::Pencil:
      p.poly({{0.70f, 0.12f}, {0.88f, 0.30f}, {0.36f, 0.82f}, {0.12f, 0.88f}, {0.18f, 0.64f}}, true);
      // Both ends sit on the long edges of the outline, where x + y is 0.82 and 1.18, so this band
      // has to move with those corners.
      p.line(0.58f, 0.24f, 0.76f, 0.42f);
      p.line(0.18f, 0.64f, 0.36f, 0.82f);
      return;
    case IconKind::Highlighter:
      p.poly({{0.64f, 0.10f}, {0.86f, 0.32f}, {0.50f, 0.68f}, {0.28f, 0.46f}}, true);
      p.poly({{0.28f, 0.46f}, {0.20f, 0.66f}, {0.34f, 0.74f}, {0.50f, 0.68f}}, false);
      p.line(p.at(0.12f, 0.88f), p.at(0.88f, 0.88f), 1.6f * s, at_alpha(p.tint, 170));
      return;
    case IconKind::Eraser:
      p.poly({{0.56f, 0.10f}, {0.88f, 0.42f}, {0.46f, 0.84f}, {0.14f, 0.52f}}, true);
      p.line(0.36f, 0.30f, 0.68f, 0.62f);
      p.line(0.30f, 0.88f, 0.88f, 0.88f);
      return;
    case IconKind::Text:
      p.poly({{0.18f, 0.32f}, {0.18f, 0.18f}, {0.82f, 0.18f}, {0.82f, 0.32f}}, false);
      p.line(0.50f, 0.18f, 0.50f, 0.84f);
      p.line(0.36f, 0.84f, 0.64f, 0.84f);
      return;
    case IconKind::Barre:
      for (float y : {0.22f, 0.41f, 0.59f, 0.78f})
        p.line(p.at(0.10f, y), p.at(0.90f, y), 0.75f * s, at_alpha(p.tint, 150));
      {
        const float r = 0.12f * w;
        p.out.push_back(
            {RectShape{{p.at(0.36f, 0.10f).x, p.at(0.36f, 0.10f).y, p.at(0.60f, 0.90f).x, p.at(0.60f, 0.90f).y},
                       {r, r, r, r},
                       p.tint,
                       {}}});
      }
      return;
    case IconKind::Comment: {
      const float g = 0.14f * w;
      const Rect inner{p.sq.left + g, p.sq.top + g, p.sq.right - g, p.sq.bottom - g};
      // The bottom 22 percent of the inner box is kept for the tail, whose path is open because
      // the bubble's own edge runs across its mouth.
      const float bubble_bottom = inner.bottom - 0.22f * inner.height();
      const float r = 0.1f * w;
      p.out.push_back({RectShape{{inner.left, inner.top, inner.right, bubble_bottom}, {r, r, r, r}, {}, {s, p.tint}}});
      const float x0 = inner.left + 0.24f * inner.width(), x1 = inner.left + 0.50f * inner.width();
      p.path({{x0, bubble_bottom}, {x0, inner.bottom}, {x1, bubble_bottom}}, false, s);
      return;
    }
    case IconKind::Mover:
      p.poly({{0.24f, 0.10f},
              {0.24f, 0.76f},
              {0.40f, 0.62f},
              {0.52f, 0.90f},
              {0.64f, 0.84f},
              {0.52f, 0.58f},
              {0.74f, 0.56f}},
             true);
      return;
    case IconKind::Audio:
      p.poly({{0.12f, 0.40f}, {0.28f, 0.40f}, {0.48f, 0.22f}, {0.48f, 0.78f}, {0.28f, 0.60f}, {0.12f, 0.60f}}, true);
      for (float r : {0.18f * w, 0.34f * w}) p.arc(p.at(0.48f, 0.50f), r, deg(-45), deg(45), 12, s);
      return;
    case IconKind::ZelkStamp: {
      const float r = 0.12f * w;
      const Point a = p.at(0.26f, 0.50f), b = p.at(0.80f, 0.90f);
      p.out.push_back({RectShape{{a.x, a.y, b.x, b.y}, {r, r, r, r}, {}, {s, p.tint}}});
      for (auto [x, y] :
           std::array<std::pair<float, float>, 4>{{{0.33f, 0.22f}, {0.46f, 0.12f}, {0.60f, 0.14f}, {0.73f, 0.24f}}})
        p.line(x, 0.50f, x, y, 1.5f);
      p.line(0.26f, 0.72f, 0.12f, 0.54f, 1.5f);
      return;
    }
    case IconKind::Ligado: {
      std::vector<Point> pts;
      for (int k = 0; k <= 16; ++k) {
        const float t = float(k) / 16;
        pts.push_back(p.at(0.12f + 0.76f * t, 0.62f - 0.36f * std::sin(kPi * t)));
      }
      p.path(std::move(pts), false, s);
      p.dot(p.at(0.16f, 0.74f), 0.07f * w, p.tint);
      p.dot(p.at(0.84f, 0.74f), 0.07f * w, p.tint);
      return;
    }
    case IconKind::VoiceHighlighter:
      // The line's thickness is taken from the height, since it serves as a horizontal band
      // covering y from 0.57 to 0.83. It goes first so that the dot and stem lie over it.
      p.line(p.at(0.10f, 0.70f), p.at(0.90f, 0.70f), 0.26f * p.h(), at_alpha(p.tint, 70));
      p.dot(p.at(0.42f, 0.70f), 0.13f * w, p.tint);
      p.poly({{0.54f, 0.70f}, {0.54f, 0.16f}, {0.76f, 0.30f}}, false);
      return;
    case IconKind::Fretboard: {
      const float g = 0.08f * w;
      const Rect in{p.sq.left + g, p.sq.top + g, p.sq.right - g, p.sq.bottom - g};
      const float nut = in.top + 1.2f;
      const float bottom = in.top + in.height() - 0.6f;
      p.line({in.left, nut}, {in.right, nut}, 2.2f, p.tint);
      const float frets[] = {in.top + 0.42f * in.height(), in.top + 0.72f * in.height(), bottom};
      for (float y : frets) p.line({in.left, y}, {in.right, y}, 0.9f, at_alpha(p.tint, 210));
      const float strings[] = {in.left + 0.8f, in.left + 0.36f * in.width(), in.left + 0.64f * in.width(),
                               in.right - 0.8f};
      for (float x : strings) p.line({x, nut}, {x, bottom}, 0.9f, at_alpha(p.tint, 180));
      const float r = std::clamp(0.12f * w, 1.1f, 1.5f);
      // The first dot falls midway between the nut and the first fret line, the second between the
      // last two lines; each is centred on an inner string.
      p.dot({strings[2], (nut + frets[0]) / 2}, r, p.tint);
      p.dot({strings[1], (frets[1] + frets[2]) / 2}, r, p.tint);
      return;
    }
    case IconKind::MetricRuler: {
      const float g = 0.10f * w;
      const Rect in{p.sq.left + g, p.sq.top + g, p.sq.right - g, p.sq.bottom - g};
      const float base = in.top + 0.72f * in.height();
      p.line({in.left, base}, {in.right, base}, 1.2f, p.tint);
      for (int i = 0; i <= 4; ++i) {
        const bool tall = i % 2 == 0;
        const float x = in.left + 0.25f * float(i) * in.width();
        // Even ticks are tall, so they mark the left end, the middle and the right end. A tall one
        // climbs 0.62 of the height from a base at 0.72 and stops at 0.10.
        p.line({x, base}, {x, base - (tall ? 0.62f : 0.32f) * in.height()}, tall ? 1.5f : 0.9f, p.tint);
      }
      return;
    }
    case IconKind::MaskingTape: {
      const float g = 0.08f * w;
      const Rect in{p.sq.left + g, p.sq.top + g, p.sq.right - g, p.sq.bottom - g};
      const Point c = ui::center(in);
      // Scales the direction to unit length, so that u and v in pt are true distances along and
      // across the strip. n is d turned by a right angle, and the strip slopes about 23 degrees
      // down to the right.
      const float len = std::hypot(0.92f, 0.39f);
      const Point d{0.92f / len, 0.39f / len}, n{-d.y, d.x};
      const float half_l = in.width() / 2, half_b = 0.4f * in.height() / 2;
      auto pt = [&](float u, float v) { return Point{c.x + d.x * u + n.x * v, c.y + d.y * u + n.y * v}; };
      p.path({pt(-half_l, -half_b), pt(half_l, -half_b), pt(half_l, half_b), pt(-half_l, half_b)}, true, 1.3f);
      for (float k : {-0.62f, 0.62f}) p.line(pt(k * half_l, -half_b), pt(k * half_l, half_b), 1.0f, p.tint);
      return;
    }
    case IconKind::Hairpin: p.poly({{0.88f, 0.26f}, {0.12f, 0.50f}, {0.88f, 0.74f}}, false); return;
    case IconKind::Staff: {
      for (float y : {0.22f, 0.36f, 0.50f, 0.64f, 0.78f}) p.line(p.at(0.08f, y), p.at(0.92f, y), 0.7f * s, p.tint);
      std::vector<Point> ellipse;
      const Point c = p.at(0.56f, 0.57f);
      // The ellipse is centred at 0.57, midway between the lines at 0.50 and 0.64, and its half
      // height of 0.065 nearly fills that space. The first point is not repeated at the end
      // because filled closes the path.
      for (int i = 0; i < 16; ++i) {
        const float a = 2 * kPi * float(i) / 16;
        ellipse.push_back({c.x + 0.09f * w * std::cos(a), c.y + 0.065f * p.h() * std::sin(a)});
      }
      p.filled(std::move(ellipse));
      return;
    }
    case IconKind::PassageAudition: {
      const float g = 0.10f * w;
      const Rect in{p.sq.left + g, p.sq.top + g, p.sq.right - g, p.sq.bottom - g};
      const float dash = 0.14f * in.width(), gap = 0.10f * in.width();
      const Point corners[] = {{in.left, in.top}, {in.right, in.top}, {in.right, in.bottom}, {in.left, in.bottom}};
      for (int side = 0; side < 4; ++side) {
        const Point a = corners[side], b = corners[(side + 1) % 4];
        const float length = std::hypot(b.x - a.x, b.y - a.y);
        // Every side begins with a dash at its corner. In a square inner box 100 wide the dashes
        // start at 0, 24, 48, 72 and 96, and the last is cut short at 100 by e.
        for (float t = 0; t < length; t += dash + gap) {
          const float e = std::min(t + dash, length);
          p.line({a.x + (b.x - a.x) * t / length, a.y + (b.y - a.y) * t / length},
                 {a.x + (b.x - a.x) * e / length, a.y + (b.y - a.y) * e / length}, 1.15f, p.tint);
        }
      }
      const float y = in.top + 0.5f * in.height() + 0.12f * in.height();
      p.line({in.left + 0.12f * in.width(), y}, {in.left + 0.88f * in.width(), y}, s, p.tint);
      const Point c{in.left + 0.58f * in.width(), y};
      p.out.push_back({CircleShape{c, 0.17f * in.width(), {}, {1.4f, p.tint}}});
      p.dot(c, 0.06f * in.width(), p.tint);
      return;
    }
    case IconKind::BarFixer: {
      p.dot(p.at(0.24f, 0.78f), 0.13f * w, p.tint);
      p.line(0.36f, 0.78f, 0.36f, 0.12f);
      // The spanner's head: an arc round its centre open to the upper right,
      // passing through where the handle starts.
      const Point head = p.at(0.77f, 0.34f);
      std::vector<Point> arc;
      for (int i = 0; i < 15; ++i) {
        // Fifteen points from 350 to 640 degrees, a sweep of 290. The 70 degrees left out lie
        // between 280 and 350, centred on 315, which is the upper right with y pointing down.
        const float a = deg(350.0f + 290.0f * float(i) / 14.0f);
        arc.push_back({head.x + 0.15f * w * std::cos(a), head.y + 0.15f * p.h() * std::sin(a)});
      }
      p.path(std::move(arc), false, s);
      // The start is the arc's point at 120 degrees, 0.77 - 0.15 * 0.5 and 0.34 + 0.15 * 0.87, so
      // it must move with the head.
      p.line(0.695f, 0.4705f, 0.53f, 0.88f, 1.5f);
      return;
    }
    case IconKind::MagicPen:
      p.line(0.14f, 0.86f, 0.58f, 0.42f, 1.5f);
      p.line(0.59f, 0.26f, 0.89f, 0.26f);
      p.line(0.74f, 0.11f, 0.74f, 0.41f);
      p.line(0.20f, 0.24f, 0.36f, 0.24f);
      p.line(0.28f, 0.16f, 0.28f, 0.32f);
      p.line(0.72f, 0.70f, 0.88f, 0.70f);
      p.line(0.80f, 0.62f, 0.80f, 0.78f);
      return;
    case IconKind::Undo:
      p.poly({{0.34f, 0.22f}, {0.18f, 0.38f}, {0.34f, 0.54f}}, false);
      p.line(0.18f, 0.38f, 0.60f, 0.38f);
      // Starts at (0.60, 0.38), where the upper line ends, and finishes at (0.60, 0.78), where the
      // lower one begins.
      p.arc(p.at(0.60f, 0.58f), 0.20f * w, deg(-90), deg(90), 20, s);
      p.line(0.60f, 0.78f, 0.38f, 0.78f);
      return;
    case IconKind::Redo:
      // Undo mirrored, with each x replaced by 1 - x. The arc therefore bulges left, from 90
      // through 180 to 270 degrees.
      p.poly({{0.66f, 0.22f}, {0.82f, 0.38f}, {0.66f, 0.54f}}, false);
      p.line(0.82f, 0.38f, 0.40f, 0.38f);
      p.arc(p.at(0.40f, 0.58f), 0.20f * w, deg(90), deg(270), 20, s);
      p.line(0.40f, 0.78f, 0.62f, 0.78f);
      return;
    case IconKind::Plus:
      p.line(0.22f, 0.50f, 0.78f, 0.50f);
      p.line(0.50f, 0.22f, 0.50f, 0.78f);
      return;
    case IconKind::Minus: p.line(0.22f, 0.50f, 0.78f, 0.50f); return;
    case IconKind::Play: p.filled({p.at(0.30f, 0.20f), p.at(0.80f, 0.50f), p.at(0.30f, 0.80f)}); return;
    case IconKind::Pause:
      for (float x : {0.28f, 0.58f}) {
        const Point a = p.at(x, 0.22f), b = p.at(x + 0.14f, 0.78f);
        p.out.push_back({RectShape{{a.x, a.y, b.x, b.y}, {}, p.tint, {}}});
      }
      return;
    case IconKind::ChevronLeft: p.poly({{0.60f, 0.22f}, {0.34f, 0.50f}, {0.60f, 0.78f}}, false); return;
    case IconKind::ChevronRight: p.poly({{0.40f, 0.22f}, {0.66f, 0.50f}, {0.40f, 0.78f}}, false); return;
    case IconKind::ChevronDown: p.poly({{0.30f, 0.40f}, {0.50f, 0.62f}, {0.70f, 0.40f}}, false); return;
    case IconKind::SinglePage:
      p.page(0.24f, 0.12f, 0.76f, 0.88f);
      p.line(0.38f, 0.52f, 0.62f, 0.52f);
      p.line(0.38f, 0.70f, 0.62f, 0.70f);
      return;
    case IconKind::TwoPages:
      p.page(0.08f, 0.20f, 0.46f, 0.80f);
      p.page(0.54f, 0.20f, 0.92f, 0.80f);
      p.line(0.18f, 0.62f, 0.36f, 0.62f);
      p.line(0.64f, 0.62f, 0.82f, 0.62f);
      return;
    case IconKind::Cross:
      p.line(0.28f, 0.28f, 0.72f, 0.72f);
      p.line(0.72f, 0.28f, 0.28f, 0.72f);
      return;
    case IconKind::Arrange:
      for (float y : {0.32f, 0.50f, 0.68f}) p.line(p.at(0.20f, y), p.at(0.80f, y), std::max(0.09f * w, 1.4f), p.tint);
      return;
    case IconKind::Metronome:
      p.poly({{0.38f, 0.08f}, {0.62f, 0.08f}, {0.84f, 0.92f}, {0.16f, 0.92f}}, true);
      p.line(0.24f, 0.72f, 0.76f, 0.72f);
      p.line(0.50f, 0.72f, 0.74f, 0.18f);
      // Lies 0.62 of the way along the arm drawn above, whose run is 0.24 across and 0.54 up; a
      // change to the arm has to be repeated here.
      p.dot(p.at(0.50f + 0.62f * 0.24f, 0.72f - 0.62f * 0.54f), 0.07f * w, p.tint);
      return;
    case IconKind::SkipToStart:
      p.line(0.28f, 0.22f, 0.28f, 0.78f);
      p.poly({{0.72f, 0.22f}, {0.44f, 0.50f}, {0.72f, 0.78f}}, false);
      return;
    case IconKind::SkipToEnd:
      p.line(0.72f, 0.22f, 0.72f, 0.78f);
      p.poly({{0.28f, 0.22f}, {0.56f, 0.50f}, {0.28f, 0.78f}}, false);
      return;
    case IconKind::Close:
      p.line(p.at(0.32f, 0.32f), p.at(0.68f, 0.68f), 1.4f, p.tint);
      p.line(p.at(0.68f, 0.32f), p.at(0.32f, 0.68f), 1.4f, p.tint);
      return;
    case IconKind::Gear: {
      // Eight teeth, the first pointing right: each its two root corners
      // and, nearer together, its two tip corners.
      const Point c = p.at(0.5f, 0.5f);
      const auto polar = [&](float radius, float angle) {
        return Point{c.x + radius * w * std::cos(angle), c.y + radius * w * std::sin(angle)};
      };
      std::vector<Point> outline;
      for (int k = 0; k < 8; ++k) {
        const float a = 2 * kPi * float(k) / 8;
        // Angles rise from corner to corner, so the outline never crosses itself. Teeth are 0.785
        // radians apart and each takes 0.54 at the root, which leaves gaps of about 0.245.
        outline.insert(outline.end(), {polar(0.33f, a - 0.27f), polar(0.475f, a - 0.17f), polar(0.475f, a + 0.17f),
                                       polar(0.33f, a + 0.27f)});
      }
      p.path(std::move(outline), true, s);
      p.out.push_back({CircleShape{c, 0.135f * w, {}, {s, p.tint}}});
      return;
    }
    case IconKind::List: {
      const float g = 0.18f * w;
      const Rect in{p.sq.left + g, p.sq.top + g, p.sq.right - g, p.sq.bottom - g};
      for (float row : {0.15f, 0.50f, 0.85f}) {
        const float y = in.top + row * in.height();
        p.dot({in.left + 0.08f * in.width(), y}, std::max(s, 1.0f), p.tint);
        p.line({in.left + 0.30f * in.width(), y}, {in.right, y}, s, p.tint);
      }
      return;
    }
    case IconKind::Padlock: {
      const Point a = p.at(0.22f, 0.46f), b = p.at(0.78f, 0.88f);
      p.out.push_back({RectShape{{a.x, a.y, b.x, b.y}, {2, 2, 2, 2}, {}, {s, p.tint}}});
      p.arc(p.at(0.50f, 0.46f), 0.17f * w, deg(180), deg(360), 20, s);
      return;
    }
    case IconKind::Share:
      p.poly({{0.20f, 0.52f}, {0.20f, 0.86f}, {0.80f, 0.86f}, {0.80f, 0.52f}}, false);
      p.line(0.50f, 0.66f, 0.50f, 0.12f);
      p.poly({{0.34f, 0.28f}, {0.50f, 0.12f}, {0.66f, 0.28f}}, false);
      return;
    case IconKind::People:
      // The one behind, then the one in front.
      p.out.push_back({CircleShape{p.at(0.66f, 0.32f), 0.12f * w, {}, {s, p.tint}}});
      p.arc(p.at(0.66f, 0.78f), 0.20f * w, deg(200), deg(340), 12, s);
      p.out.push_back({CircleShape{p.at(0.38f, 0.38f), 0.14f * w, {}, {s, p.tint}}});
      p.arc(p.at(0.38f, 0.88f), 0.24f * w, deg(180), deg(360), 16, s);
      return;
  }
}

IconKind painter_of(core::Tool tool) {
  using core::Tool;
  switch (tool) {
    case core::Tool::Pen: return IconKind::Pencil;
    case core::Tool::Highlighter: return IconKind::Highlighter;
    case core::Tool::Eraser: return IconKind::Eraser;
    case core::Tool::Text: return IconKind::Text;
    case core::Tool::Barre: return IconKind::Barre;
    case core::Tool::Comment: return IconKind::Comment;
    case core::Tool::Mover: return IconKind::Mover;
    case core::Tool::Audio: return IconKind::Audio;
    case core::Tool::ZelkStamp: return IconKind::ZelkStamp;
    case core::Tool::Ligado: return IconKind::Ligado;
    case core::Tool::VoiceHighlighter: return IconKind::VoiceHighlighter;
    case core::Tool::FretboardDiagram: return IconKind::Fretboard;
    case core::Tool::MetricRuler: return IconKind::MetricRuler;
    case core::Tool::MaskingTape: return IconKind::MaskingTape;
    case core::Tool::HairpinGuide: return IconKind::Hairpin;
    case core::Tool::Staff: return IconKind::Staff;
    case core::Tool::PassageAudition: return IconKind::PassageAudition;
    case core::Tool::BarFixer: return IconKind::BarFixer;
    case core::Tool::MagicPen: return IconKind::MagicPen;
    default: return IconKind::None;
  }
}

constexpr std::uint8_t kCoreTools[] = {23, 1, 2, 3, 4, 6, 8, 7};

}  // namespace

RailEntry rail_entry(std::uint8_t tool) {
  const auto t = core::tool_from_byte(tool);
  // An unknown byte and Tool::None both become a question mark placeholder, with the byte kept so
  // the caller can still tell which tool it was.
  if (!t || *t == core::Tool::None) return {"Tool", "", "", {"?", IconKind::None}, tool};
  if (auto e = core::tool_rail_entry(*t)) {
    // A glyph from core takes precedence; a painter is looked up only when the glyph is empty, so
    // at most one of the two is set.
    RailIcon icon{e->glyph, e->glyph.empty() ? painter_of(*t) : IconKind::None};
    return {e->label, e->shortcut, e->tooltip, icon, tool};
  }
  // Reached by valid tools that have no rail entry in core. They get a glyph and label from the
  // raw byte, and no shortcut or tooltip.
  const core::ToolbarGlyph g = core::instrument_tool_glyph(tool);
  return {g.label, "", "", {g.glyph, IconKind::None}, tool};
}

std::span<const std::uint8_t> core_entry_tools() { return kCoreTools; }

// Proportional between widths of 15 and 22.5, constant outside: 10 gives 1.2, 20 gives 1.6 and 40
// gives 1.8.
float icon_stroke_width(float width) { return std::clamp(0.08f * width, 1.2f, 1.8f); }

std::vector<toolkit::Shape> icon_shapes(IconKind kind, Rect square, Color tint) {
  Pen p{square, tint, icon_stroke_width(square.width()), {}};
  draw(p, kind);
  // The move is written out because a member of a local is not moved from automatically; without
  // it the vector would be copied.
  return std::move(p.out);
}

void paint_rail_icon(toolkit::Context& context, const RailIcon& icon, Rect square, Color tint, float glyph_size) {
  if (icon.glyph.empty()) {
    for (auto& shape : icon_shapes(icon.painter, square, tint)) context.paint(std::move(shape));
    return;
  }
  // Centres the text by its measured extent: 12 by 16 around (50, 50) starts at (44, 42).
  const toolkit::Point extent = ui::text_extent(icon.glyph, glyph_size);
  const toolkit::Point c = ui::center(square);
  context.paint(
      {toolkit::TextShape{{c.x - extent.x / 2, c.y - extent.y / 2}, std::string(icon.glyph), glyph_size, tint}});
}

}  // namespace tolvarine::client::ui
