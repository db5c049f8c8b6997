// Text lines, margin labels, bands, system bounds and the markings above a
// system, on drawn pages of 1000 by 1000 points (one point is 0.001).

#include "tolvarine/core/score_map/detection/systems.hpp"

#include <gtest/gtest.h>

namespace tolvarine::core {
namespace {

constexpr float kPt = 0.001f;
constexpr float kSp = 8 * kPt;  // staff spacing of the drawn staves

DetectionPage blank_page() {
  DetectionPage p;
  p.page_size = {1000, 1000};
  return p;
}

// A staff whose first line is at y, from x = 0.2 to 0.9; returns its bottom.
float add_staff(DetectionPage& p, float y) {
  for (int i = 0; i < 5; ++i) p.horizontal_segments.push_back({y + static_cast<float>(i) * kSp, 0.2f, 0.9f});
  return y + 4 * kSp;
}

// A system bar line from the first staff's top to the last staff's bottom.
void add_bar(DetectionPage& p, float top, float bottom) { p.vertical_segments.push_back({0.2f, top, bottom}); }

// A run of text 10 points high centred at (x0 .. x1, cy).
TextRun run(std::string text, float x0, float x1, float cy) {
  return {std::move(text), {x0, cy - 5 * kPt, x1, cy + 5 * kPt}, 10 * kPt, 0};
}

TEST(TextLines, RunsJoinByDistance) {
  struct Case {
    const char* what;
    float second_x0;  // the first run ends at 0.2; the glyphs are 10 points
    std::vector<std::string> texts;
  };
  const Case cases[] = {
      {"0.05 of the size apart: no space", 0.2f + 0.5f * kPt, {"Allegro"}},
      {"a third of the size apart: one space", 0.2f + 3.3f * kPt, {"Alle gro"}},
      {"two sizes apart: a line of its own", 0.2f + 20 * kPt, {"Alle", "gro"}},
  };
  for (const Case& c : cases) {
    DetectionPage p = blank_page();
    p.text_runs = {run("Alle ", 0.1f, 0.2f, 0.5f), run("  gro", c.second_x0, c.second_x0 + 0.05f, 0.5f)};
    std::vector<std::string> texts;
    for (const auto& l : build_text_lines(p).lines) texts.push_back(l.text);
    EXPECT_EQ(texts, c.texts) << c.what;
  }
  DetectionPage p = blank_page();
  p.text_runs = {run("Allegro  ma  non", 0.1f, 0.3f, 0.5f),
                 run("   ", 0.4f, 0.5f, 0.5f),
                 {"big", {0.1f, 0.7f, 0.2f, 0.72f}, 0.02f, 0}};
  const PageTextLines lines = build_text_lines(p);
  ASSERT_EQ(lines.lines.size(), 2u);
  EXPECT_EQ(lines.lines[0].text, "Allegro ma non");
  EXPECT_EQ(lines.median_size, 0.02f);
  EXPECT_EQ(build_text_lines(blank_page()).median_size, std::nullopt);
}

struct Labels {
  std::vector<std::optional<std::string>> bands;
  std::vector<std::size_t> sizes;
};
Labels bands_of(const DetectedSystem& s) {
  Labels out;
  for (const auto& b : s.bands) out.bands.push_back(b.label), out.sizes.push_back(b.end - b.first);
  return out;
}

TEST(DetectPageSystems, BandsFromLabelsAndBraces) {
  // Two or three staves 20 points apart, joined by a bar line.
  const float s0 = 0.3f, s1 = 0.3f + 52 * kPt, s2 = 0.3f + 104 * kPt;
  const DetectionBox brace{0.18f, s0 - kSp, 0.198f, s1 + 4 * kSp + kSp};
  const DetectionBox short_brace{0.18f, s0, 0.198f, s0 + 20 * kPt};
  const DetectionBox tall_box{0.18f, s0 - 3 * kSp, 0.198f, s1 + 4 * kSp};
  struct Case {
    const char* what;
    int staves;
    std::vector<TextRun> runs;
    std::vector<DetectionBox> boxes;
    std::vector<std::size_t> sizes;
    std::vector<std::optional<std::string>> labels;
  };
  const Case cases[] = {
      {"a grand staff's one label between its staves",
       2,
       {run("Piano", 0.05f, 0.15f, s0 + 42 * kPt)},
       {},
       {2},
       {"Piano"}},
      {"a brace and one label", 2, {run("Harp", 0.05f, 0.15f, s0 + 2 * kSp)}, {brace}, {2}, {"Harp"}},
      {"a brace with a label at each staff",
       2,
       {run("Violin", 0.05f, 0.15f, s0 + 2 * kSp), run("Viola", 0.05f, 0.15f, s1 + 2 * kSp)},
       {brace},
       {1, 1},
       {"Violin", "Viola"}},
      {"a bracket over three staves is tried before two",
       3,
       {},
       {{0.18f, s0, 0.198f, s2 + 4 * kSp}},
       {3},
       {std::nullopt}},
      {"a box over less than 70 % of the staves", 2, {}, {short_brace}, {1, 1}, {std::nullopt, std::nullopt}},
      {"a box reaching three spacings above", 2, {}, {tall_box}, {1, 1}, {std::nullopt, std::nullopt}},
      {"a label made of two lines, read top down",
       1,
       {run("in B♭", 0.05f, 0.15f, s0 + 3 * kSp), run("Clarinet", 0.05f, 0.15f, s0 + kSp)},
       {},
       {1},
       {"Clarinet in B♭"}},
  };
  for (const Case& c : cases) {
    DetectionPage p = blank_page();
    const float starts[] = {s0, s1, s2};
    float bottom = 0;
    for (int i = 0; i < c.staves; ++i) bottom = add_staff(p, starts[i]);
    add_bar(p, s0, bottom);
    p.text_runs = c.runs;
    p.shape_boxes = c.boxes;
    const auto systems = detect_page_systems(p);
    ASSERT_EQ(systems.size(), 1u) << c.what;
    const Labels got = bands_of(systems[0]);
    EXPECT_EQ(got.sizes, c.sizes) << c.what;
    EXPECT_EQ(got.bands, c.labels) << c.what;
  }
}

TEST(DetectPageSystems, ExtentsAndBounds) {
  DetectionPage p = blank_page();
  // A lone staff near the page's foot, a two-staff system above it.
  const float a = add_staff(p, 0.2f);
  const float b = add_staff(p, 0.3f);
  add_bar(p, 0.2f, b);
  const float c = add_staff(p, 0.96f);
  p.text_runs = {run("Oboe", 0.12f, 0.18f, 0.2f + 2 * kSp)};
  const auto systems = detect_page_systems(p);
  ASSERT_EQ(systems.size(), 2u);

  const DetectedSystem& two = systems[0];
  const float mid = (a + 0.3f) / 2;
  ASSERT_EQ(two.band_extents.size(), 2u);
  // Adjacent bands meet midway; the outer margin is half the gap, at most
  // four spacings.
  const float m = std::min(4 * kSp, 0.5f * (0.3f - a));
  EXPECT_FLOAT_EQ(two.band_extents[0].first, 0.2f - m);
  EXPECT_EQ(two.band_extents[0].second, mid);
  EXPECT_EQ(two.band_extents[1].first, mid);
  EXPECT_FLOAT_EQ(two.band_extents[1].second, b + m);
  // The label widens the left bound; the right bound is the staves' end.
  EXPECT_FLOAT_EQ(two.bounds.left, 0.12f - 0.005f);
  EXPECT_FLOAT_EQ(two.bounds.right, 0.905f);

  // One band: three spacings around, but not past the page's foot; no
  // label, so the staves' left edge less 0.005.
  const DetectedSystem& one = systems[1];
  EXPECT_FLOAT_EQ(one.bounds.top, 0.96f - 3 * kSp);
  EXPECT_EQ(one.bounds.bottom, 1.0f);
  EXPECT_GT(c + 3 * kSp, 1.0f);
  EXPECT_FLOAT_EQ(one.bounds.left, 0.195f);
}

TEST(DetectPageSystems, OneBandStopsAtThePreviousSystem) {
  DetectionPage p = blank_page();
  const float first = add_staff(p, 0.2f);
  add_staff(p, first + 2 * kSp);
  const auto systems = detect_page_systems(p);
  ASSERT_EQ(systems.size(), 2u);
  EXPECT_EQ(systems[1].bounds.top, systems[0].bounds.bottom);
  // Less than one spacing from the system above to the staff: no header.
  EXPECT_FALSE(systems[1].header);
  EXPECT_TRUE(systems[0].header);
}

TEST(DetectPageSystems, MarkingsInTheHeaderZone) {
  DetectionPage p = blank_page();
  add_staff(p, 0.3f);
  add_staff(p, 0.36f);
  add_bar(p, 0.3f, 0.36f + 4 * kSp);
  const float above = 0.3f - 3 * kSp;
  p.text_runs = {run("Allegro", 0.3f, 0.4f, above), run("B", 0.5f, 0.51f, above),  // framed
                 run("12", 0.6f, 0.62f, above), run("far above", 0.3f, 0.4f, 0.3f - 9 * kSp),
                 run("beside", 0.02f, 0.1f, above)};
  p.frame_boxes = {{0.49f, above - 8 * kPt, 0.52f, above + 8 * kPt}};
  const auto systems = detect_page_systems(p);
  ASSERT_EQ(systems.size(), 1u);
  ASSERT_TRUE(systems[0].header);
  EXPECT_FLOAT_EQ(systems[0].header->top, 0.3f - 8 * kSp);
  EXPECT_FLOAT_EQ(systems[0].header->bottom, 0.3f - 0.25f * kSp);
  std::vector<std::pair<std::string, MarkingKind>> got;
  for (const auto& m : systems[0].markings) got.emplace_back(m.text, m.kind);
  EXPECT_EQ(got,
            (std::vector<std::pair<std::string, MarkingKind>>{
                {"Allegro", MarkingKind::tempo}, {"B", MarkingKind::rehearsal}, {"12", MarkingKind::measure_number}}));
}

TEST(DetectPageSystems, APageWithoutRulesHasNoSystems) {
  DetectionPage p = blank_page();
  p.text_runs = {run("Title", 0.4f, 0.6f, 0.1f)};
  EXPECT_TRUE(detect_page_systems(p).empty());
}

}  // namespace
}  // namespace tolvarine::core
