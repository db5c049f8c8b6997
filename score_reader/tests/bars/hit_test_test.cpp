// What a page point touches: staff, measure, bar, and the head or
// accidental under it.

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "tolvarine/score_reader/bars/hit_test.hpp"
#include "tolvarine/score_reader/symbols/glyph_symbol.hpp"

namespace tolvarine::score_reader {
namespace {

// Two staves of one system (space 0.01): staff 0 with an empty stretch
// before its first bar line, a read bar (heads at x 0.35 and 0.42, a grace
// at 0.33) and an unread bar with a left-out head; staff 1 with one bar.
PageNotation page() {
  // Measures are stored in the order empty, read, unread, lower, so the indices expected below run
  // 0 to 3. The stretch before the first bar line gets no bar number: the read bar is bar 1 and
  // the unread one bar 2 on staff 0, while the single bar of staff 1 is bar 1 again.
  PageNotation p;
  p.staves = {{0.10f, 0.14f, 0.1f, 0.7f, 0, {}}, {0.20f, 0.24f, 0.1f, 0.7f, 0, {}}};
  Measure empty;
  empty.x0 = 0.1f;
  empty.x1 = 0.3f;
  empty.music = unexpected(Culprit::Empty);
  Measure read;
  read.x0 = 0.3f;
  read.x1 = 0.5f;
  MeasureMusic music;
  music.heads = {{0.35f, 0.12f}, {0.42f, 0.13f}};
  music.graces = {{0, 62, false, {0.33f, 0.125f}}};
  read.music = music;
  Measure unread;
  unread.x0 = 0.5f;
  unread.x1 = 0.7f;
  unread.music = unexpected(Culprit::UnreadNote);
  unread.left_out = {{0.55f, 0.11f}};
  Measure lower;
  lower.staff = 1;
  lower.x0 = 0.1f;
  lower.x1 = 0.7f;
  lower.music = MeasureMusic{};
  p.measures = {empty, read, unread, lower};
  return p;
}

// The part of a hit each case checks. An accidental of 255 stands for no accidental under the
// point, and `has_head` is false only for an accidental that belongs to no head, so a plain miss
// inside a bar still expects true.
struct Want {
  HeadHit head;
  std::size_t head_index;
  bool has_head;
  std::uint8_t accidental;
  std::size_t measure, staff, bar;
};

TEST(HitTest, WhatAPointTouches) {
  const std::vector<PageNotation> pages = {page()};
  const BarTable table = number_bars(pages);
  // The last value, 7 here and 9 below, is what a hit must hand back as `accidental`. The sharp
  // lies just left of the head at x 0.35; the flat has no head close by.
  const SymbolBox sharp{0, 0.335f, 0.115f, 0.343f, 0.125f, 0.339f, 0.12f, 7};
  const SymbolBox lone_flat{0, 0.455f, 0.100f, 0.462f, 0.110f, 0.458f, 0.105f, 9};
  const std::vector<SymbolBox> symbols = {sharp, lone_flat};
  struct Case {
    const char* name;
    float x, y;
    float x_scale;
    std::optional<Want> want;
  };
  // The staves end at y 0.14 and begin again at 0.20. At 0.17 both are 0.03 away and the upper one
  // wins the tie; at 0.171 the distances are 0.031 and 0.029, so the lower one is taken. The scale
  // weighs horizontal distance: 0.026 from the head at 0.42 counts as 0.0052 with a scale of 0.2
  // and hits, while 0.008 counts as 0.016 with a scale of 2 and misses.
  const Case cases[] = {
      {"midway between the staves: the upper", 0.4f, 0.17f, 1, Want{HeadHit::None, 0, true, 255, 1, 0, 1}},
      {"nearer the lower staff", 0.4f, 0.171f, 1, Want{HeadHit::None, 0, true, 255, 3, 1, 1}},
      {"seven spaces above the top staff", 0.4f, 0.03f, 1, std::nullopt},
      {"left of the first bar", 0.05f, 0.12f, 1, std::nullopt},
      {"in the empty stretch the bar table leaves out", 0.2f, 0.12f, 1, std::nullopt},
      {"an accidental and its head", 0.34f, 0.12f, 1, Want{HeadHit::Read, 0, true, 7, 1, 0, 1}},
      {"an accidental without a head", 0.458f, 0.104f, 1, Want{HeadHit::Other, 0, false, 9, 1, 0, 1}},
      {"a read head", 0.421f, 0.13f, 1, Want{HeadHit::Read, 1, true, 255, 1, 0, 1}},
      {"a grace head", 0.33f, 0.126f, 1, Want{HeadHit::Other, 0, true, 255, 1, 0, 1}},
      {"a left-out head of an unread bar", 0.551f, 0.111f, 1, Want{HeadHit::Other, 0, true, 255, 2, 0, 2}},
      {"an empty place of a bar", 0.47f, 0.13f, 1, Want{HeadHit::None, 0, true, 255, 1, 0, 1}},
      {"a head reached with a wider scale", 0.446f, 0.13f, 0.2f, Want{HeadHit::Read, 1, true, 255, 1, 0, 1}},
      {"a head missed with a narrower scale", 0.428f, 0.13f, 2, Want{HeadHit::None, 0, true, 255, 1, 0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const HitContext context{pages[0], symbols, {}, c.x_scale};
    const auto hit = hit_test_note(table, context, 0, c.x, c.y);
    ASSERT_EQ(hit.has_value(), c.want.has_value());
    // Both sides are known to agree here, so past this line `c.want` holds a value and can be
    // dereferenced.
    if (!hit) continue;
    const Want got{hit->head, hit->head_index, hit->has_head, hit->accidental, hit->measure, hit->staff, hit->bar};
    EXPECT_EQ(got.head, c.want->head);
    EXPECT_EQ(got.head_index, c.want->head_index);
    EXPECT_EQ(got.has_head, c.want->has_head);
    EXPECT_EQ(got.accidental, c.want->accidental);
    EXPECT_EQ(got.measure, c.want->measure);
    EXPECT_EQ(got.staff, c.want->staff);
    EXPECT_EQ(got.bar, c.want->bar);
    EXPECT_EQ(hit->page, 0u);
  }
  // The point that hits head 1 above finds nothing with an empty table: a measure has to be listed
  // there to be hit.
  EXPECT_FALSE(hit_test_note(BarTable{}, {pages[0], symbols, {}, 1}, 0, 0.421f, 0.13f));
}

TEST(HitTest, BoxesAndMarkedPoints) {
  const std::vector<PageNotation> pages = {page()};
  const BarTable table = number_bars(pages);
  const std::vector<PagePoint> marked = {{0.421f, 0.131f}};
  // No symbols are passed, so only heads can answer. The mark lies 0.001 from the head in both
  // directions, and the `x` handed back is the head's own 0.42, not the 0.421 of the point.
  const auto head = hit_test_note(table, {pages[0], {}, marked, 2}, 0, 0.421f, 0.13f);
  ASSERT_TRUE(head);
  EXPECT_TRUE(head->near_mark);
  EXPECT_EQ(head->x, 0.42f);
  const auto glyph = smufl_glyph_data(0xE0A4);
  ASSERT_TRUE(glyph);
  // The glyph's extents are in staff spaces, and a space is 0.01 here. One halving gives the half
  // width and the second is the x scale of 2; the height below is halved only once, since the
  // scale acts on x alone.
  const float half_w = 0.01f * ((*glyph)[2] - (*glyph)[0]) / 2 / 2;
  const float half_h = ((*glyph)[3] - (*glyph)[1]) * 0.01f / 2;
  EXPECT_FLOAT_EQ(head->box.left, 0.42f - half_w);
  EXPECT_FLOAT_EQ(head->box.right, 0.42f + half_w);
  EXPECT_FLOAT_EQ(head->box.top, 0.13f - half_h);
  EXPECT_FLOAT_EQ(head->box.bottom, 0.13f + half_h);
  // The same mark is far from the head at 0.35, so the flag depends on the head hit and not on
  // there being a mark at all.
  const auto other = hit_test_note(table, {pages[0], {}, marked, 2}, 0, 0.351f, 0.12f);
  ASSERT_TRUE(other);
  EXPECT_FALSE(other->near_mark);
  const std::vector<SymbolBox> sharp = {{0, 0.335f, 0.115f, 0.343f, 0.125f, 0.339f, 0.12f, 7}};
  const auto accidental = hit_test_note(table, {pages[0], sharp, {}, 1}, 0, 0.34f, 0.12f);
  ASSERT_TRUE(accidental);
  // For an accidental the box is that of the symbol touched, while `x` is that of the head it
  // belongs to, 0.35.
  EXPECT_EQ(accidental->box, (Rect{0.335f, 0.115f, 0.343f, 0.125f}));
  EXPECT_EQ(accidental->x, 0.35f);
}

}  // namespace
}  // namespace tolvarine::score_reader
