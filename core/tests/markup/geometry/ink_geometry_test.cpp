// Stroke runs and caps, the highlighter's thinning, item shapes and flat
// colour, voice highlight smoothing, text boxes and bar note dots.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tolvarine/core/markup/geometry/highlighter.hpp"
#include "tolvarine/core/markup/geometry/ink_stroke.hpp"
#include "tolvarine/core/markup/geometry/note_dots.hpp"
#include "tolvarine/core/markup/geometry/text_box.hpp"

namespace tolvarine::core {
namespace {

using P = base::Point;
// NaN compares unequal to everything, itself included, so it appears in inputs only; a wanted
// value holding it could not match.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// The result takes one of three forms: nothing, a single disc, or paths with a list of cap discs.
// Caps have half the stroke width as radius, and a corner shared by two paths gets one cap, not
// two: the right angle below gives two paths but three caps.
TEST(InkStrokeRuns, DotsRunsAndCorners) {
  struct Case {
    const char* name;
    std::vector<P> points;
    float width;
    InkGeometry want;
  };
  // The turned point is built from the same two numbers in the input and in the wanted result, so
  // exact float comparison holds.
  const float c50 = std::cos(50 * 3.14159265f / 180), s50 = std::sin(50 * 3.14159265f / 180);
  // In the dot case the later points lie about 0.42, 0.45 and exactly 0.5 from the first, so a
  // point on the dot radius still counts as inside. Repeats must go before the corner test, since
  // a step of no length has no direction to compare.
  const std::vector<Case> cases = {
      {"no points", {}, 2, InkEmpty{}},
      {"one point: a disc of half the width", {{5, 5}}, 3, InkDisc{{5, 5}, 1.5f}},
      {"all within the dot radius of the first",
       {{0, 0}, {0.3f, 0.3f}, {-0.4f, 0.2f}, {0, 0.5f}},
       1,
       InkDisc{{0, 0}, 0.5f}},
      {"a NaN point is outside the dot, and no cleaned point",
       {{0, 0}, {kNaN, 0}, {10, 0}},
       1,
       InkRuns{{{{0, 0}, {10, 0}}}, {{{0, 0}, 0.5f}, {{10, 0}, 0.5f}}}},
      {"repeats are dropped before the corner test",
       {{0, 0}, {10, 0}, {10, 0}, {10, 0}, {20, 0}},
       2,
       InkRuns{{{{0, 0}, {10, 0}, {20, 0}}}, {{{0, 0}, 1}, {{20, 0}, 1}}}},
      {"a right angle splits the path, sharing the corner",
       {{0, 0}, {10, 0}, {10, 10}},
       2,
       InkRuns{{{{0, 0}, {10, 0}}, {{10, 0}, {10, 10}}}, {{{0, 0}, 1}, {{10, 0}, 1}, {{10, 10}, 1}}}},
      {"a 50 degree turn stays one path",
       {{0, 0}, {10, 0}, {10 + 10 * c50, 10 * s50}},
       2,
       InkRuns{{{{0, 0}, {10, 0}, {10 + 10 * c50, 10 * s50}}}, {{{0, 0}, 1}, {{10 + 10 * c50, 10 * s50}, 1}}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ink_stroke_runs(c.points, c.width), c.want);
  }
}

TEST(HighlighterPath, ThinningKeepsTheFirstPointAndDropsBackTurns) {
  EXPECT_EQ(simplify_highlighter_path({}), std::vector<P>{});
  // A path of two points comes back as it is, even when both are the same.
  EXPECT_EQ(simplify_highlighter_path({{0, 0}, {0, 0}}), (std::vector<P>{{0, 0}, {0, 0}}));
  // The point 0.005 past the last kept one is too near and goes; the step from 10 back to 5
  // reverses the direction and goes too. 20 stays because it lies ahead of 10, the last point
  // kept.
  EXPECT_EQ(simplify_highlighter_path({{0, 0}, {10, 0}, {10.005f, 0}, {5, 0}, {20, 0}}),
            (std::vector<P>{{0, 0}, {10, 0}, {20, 0}}));
  EXPECT_EQ(simplify_highlighter_path({{0, 0}, {10, 0}, {10, 10}}), (std::vector<P>{{0, 0}, {10, 0}, {10, 10}}));
  // A path that thins to its first point is no shape.
  EXPECT_FALSE(highlighter_item_shape({{1, 1}, {1.001f, 1}, {1.002f, 1}}, 8, HighlighterSize::Width));
}

TEST(HighlighterPath, ItemShapesByWidthAndByRadius) {
  EXPECT_FALSE(highlighter_item_shape({}, 8, HighlighterSize::Width));
  EXPECT_EQ(highlighter_item_shape({{2, 3}}, 8, HighlighterSize::Width),
            HighlighterItemShape(HighlighterDot{{2, 3}, 4}));
  EXPECT_EQ(highlighter_item_shape({{2, 3}}, 8, HighlighterSize::Radius),
            HighlighterItemShape(HighlighterDot{{2, 3}, 8}));
  EXPECT_EQ(highlighter_item_shape({{0, 0}, {9, 0}}, 8, HighlighterSize::Width),
            HighlighterItemShape(HighlighterLine{{{0, 0}, {9, 0}}, 8}));
  EXPECT_EQ(highlighter_item_shape({{0, 0}, {9, 0}}, 8, HighlighterSize::Radius),
            HighlighterItemShape(HighlighterLine{{{0, 0}, {9, 0}}, 16}));
}

TEST(HighlighterPath, FlatColourOverWhite) {
  // Alpha mixes the channels with 255: at 128 a 0 becomes 255 - 128 = 127 and a 255 stays. The
  // result is opaque, so alpha 0 gives plain white.
  EXPECT_EQ(flatten_over_white({255, 0, 0, 128}), (Color{255, 127, 127, 255}));
  EXPECT_EQ(flatten_over_white({10, 20, 30, 255}), (Color{10, 20, 30, 255}));
  EXPECT_EQ(flatten_over_white({0, 0, 0, 0}), (Color{255, 255, 255, 255}));
}

TEST(HighlightSmoothing, RepeatsSamplingAndCornerCutting) {
  // Two distinct points, however often repeated, come back unsmoothed.
  EXPECT_EQ(smooth_highlight_points({{0, 0}, {0, 0}, {1, 1}, {1, 1}, {1, 1}}), (std::vector<P>{{0, 0}, {1, 1}}));
  // A point that comes back to an earlier place stays.
  const auto back = smooth_highlight_points({{0, 0}, {1, 0}, {0, 0}});
  // Two rounds of corner cutting double the count twice, 3 to 6 to 12: a round keeps both ends and
  // puts two points on each segment.
  EXPECT_EQ(back.size(), 12u);
  const auto three = smooth_highlight_points({{0, 0}, {4, 0}, {4, 4}});
  ASSERT_EQ(three.size(), 12u);
  EXPECT_EQ(three.front(), (P{0, 0}));
  EXPECT_EQ(three.back(), (P{4, 4}));
  EXPECT_EQ(three[1], (P{0.25f, 0}));  // a quarter of a quarter along the first cut segment

  std::vector<P> many;
  for (int i = 0; i < 100; ++i) many.push_back({static_cast<float>(i), static_cast<float>(i % 7)});
  const auto sampled = sample_evenly(many, 24);
  ASSERT_EQ(sampled.size(), 24u);
  // Since x equals the index, it shows which points were taken. Sample i is at i * 99 / 23 rounded
  // down: 2 gives 8.6 and takes 8, 22 gives 94.7 and takes 94, and the last lands on 99 exactly.
  const std::vector<int> want_first = {0, 4, 8, 12, 17, 21};
  for (std::size_t i = 0; i < want_first.size(); ++i) EXPECT_EQ(sampled[i].x, static_cast<float>(want_first[i]));
  EXPECT_EQ(sampled[22].x, 94.0f);
  EXPECT_EQ(sampled[23].x, 99.0f);
  const auto smooth = smooth_highlight_points(many);
  // The 100 points are first sampled down to 24, then doubled twice to 96; without the sampling
  // there would be 400.
  EXPECT_EQ(smooth.size(), 96u);
  EXPECT_EQ(smooth.front(), many.front());
  EXPECT_EQ(smooth.back(), many.back());
  // Points nearer than 1e-6 to the one before vanish first.
  EXPECT_EQ(smooth_highlight_points({{0, 0}, {0, 1e-7f}, {1, 0}}), (std::vector<P>{{0, 0}, {1, 0}}));
}

TEST(TextBoxes, EstimatedSizeAndDirection) {
  struct Case {
    const char* text;
    float width, height;
  };
  for (const auto& c :
       std::vector<Case>{{"", 0, 12}, {"abc\nhello", 30, 24}, {"\u05D0\u05D1", 12, 12}, {"a\n", 6, 24}}) {
    SCOPED_TRACE(c.text);
    const auto box = text_box_size(c.text, 10);
    EXPECT_FLOAT_EQ(box.x, c.width);
    EXPECT_FLOAT_EQ(box.y, c.height);
  }
  // One right-to-left letter is enough, even after Latin text and digits.
  EXPECT_TRUE(text_reads_right_to_left("Bar 12 \u05D0"));
  EXPECT_TRUE(text_reads_right_to_left("\u0645\u0631\u062D\u0628\u0627"));
  EXPECT_FALSE(text_reads_right_to_left("\u0661\u0662\u06F3"));  // Arabic-Indic digits
  EXPECT_FALSE(text_reads_right_to_left("plain text"));
}

TEST(BarNoteDots, NearNotesShareOneDot) {
  // The box is half of a page 1,024 high: s = 128 screen points.
  const base::Rect page{0, 0, 512, 1024};
  // The notes fall at y 512, 544 and 576. The third is measured from the dot that was kept, 64
  // away; measured from the left-out second it would be 32 away and go too. The last field of a
  // dot is 0.6 s = 76.8.
  const auto dots = bar_note_dots({{0.25f, 0.5f}, {0.25f, 0.53125f}, {0.25f, 0.5625f}}, 0, 0.5f, page);
  ASSERT_EQ(dots.size(), 2u);  // 0.25 s from the first is left out, 0.5 s is not
  EXPECT_EQ(dots[0], (NoteDot{128, 512, 76.8f}));
  EXPECT_EQ(dots[1], (NoteDot{128, 576, 76.8f}));
}

}  // namespace
}  // namespace tolvarine::core
