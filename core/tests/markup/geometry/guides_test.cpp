/*
 * Pins down the geometry that violin, hairpin and piano guides are drawn from. Guides hold their
 * start and end as fractions of the page; the layout functions take the page size and return
 * lines, labels, rectangles and dots in pixels. Further tests cover the end point chosen when a
 * drag finishes, the limits on widths and openings, and hit testing. Many checks address shapes by
 * index, so the order in which a layout emits its lines and points is part of what is tested.
 */
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <utility>

#include "tolvarine/core/markup/dials.hpp"
#include "tolvarine/core/markup/geometry/hairpin_guide.hpp"
#include "tolvarine/core/markup/geometry/piano_guide.hpp"
#include "tolvarine/core/markup/geometry/violin_guide.hpp"

namespace tolvarine::core {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// The size check returns from this helper before the loop can index past the shorter list, but the
// calling test carries on.
void expect_points(const ShapeLine& line, std::vector<ShapePoint> want) {
  ASSERT_EQ(line.points.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    EXPECT_NEAR(line.points[i].x, want[i].x, 1e-3) << i;
    EXPECT_NEAR(line.points[i].y, want[i].y, 1e-3) << i;
  }
}

// Sets the fields that violin and piano guides share and leaves the style at its defaults, so each
// test changes just the style parts it is about.
template <class T, class Kind>
T guide(Kind kind, Point start, Point end, float width) {
  T g;
  g.kind = kind;
  g.start = start;
  g.end = end;
  g.width = width;
  return g;
}

ViolinGuideData violin_guide(ViolinGuideKind kind, Point start, Point end, float width = 2) {
  return guide<ViolinGuideData>(kind, start, end, width);
}

PianoGuideData piano_guide(PianoGuideKind kind, Point start, Point end, float width = 2) {
  return guide<PianoGuideData>(kind, start, end, width);
}

TEST(ViolinGuide, ShiftGuide) {
  auto g = violin_guide(ViolinGuideKind::Shift, {0.1f, 0.5f}, {0.3f, 0.5f});
  g.style.start_finger = 1;
  g.style.end_finger = 3;
  DiagramShapes s = layout_violin_guide(g, 1000, 1000);
  ASSERT_EQ(s.lines.size(), 2u);
  // On a page of 1000 by 1000, 0.1 becomes 100 and 0.3 becomes 300. The shaft comes first and the
  // arrowhead second, its wings 8 back from the tip and 4 to each side; only the shaft is dashed.
  expect_points(s.lines[0], {{100, 500}, {300, 500}});
  EXPECT_TRUE(s.lines[0].dashed);
  expect_points(s.lines[1], {{292, 496}, {300, 500}, {292, 504}});
  EXPECT_FALSE(s.lines[1].dashed);
  ASSERT_EQ(s.labels.size(), 1u);
  // The label is centred between the ends at x = 200, 9 above the line.
  EXPECT_EQ(s.labels[0], (ShapeLabel{"1-3", 200, 491, 10}));
  EXPECT_TRUE(s.rects.empty());

  g.style.line_style = GuideLineStyle::Portamento;
  s = layout_violin_guide(g, 1000, 1000);
  // The wave is sampled once per pixel: 200 pixels give 200 steps and 201 points. Point 2
  // therefore lies 2 pixels along, and a smaller y means higher on the page.
  ASSERT_EQ(s.lines[0].points.size(), 201u);
  EXPECT_FALSE(s.lines[0].dashed);
  EXPECT_NEAR(s.lines[0].points.back().x, 300, 1e-3);
  EXPECT_NEAR(s.lines[0].points.back().y, 500, 1e-3);
  // Quarter of the first 8-pixel period: the wave rises on the label's side.
  EXPECT_LT(s.lines[0].points[2].y, 500);

  // A damaged record with an endless guide stays bounded.
  g.end = {1e30f, 0.5f};
  // One point per pixel would be unbounded for such a length, so the steps are capped at 100,000,
  // plus the starting point.
  EXPECT_LE(layout_violin_guide(g, 1000, 1000).lines[0].points.size(), 100'001u);
}

TEST(ViolinGuide, DegenerateAndVerticalShifts) {
  auto g = violin_guide(ViolinGuideKind::Shift, {0.5f, 0.5f}, {0.5f, 0.5f});
  g.style.show_guide_note = true;
  DiagramShapes s = layout_violin_guide(g, 1000, 1000);
  // With no length there is no direction to normalise, so the guide is treated as pointing right,
  // with the tip on the start.
  expect_points(s.lines[1], {{492, 496}, {500, 500}, {492, 504}});
  EXPECT_FLOAT_EQ(s.labels[0].y, 491);
  ASSERT_EQ(s.dots.size(), 1u);  // shorter than the head: the ghost note sits at the start
  EXPECT_EQ(s.dots[0], (ShapeDot{500, 508.5f, 2.5f}));
  // Shaft and head are followed by two arcs that bracket the ghost note. With seven points each,
  // index 3 is the middle, 5 pixels left or right of the dot's centre at 500.
  ASSERT_EQ(s.lines.size(), 4u);
  EXPECT_EQ(s.lines[2].points.size(), 7u);
  EXPECT_NEAR(s.lines[2].points[3].x, 495, 1e-3);  // the left arc's middle, at 180 degrees
  EXPECT_NEAR(s.lines[3].points[3].x, 505, 1e-3);
  EXPECT_FLOAT_EQ(s.lines[2].width, 1.2f);

  // The end lies once below and once above the start. Label and ghost note keep their sides, right
  // and left, instead of swapping when the direction turns round.
  for (Point end : {Point{0.5f, 0.9f}, Point{0.5f, 0.1f}}) {
    auto v = violin_guide(ViolinGuideKind::Shift, {0.5f, 0.5f}, end);
    v.style.show_guide_note = true;
    s = layout_violin_guide(v, 1000, 1000);
    EXPECT_GT(s.labels[0].x, 500);
    EXPECT_LT(s.dots[0].x, 500);
  }
}

TEST(ViolinGuide, BowRuler) {
  // Only the end's x counts for a ruler, which stays level at the start's height. The equal x
  // values give it zero width, so both end caps fall on x = 400 and the end's y of 0.9 leaves no
  // trace.
  auto g = violin_guide(ViolinGuideKind::BowRuler, {0.4f, 0.5f}, {0.4f, 0.9f});
  g.style.contact_point = ContactPoint::Tasto;
  g.style.division = BowDivision::UpperHalf;
  DiagramShapes s = layout_violin_guide(g, 1000, 1000);
  ASSERT_EQ(s.rects.size(), 1u);
  EXPECT_EQ(s.rects[0], (ShapeRect{400, 494, 400, 506, {70, 120, 200, 70}}));
  // Four fixed lines come first and the ticks follow from index 4. Three ticks mean the default is
  // four parts.
  ASSERT_EQ(s.lines.size(), 4u + 3u);
  expect_points(s.lines[2], {{400, 491}, {400, 509}});
  expect_points(s.lines[3], {{400, 491}, {400, 509}});
  ASSERT_EQ(s.labels.size(), 2u);
  EXPECT_EQ(s.labels[0], (ShapeLabel{"U.H.", 400, 483, 10}));
  EXPECT_EQ(s.labels[1], (ShapeLabel{"Tasto", 400, 517, 10}));

  // Dividing into n parts needs n - 1 ticks. 0 and 1 need none, and 200 is limited to 8 parts,
  // hence 7 ticks.
  const std::pair<std::uint8_t, std::size_t> ticks[] = {{0, 0}, {1, 0}, {8, 7}, {200, 7}};
  for (auto [n, want] : ticks) {
    g.style.subdivisions = n;
    EXPECT_EQ(layout_violin_guide(g, 1000, 1000).lines.size(), 4 + want) << int(n);
  }
  // An end that is not a number falls back to the start's x, which keeps the rectangle finite.
  g.end.x = kNaN;
  g.style.subdivisions = 2;
  s = layout_violin_guide(g, 1000, 1000);
  EXPECT_EQ(s.rects[0].max_x, 400);
  EXPECT_FLOAT_EQ(s.lines[4].width, 1.2f);
}

TEST(ViolinGuide, StyleWidthAndEnd) {
  ViolinGuideStyle style;
  // A finger out of range, such as 7 or 5, is left out of the label, and with neither finger left
  // there is no label. 0 is a valid finger and must not be taken for a missing one.
  style.start_finger = 7;
  style.end_finger = 2;
  EXPECT_EQ(guide_finger_label(style), "2");
  style.end_finger = 5;
  EXPECT_EQ(guide_finger_label(style), std::nullopt);
  style.start_finger = 0;
  EXPECT_EQ(guide_finger_label(style), "0");

  // Finite widths are held within 0.5 to 6. Those that are not finite become 1.5, so minus
  // infinity does not end up at the lower limit.
  const std::pair<float, float> widths[] = {{kNaN, 1.5f}, {0.1f, 0.5f}, {9, 6}, {-kInf, 1.5f}, {3, 3}};
  for (auto [in, out] : widths) EXPECT_EQ(clamp_guide_width(in), out) << in;

  using K = ViolinGuideKind;
  // A ruler placed without a sideways drag gets a length of 0.2 of the page: 0.3 becomes 0.5,
  // while 0.9 stops at the page edge, 1.0. The end takes the start's y in every case.
  EXPECT_EQ(violin_guide_end(K::BowRuler, {0.9f, 0.5f}, {0.9f, 0.7f}, 1000, 1000), (Point{1.0f, 0.5f}));
  EXPECT_EQ(violin_guide_end(K::BowRuler, {0.3f, 0.5f}, {0.3f, 0.5f}, 1000, 1000), (Point{0.5f, 0.5f}));
  EXPECT_EQ(violin_guide_end(K::BowRuler, {0.3f, 0.5f}, {1.5f, 0.1f}, 1000, 1000), (Point{1.0f, 0.5f}));
  // On a 1024-pixel page 6 pixels are exact: the threshold is inclusive.
  EXPECT_EQ(violin_guide_end(K::Shift, {0.5f, 0.5f}, {0.5f, 0.5f + 5.5f / 1024}, 1024, 1024), std::nullopt);
  EXPECT_EQ(violin_guide_end(K::Shift, {0.5f, 0.5f}, {0.5f, 0.5f + 6.0f / 1024}, 1024, 1024),
            (Point{0.5f, 0.5f + 6.0f / 1024}));
}

HairpinGuideData hairpin(HairpinKind kind, float aperture = 12, float width = 2) {
  HairpinGuideData h;
  h.kind = kind;
  h.start = {0.1f, 0.5f};
  h.end = {0.3f, 0.5f};
  h.aperture = aperture;
  h.width = width;
  return h;
}

TEST(HairpinGuide, Wedges) {
  DiagramShapes s = layout_hairpin_guide(hairpin(HairpinKind::Crescendo), 1000, 1000);
  ASSERT_EQ(s.lines.size(), 1u);
  // The middle point is the closed tip and the outer two are the open ends, half the aperture of
  // 12 away on each side. A decrescendo swaps the ends, so it opens at the start.
  expect_points(s.lines[0], {{300, 506}, {100, 500}, {300, 494}});
  EXPECT_FLOAT_EQ(s.lines[0].width, 2);
  s = layout_hairpin_guide(hairpin(HairpinKind::Decrescendo), 1000, 1000);
  expect_points(s.lines[0], {{100, 506}, {300, 500}, {100, 494}});

  // The aperture is limited before it is halved: 100 becomes 32 and opens 16 each way, 2 becomes 6
  // and opens 3, and NaN becomes 12 and opens 6.
  const std::pair<float, float> openings[] = {{100, 16}, {2, 3}, {kNaN, 6}};
  for (auto [aperture, half] : openings) {
    auto ends = hairpin_opening_ends(hairpin(HairpinKind::Crescendo, aperture), 1000, 1000);
    ASSERT_TRUE(ends);
    EXPECT_FLOAT_EQ(ends->first.y - ends->second.y, 2 * half) << aperture;
  }
  auto same = hairpin(HairpinKind::Decrescendo);
  // Without a length the wedge is taken as horizontal, so the opening still has two distinct ends.
  same.end = same.start;
  auto ends = hairpin_opening_ends(same, 1000, 1000);
  ASSERT_TRUE(ends);
  EXPECT_EQ(ends->first, (ShapePoint{100, 506}));
  EXPECT_EQ(ends->second, (ShapePoint{100, 494}));
  // An arrow has no opening, so there are no ends to return.
  EXPECT_FALSE(hairpin_opening_ends(hairpin(HairpinKind::Arrow), 1000, 1000));
}

TEST(HairpinGuide, ArrowAndClamps) {
  auto arrow = hairpin(HairpinKind::Arrow);
  arrow.style.dashed = true;
  DiagramShapes s = layout_hairpin_guide(arrow, 1000, 1000);
  ASSERT_EQ(s.lines.size(), 2u);
  EXPECT_TRUE(s.lines[0].dashed);
  EXPECT_FALSE(s.lines[1].dashed);
  expect_points(s.lines[1], {{292, 504}, {300, 500}, {292, 496}});

  // The limits differ from the violin guide's: 1 to 8 here, though the fallback of 1.5 is the
  // same.
  const std::pair<float, float> widths[] = {{0.2f, 1}, {kNaN, 1.5f}, {20, 8}, {-kInf, 1.5f}};
  for (auto [in, out] : widths) EXPECT_EQ(clamp_hairpin_width(in), out) << in;
  // Plus infinity gives the default of 12, not the upper limit of 32.
  const std::pair<float, float> apertures[] = {{4, 6}, {40, 32}, {kNaN, 12}, {kInf, 12}};
  for (auto [in, out] : apertures) EXPECT_EQ(clamp_hairpin_aperture(in), out) << in;

  EXPECT_TRUE(hairpin_guide_end({0.5f, 0.5f}, {0.5f, 0.5f + 6.0f / 1024}, 1024, 1024));
  EXPECT_FALSE(hairpin_guide_end({0.5f, 0.5f}, {0.5f, 0.5f + 5.5f / 1024}, 1024, 1024));
  // On a page of 1000, 0.5061 is about 6.1 pixels away and is kept, while 0.505 is about 5 and is
  // dropped.
  EXPECT_TRUE(hairpin_guide_end({0.5f, 0.5f}, {0.5f, 0.5061f}, 1000, 1000));
  EXPECT_FALSE(hairpin_guide_end({0.5f, 0.5f}, {0.5f, 0.505f}, 1000, 1000));
  // The end is clamped to the page before the distance is measured: 1.2 becomes 1.0, just 1 pixel
  // from the start, so the guide is refused.
  EXPECT_FALSE(hairpin_guide_end({0.999f, 0.5f}, {1.2f, 0.5f}, 1000, 1000));
  EXPECT_FALSE(hairpin_guide_end({0.5f, 0.5f}, {kNaN, 0.5f}, 1000, 1000));
}

TEST(PianoGuide, Ends) {
  using K = PianoGuideKind;
  // Only the pedal line gets a default length of 0.2 after a tap, limited to the page edge. A
  // substitution without a drag is refused, while a hand mark dragged 10 pixels keeps its end as
  // given.
  EXPECT_EQ(piano_guide_end(K::PedalLine, {0.3f, 0.4f}, {0.3f, 0.4f}, 1000, 1000), (Point{0.5f, 0.4f}));
  EXPECT_EQ(piano_guide_end(K::PedalLine, {0.95f, 0.4f}, {0.95f, 0.4f}, 1000, 1000), (Point{1.0f, 0.4f}));
  EXPECT_EQ(piano_guide_end(K::Substitution, {0.3f, 0.4f}, {0.3f, 0.4f}, 1000, 1000), std::nullopt);
  EXPECT_EQ(piano_guide_end(K::HandDistribution, {0.3f, 0.4f}, {0.3f, 0.41f}, 1000, 1000), (Point{0.3f, 0.41f}));
}

// The mark a sector of the guide's dial picks (the dial's sectors are
// piano_guide_dial_sector's, dials.hpp).
TEST(PianoGuide, DialSectorPicksTheMark) {
  using K = PianoGuideKind;
  PianoGuideStyle style;
  EXPECT_EQ(set_piano_guide_style_part(style, K::Substitution, 8).substitution, SubstitutionMark::CrossOver3);
  EXPECT_EQ(set_piano_guide_style_part(style, K::HandDistribution, 3).hand, HandMark::ClefCrossDown);
  // Sector 5 has no hand mark and a pedal line has no marks at all, so the style comes back
  // unchanged.
  EXPECT_EQ(set_piano_guide_style_part(style, K::HandDistribution, 5), style);
  EXPECT_EQ(set_piano_guide_style_part(style, K::PedalLine, 1), style);
}

TEST(PianoGuide, PedalLineLayout) {
  // Dragged to the left: drawn from the smaller x, notches counted from there.
  auto g = piano_guide(PianoGuideKind::PedalLine, {0.3f, 0.5f}, {0.1f, 0.9f});
  g.notches = {0.5f, 1.5f};
  g.style.half_pedal = true;
  const DiagramShapes d = layout_piano_guide(g, 1000, 100);
  ASSERT_EQ(d.lines.size(), 3u);
  // The line runs from 100 to 300, so a notch at 0.5 peaks at 100 + 0.5 * 200 = 200, 8 high with
  // its feet 4 to each side. The notch at 1.5 lands at 400, past the end, and the line then
  // returns to 300.
  expect_points(d.lines[0], {{100, 50}, {196, 50}, {200, 42}, {204, 50}, {396, 50}, {400, 42}, {404, 50}, {300, 50}});
  EXPECT_TRUE(d.lines[0].dashed);
  expect_points(d.lines[1], {{100, 40}, {100, 50}});
  expect_points(d.lines[2], {{300, 40}, {300, 50}});
  EXPECT_FALSE(d.lines[1].dashed || d.lines[2].dashed);
  EXPECT_TRUE(d.labels.empty());

  for (auto [width, want] : {std::pair{0.0f, 0.5f}, {10.0f, 6.0f}, {kNaN, 1.5f}, {kInf, 1.5f}})
    EXPECT_EQ(
        layout_piano_guide(piano_guide(PianoGuideKind::PedalLine, {0, 0}, {1, 0}, width), 100, 100).lines[0].width,
        want);
}

TEST(PianoGuide, SubstitutionLayout) {
  // On a page 1024 by 128 the start lies at (128, 64).
  auto at = [](float x) { return Point{x / 1024, 0.5f}; };
  auto g = piano_guide(PianoGuideKind::Substitution, at(128), at(142));
  g.style.substitution = SubstitutionMark::Sub45;
  DiagramShapes d = layout_piano_guide(g, 1024, 128);
  EXPECT_TRUE(d.lines.empty());  // 14 apart: the numbers only
  ASSERT_EQ(d.labels.size(), 2u);
  EXPECT_EQ(d.labels[0], (ShapeLabel{"4", 128, 64, 11}));
  EXPECT_EQ(d.labels[1], (ShapeLabel{"5", 142, 64, 11}));

  g.end = at(228);
  g.style.dashed = true;
  d = layout_piano_guide(g, 1024, 128);
  ASSERT_EQ(d.lines.size(), 2u);
  // The line keeps 7 pixels clear of each number: 128 + 7 = 135 and 228 - 7 = 221. At 14 apart the
  // two margins use up the whole distance.
  expect_points(d.lines[0], {{135, 64}, {221, 64}});
  EXPECT_TRUE(d.lines[0].dashed);
  // An arrowhead of length 1.5 * 2 + 5 = 8 and half-width 4.
  expect_points(d.lines[1], {{213, 68}, {221, 64}, {213, 60}});
  EXPECT_FALSE(d.lines[1].dashed);

  // A thumb-under bows below a left-to-right line, a cross-over above it, by
  // 0.3 of the length within 4..16.
  g.style.substitution = SubstitutionMark::ThumbUnder;
  d = layout_piano_guide(g, 1024, 128);
  ASSERT_EQ(d.lines.size(), 2u);
  ASSERT_EQ(d.lines[0].points.size(), 13u);
  EXPECT_EQ(d.labels, (std::vector<ShapeLabel>{{"1", 128, 64, 11}}));
  // Index 6 is the middle of 13 points. 0.3 of this length is more than 16, so the bow is held at
  // 16 and the middle lies at 64 + 16 = 80, or at 48 for a cross-over.
  EXPECT_NEAR(d.lines[0].points[6].y, 80, 1e-3);
  // There is no second number here, so the arrow reaches the end itself without a margin.
  EXPECT_EQ(d.lines[1].points[1], (ShapePoint{228, 64}));
  g.style.substitution = SubstitutionMark::CrossOver4;
  d = layout_piano_guide(g, 1024, 128);
  EXPECT_NEAR(d.lines[0].points[6].y, 48, 1e-3);
  EXPECT_EQ(d.labels[0].text, "4");
  g.end = at(138);
  // 0.3 of so short a length is below the minimum, so the bow is 4 and its middle lies at 64 - 4 =
  // 60.
  EXPECT_NEAR(layout_piano_guide(g, 1024, 128).lines[0].points[6].y, 60, 1e-3);
  g.end = at(135);
  EXPECT_TRUE(layout_piano_guide(g, 1024, 128).lines.empty());  // 7 apart: the number only
}

TEST(PianoGuide, HandDistributionLayout) {
  // Start and end together: direction (1, 0), hooks down, the label above.
  auto g = piano_guide(PianoGuideKind::HandDistribution, {0.5f, 0.5f}, {0.5f, 0.5f});
  DiagramShapes d = layout_piano_guide(g, 100, 100);
  ASSERT_EQ(d.lines.size(), 1u);
  expect_points(d.lines[0], {{50, 56}, {50, 50}, {50, 50}, {50, 56}});
  ASSERT_EQ(d.labels.size(), 1u);
  EXPECT_EQ(d.labels[0].text, "RH");
  // The distance is half the label's height of 11, half the line width of 2 and a gap of 3.
  EXPECT_NEAR(d.labels[0].y, 50 - (5.5f + 1 + 3), 1e-4);

  // A vertical left bracket hooks to the left, its label on the right.
  g.style.hand = HandMark::LeftBracket;
  g.end = {0.5f, 0.8f};
  d = layout_piano_guide(g, 100, 100);
  expect_points(d.lines[0], {{44, 50}, {50, 50}, {50, 80}, {44, 80}});
  EXPECT_EQ(d.labels[0].text, "LH");
  // Beside a vertical line half the label's width counts instead of its height: two characters at
  // 0.6 * 11 make 13.2, half of which is 6.6.
  EXPECT_NEAR(d.labels[0].x, 50 + 6.6f + 1 + 3, 1e-4);

  g.style.hand = HandMark::ClefCrossUp;  // from the lower end upwards
  d = layout_piano_guide(g, 100, 100);
  ASSERT_EQ(d.lines.size(), 2u);
  // The cross-up mark is ordered by height, not by start and end: the guide was set from 50 down
  // to 80, yet it is drawn from 80 to 50 with the arrow's tip at 50.
  expect_points(d.lines[0], {{50, 80}, {50, 50}});
  EXPECT_NEAR(d.lines[1].points[1].y, 50, 1e-4);
  g.style.hand = HandMark::ClefCrossDown;
  g.end = g.start;  // level and no length: from end to start, no arrowhead
  d = layout_piano_guide(g, 100, 100);
  ASSERT_EQ(d.lines.size(), 1u);

  g.style.hand = HandMark::ChordSplit;
  g.end = {0.8f, 0.5f};
  d = layout_piano_guide(g, 100, 100);
  // The dashed split line is followed by a short tick across each end, 4 to either side.
  ASSERT_EQ(d.lines.size(), 3u);
  EXPECT_TRUE(d.lines[0].dashed);
  expect_points(d.lines[1], {{50, 54}, {50, 46}});
}

TEST(PianoGuide, HitTest) {
  auto pedal = piano_guide(PianoGuideKind::PedalLine, {0.1f, 0.5f}, {0.3f, 0.9f});
  // The filler notches all sit at 0.9, which is x = 280, away from the points tested. That leaves
  // 200 and 150 to the two notches set apart below.
  pedal.notches.assign(256, 0.9f);
  pedal.notches[0] = 0.5f;
  pedal.notches[255] = 0.25f;  // drawn, but beyond the notches that can be grabbed
  auto same = piano_guide(PianoGuideKind::Substitution, {0.5f, 0.5f}, {0.5f, 0.5f});
  same.style.substitution = SubstitutionMark::ThumbUnder;
  // Points are in pixels on a page of 1000 by 100, so the pedal line runs from (100, 50) to (300,
  // 50). Its stored end would be at y = 90, which is why (300, 89) misses. (200, 37) is 13 above
  // the line but only 5 above the first notch's peak at 42, so the notch is hit. On the
  // zero-length guide (511, 63) is too far from the end point, but inside the label's box of 11.3
  // by 13.5.
  struct Case {
    const PianoGuideData* guide;
    Point q;
    float t;
    std::optional<PianoGuideHit> want;
  } cases[] = {
      {&pedal, {309, 50}, 1, PianoGuideHit{kPianoGuideEnd}},  // the end sits at the start's height
      {&pedal, {300, 89}, 1, std::nullopt},
      {&pedal, {100, 60}, 1, PianoGuideHit{kPianoGuideStart}},
      {&pedal, {200, 37}, 1, PianoGuideHit{kPianoGuideNotch, 0}},
      {&pedal, {150, 46}, 1, PianoGuideHit{kPianoGuideBody}},  // the 256th notch's place: the line
      {&pedal, {250, 60}, 1, std::nullopt},
      {&pedal, {250, 59}, 1, PianoGuideHit{kPianoGuideBody}},  // width 2: 1 + 8
      {&pedal, {250, 55}, kNaN, PianoGuideHit{kPianoGuideBody}},
      {&same, {500, 50}, 1, PianoGuideHit{kPianoGuideEnd}},  // the end wins where both meet
      {&same, {500, 69}, 1, std::nullopt},
      {&same, {511, 63}, 1, PianoGuideHit{kPianoGuideBody}},  // in the label's box: 3.3 + 8 by 5.5 + 8
      {&same, {512, 50}, 1, std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(piano_guide_hit(*c.guide, 1000, 100, c.q, c.t), c.want) << c.q.x << "," << c.q.y;
}

}  // namespace
}  // namespace tolvarine::core
