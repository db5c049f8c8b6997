// Staves from the horizontal rules of a page and systems from its vertical
// rules, on drawn pages of 1000 by 1000 points (one point is 0.001).

#include "tolvarine/core/score_map/detection/page.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tolvarine::core {
namespace {

constexpr float kPt = 0.001f;

DetectionPage blank_page() {
  DetectionPage p;
  p.page_size = {1000, 1000};
  return p;
}

// `count` rules `gap` points apart from y, across x0 to x1.
void add_rules(DetectionPage& p, float y, int count, float gap, float x0 = 0.1f, float x1 = 0.9f) {
  for (int i = 0; i < count; ++i) p.horizontal_segments.push_back({y + static_cast<float>(i) * gap * kPt, x0, x1});
}

TEST(DetectStaves, RuleCountsAndSpacings) {
  struct Case {
    const char* what;
    int rules;
    std::vector<std::uint8_t> lines;  // of the staves found, top to bottom
  };
  const Case cases[] = {
      {"five rules are one staff", 5, {5}},
      {"six rules are one tablature staff, not a staff and a line", 6, {6}},
      {"seven rules give one staff and lose the last two", 7, {5}},
      {"ten rules give two staves", 10, {5, 5}},
      // The first three had partners and give nothing; the last had none
      // below it and stands as a line of its own.
      {"four rules give no staff", 4, {1}},
  };
  for (const Case& c : cases) {
    DetectionPage p = blank_page();
    add_rules(p, 0.2f, c.rules, 7);
    const auto staves = detect_staves(p);
    std::vector<std::uint8_t> lines;
    for (const auto& s : staves) lines.push_back(s.lines);
    EXPECT_EQ(lines, c.lines) << c.what;
    for (const auto& s : staves) EXPECT_NEAR(s.spacing, s.lines > 1 ? 7 * kPt : 6 * kPt, 1e-6) << c.what;
  }
  DetectionPage p = blank_page();
  add_rules(p, 0.2f, 5, 7);
  const auto staves = detect_staves(p);
  ASSERT_EQ(staves.size(), 1u);
  EXPECT_EQ(staves[0], (DetectedStaff{0.2f, 0.2f + 28 * kPt, 0.1f, 0.9f, 0.25f * (staves[0].bottom - 0.2f), 5}));
}

TEST(DetectStaves, PiecesOfOneLineMergeAcrossSmallGapsOnly) {
  // Each staff line drawn in two pieces: 0.2 points apart vertically and 2
  // points apart along x merge; a gap of 4 points leaves two short rules.
  for (const auto& [gap, staves] : {std::pair{2.0f, 1u}, std::pair{4.0f, 0u}}) {
    DetectionPage p = blank_page();
    for (int i = 0; i < 5; ++i) {
      const float y = 0.3f + static_cast<float>(i) * 7 * kPt;
      p.horizontal_segments.push_back({y, 0.1f, 0.2f});
      p.horizontal_segments.push_back({y + 0.2f * kPt, 0.2f + gap * kPt, 0.3f});
    }
    EXPECT_EQ(detect_staves(p).size(), staves) << gap;
  }
}

TEST(DetectStaves, ShortRulesNeverFormStaves) {
  DetectionPage p = blank_page();
  add_rules(p, 0.3f, 5, 7, 0.1f, 0.21f);  // an ossia 11 % of the page wide
  EXPECT_TRUE(detect_staves(p).empty());
}

TEST(DetectStaves, SingleLines) {
  // A lone long rule far from any staff is a one-line staff with the
  // staves' spacing; one within 1.5 spacings of a staff is dropped; a rule
  // that had a partner but formed no staff is neither (the lower rule of
  // such a pair has none below it and stands alone).
  DetectionPage p = blank_page();
  add_rules(p, 0.2f, 5, 8);
  p.horizontal_segments.push_back({0.2f + 40 * kPt, 0.2f, 0.8f});  // 1.5 spacings is 12 points below the staff
  p.horizontal_segments.push_back({0.6f, 0.1f, 0.9f});
  add_rules(p, 0.8f, 2, 7);
  const auto staves = detect_staves(p);
  ASSERT_EQ(staves.size(), 3u);
  EXPECT_EQ(staves[1], (DetectedStaff{0.6f, 0.6f, 0.1f, 0.9f, staves[0].spacing, 1}));
  EXPECT_EQ(staves[2].top, 0.8f + 7 * kPt);

  DetectionPage alone = blank_page();
  alone.horizontal_segments.push_back({0.5f, 0.1f, 0.9f});
  const auto one = detect_staves(alone);
  ASSERT_EQ(one.size(), 1u);
  EXPECT_NEAR(one[0].spacing, 6 * kPt, 1e-7) << "six points without a real staff";
}

TEST(GroupStaves, AVerticalRuleAcrossTheGapJoinsStaves) {
  for (bool joined : {true, false}) {
    DetectionPage p = blank_page();
    add_rules(p, 0.2f, 5, 7);
    add_rules(p, 0.3f, 5, 7);
    // The bar line, drawn in pieces that the sweep rejoins.
    p.vertical_segments.push_back({0.1f, 0.2f, 0.25f});
    if (joined) p.vertical_segments.push_back({0.1f + 0.2f * kPt, 0.3f + 28 * kPt, 0.2495f});
    const auto staves = detect_staves(p);
    const auto systems = group_staves_into_systems(p, staves);
    EXPECT_EQ(systems.size(), joined ? 1u : 2u);
  }
}

TEST(GroupStaves, SingleLineSystemsAndStrayLinesAreDropped) {
  DetectionPage p = blank_page();
  p.horizontal_segments.push_back({0.1f, 0.1f, 0.9f});  // a system of one line alone
  add_rules(p, 0.3f, 5, 7);
  p.horizontal_segments.push_back({0.4f, 0.1f, 0.9f});   // ends with the staff's: kept
  p.horizontal_segments.push_back({0.45f, 0.2f, 0.9f});  // starts 0.1 further right: dropped
  p.vertical_segments.push_back({0.1f, 0.3f, 0.4f});
  p.vertical_segments.push_back({0.2f, 0.4f, 0.45f});
  const auto systems = group_staves_into_systems(p, detect_staves(p));
  ASSERT_EQ(systems.size(), 1u);
  ASSERT_EQ(systems[0].size(), 2u);
  EXPECT_EQ(systems[0][1].lines, 1);
  EXPECT_EQ(systems[0][1].top, 0.4f);
  EXPECT_TRUE(group_staves_into_systems(blank_page(), detect_staves(blank_page())).empty());
}

TEST(CleanDetectionPage, ClipsToThePage) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  DetectionPage p = blank_page();
  p.horizontal_segments = {{0.5f, -0.2f, 1.3f}, {1.2f, 0.1f, 0.2f}, {0.5f, 1.1f, 1.2f}, {nan, 0, 1}};
  p.vertical_segments = {{0.5f, 0.9f, 0.1f}, {-0.1f, 0, 1}, {0.5f, 1.5f, 1.2f}};
  p.shape_boxes = {{0.9f, 0.9f, 1.2f, 1.2f}, {1.0f, 0.5f, 1.2f, 0.6f}};
  p.frame_boxes = {{-0.5f, -0.5f, 0.0f, 0.2f}, {-0.5f, -0.5f, 0.01f, 0.2f}};
  p.text_runs = {{"x", {2, 2, 3, 3}, 0.1f, 0}};
  const DetectionPage c = clean_detection_page(p);
  EXPECT_EQ(c.horizontal_segments, (std::vector<HorizontalSegment>{{0.5f, 0, 1}}));
  // A stroke drawn upwards keeps its extent.
  EXPECT_EQ(c.vertical_segments, (std::vector<VerticalSegment>{{0.5f, 0.1f, 0.9f}}));
  EXPECT_EQ(c.shape_boxes, (std::vector<DetectionBox>{{0.9f, 0.9f, 1.2f, 1.2f}}));
  EXPECT_EQ(c.frame_boxes, (std::vector<DetectionBox>{{-0.5f, -0.5f, 0.01f, 0.2f}}));
  EXPECT_EQ(c.text_runs, p.text_runs);
}

TEST(MedianValue, UpperMiddleInTheTotalOrder) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_EQ(median_value({}), std::nullopt);
  EXPECT_EQ(median_value({3, 1, 2}), 2.0f);
  EXPECT_EQ(median_value({4, 1, 3, 2}), 3.0f);
  EXPECT_EQ(median_value({nan, 1, 2}), 2.0f);
  EXPECT_EQ(median_value({-nan, 1, 2}), 1.0f);
}

}  // namespace
}  // namespace tolvarine::core
