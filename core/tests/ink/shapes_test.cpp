/*
 * Draws synthetic strokes and checks which of them the recogniser turns into a line, a hairpin or
 * an arc and which stay plain ink. The helpers at the top build the strokes from corners or angles
 * in coordinates where y grows downward, so a smaller y lies higher. Later tests cover what
 * surrounds recognition: resampling, corner finding, the tracker that recognises a stroke while
 * the pointer rests, the choice of the final points, and the spline. The tracker must be begun and
 * fed timed samples before it is asked about a hold.
 */
#include "tolvarine/core/ink/shapes.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace tolvarine::core {
namespace {

constexpr double kDeg = std::numbers::pi / 180.0;

// Samples every 2 px along the corners, as a pointer dragged at an even pace.
std::vector<Point> drawn(std::initializer_list<Point> corners) {
  // The corner list must not be empty, since its front is read at once. Each leg adds its points
  // from k = 1, because its start is already there as the end of the leg before; otherwise every
  // inner corner would appear twice. A 100 px line becomes 50 steps and 51 points.
  std::vector<Point> out;
  const std::vector<Point> c(corners);
  out.push_back(c.front());
  for (std::size_t i = 1; i < c.size(); ++i) {
    const float len = std::hypot(c[i].x - c[i - 1].x, c[i].y - c[i - 1].y);
    // A leg shorter than 2 px would round to 0 steps and lose its end corner; the minimum of 1
    // keeps it.
    const int steps = std::max(1, static_cast<int>(len / 2));
    for (int k = 1; k <= steps; ++k) {
      const float t = static_cast<float>(k) / static_cast<float>(steps);
      out.push_back({c[i - 1].x + t * (c[i].x - c[i - 1].x), c[i - 1].y + t * (c[i].y - c[i - 1].y)});
    }
  }
  return out;
}

// With y growing downward, positive angles turn clockwise on the screen: 90 degrees points down
// and 270 points up.
Point at_angle(Point from, double degrees, double len) {
  return {from.x + static_cast<float>(len * std::cos(degrees * kDeg)),
          from.y + static_cast<float>(len * std::sin(degrees * kDeg))};
}

// A < (or >) drawn from the upper mouth to the apex and down to the lower mouth.
std::vector<Point> hairpin(float arm1, float arm2, double opening, bool crescendo) {
  const Point apex{200, 200};
  // The mouth lies to the right of the apex at 0 degrees and to the left at 180. The sign of half
  // flips with the direction so that the first arm stays the upper one: an opening of 30 puts it
  // at -15 degrees for a crescendo and at 195 for a decrescendo, both with a y above the apex.
  const double dir = crescendo ? 0.0 : 180.0;
  const double half = crescendo ? opening / 2 : -opening / 2;
  return drawn({at_angle(apex, dir - half, arm1), apex, at_angle(apex, dir + half, arm2)});
}

std::vector<Point> arc(float radius, double from_deg, double to_deg) {
  std::vector<Point> out;
  // Points lie 2 degrees apart around (300, 300), both ends included, so 180 to 360 gives 91
  // points. The small tolerance admits the end angle even if the repeated additions land a hair
  // above it.
  for (double a = from_deg; a <= to_deg + 1e-9; a += 2.0) out.push_back(at_angle({300, 300}, a, radius));
  return out;
}

float length(Point a, Point b) { return std::hypot(b.x - a.x, b.y - a.y); }

TEST(SmartInk, LinesSnapToEvery45Degrees) {
  struct Case {
    double drawn_deg;
    double want_deg;  // NaN: the drawn direction stays
  };
  // The snapping cases lie 1 to 3 degrees from a multiple of 45, the others 6 (39) and 22 (22)
  // degrees from the nearest one. -177 must cross the wrap to 180 instead of being measured
  // against 0.
  const Case cases[] = {{2, 0},      {43, 45},   {-44, -45},   {88, 90},           {133, 135},        {178, 180},
                        {-177, 180}, {-93, -90}, {-136, -135}, {39, std::nan("")}, {22, std::nan("")}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.drawn_deg);
    const Point s{100, 100};
    const Point e = at_angle(s, c.drawn_deg, 80);
    const auto shape = recognize_ink_shape(drawn({s, e}), true);
    ASSERT_TRUE(shape);
    EXPECT_EQ(shape->kind, InkShapeKind::Line);
    ASSERT_EQ(shape->points.size(), 2u);
    EXPECT_EQ(shape->points[0], s);
    const Point got = shape->points[1];
    if (std::isnan(c.want_deg)) {
      EXPECT_EQ(got, e);
    } else {
      // Snapping turns the line about its start and keeps its length. For the 180 cases atan2
      // gives +180 and not -180 because an end level with the start makes the y difference a
      // positive zero.
      EXPECT_NEAR(length(s, got), length(s, e), 1e-3);
      EXPECT_NEAR(std::atan2(got.y - s.y, got.x - s.x) / kDeg, c.want_deg, 1e-3);
    }
    // Lines along an axis must share the coordinate exactly, not just within the tolerance above.
    // A NaN direction compares unequal to every number and so passes both of these checks by.
    if (c.want_deg == 0 || c.want_deg == 180) {
      EXPECT_EQ(got.y, s.y);
    }
    if (std::abs(c.want_deg) == 90) {
      EXPECT_EQ(got.x, s.x);
    }
  }
  // Without snapping a near-45 line keeps its end.
  const Point e = at_angle({0, 0}, 43, 80);
  EXPECT_EQ(recognize_ink_shape(drawn({{0, 0}, e}), false)->points[1], e);
}

TEST(SmartInk, Hairpins) {
  struct Case {
    const char* name;
    float arm1, arm2;
    double opening;
    bool crescendo;
    bool hairpin;
  };
  // The accepted arms of 48 and 72 have a ratio of 0.67, the refused 40 and 70 one of 0.57.
  // Openings of 30 and 40 degrees pass, 10 and 70 do not.
  const Case cases[] = {
      // Arms in whole resampling steps, so that a resampled point is the apex.
      {"crescendo", 48, 72, 30, true, true},  {"decrescendo", 48, 72, 30, false, true},
      {"equal arms", 60, 60, 40, true, true}, {"arms 40 and 70", 40, 70, 30, true, false},
      {"too wide", 60, 60, 70, true, false},  {"too narrow", 60, 60, 10, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto shape = recognize_ink_shape(hairpin(c.arm1, c.arm2, c.opening, c.crescendo), true);
    // A refused hairpin may still come back as another kind of shape, so the test asks for the two
    // hairpin kinds and not for an empty result.
    const bool is_hairpin = shape &&
                            (shape->kind == InkShapeKind::Crescendo || shape->kind == InkShapeKind::Decrescendo);
    ASSERT_EQ(is_hairpin, c.hairpin);
    if (!c.hairpin) continue;
    EXPECT_EQ(shape->kind, c.crescendo ? InkShapeKind::Crescendo : InkShapeKind::Decrescendo);
    ASSERT_EQ(shape->points.size(), 3u);
    const Point apex = shape->points[1];
    // The recognised hairpin has two arms of equal length, the mean of those drawn: 48 and 72 both
    // become 60.
    const float arm = (c.arm1 + c.arm2) / 2;
    EXPECT_NEAR(length(apex, shape->points[0]), arm, 0.5);
    EXPECT_NEAR(length(apex, shape->points[2]), arm, 0.5);
    // The first mouth point is on the start's side (above the apex here).
    EXPECT_LT(shape->points[0].y, apex.y);
    const Point u{shape->points[0].x - apex.x, shape->points[0].y - apex.y};
    const Point v{shape->points[2].x - apex.x, shape->points[2].y - apex.y};
    // The dot product is divided by the square of the mean arm, which stands for the product of
    // both lengths; the two checks above have tied each length to that mean.
    EXPECT_NEAR(std::acos((u.x * v.x + u.y * v.y) / (arm * arm)) / kDeg, c.opening, 1.5);
  }
}

TEST(SmartInk, ArcsAndWhatStaysInk) {
  struct Case {
    const char* name;
    std::vector<Point> points;
    std::optional<InkShapeKind> want;
  };
  // The wave is an arch 30 high with four ripples of up to 10 on it. It stays on one side of its
  // chord, so it is not refused for crossing it, whereas the S curve below crosses its chord at x
  // = 100.
  std::vector<Point> wave;
  for (int x = 0; x <= 200; x += 2)
    wave.push_back({static_cast<float>(x),
                    100 - 30 * std::sin(x / 200.0f * 3.14159f) - 10 * std::abs(std::sin(x / 200.0f * 3.14159f * 4))});
  std::vector<Point> s_curve;
  for (int x = 0; x <= 200; x += 2)
    s_curve.push_back({static_cast<float>(x), 100 + 20 * std::sin(x / 100.0f * 3.14159f)});
  // Bulge over chord decides the first three cases. The half circle has 50 / 100 = 0.5 and the
  // shallow arc about 16 / 120 = 0.13, while the sweep of 240 degrees has 75 / 86.6 = 0.87 and is
  // refused.
  const Case cases[] = {
      {"half circle", arc(50, 180, 360), InkShapeKind::Arc},
      {"shallow arc", arc(120, 240, 300), InkShapeKind::Arc},
      {"bulge beyond 0.65 of the chord", arc(50, 150, 390), std::nullopt},
      {"V opening downward", drawn({{100, 100}, {140, 160}, {180, 100}}), std::nullopt},
      {"wavy", wave, std::nullopt},
      {"S curve", s_curve, std::nullopt},
      {"back to its start", drawn({{100, 100}, {160, 100}, {160, 160}, {105, 105}}), std::nullopt},
      {"scribble", drawn({{0, 0}, {40, 30}, {5, 40}, {50, 70}, {0, 90}, {60, 100}}), std::nullopt},
      {"tiny", drawn({{0, 0}, {6, 6}}), std::nullopt},
      {"one point", {{5, 5}}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto shape = recognize_ink_shape(c.points, true);
    ASSERT_EQ(shape.has_value(), c.want.has_value());
    if (!shape) continue;
    EXPECT_EQ(shape->kind, *c.want);
    // An arc is returned as 16 points whatever the number drawn, with the first and last drawn
    // points kept exactly.
    ASSERT_EQ(shape->points.size(), 16u);
    EXPECT_EQ(shape->points.front(), c.points.front());
    EXPECT_EQ(shape->points.back(), c.points.back());
  }
  // The half circle's arc passes through its top.
  const auto half = recognize_ink_shape(arc(50, 180, 360), true);
  // The top lies at 300 - 50 = 250. An even number of points has none in the middle: spaced evenly
  // over 180 degrees, the nearest would be 6 degrees off and about 0.3 px lower, hence the
  // tolerance.
  float top = 1e9f;
  for (Point p : half->points) top = std::min(top, p.y);
  EXPECT_NEAR(top, 250, 1.0);
}

TEST(SmartInk, ResampleAndCorners) {
  const std::vector<Point> ell{{0, 0}, {40, 0}, {40, 40}};
  // The path is 80 px long, so a spacing of 4 gives 20 steps and 21 points, and the corner after
  // 40 px is point 10.
  const auto r = resample_polyline(ell, 4.0f);
  EXPECT_EQ(r.size(), 21u);
  EXPECT_EQ(r.back(), (Point{40, 40}));
  EXPECT_EQ(find_corners(r, 0.25f, 2), std::vector<std::size_t>{10});
  // A last step shorter than a quarter of the spacing moves the last point.
  EXPECT_EQ(resample_polyline(std::vector<Point>{{0, 0}, {8.5f, 0}}, 4.0f),
            (std::vector<Point>{{0, 0}, {4, 0}, {8.5f, 0}}));
  // A path without length shrinks to one point here, while resampling by count below repeats the
  // point to deliver the number asked for.
  EXPECT_EQ(resample_polyline(std::vector<Point>{{1, 1}, {1, 1}}, 4.0f), (std::vector<Point>{{1, 1}}));
  const auto even = resample_by_count(ell, 5);
  EXPECT_EQ(even, (std::vector<Point>{{0, 0}, {20, 0}, {40, 0}, {40, 20}, {40, 40}}));
  EXPECT_EQ(resample_by_count(std::vector<Point>{{2, 2}, {2, 2}}, 3), std::vector<Point>(3, Point{2, 2}));
}

TEST(SmartInk, TrackerRecognisesAtRestAndWithdrawsOnMove) {
  SmartInkTracker t(pack_magic_pen_settings(true, true, 220));
  const auto line = drawn({{0, 0}, {100, 0}});
  begin_smart_ink(t, 0, 0, 0.0);
  // The start was given to begin_smart_ink, so the samples go on from index 1. The last one, index
  // 50, comes at 0.5 s: asking at 0.6 finds a rest of 0.1 s, too short, and asking at 0.8 one of
  // 0.3 s, long enough.
  for (std::size_t i = 1; i < line.size(); ++i) push_smart_ink_sample(t, line[i].x, line[i].y, 0.01 * i);
  EXPECT_FALSE(smart_ink_recognize_on_hold(t, 0.6));
  const auto shape = smart_ink_recognize_on_hold(t, 0.8);
  ASSERT_TRUE(shape);
  EXPECT_EQ(shape->kind, InkShapeKind::Line);
  EXPECT_FALSE(smart_ink_recognize_on_hold(t, 2.0));  // once per rest
  push_smart_ink_sample(t, 100, 30, 2.1);             // moved on: withdrawn
  EXPECT_FALSE(t.shape);
  EXPECT_FALSE(finish_smart_ink(t, std::nullopt, 2.2));
}

TEST(SmartInk, FinalPointsAndSmoothing) {
  const std::vector<Point> wobble = drawn({{0, 0}, {30, 3}, {60, -2}, {90, 4}, {120, 0}});
  const InkShape shape{InkShapeKind::Line, {{0, 0}, {120, 0}}};
  struct Case {
    bool smoothing, snapping, with_shape;
    const char* want;  // "shape", "smooth" or "drawn"
  };
  // A shape is used when snapping is on, and then smoothing does not touch it. Without snapping
  // the shape is ignored, and the smoothing setting alone decides between the smoothed and the
  // drawn points.
  const Case cases[] = {{true, true, true, "shape"},   {false, true, true, "shape"},  {true, false, true, "smooth"},
                        {true, true, false, "smooth"}, {false, false, true, "drawn"}, {false, true, false, "drawn"}};
  for (const Case& c : cases) {
    const auto got = final_stroke_points(wobble, c.with_shape ? std::optional(shape) : std::nullopt,
                                         pack_magic_pen_settings(c.smoothing, c.snapping, 220));
    const std::string want = c.want;
    const std::vector<Point> expected = want == "shape"   ? shape.points
                                        : want == "drawn" ? wobble
                                                          : smooth_ink_stroke(wobble);
    EXPECT_EQ(got, expected) << want;
  }
  // Short strokes come back as drawn, or as their resampling.
  const std::vector<Point> two{{0, 0}, {50, 50}};
  EXPECT_EQ(smooth_ink_stroke(two), two);
  // The stroke is 2 px long, less than one resampling step of 4, so its middle point goes and the
  // two ends remain.
  EXPECT_EQ(smooth_ink_stroke(std::vector<Point>{{0, 0}, {1, 0}, {2, 0}}), (std::vector<Point>{{0, 0}, {2, 0}}));
  // m resampled points become 2m - 1, the drawn ends kept.
  const auto smooth = smooth_ink_stroke(wobble);
  // One new point goes between each pair of neighbours: m points have m - 1 gaps, together 2m - 1.
  EXPECT_EQ(smooth.size(), 2 * resample_polyline(wobble, 4.0f).size() - 1);
  EXPECT_EQ(smooth.front(), wobble.front());
  EXPECT_EQ(smooth.back(), wobble.back());
  // An L keeps its corner at the drawn turn; both legs stay straight.
  const auto ell = smooth_ink_stroke(drawn({{0, 0}, {40, 0}, {40, 40}}));
  EXPECT_NE(std::find(ell.begin(), ell.end(), Point{40, 0}), ell.end());
  // Each point must lie on y = 0 or on x = 40. A curve run through the corner without a break
  // would leave both legs near the turn.
  for (Point p : ell) EXPECT_TRUE(std::abs(p.y) < 1e-3f || std::abs(p.x - 40) < 1e-3f) << p.x << "," << p.y;
}

TEST(SmartInk, CatmullRomThroughItsPoints) {
  const std::vector<Point> p{{0, 0}, {10, 0}, {20, 10}, {20, 30}};
  const auto c = catmull_rom_polyline(p, 0.5f, 2);
  // Four points have three segments; two steps in each, plus the first point, make 7. The given
  // points therefore sit at the even indexes, and with one step per segment nothing is added.
  ASSERT_EQ(c.size(), 7u);
  for (std::size_t i = 0; i < p.size(); ++i) EXPECT_EQ(c[2 * i], p[i]);
  EXPECT_EQ(catmull_rom_polyline(p, 0.5f, 1), p);
  // Three points on a line: the middles lie between their neighbours.
  const auto straight = catmull_rom_polyline(std::vector<Point>{{0, 0}, {4, 0}, {8, 0}}, 0.5f, 2);
  EXPECT_EQ(straight.size(), 5u);
  // Both segments are end segments, with no further point on one side, and still their middles
  // fall at 2 and 6 without a pull to either end.
  EXPECT_NEAR(straight[1].x, 2.0f, 1e-4);
  EXPECT_NEAR(straight[3].x, 6.0f, 1e-4);
}

}  // namespace
}  // namespace tolvarine::core
