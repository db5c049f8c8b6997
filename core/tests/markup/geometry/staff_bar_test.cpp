// Staff bar layout, bounds and hit test.

#include <gtest/gtest.h>

#include <limits>
#include <utility>
#include <vector>

#include "tolvarine/core/markup/geometry/staff_bar.hpp"

namespace tolvarine::core {
namespace {

using G = StaffGlyphKind;

// With a space of 6, the middle line is at y 0 and y grows downwards. A step is half a space, and
// step 4 is the middle line, so a step lies at y = (4 - step) * 3.
StaffBarData bar(StaffClef clef = StaffClef::Treble, std::optional<TimeSig> time = TimeSig{4, 4}) {
  StaffBarData b;
  b.length = 180;
  b.space = 6;
  b.clef = clef;
  b.time = time;
  return b;
}

// No steps make a rest. The accidental goes to all heads of the chord.
StaffEvent note(NoteValue value, std::vector<std::int8_t> steps, StaffAccidental accidental = StaffAccidental::None) {
  StaffEvent e{value, false, {}};
  for (auto s : steps) e.heads.push_back({s, accidental});
  return e;
}

// Keeps the layout's own order, which the tests rely on when they index the result.
std::vector<StaffGlyph> glyphs(const StaffLayout& l, G kind) {
  std::vector<StaffGlyph> out;
  for (const auto& g : l.glyphs)
    if (g.kind == kind) out.push_back(g);
  return out;
}

TEST(StaffBar, RulesOfTime) {
  EXPECT_TRUE(is_valid_time_sig(16, 16) && is_valid_time_sig(1, 1));
  // The lower number must be a power of two, and the upper one lies in 1..16.
  EXPECT_FALSE(is_valid_time_sig(5, 6) || is_valid_time_sig(17, 4) || is_valid_time_sig(0, 4));
  StaffEvent dotted_half = note(NoteValue::Half, {4});
  dotted_half.dotted = true;
  // A sixty-fourth is 210 ticks, so a half is 32 * 210 = 6720, and the dot adds half of that
  // again.
  EXPECT_EQ(staff_event_ticks(dotted_half), 10080u);
  EXPECT_EQ(staff_event_ticks(note(NoteValue::SixtyFourth, {})), 210u);
  // With automatic direction, 3 and 4 lean below the middle line and turn the stem up; a single
  // head on the middle line, or no head, turns it down.
  EXPECT_TRUE(staff_event_stem_up(note(NoteValue::Quarter, {3, 4}), StemDirection::Auto));
  EXPECT_FALSE(staff_event_stem_up(note(NoteValue::Quarter, {4}), StemDirection::Auto));
  EXPECT_FALSE(staff_event_stem_up(note(NoteValue::Quarter, {}), StemDirection::Auto));
  EXPECT_TRUE(staff_event_stem_up(note(NoteValue::Quarter, {12}), StemDirection::Up));

  // 3/4: a half, a quarter, a half (crossing the bar line, not split), a quarter.
  StaffBarData b = bar(StaffClef::Treble, TimeSig{3, 4});
  for (auto v : {NoteValue::Half, NoteValue::Quarter, NoteValue::Half, NoteValue::Quarter, NoteValue::Whole})
    b.events.push_back(note(v, {4}));
  // A break is the index of the event that opens the next bar. A 3/4 bar holds 10080 ticks, and
  // 6720 + 3360 fills it after events 1 and 3. The last whole note overfills its bar, but nothing
  // follows it, so no break is added at the end.
  EXPECT_EQ(staff_bar_breaks(b), (std::vector<std::size_t>{2, 4}));
  b.time = TimeSig{3, 5};
  EXPECT_TRUE(staff_bar_breaks(b).empty());
  // Each decimal digit becomes its own glyph, counted from U+E080 for zero.
  EXPECT_EQ(time_sig_digits(12), "\uE081\uE082");
}

TEST(StaffBar, LayoutOfAnEmptyAndAOneNoteBar) {
  StaffBarData b = bar();
  StaffLayout l = layout_staff_bar(b);
  ASSERT_EQ(l.staff_lines.size(), 5u);
  EXPECT_FLOAT_EQ(l.staff_lines[0].y0, -12);
  EXPECT_FLOAT_EQ(l.staff_lines[4].y0, 12);
  EXPECT_FLOAT_EQ(l.staff_lines[0].width, 0.78f);
  const auto clef = glyphs(l, G::Clef);
  ASSERT_EQ(clef.size(), 1u);
  // The glyph's y is its bottom edge, so the clef reaches from 21.792 up to 21.792 - 42.144.
  EXPECT_NEAR(clef[0].x, 11.052f, 1e-4);
  EXPECT_NEAR(clef[0].y, 21.792f, 1e-4);
  EXPECT_NEAR(clef[0].height, 42.144f, 1e-4);
  EXPECT_FLOAT_EQ(clef[0].font_size, 24);
  const auto digits = glyphs(l, G::TimeDigits);
  ASSERT_EQ(digits.size(), 2u);
  EXPECT_NEAR(digits[0].x, 29.304f, 1e-4);
  EXPECT_NEAR(digits[1].x, 29.304f, 1e-4);
  // The upper digit stands on the middle line and the lower one on the bottom line, both centred
  // on the same x.
  EXPECT_FLOAT_EQ(digits[0].y, 0);
  EXPECT_FLOAT_EQ(digits[1].y, 12);
  EXPECT_NEAR(l.content_start, 39.504f, 1e-4);
  ASSERT_EQ(l.lines.size(), 1u);
  // The only line left in an empty bar is the closing bar line, 0.08 spaces inside the right end.
  EXPECT_NEAR(l.lines[0].x0, 179.52f, 1e-4);
  EXPECT_TRUE(l.columns.empty());
  EXPECT_FLOAT_EQ(l.handle_radius, 6.6f);
  EXPECT_NEAR(l.corner_handle.y, -36.6f, 1e-4);
  EXPECT_NEAR(l.right_handle.x, 190.2f, 1e-4);

  b.events.push_back(note(NoteValue::Quarter, {4}));
  l = layout_staff_bar(b);
  ASSERT_EQ(l.columns.size(), 1u);
  EXPECT_NEAR(l.columns[0].head_x, 44.904f, 1e-4);
  // The column grows by no more than this factor: it takes 36, although about 140 is free up to
  // the bar line.
  EXPECT_NEAR(l.columns[0].end_x, 75.504f, 1e-4);  // twice the natural 3 spaces
  ASSERT_EQ(l.lines.size(), 2u);
  const StaffLine& stem = l.lines[0];
  EXPECT_EQ(stem.kind, StaffLineKind::Stem);
  EXPECT_EQ(stem.owner, 0u);
  // The stem points down on the left of the head: half the head width 3.54 less half the stem
  // width 0.36 is 3.18, and 44.904 - 3.18 = 41.724. It ends 3.5 spaces below the head's centre.
  EXPECT_NEAR(stem.x0, 41.724f, 1e-4);
  EXPECT_NEAR(stem.y0, 1.008f, 1e-4);
  EXPECT_NEAR(stem.y1, 21, 1e-4);

  // Clef None: the first event at 0.8 spaces without a time, the digits at 0.5 with one.
  StaffBarData none = bar(StaffClef::None, std::nullopt);
  none.events.push_back(note(NoteValue::Quarter, {4}));
  EXPECT_NEAR(layout_staff_bar(none).columns[0].start_x, 4.8f, 1e-4);
  none.time = TimeSig{4, 4};
  EXPECT_NEAR(glyphs(layout_staff_bar(none), G::TimeDigits)[0].x, 3 + 5.4f, 1e-4);
}

TEST(StaffBar, ChordsLedgersAccidentalsAndStems) {
  StaffBarData b = bar(StaffClef::Treble, std::nullopt);
  b.length = 1200;
  b.events = {note(NoteValue::Quarter, {2, 3}),
              note(NoteValue::Quarter, {3, 4, 5}),
              note(NoteValue::Quarter, {2, 8, 10}, StaffAccidental::Sharp),
              note(NoteValue::Quarter, {-5}),
              note(NoteValue::Quarter, {12}),
              note(NoteValue::Whole, {4}),
              note(NoteValue::Quarter, {14})};
  b.stems = {StemDirection::Auto, StemDirection::Up,   StemDirection::Auto, StemDirection::Auto,
             StemDirection::Auto, StemDirection::Auto, StemDirection::Down};
  const StaffLayout l = layout_staff_bar(b);
  // A head moved to the other side of the stem shifts by its width less the stem's 0.72, so both
  // heads touch the same stem.
  const float w = 1.18f * 6, shift = w - 0.72f;

  // The size assertion leaves only this lambda when it fails, not the whole test, and keeps the
  // loop below from reading past the shorter list.
  auto expect_heads = [&](std::size_t event, std::vector<float> want) {
    std::vector<float> xs;
    for (const auto& g : glyphs(l, G::Notehead))
      if (g.owner == event) xs.push_back(g.x - l.columns[event].head_x);
    ASSERT_EQ(xs.size(), want.size());
    for (std::size_t k = 0; k < xs.size(); ++k) EXPECT_NEAR(xs[k], want[k], 1e-3) << event << ":" << k;
  };
  expect_heads(0, {0, shift});     // a second, stem up
  expect_heads(1, {0, shift, 0});  // 3, 4, 5 with the stem up: 4 moves

  std::vector<std::pair<std::size_t, float>> ledgers, stems;
  // The owner is optional, so the kind is tested before it is read.
  for (const auto& line : l.lines) {
    if (line.kind == StaffLineKind::Ledger) ledgers.emplace_back(*line.owner, line.y0);
    if (line.kind == StaffLineKind::Stem) stems.emplace_back(*line.owner, line.y1);
  }
  // Ledgers lie on even steps outside the staff, up to the head: step -5 at y 27 gets those at 24
  // and 18, step 14 those at -18, -24 and -30. Steps 2 and 8 get none.
  EXPECT_EQ(ledgers, (std::vector<std::pair<std::size_t, float>>{
                         {2, -18}, {3, 24}, {3, 18}, {4, -18}, {4, -24}, {6, -18}, {6, -24}, {6, -30}}));
  // No stem for the whole note; the step-14 stem down stops at the middle line.
  ASSERT_EQ(stems.size(), 6u);
  // The head is at y -30, and the usual 21 would end the stem at -9; it is lengthened to reach y
  // 0.
  EXPECT_EQ(stems[5], (std::pair<std::size_t, float>{6, 0}));

  // Accidentals from the top: 10 in column 0, 8 in column 1, 2 back in column 0.
  std::vector<std::pair<std::size_t, float>> accidentals;
  // Heads 10 and 8 are only one space apart, so their accidentals would overlap in one column.
  // Step 2 is far enough below 10 to use the first column again.
  for (const auto& g : glyphs(l, G::Accidental)) accidentals.emplace_back(*g.head, g.x - l.columns[2].head_x);
  const float column0 = -w / 2 - 1.5f - 0.996f * 3;
  ASSERT_EQ(accidentals.size(), 3u);
  EXPECT_EQ(accidentals[0].first, 2u);
  EXPECT_NEAR(accidentals[0].second, column0, 1e-3);
  EXPECT_NEAR(accidentals[1].second, column0 - 6.6f, 1e-3);
  EXPECT_NEAR(accidentals[2].second, column0, 1e-3);
  EXPECT_TRUE(glyphs(l, G::Flag).empty());
}

TEST(StaffBar, BoundsAndHitTest) {
  // An up-stem eighth hangs its flag downwards from the stem's top.
  StaffBarData b = bar(StaffClef::None, std::nullopt);
  b.events = {note(NoteValue::Eighth, {0})};
  // The head at step 0 lies at y 12, so the stem's top is at 12 - 21 = -9.
  b.stems = {StemDirection::Up};
  const auto flag = glyphs(layout_staff_bar(b), G::Flag);
  ASSERT_EQ(flag.size(), 1u);
  EXPECT_TRUE(flag[0].hang);
  EXPECT_NEAR(flag[0].y, -9, 1e-4);
  const ShapeBounds hung = staff_bar_bounds(b);
  // The top staff line sets this edge: the flag starts at -9 and hangs down, so it must not push
  // the top higher.
  EXPECT_FLOAT_EQ(hung.min_y, -12);
  EXPECT_FLOAT_EQ(hung.max_y, 15);  // the notehead at step 0
  EXPECT_FLOAT_EQ(hung.min_x, 0);
  EXPECT_FLOAT_EQ(hung.max_x, 180);

  // A length that is not a number is skipped: the clef alone gives the right edge.
  StaffBarData broken = bar(StaffClef::Treble, std::nullopt);
  // Everything that depends on the length drops out, since one NaN would otherwise spread through
  // the minimum and maximum.
  broken.length = std::numeric_limits<float>::quiet_NaN();
  const ShapeBounds nb = staff_bar_bounds(broken);
  EXPECT_NEAR(nb.min_y, 21.792f - 42.144f, 1e-4);
  EXPECT_NEAR(nb.max_y, 21.792f, 1e-4);
  EXPECT_NEAR(nb.max_x, 11.052f + 9, 1e-4);
  EXPECT_FLOAT_EQ(nb.min_x, 0);

  StaffBarData one = bar();
  one.events = {note(NoteValue::Quarter, {4}), note(NoteValue::Quarter, {})};
  const StaffLayout l = layout_staff_bar(one);
  const float head = l.columns[0].head_x, rest = l.columns[1].head_x;
  // Fields not named here keep their defaults, so a hit that fills in an extra field fails the
  // comparison.
  auto of = [](StaffHitKind kind, std::size_t event = 0) {
    StaffHit h;
    h.kind = kind, h.event = event;
    return h;
  };
  auto staff = [&](std::int8_t step, std::size_t insertion) {
    StaffHit h = of(StaffHitKind::Staff);
    h.step = step, h.insertion = insertion;
    return h;
  };
  // A head is hit up to 4.5 to its side; beyond that the point belongs to the staff, with the
  // nearest step and the place where a new event would go. At y -1.8 the point is 0.6 of a step
  // above the middle line and rounds to step 5. At y 34 the step would be about -7.3 and is held
  // to -6, and just below that nothing is hit. Handles answer only while the bar is live.
  struct Case {
    float x, y;
    bool live;
    StaffHit want;
  } cases[] = {
      {head, 0, false, of(StaffHitKind::Head)},
      {head + 4.5f, 0, false, of(StaffHitKind::Head)},
      {head + 4.6f, 0, false, staff(4, 1)},
      {head + 4.6f, -1.8f, false, staff(5, 1)},  // 0.3 spaces above the middle line
      {rest + 5.7f, 13, false, of(StaffHitKind::Rest, 1)},
      {rest + 5.9f, 13, false, staff(0, 2)},
      {100, 34, false, staff(-6, 2)},
      {100, 34.01f, false, StaffHit{}},
      {6.6f, -36.6f, true, StaffHit{StaffHitKind::Handle, StaffHandle::Corner, l.corner_handle}},
      {6.6f, -36.6f, false, StaffHit{}},
      {-10.2f, 7.5f, true, StaffHit{StaffHitKind::Handle, StaffHandle::Left, l.left_handle}},
      {-10.2f, 7.7f, true, StaffHit{}},
  };
  for (const Case& c : cases) {
    const StaffHit got = hit_test_staff_bar(one, c.x, c.y, 1, c.live);
    EXPECT_EQ(got, c.want) << c.x << "," << c.y;
  }
}

}  // namespace
}  // namespace tolvarine::core
