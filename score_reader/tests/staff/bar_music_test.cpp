// What happens to a bar's music after it is read: cut at an onset, refused
// against its column, filled by a bar-repeat sign, and fitted as a free
// reading into the bar structure.

#include <gtest/gtest.h>

#include <string>

#include "bar_music.hpp"
#include "engraved_page.hpp"
#include "staff/bar_columns.hpp"
#include "staff/bar_consensus.hpp"
#include "staff/bar_lines.hpp"
#include "staff/bar_repeats.hpp"
#include "staff/bar_split.hpp"
#include "staff/free_readings.hpp"

namespace tolvarine::score_reader {
namespace {

using testing::music;
using testing::note;

TEST(BarSplit, CutAtAnOnset) {
  MeasureMusic m = music({1, 1}, {note(60, {0, 1}, {1, 4}), note(62, {3, 4}, {1, 4}), note(64, {1, 2}, {1, 2})});
  m.ornaments = {{1, {OrnamentKind::Trill, false, 64, 60}}, {2, {OrnamentKind::Mordent, false, 65, 62}}};
  m.graces = {{1, 61, false, {0.19f, 0.5f}}, {2, 63, false, {0.29f, 0.5f}}, {7, 55, false, {0.1f, 0.5f}}};
  m.held = {note(55, {0, 1}, {1, 1}), note(57, {3, 4}, {1, 4})};
  m.held_heads = {{0.05f, 0.6f}, {0.06f, 0.6f}};
  m.tied = {note(48, {1, 2}, {1, 2})};
  m.tied_out = {note(50, {3, 4}, {1, 4})};

  EXPECT_EQ(split_bar_at_onset(m, std::nullopt), m);
  const MeasureMusic cut = split_bar_at_onset(m, Frac{3, 4});
  // The note at the cut goes with its head, step, ornament and grace; the
  // half note from 1/2 ends at the cut; the later note's entries renumber.
  EXPECT_EQ(cut.notes, (std::vector<NoteEvent>{note(60, {0, 1}, {1, 4}), note(64, {1, 2}, {1, 4})}));
  EXPECT_EQ(cut.heads, (std::vector<PagePoint>{{0.1f, 0.5f}, {0.3f, 0.5f}}));
  EXPECT_EQ(cut.written.steps, (std::vector<std::int32_t>{30, 32}));
  EXPECT_EQ(cut.ornaments, (std::vector<OrnamentEntry>{{1, {OrnamentKind::Mordent, false, 65, 62}}}));
  EXPECT_EQ(cut.graces, (std::vector<Grace>{{1, 63, false, {0.29f, 0.5f}}}));
  EXPECT_EQ(cut.held, (std::vector<NoteEvent>{note(55, {0, 1}, {3, 4})}));
  EXPECT_EQ(cut.held_heads, (std::vector<PagePoint>{{0.05f, 0.6f}}));
  EXPECT_EQ(cut.tied, (std::vector<NoteEvent>{note(48, {1, 2}, {1, 4})}));
  EXPECT_TRUE(cut.tied_out.empty());
  EXPECT_EQ(cut.length, (Frac{3, 4}));
  EXPECT_FALSE(cut.written.complete);

  // A shorter reading keeps all its notes and takes the cut as its length.
  const MeasureMusic short_bar = music({1, 2}, {note(60, {0, 1}, {1, 2})});
  const MeasureMusic longer = split_bar_at_onset(short_bar, Frac{3, 4});
  EXPECT_EQ(longer.notes, short_bar.notes);
  EXPECT_EQ(longer.length, (Frac{3, 4}));
  EXPECT_FALSE(longer.written.complete);
}

Measure bar(std::uint64_t staff, float x0, MeasureOutcome m, std::optional<Frac> expected = std::nullopt) {
  Measure b;
  b.staff = staff;
  b.x0 = x0;
  b.x1 = x0 + 0.2f;
  b.music = std::move(m);
  b.expected = expected;
  return b;
}
MeasureMusic of_length(Frac l) { return music(l, {note(60, {0, 1}, l)}); }

TEST(BarColumns, BarsThatDisagreeWithTheirColumnAreRefused) {
  const Frac three{3, 4}, two{1, 2};
  struct Case {
    std::string name;
    std::vector<Measure> bars;
    std::vector<bool> joined;
    std::vector<std::uint64_t> systems;
    std::vector<bool> refused;
  } cases[] = {
      {"two lengths, no majority",
       {bar(0, 0.1f, of_length(three)), bar(1, 0.1f, of_length(two))},
       {true, true},
       {0, 0},
       {true, true}},
      {"3/4, 3/4, 2/4",
       {bar(0, 0.1f, of_length(three)), bar(1, 0.1f, of_length(three)), bar(2, 0.1f, of_length(two))},
       {true, true, true},
       {0, 0, 0},
       {false, false, true}},
      {"a staff not joined is left alone",
       {bar(0, 0.1f, of_length(three)), bar(1, 0.1f, of_length(two))},
       {true, false},
       {0, 0},
       {false, false}},
      {"another system is another column",
       {bar(0, 0.1f, of_length(three)), bar(1, 0.1f, of_length(two))},
       {true, true},
       {0, 1},
       {false, false}},
      {"x0 0.004 apart: two columns",
       {bar(0, 0, of_length(three)), bar(1, 0.004f, of_length(two))},
       {true, true},
       {0, 0},
       {false, false}},
      {"refused bars do not vote",
       {bar(0, 0.1f, of_length(three)), bar(1, 0.1f, unexpected(Culprit::Tuplet))},
       {true, true},
       {0, 0},
       {false, false}},
      {"a joined staff without a system number",
       {bar(0, 0.1f, of_length(three)), bar(3, 0.1f, of_length(three))},
       {true, true, true, true},
       {0, 0},
       {false, true}},
  };
  for (Case& c : cases) {
    const std::vector<Measure> before = c.bars;
    check_bar_columns(c.bars, c.joined, c.systems);
    for (std::size_t i = 0; i < c.bars.size(); ++i) {
      const bool refused = c.bars[i].music != before[i].music;
      EXPECT_EQ(refused, c.refused[i]) << c.name << " bar " << i;
      if (refused) {
        EXPECT_EQ(c.bars[i].music, MeasureOutcome(unexpected(Culprit::DoesNotFill))) << c.name;
      }
    }
  }
}

TEST(BarColumns, ARefusedBarKeepsWhatFits) {
  // With an expected length the refused bar keeps its notes cut at it;
  // without one, its heads as left-out points.
  const MeasureMusic long_bar = music({1, 1}, {note(60, {0, 1}, {1, 2}), note(62, {1, 2}, {1, 2})});
  std::vector<Measure> bars = {bar(0, 0.1f, of_length({1, 2})), bar(1, 0.1f, long_bar, Frac{1, 2}),
                               bar(2, 0.1f, long_bar), bar(3, 0.1f, of_length({1, 2})),
                               bar(4, 0.1f, of_length({1, 2}))};
  check_bar_columns(bars, std::vector<bool>(5, true), std::vector<std::uint64_t>(5, 0));
  ASSERT_TRUE(bars[1].partial);
  EXPECT_EQ(bars[1].partial->notes, (std::vector<NoteEvent>{note(60, {0, 1}, {1, 2})}));
  EXPECT_EQ(bars[1].partial->length, (Frac{1, 2}));
  EXPECT_TRUE(bars[1].left_out.empty());
  EXPECT_FALSE(bars[2].partial);
  EXPECT_EQ(bars[2].left_out, long_bar.heads);

  // An earlier culprit gives way to DoesNotFill and nothing else changes.
  Measure unknown = bar(0, 0.1f, unexpected(Culprit::UnknownGlyph));
  mark_bar_not_filling(unknown);
  EXPECT_EQ(unknown.music, MeasureOutcome(unexpected(Culprit::DoesNotFill)));
  EXPECT_FALSE(unknown.partial);
  EXPECT_TRUE(unknown.left_out.empty());
}

TEST(BarRepeats, ARepeatSignTakesThePreviousBarsMusic) {
  // MuseScore 3 draws its one-bar repeat sign (ms_clefs.mscx, bar 11) as a
  // path of three parts: the page's one shape. Its bar follows a bar of two
  // halves and comes before a whole note.
  const auto e = testing::engraved_page("ms_clefs.pdf");
  ASSERT_EQ(e.page.shapes.size(), 1u);
  const FracRect box = e.page.shapes[0].box;
  std::vector<StaffSymbol> symbols = e.symbols[0];
  symbols.push_back({box.left * e.width, box.width() * e.width, (box.top + box.bottom) / 2 * e.height,
                     4 * e.staves[0].space, 0, GlyphSymbol::of(SymbolKind::BarRepeat)});
  const auto lines = find_staff_bar_lines(0, e.staves, e.symbols, e.strokes, BarLineHint::NoExactSpan);
  ASSERT_EQ(lines.size(), 12u);
  const MeasureMusic halves = music({1, 1}, {note(64, {0, 1}, {1, 2}), note(62, {1, 2}, {1, 2})});
  std::vector<Measure> bars;
  for (std::size_t b = 9; b < 12; ++b) {
    Measure m = bar(0, lines[b - 1], b == 10 ? MeasureOutcome(unexpected(Culprit::Empty)) : of_length({1, 1}));
    m.x1 = lines[b];
    bars.push_back(m);
  }
  bars[0].music = halves;
  fill_bar_repeats(bars, symbols, 1, std::nullopt);
  EXPECT_EQ(bars[1].music, MeasureOutcome(halves));
  EXPECT_EQ(bars[2].music, MeasureOutcome(of_length({1, 1})));
}

TEST(BarRepeats, WhatARepeatSignCopies) {
  const StaffSymbol sign{0.28f, 0.04f, 0.5f, 0.02f, 0, GlyphSymbol::of(SymbolKind::BarRepeat)};  // centre 0.3
  auto sign_at = [&](float centre) {
    StaffSymbol s = sign;
    s.x = centre - 0.02f;
    return s;
  };
  const MeasureOutcome empty = unexpected(Culprit::Empty);
  const MeasureMusic three = of_length({3, 4}), four = of_length({1, 1});
  struct Case {
    std::string name;
    std::vector<Measure> bars;
    std::vector<StaffSymbol> signs;
    std::optional<MeasureMusic> preceding;
    std::vector<MeasureOutcome> want;
  } cases[] = {
      {"two repeat bars after a read bar",
       {bar(0, 0.1f, three), bar(0, 0.3f, empty), bar(0, 0.5f, empty)},
       {sign_at(0.4f), sign_at(0.6f)},
       std::nullopt,
       {three, three, three}},
      {"after a refused bar it stays empty",
       {bar(0, 0.1f, unexpected(Culprit::Tuplet)), bar(0, 0.3f, empty)},
       {sign_at(0.4f)},
       std::nullopt,
       {unexpected(Culprit::Tuplet), empty}},
      {"a read repeat bar keeps its reading",
       {bar(0, 0.1f, three), bar(0, 0.3f, four)},
       {sign_at(0.4f)},
       std::nullopt,
       {three, four}},
      {"the first bar takes the bar before the staff", {bar(0, 0.1f, empty)}, {sign_at(0.2f)}, four, {four}},
      {"... and stays empty without one", {bar(0, 0.1f, empty)}, {sign_at(0.2f)}, std::nullopt, {empty}},
      {"a 3/4 bar does not fill a bar expected at 4/4",
       {bar(0, 0.1f, three), bar(0, 0.3f, empty, Frac{1, 1})},
       {sign_at(0.4f)},
       std::nullopt,
       {three, empty}},
      {"a sign on the bar line is no bar's",
       {bar(0, 0.1f, three), bar(0, 0.3f, empty)},
       {sign_at(0.3f)},
       std::nullopt,
       {three, empty}},
  };
  for (Case& c : cases) {
    fill_bar_repeats(c.bars, c.signs, 1, c.preceding);
    std::vector<MeasureOutcome> got;
    for (const Measure& m : c.bars) got.push_back(m.music);
    EXPECT_EQ(got, c.want) << c.name;
  }
}

TEST(FreeReadings, FittingAReadingAfterCarriedNotes) {
  const Frac whole{1, 1};
  const RunState none;
  {  // A whole reading of 4/4 fits 4/4 as it is.
    const auto c = fit_free_reading(music(whole, {note(60, {0, 1}, whole)}), none, whole, false);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->reading.length, whole);
    EXPECT_FALSE(c->reading.written.unbarred);
    EXPECT_EQ(c->run, none);
  }
  EXPECT_FALSE(fit_free_reading(music({1, 2}, {note(60, {0, 1}, {1, 2})}), none, whole, false));  // falls short
  {  // After a carried quarter: notes shift by 1/4, the carried note is held.
    RunState run{{1, 4}, {{{0.9f, 0.4f}, {0, 1}, {1, 4}, 67, 1, 32}}};
    const auto c = fit_free_reading(music({3, 4}, {note(60, {0, 1}, {3, 4})}), run, whole, false);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->reading.notes, (std::vector<NoteEvent>{note(60, {1, 4}, {3, 4})}));
    EXPECT_EQ(c->reading.held, (std::vector<NoteEvent>{note(67, {0, 1}, {1, 4}, 1)}));
    EXPECT_EQ(c->reading.held_heads, (std::vector<PagePoint>{{0.9f, 0.4f}}));
    EXPECT_EQ(c->reading.written.held_steps, std::vector<std::int32_t>{32});
    EXPECT_TRUE(c->reading.written.unbarred);
    EXPECT_TRUE(c->reading.written.complete);
    run.carried[0].step.reset();
    EXPECT_FALSE(
        fit_free_reading(music({3, 4}, {note(60, {0, 1}, {3, 4})}), run, whole, false)->reading.written.complete);
  }
  {  // 5/4 under 4/4: the last half note is cut to 1/4 and carried on.
    const MeasureMusic five = music({5, 4}, {note(60, {0, 1}, {3, 4}), note(62, {3, 4}, {1, 2})});
    const auto c = fit_free_reading(five, none, whole, false);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->reading.notes.back(), note(62, {3, 4}, {1, 4}));
    EXPECT_TRUE(c->reading.written.unbarred);
    EXPECT_EQ(c->run.offset, (Frac{1, 4}));
    EXPECT_EQ(c->run.carried, (std::vector<CarriedNote>{{{0.2f, 0.5f}, {0, 1}, {1, 4}, 62, 0, 31}}));
    EXPECT_FALSE(fit_free_reading(five, none, whole, true));  // at the staff's end nothing carries on
  }
  // 5/4 whose last note starts at 4/4, or whose overrunning note ends early: nothing.
  EXPECT_FALSE(fit_free_reading(music({5, 4}, {note(60, {0, 1}, whole), note(62, whole, {1, 4})}), none, whole, false));
  EXPECT_FALSE(fit_free_reading(music({5, 4}, {note(60, {0, 1}, {9, 8})}), none, whole, false));
  // Two allowed lengths that both fit give two candidates.
  const MeasureMusic five = music({5, 4}, {note(60, {0, 1}, {5, 4})});
  EXPECT_EQ(fit_at_allowed_lengths(five, none, std::vector<Frac>{{1, 1}, {5, 4}, {3, 2}}, false).size(), 2u);
}

TEST(FreeReadings, PendingReadingsJoinAcrossStaves) {
  // The other staff's bar at the same x has notes at 1/2 and 3/4; the pending
  // reading's notes at 0 and 1/4 line up with them by x.
  auto page = [](Frac second_onset) {
    MeasureMusic other = music({1, 1}, {note(60, {1, 2}, {1, 4}), note(62, second_onset, {1, 4})});
    return std::vector<Measure>{bar(0, 0.1f, other), bar(1, 0.1f, unexpected(Culprit::DoesNotFill))};
  };
  auto pending = [] {
    MeasureMusic free = music({1, 2}, {note(48, {0, 1}, {1, 4}), note(50, {1, 4}, {1, 4})});
    return std::vector<PendingReading>{{free, {{1, 1}}, 1, false}};
  };
  std::vector<Measure> aligned = page({3, 4});
  join_pending_readings(aligned, pending(), std::vector<std::uint64_t>{0, 0}, 0.01f);
  ASSERT_TRUE(aligned[1].music);
  EXPECT_EQ(aligned[1].music->notes, (std::vector<NoteEvent>{note(48, {1, 2}, {1, 4}), note(50, {3, 4}, {1, 4})}));
  EXPECT_FALSE(aligned[1].music->written.complete);

  std::vector<Measure> crooked = page({1, 1});  // one pair 1/4 further apart
  join_pending_readings(crooked, pending(), std::vector<std::uint64_t>{0, 0}, 0.01f);
  EXPECT_FALSE(crooked[1].music);

  // A bar joined by alignment hands its run on to the next bar of its staff:
  // the half note it carries over the bar line is held in the next bar. A
  // reading that names no bar is passed over.
  std::vector<Measure> run = {bar(0, 0.1f, unexpected(Culprit::DoesNotFill)),
                              bar(0, 0.3f, unexpected(Culprit::DoesNotFill)),
                              bar(1, 0.1f, music({1, 1}, {note(72, {0, 1}, {3, 4}), note(74, {3, 4}, {1, 4})}))};
  std::vector<PendingReading> three = {
      {music({5, 4}, {note(60, {0, 1}, {3, 4}), note(62, {3, 4}, {1, 2})}), {{1, 1}}, 0, false},
      {music({3, 4}, {note(64, {0, 1}, {3, 4})}), {{1, 1}}, 1, true},
      {music({1, 1}, {note(65, {0, 1}, {1, 1})}), {{1, 1}}, 9, false},
  };
  join_pending_readings(run, three, std::vector<std::uint64_t>{0, 0}, 0.01f);
  ASSERT_TRUE(run[0].music);
  EXPECT_EQ(run[0].music->notes, (std::vector<NoteEvent>{note(60, {0, 1}, {3, 4}), note(62, {3, 4}, {1, 4})}));
  ASSERT_TRUE(run[1].music);
  EXPECT_EQ(run[1].music->notes, (std::vector<NoteEvent>{note(64, {1, 4}, {3, 4})}));
  EXPECT_EQ(run[1].music->held, (std::vector<NoteEvent>{note(62, {0, 1}, {1, 4})}));
}

}  // namespace
}  // namespace tolvarine::score_reader
