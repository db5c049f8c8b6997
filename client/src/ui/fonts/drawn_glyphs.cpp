/*
 * Draws a fixed set of symbol characters as coverage bitmaps, computed from geometric shapes.
 * draw_sign looks the character up in the sorted kSigns table, lets the entry's function fill a
 * Picture with painting and cutting shapes, and passes that to rasterise, which samples it several
 * times per pixel. Finished glyphs stay in a map shared by all callers under a mutex, so asking
 * again for the same character and size costs a copy. The drawing functions work in unit-square
 * coordinates; the em size first matters in rasterise. The invisible marks are a separate list
 * without pictures.
 */
#include "tolvarine/client/ui/fonts/drawn_glyphs.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <mutex>
#include <numbers>
#include <utility>

namespace tolvarine::client::ui {
namespace {

// Each sign is drawn in a unit square (u to the right, v upwards) that
// stands this far from the pen and the baseline, in ems.
constexpr float kSquareLeft = 0.07f;
// Across, the square spans 0.07 to 0.93 em, centred in the default advance of 1 em. In height it
// spans -0.07 to 0.79 em, so it dips a little below the baseline.
constexpr float kSquareBottom = -0.07f;
constexpr float kSquareSide = 0.86f;
constexpr float kAdvance = 1.0f;
// Samples per pixel along each axis: the coverage has 4 x 4 + 1 levels.
constexpr int kSamples = 4;

struct P {
  float u = 0, v = 0;
};

float length(P p) { return std::hypot(p.u, p.v); }

// Projects p onto the segment and clamps t to its ends, so beyond an end the distance is to that
// end point; this is what rounds the ends of line(). When a and b coincide, len2 is 0 and t stays
// 0, which avoids the division and turns the stroke into a disk.
float segment_distance(P p, P a, P b) {
  const P ab{b.u - a.u, b.v - a.v}, ap{p.u - a.u, p.v - a.v};
  const float len2 = ab.u * ab.u + ab.v * ab.v;
  const float t = len2 > 0 ? std::clamp((ap.u * ab.u + ap.v * ab.v) / len2, 0.0f, 1.0f) : 0.0f;
  return length({ap.u - t * ab.u, ap.v - t * ab.v});
}

// One shape of a picture: the points inside it are painted, or wiped when
// it cuts; later shapes lie over earlier ones.
struct Piece {
  bool cut = false;
  // Picture::inside skips the shape's own test outside this box, so too small a box clips the
  // shape, while too large a one merely costs time.
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;  // a box around it
  std::function<bool(P)> inside;
};

// Holds the pieces in the order they were added, and that order is part of the picture: a cut
// affects what was added before it, and a later painted shape can fill the hole again.
class Picture {
 public:
  // Shapes added while turned are turned by that many degrees
  // (anticlockwise) about the square's centre.
  void turn(float degrees) { turn_ = degrees; }

  // Points may run either way round, and the last joins the first. With no points the box stays
  // inverted and the loop below never runs, so nothing is painted.
  void polygon(std::vector<P> points, bool cut = false) {
    float u0 = 1e9f, v0 = 1e9f, u1 = -1e9f, v1 = -1e9f;
    for (P p : points) u0 = std::min(u0, p.u), v0 = std::min(v0, p.v), u1 = std::max(u1, p.u), v1 = std::max(v1, p.v);
    add(cut, u0, v0, u1, v1, [points = std::move(points)](P p) {
      bool in = false;
      for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        const P a = points[i], b = points[j];
        // Even-odd rule: each edge crossed by a ray to the right of p flips the result. The first
        // test skips edges that don't span p.v, horizontal ones included, so b.v - a.v is never 0
        // in the division.
        if ((a.v > p.v) != (b.v > p.v) && p.u < (b.u - a.u) * (p.v - a.v) / (b.v - a.v) + a.u) in = !in;
      }
      return in;
    });
  }
  void disk(P c, float r, bool cut = false) {
    add(cut, c.u - r, c.v - r, c.u + r, c.v + r, [c, r](P p) { return length({p.u - c.u, p.v - c.v}) <= r; });
  }
  void ellipse(P c, float ru, float rv, bool cut = false) {
    add(cut, c.u - ru, c.v - rv, c.u + ru, c.v + rv, [c, ru, rv](P p) {
      const float du = (p.u - c.u) / ru, dv = (p.v - c.v) / rv;
      return du * du + dv * dv <= 1;
    });
  }
  void ring(P c, float r, float w, bool cut = false) {
    const float o = r + w / 2;
    add(cut, c.u - o, c.v - o, c.u + o, c.v + o, [c, r, w](P p) {
      return std::abs(length({p.u - c.u, p.v - c.v}) - r) <= w / 2;
    });
  }
  // A stroke along the circle from `from` to `to` degrees (anticlockwise,
  // 0 pointing right), ending square.
  void arc(P c, float r, float w, float from, float to, bool cut = false) {
    const float o = r + w / 2;
    add(cut, c.u - o, c.v - o, c.u + o, c.v + o, [c, r, w, from, to](P p) {
      const P d{p.u - c.u, p.v - c.v};
      if (std::abs(length(d) - r) > w / 2) return false;
      float a = std::atan2(d.v, d.u) * 180.0f / std::numbers::pi_v<float>;
      while (a < from) a += 360;
      return a <= to;
    });
  }
  // A stroke of width `w` from a to b with round ends.
  void line(P a, P b, float w, bool cut = false) {
    const float o = w / 2;
    add(cut, std::min(a.u, b.u) - o, std::min(a.v, b.v) - o, std::max(a.u, b.u) + o, std::max(a.v, b.v) + o,
        [a, b, w](P p) { return segment_distance(p, a, b) <= w / 2; });
  }
  // Expects u0 <= u1 and v0 <= v1; otherwise the box is empty. r rounds the corners and should be
  // at most half the shorter side.
  void box(float u0, float v0, float u1, float v1, float r = 0, bool cut = false) {
    add(cut, u0, v0, u1, v1, [u0, v0, u1, v1, r](P p) {
      if (p.u < u0 || p.u > u1 || p.v < v0 || p.v > v1) return false;
      // du and dv are how far p reaches into the corner zones, 0 elsewhere. In a unit box with r =
      // 0.2, the point (0.05, 0.05) has du = dv = 0.15, and 0.045 > 0.04 leaves it out. With r = 0
      // both are 0 and the whole box passes.
      const float du = std::max(std::max(u0 + r - p.u, p.u - (u1 - r)), 0.0f);
      const float dv = std::max(std::max(v0 + r - p.v, p.v - (v1 - r)), 0.0f);
      return du * du + dv * dv <= r * r;
    });
  }
  // The outline, `w` wide, of the round-ended stroke from a to b of radius r.
  void capsule_outline(P a, P b, float r, float w, bool cut = false) {
    const float o = r + w / 2;
    add(cut, std::min(a.u, b.u) - o, std::min(a.v, b.v) - o, std::max(a.u, b.u) + o, std::max(a.v, b.v) + o,
        [a, b, r, w](P p) { return std::abs(segment_distance(p, a, b) - r) <= w / 2; });
  }
  // The points inside both circles.
  void lens(P c1, float r1, P c2, float r2, bool cut = false) {
    add(cut, std::max(c1.u - r1, c2.u - r2), std::max(c1.v - r1, c2.v - r2), std::min(c1.u + r1, c2.u + r2),
        std::min(c1.v + r1, c2.v + r2), [c1, r1, c2, r2](P p) {
          return length({p.u - c1.u, p.v - c1.v}) <= r1 && length({p.u - c2.u, p.v - c2.v}) <= r2;
        });
  }
  // A four-pointed star of the given reach with its sides curving inwards.
  void sparkle(P c, float reach) {
    std::vector<P> points;
    for (int i = 0; i < 16; ++i) {
      const float a = static_cast<float>(i) * std::numbers::pi_v<float> / 8;
      // The 16 points are 22.5 degrees apart. phase is 1 at 0, 90, 180 and 270 degrees, giving the
      // full reach, and 0 halfway between, giving 0.18 of it. Cubing pulls the points beside a tip
      // in to about 0.47 of the reach, which makes the sides curve inwards.
      const float phase = std::abs(std::cos(2 * a));
      const float r = reach * (0.18f + 0.82f * phase * phase * phase);
      points.push_back({c.u + r * std::cos(a), c.v + r * std::sin(a)});
    }
    polygon(std::move(points));
  }

  // The last piece containing p decides. In target(), a point 0.2 from the centre is painted by
  // the first disk, wiped by the second and painted again by the third, so it ends up painted.
  bool inside(P p) const {
    bool in = false;
    for (const Piece& piece : pieces_)
      if (p.u >= piece.u0 && p.u <= piece.u1 && p.v >= piece.v0 && p.v <= piece.v1 && piece.inside(p)) in = !piece.cut;
    return in;
  }

 private:
  void add(bool cut, float u0, float v0, float u1, float v1, std::function<bool(P)> inside) {
    if (turn_ != 0) {
      // The sample is turned back by the opposite angle and tested against the unturned shape,
      // which spares each shape from knowing about rotation.
      const float a = -turn_ * std::numbers::pi_v<float> / 180;
      const float cs = std::cos(a), sn = std::sin(a);
      // The box of the turned shape: the square around the box's turned corners.
      const float reach = std::max({length({u0 - 0.5f, v0 - 0.5f}), length({u1 - 0.5f, v0 - 0.5f}),
                                    length({u0 - 0.5f, v1 - 0.5f}), length({u1 - 0.5f, v1 - 0.5f})});
      u0 = v0 = 0.5f - reach;
      u1 = v1 = 0.5f + reach;
      inside = [cs, sn, inner = std::move(inside)](P p) {
        const float du = p.u - 0.5f, dv = p.v - 0.5f;
        return inner({0.5f + du * cs - dv * sn, 0.5f + du * sn + dv * cs});
      };
    }
    pieces_.push_back({cut, u0, v0, u1, v1, std::move(inside)});
  }

  // Read when a shape is added, so turn() must come before the shapes it should affect; it stays
  // in force until changed.
  float turn_ = 0;
  std::vector<Piece> pieces_;
};

constexpr bool kCut = true;

void pause(Picture& p) {
  p.box(0.18f, 0.08f, 0.40f, 0.92f, 0.04f);
  p.box(0.60f, 0.08f, 0.82f, 0.92f, 0.04f);
}

void stop(Picture& p) { p.box(0.13f, 0.13f, 0.87f, 0.87f, 0.07f); }

void stopwatch(Picture& p) {
  const P c{0.5f, 0.44f};
  p.ring(c, 0.37f, 0.12f);
  p.box(0.45f, 0.80f, 0.55f, 0.90f);         // stem
  p.box(0.36f, 0.88f, 0.64f, 0.99f, 0.03f);  // button
  p.line({0.81f, 0.76f}, {0.88f, 0.83f}, 0.10f);
  p.line(c, {0.5f, 0.68f}, 0.10f);
  p.line(c, {0.66f, 0.52f}, 0.10f);
}

void down_triangle(Picture& p) { p.polygon({{0.16f, 0.72f}, {0.84f, 0.72f}, {0.5f, 0.20f}}); }

void circled_i(Picture& p) {
  p.ring({0.5f, 0.5f}, 0.44f, 0.10f);
  p.disk({0.5f, 0.72f}, 0.075f);
  p.box(0.44f, 0.20f, 0.56f, 0.57f, 0.02f);
}

void checked_box(Picture& p) {
  p.box(0.03f, 0.03f, 0.97f, 0.97f, 0.18f);
  p.line({0.24f, 0.52f}, {0.42f, 0.30f}, 0.14f, kCut);
  p.line({0.42f, 0.30f}, {0.77f, 0.72f}, 0.14f, kCut);
}

void raised_hand(Picture& p) {
  p.box(0.24f, 0.02f, 0.80f, 0.52f, 0.16f);
  const float w = 0.13f;
  p.line({0.31f, 0.42f}, {0.31f, 0.78f}, w);
  p.line({0.455f, 0.42f}, {0.455f, 0.92f}, w);
  p.line({0.60f, 0.42f}, {0.60f, 0.88f}, w);
  p.line({0.735f, 0.40f}, {0.735f, 0.74f}, w);
  p.line({0.30f, 0.26f}, {0.10f, 0.52f}, 0.14f);
}

void sparkles(Picture& p) {
  p.sparkle({0.40f, 0.42f}, 0.40f);
  p.sparkle({0.79f, 0.79f}, 0.21f);
  p.sparkle({0.83f, 0.19f}, 0.17f);
}

void arc_sign(Picture& p) { p.arc({0.5f, 0.20f}, 0.40f, 0.09f, 15, 165); }

// Concentric disks from large to small, alternately painting and cutting; another order would
// cover or wipe the inner ones.
void target(Picture& p) {
  const P c{0.5f, 0.5f};
  p.disk(c, 0.49f);
  p.disk(c, 0.375f, kCut);
  p.disk(c, 0.265f);
  p.disk(c, 0.15f, kCut);
  p.disk(c, 0.075f);
}

void guitar(Picture& p) {
  // With -45 degrees, what is drawn upright here ends up leaning to the upper right.
  p.turn(-45);
  p.disk({0.5f, 0.26f}, 0.24f);
  p.disk({0.5f, 0.52f}, 0.17f);
  p.disk({0.5f, 0.36f}, 0.07f, kCut);
  p.box(0.465f, 0.55f, 0.535f, 0.95f);
  p.box(0.43f, 0.88f, 0.57f, 1.04f, 0.03f);
  p.box(0.40f, 0.16f, 0.60f, 0.20f, 0.0f, kCut);
}

void keyboard(Picture& p) {
  p.box(0.0f, 0.14f, 1.0f, 0.86f, 0.06f);
  // Four keys and three gaps share what the margins leave: (1 - 0.18 - 0.15) / 4 = 0.1675 each.
  const float left = 0.09f, gap = 0.05f, key = (1.0f - 2 * left - 3 * gap) / 4;
  for (int i = 0; i < 4; ++i) {
    const float u = left + static_cast<float>(i) * (key + gap);
    p.box(u, 0.22f, u + key, 0.78f, 0.02f, kCut);
  }
  // These are painted back over the cut keys, so they must come second. Each is centred on a gap;
  // the first at 0.09 + 0.2175 - 0.025 = 0.2825.
  for (int i = 1; i < 4; ++i) {
    const float u = left + static_cast<float>(i) * (key + gap) - gap / 2;
    p.box(u - 0.06f, 0.46f, u + 0.06f, 0.80f);
  }
}

void violin(Picture& p) {
  p.turn(-45);
  p.ellipse({0.5f, 0.25f}, 0.20f, 0.17f);
  p.ellipse({0.5f, 0.52f}, 0.16f, 0.14f);
  p.box(0.40f, 0.36f, 0.60f, 0.42f);
  p.ellipse({0.33f, 0.385f}, 0.05f, 0.06f, kCut);
  p.ellipse({0.67f, 0.385f}, 0.05f, 0.06f, kCut);
  p.box(0.465f, 0.6f, 0.535f, 0.92f);
  p.disk({0.5f, 0.95f}, 0.06f);
  p.line({0.46f, 0.20f}, {0.46f, 0.50f}, 0.035f, kCut);
  p.line({0.54f, 0.20f}, {0.54f, 0.50f}, 0.035f, kCut);
}

void eye(Picture& p) {
  // The almond is where two circles meet.
  const P below{0.5f, 0.26f}, above{0.5f, 0.74f};
  const float r = 0.52f, w = 0.11f;
  // The lower circle bounds the almond's top and the upper one its bottom. Cutting the same lens
  // with both radii smaller by w leaves the outline, and the pupil goes in after the cut so that
  // it survives.
  p.lens(below, r, above, r);
  p.lens(below, r - w, above, r - w, kCut);
  p.disk({0.5f, 0.5f}, 0.19f);
  p.disk({0.44f, 0.56f}, 0.055f, kCut);
}

void ear(Picture& p) {
  p.arc({0.52f, 0.60f}, 0.30f, 0.14f, -40, 200);
  p.line({0.75f, 0.41f}, {0.55f, 0.12f}, 0.14f);
  p.arc({0.44f, 0.14f}, 0.11f, 0.14f, 180, 360);
  p.arc({0.52f, 0.58f}, 0.12f, 0.10f, 0, 210);
}

void thumb(Picture& p, bool up) {
  // Mirrors heights for the downward hand, keeping the cuff on the left. Mirroring swaps a box's
  // lower and upper edge, hence the min and max below; line() sorts its ends itself.
  auto v = [up](float y) { return up ? y : 1.0f - y; };
  p.box(0.02f, std::min(v(0.04f), v(0.56f)), 0.22f, std::max(v(0.04f), v(0.56f)), 0.03f);  // cuff
  p.box(0.28f, std::min(v(0.04f), v(0.58f)), 0.88f, std::max(v(0.04f), v(0.58f)), 0.12f);  // fingers
  p.line({0.42f, v(0.50f)}, {0.54f, v(0.92f)}, 0.20f);                                     // thumb
  for (float y : {0.18f, 0.31f, 0.44f}) p.line({0.66f, v(y)}, {0.90f, v(y)}, 0.035f, kCut);
}

void bulb(Picture& p) {
  p.disk({0.5f, 0.62f}, 0.36f);
  p.polygon({{0.30f, 0.45f}, {0.70f, 0.45f}, {0.63f, 0.25f}, {0.37f, 0.25f}});
  p.box(0.36f, 0.13f, 0.64f, 0.21f, 0.03f);
  p.box(0.40f, 0.01f, 0.60f, 0.09f, 0.03f);
  p.arc({0.5f, 0.62f}, 0.23f, 0.07f, 100, 160, kCut);
}

void balloon(Picture& p) {
  p.box(0.02f, 0.28f, 0.98f, 0.94f, 0.22f);
  p.polygon({{0.20f, 0.34f}, {0.44f, 0.34f}, {0.14f, 0.04f}});
  for (float u : {0.29f, 0.5f, 0.71f}) p.disk({u, 0.61f}, 0.065f, kCut);
}

void page(Picture& p) {
  p.polygon({{0.14f, 0.02f}, {0.86f, 0.02f}, {0.86f, 0.72f}, {0.60f, 0.98f}, {0.14f, 0.98f}});
  p.polygon({{0.24f, 0.12f}, {0.76f, 0.12f}, {0.76f, 0.62f}, {0.50f, 0.62f}, {0.50f, 0.88f}, {0.24f, 0.88f}}, kCut);
  p.box(0.33f, 0.44f, 0.67f, 0.52f);
  p.box(0.33f, 0.24f, 0.67f, 0.32f);
}

void clipboard(Picture& p) {
  p.box(0.10f, 0.0f, 0.90f, 0.88f, 0.08f);
  p.box(0.20f, 0.10f, 0.80f, 0.78f, 0.02f, kCut);
  // Painted after the sheet is cut out, so the clip covers the frame's top edge.
  p.box(0.30f, 0.74f, 0.70f, 0.98f, 0.06f);
  p.box(0.30f, 0.50f, 0.70f, 0.58f);
  p.box(0.30f, 0.28f, 0.70f, 0.36f);
}

void ruler(Picture& p) {
  p.turn(45);
  // Longer than the unit square, but once turned by 45 degrees its rounded corners reach about
  // 0.49 from the centre and still fit.
  p.box(-0.04f, 0.33f, 1.04f, 0.67f, 0.03f);
  for (int i = 0; i < 6; ++i) {
    const float u = 0.10f + static_cast<float>(i) * 0.16f;
    // Even marks start lower and are longer. They run to 0.68, past the ruler's edge at 0.67, so
    // no thin rim is left.
    p.box(u - 0.03f, i % 2 == 0 ? 0.44f : 0.52f, u + 0.03f, 0.68f, 0, kCut);
  }
}

void speaker(Picture& p) {
  p.box(0.0f, 0.35f, 0.20f, 0.65f, 0.02f);
  p.polygon({{0.16f, 0.35f}, {0.44f, 0.10f}, {0.44f, 0.90f}, {0.16f, 0.65f}});
  p.arc({0.44f, 0.5f}, 0.22f, 0.11f, -50, 50);
  p.arc({0.44f, 0.5f}, 0.45f, 0.11f, -50, 50);
}

void lock(Picture& p) {
  p.arc({0.5f, 0.62f}, 0.22f, 0.12f, 0, 180);
  // The two legs are as wide as the arc's stroke (0.16 to 0.28 from the centre line) and overlap
  // both arc and body, leaving no seam.
  p.box(0.22f, 0.44f, 0.34f, 0.63f);
  p.box(0.66f, 0.44f, 0.78f, 0.63f);
  p.box(0.14f, 0.02f, 0.86f, 0.50f, 0.07f);
  p.disk({0.5f, 0.30f}, 0.075f, kCut);
  p.box(0.465f, 0.12f, 0.535f, 0.30f, 0, kCut);
}

void link(Picture& p) {
  p.capsule_outline({0.22f, 0.22f}, {0.42f, 0.42f}, 0.15f, 0.11f);
  p.capsule_outline({0.58f, 0.58f}, {0.78f, 0.78f}, 0.15f, 0.11f);
}

void latin_letters(Picture& p) {
  p.box(0.02f, 0.02f, 0.98f, 0.98f, 0.14f);
  p.box(0.12f, 0.12f, 0.88f, 0.88f, 0.06f, kCut);
  p.line({0.28f, 0.24f}, {0.5f, 0.78f}, 0.12f);
  p.line({0.72f, 0.24f}, {0.5f, 0.78f}, 0.12f);
  p.line({0.36f, 0.42f}, {0.64f, 0.42f}, 0.10f);
}

void crown(Picture& p) {
  p.box(0.10f, 0.06f, 0.90f, 0.22f, 0.03f);
  p.polygon(
      {{0.10f, 0.28f}, {0.05f, 0.76f}, {0.31f, 0.52f}, {0.5f, 0.86f}, {0.69f, 0.52f}, {0.95f, 0.76f}, {0.90f, 0.28f}});
  for (P tip : {P{0.05f, 0.80f}, P{0.5f, 0.90f}, P{0.95f, 0.80f}}) p.disk(tip, 0.07f);
}

// A head over rounded shoulders; a second one behind it for a group.
void bust(Picture& p, float x, float y, float scale) {
  p.disk({x, y + 0.62f * scale}, 0.19f * scale);
  p.box(x - 0.32f * scale, y, x + 0.32f * scale, y + 0.38f * scale, 0.15f * scale);
}
void bust_in_silhouette(Picture& p) { bust(p, 0.5f, 0.04f, 1.0f); }
void busts_in_silhouette(Picture& p) {
  bust(p, 0.66f, 0.18f, 0.8f);
  bust(p, 0.38f, 0.02f, 0.9f);
}

void rocket(Picture& p) {
  p.turn(-45);
  p.polygon(
      {{0.5f, 1.0f}, {0.60f, 0.86f}, {0.65f, 0.70f}, {0.65f, 0.28f}, {0.35f, 0.28f}, {0.35f, 0.70f}, {0.40f, 0.86f}});
  p.polygon({{0.65f, 0.48f}, {0.80f, 0.30f}, {0.80f, 0.16f}, {0.65f, 0.30f}});
  p.polygon({{0.35f, 0.48f}, {0.20f, 0.30f}, {0.20f, 0.16f}, {0.35f, 0.30f}});
  p.disk({0.5f, 0.64f}, 0.075f, kCut);
  p.polygon({{0.40f, 0.24f}, {0.60f, 0.24f}, {0.5f, 0.0f}});
}

struct Sign {
  char32_t c;
  void (*draw)(Picture&);
  // Narrow signs: the advance in ems, and how far the picture moves left.
  float advance = kAdvance;
  float shift = 0;
};

// Sorted by character.
constexpr std::array kSigns{
    Sign{0x2312, arc_sign},
    Sign{0x23F1, stopwatch},
    Sign{0x23F7, down_triangle, 0.72f, 0.14f},
    Sign{0x23F8, pause},
    Sign{0x23F9, stop},
    Sign{0x24D8, circled_i},
    Sign{0x2705, checked_box},
    Sign{0x270B, raised_hand},
    Sign{0x2728, sparkles},
    Sign{0x1F3AF, target},
    Sign{0x1F3B8, guitar},
    Sign{0x1F3B9, keyboard},
    Sign{0x1F3BB, violin},
    Sign{0x1F441, eye},
    Sign{0x1F442, ear},
    Sign{0x1F44D, [](Picture& p) { thumb(p, true); }},
    Sign{0x1F44E, [](Picture& p) { thumb(p, false); }},
    Sign{0x1F451, crown},
    Sign{0x1F464, bust_in_silhouette},
    Sign{0x1F465, busts_in_silhouette},
    Sign{0x1F4A1, bulb},
    Sign{0x1F4AC, balloon},
    Sign{0x1F4C4, page},
    Sign{0x1F4CB, clipboard},
    Sign{0x1F4CF, ruler},
    Sign{0x1F50A, speaker},
    Sign{0x1F512, lock},
    Sign{0x1F517, link},
    Sign{0x1F524, latin_letters},
    Sign{0x1F680, rocket},
};

// Copied from kSigns at compile time, so the list of characters cannot drift from the table.
constexpr auto kSignChars = [] {
  std::array<char32_t, kSigns.size()> out{};
  for (std::size_t i = 0; i < kSigns.size(); ++i) out[i] = kSigns[i].c;
  return out;
}();

constexpr std::array<char32_t, 3> kInvisibleMarks{0x200D, 0xFE0E, 0xFE0F};

// Binary search, so kSigns must stay sorted; an entry out of order may not be found. The pointer
// refers to the static table and stays valid.
const Sign* find_sign(char32_t c) {
  auto it = std::lower_bound(kSigns.begin(), kSigns.end(), c, [](const Sign& s, char32_t x) { return s.c < x; });
  return it != kSigns.end() && it->c == c ? &*it : nullptr;
}

DrawnGlyph rasterise(const Picture& picture, const Sign& sign, float em) {
  // The square in pixels, y downwards from the baseline's row grid.
  const float side = kSquareSide * em, left = (kSquareLeft - sign.shift) * em, bottom = kSquareBottom * em;
  // Rounds outwards to whole pixels. At em = 16 the square spans 1.12 to 14.88 across and -1.12 to
  // 12.64 up, giving columns 1 to 15 and rows from 13 down to -2: 14 x 15 pixels.
  const int x0 = static_cast<int>(std::floor(left)), x1 = static_cast<int>(std::ceil(left + side));
  const int y_top = static_cast<int>(std::ceil(bottom + side)), y_bottom = static_cast<int>(std::floor(bottom));
  DrawnGlyph g;
  g.width = std::max(x1 - x0, 1);
  g.height = std::max(y_top - y_bottom, 1);
  g.left = static_cast<float>(x0);
  g.top = static_cast<float>(y_top);
  g.advance = sign.advance * em;
  g.coverage.assign(static_cast<std::size_t>(g.width) * static_cast<std::size_t>(g.height), 0);
  for (int row = 0; row < g.height; ++row)
    for (int col = 0; col < g.width; ++col) {
      int hits = 0;
      for (int j = 0; j < kSamples; ++j)
        for (int i = 0; i < kSamples; ++i) {
          // Samples sit at the centres of a 4 x 4 grid, at 0.125, 0.375, 0.625 and 0.875 of the
          // pixel; y falls as the row grows.
          const float x = static_cast<float>(x0 + col) + (static_cast<float>(i) + 0.5f) / kSamples;
          const float y = static_cast<float>(y_top - row) - (static_cast<float>(j) + 0.5f) / kSamples;
          if (picture.inside({(x - left) / side, (y - bottom) / side})) ++hits;
        }
      // Scales with rounding: 8 hits give (2040 + 8) / 16 = 128, and 16 give exactly 255.
      g.coverage[static_cast<std::size_t>(row * g.width + col)] = static_cast<std::uint8_t>(
          (hits * 255 + kSamples * kSamples / 2) / (kSamples * kSamples));
    }
  return g;
}

}  // namespace

std::span<const char32_t> drawn_signs() { return kSignChars; }

bool is_drawn_sign(char32_t c) { return find_sign(c) != nullptr; }

std::optional<DrawnGlyph> draw_sign(char32_t c, float em) {
  const Sign* sign = find_sign(c);
  // Written as !(em > 0) so that NaN is refused too; as a map key it would break the ordering. The
  // upper limit bounds the bitmap's size.
  if (!sign || !(em > 0) || !std::isfinite(em) || em > 4096) return std::nullopt;
  // Atlases are rebuilt often at the same few sizes: each picture is
  // rasterised once per size.
  static std::mutex mutex;
  static std::map<std::pair<char32_t, float>, DrawnGlyph> drawn;
  // Held while rasterising as well, so two threads never draw the same glyph twice, and until the
  // returned copy is made.
  std::lock_guard lock(mutex);
  auto it = drawn.find({c, em});
  if (it == drawn.end()) {
    Picture picture;
    sign->draw(picture);
    it = drawn.emplace(std::pair{c, em}, rasterise(picture, *sign, em)).first;
  }
  return it->second;
}

std::span<const char32_t> invisible_marks() { return kInvisibleMarks; }

bool is_invisible_mark(char32_t c) {
  return std::find(kInvisibleMarks.begin(), kInvisibleMarks.end(), c) != kInvisibleMarks.end();
}

}  // namespace tolvarine::client::ui
