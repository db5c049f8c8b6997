// Slurs drawn from note to note: their height, the heads they clear, their
// two arcs, and the drafted slur turned over.
#include "tolvarine/core/patch_engine/slur_patches.hpp"

#include <gtest/gtest.h>

#include "bar_fixer/fake_host.hpp"
#include "tolvarine/core/bar_fixer/slur_tool.hpp"

namespace tolvarine::core {
namespace {

// The slur tests build a bare page with one staff, draw a slur between two points at the same
// height, and measure the segments in its redraw list. That list holds the outer arc as 16
// segments followed by the inner arc as 16 more, so the end of segment 7 is the outer peak and
// that of segment 16 + 7 the inner one. The last test reaches the same drawing through a session
// and a fake host, where drafting has to come before flipping.
constexpr float kTop = 0.2f, kS = 0.01f, kY = 0.22f;  // the ends sit on the middle line

// One staff of staff space 0.01 on a square page, with heads `between` in
// its one bar.
score_reader::PageNotation staff_page(std::vector<Point> between = {}) {
  score_reader::PageNotation page;
  // Four spaces of 0.01 put the middle line at 0.22, which is kY.
  page.staves.push_back({kTop, kTop + 4 * kS, 0.05f, 0.95f, 0, std::nullopt});
  score_reader::Measure m;
  m.x0 = 0.05f;
  m.x1 = 0.95f;
  m.music->heads = std::move(between);
  page.measures.push_back(std::move(m));
  return page;
}

std::optional<ScorePatch> slur(const score_reader::PageNotation& page, float spaces, bool above = true) {
  // The page is square, so kS measures a staff space across as well as down.
  return slur_patch(page, 1.0f, {0, 0, 0, 1}, {0.1f, kY}, {0.1f + spaces * kS, kY}, above, "patch-s");
}

// How far the outer arc's middle stands beyond the ends' chord.
float outer_height(const ScorePatch& p) { return (kY - 0.7f * kS) - p.redraw[7][3]; }

TEST(SlurPatches, TheArcRisesWithItsSpanBetweenItsLimits) {
  const auto page = staff_page();
  EXPECT_FALSE(slur(page, 0.9f)) << "less than a space apart";
  struct Case {
    float spaces;
    float height;  // in staff spaces
  };
  // The height is a quarter of the span, held between 0.6 and 2 spaces: 4 gives 1 and 6 gives 1.5,
  // while 1.2 would give 0.3 and is raised to 0.6, and 20 would give 5 and is cut to 2.
  for (const Case& c : {Case{1.1f, 0.6f}, Case{1.2f, 0.6f}, Case{4, 1}, Case{6, 1.5f}, Case{20, 2}}) {
    const auto p = slur(page, c.spaces);
    ASSERT_TRUE(p) << c.spaces;
    EXPECT_NEAR(outer_height(*p), c.height * kS, 1e-5f) << c.spaces;
    ASSERT_EQ(p->redraw.size(), 32u);
    EXPECT_NEAR(p->redraw[16 + 7][3] - p->redraw[7][3], 0.1f * kS, 1e-6f) << "the inner arc 0.1 space nearer";
    EXPECT_NEAR(p->bounding_box.y, p->redraw[7][3], 1e-6f) << "an upward slur's top is its outer peak";
    EXPECT_NEAR(p->bounding_box.width, c.spaces * kS, 1e-6f);
    EXPECT_TRUE(std::holds_alternative<patch_operation::InsertSlur>(p->operation));
    EXPECT_TRUE(std::holds_alternative<glyph_type::Slur>(p->glyph_type));
    EXPECT_FLOAT_EQ(p->glyph_origin.y, kY - 0.7f * kS);
  }
  const auto below = slur(page, 4, false);
  ASSERT_TRUE(below);
  EXPECT_NEAR(below->redraw[7][3] - (kY + 0.7f * kS), kS, 1e-5f) << "a slur below bends down";
}

TEST(SlurPatches, HeadsBetweenTheEndsAreCleared) {
  struct Case {
    const char* what;
    std::vector<Point> heads;
    float height;  // of the outer arc, in staff spaces
  };
  // A span of 8 gives a natural height of 2. The ends start 0.7 spaces above kY, so a head 3
  // spaces up needs 3 - 0.7 + 0.8 = 3.1, which leaves 0.8 above its centre. At 8 spaces up the
  // same sum is 8.1, and the height stops at 6. The last head is only 0.4 spaces from the left end
  // and is ignored.
  const Case cases[] = {
      {"a head under the natural arc", {{0.14f, kY}}, 2.0f},
      {"a head sticking out 3 spaces", {{0.14f, kY - 3 * kS}}, 3.1f},
      {"a head far above", {{0.14f, kY - 8 * kS}}, 6.0f},
      {"a head at an end is not in between", {{0.1f + 0.004f, kY - 8 * kS}}, 2.0f},
  };
  for (const Case& c : cases) {
    const auto p = slur(staff_page(c.heads), 8);
    ASSERT_TRUE(p) << c.what;
    EXPECT_NEAR(outer_height(*p), c.height * kS, 1e-5f) << c.what;
  }
}

TEST(SlurTool, ADraftedSlurTurnsOverAndBack) {
  auto reading = std::make_shared<score_reader::Carried>();
  reading->pages.push_back(staff_page());
  bar_fixer_test::FakeHost host;
  BarFixerSession s = new_bar_fixer_session();
  s.reading = reading;
  const BarLocation at{0, 0, 0, 1};

  flip_drafted_slur(s, host);
  EXPECT_FALSE(s.draft_patch) << "nothing drafted, nothing turned";
  // The ends are half a space apart; the refusal must also leave no slur tool behind.
  EXPECT_FALSE(draft_slur(s, host, at, {0.1f, kY}, {0.105f, kY}, true)) << "too close";
  EXPECT_FALSE(s.slur_tool);

  ASSERT_TRUE(draft_slur(s, host, at, {0.1f, kY}, {0.14f, kY}, true));
  ASSERT_TRUE(s.slur_tool && s.draft_patch);
  EXPECT_EQ(s.slur_tool->step, 2);
  // A copy, since flipping replaces the draft.
  const auto first = s.draft_patch->redraw;
  EXPECT_LT(first[7][3], kY) << "bends upward";

  flip_drafted_slur(s, host);
  ASSERT_TRUE(s.draft_patch);
  EXPECT_GT(s.draft_patch->redraw[7][3], kY) << "bends downward";
  EXPECT_EQ(s.draft_patch->patch_id, "patch-2") << "a fresh id";
  flip_drafted_slur(s, host);
  EXPECT_EQ(s.draft_patch->redraw, first) << "back to its first bend";

  // With another operation on the draft, the flip must leave the whole patch as it was, id
  // included.
  s.draft_patch->operation = patch_operation::InsertNote{};
  const auto kept = *s.draft_patch;
  flip_drafted_slur(s, host);
  EXPECT_EQ(*s.draft_patch, kept) << "only a drafted slur turns";
}

}  // namespace
}  // namespace tolvarine::core
