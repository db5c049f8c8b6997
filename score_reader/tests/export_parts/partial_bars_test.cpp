/*
 * Checks how far the notes of a bar that could not be read in full reach, and when two measure
 * outcomes count as the same music. The first test feeds hand-built measures through one helper
 * and varies the notes or the outcome; the second compares outcomes directly.
 */
#include "tolvarine/score_reader/export_parts/partial_bars.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace tolvarine::score_reader {
namespace {

// The outcome is the DoesNotFill error while the notes sit in `partial`, the state in which a
// partial length is reported.
Measure partly_read(std::vector<NoteEvent> notes, std::vector<NoteEvent> held, Frac expected) {
  Measure m;
  m.music = tl::unexpected(Culprit::DoesNotFill);
  m.expected = expected;
  MeasureMusic partial;
  partial.notes = std::move(notes);
  partial.held = std::move(held);
  m.partial = partial;
  return m;
}

TEST(PartialBars, HowFarThePartlyReadNotesReach) {
  const NoteEvent quarter_at_half{60, {1, 2}, {1, 4}, 0};
  const NoteEvent half{62, {0, 1}, {1, 2}, 0};
  // The latest end counts, not the sum or the last note listed: the half ends at 1/2, the quarter
  // at 1/2 + 1/4 = 3/4.
  EXPECT_EQ(partial_bar_length(partly_read({half, quarter_at_half}, {}, {1, 1})), (Frac{3, 4}));
  EXPECT_EQ(partial_bar_length(partly_read({}, {half}, {1, 1})), (Frac{1, 2}));
  // Reaching the expected length is no partial bar.
  EXPECT_EQ(partial_bar_length(partly_read({half, NoteEvent{64, {1, 2}, {1, 2}, 0}}, {}, {1, 1})), std::nullopt);
  EXPECT_EQ(partial_bar_length(partly_read({}, {}, {1, 1})), std::nullopt);
  Measure ambiguous = partly_read({half}, {}, {1, 1});
  ambiguous.music = tl::unexpected(Culprit::Ambiguous);
  EXPECT_EQ(partial_bar_length(ambiguous), std::nullopt);
  Measure read = partly_read({half}, {}, {1, 1});
  read.music = MeasureMusic{};
  EXPECT_EQ(partial_bar_length(read), std::nullopt);
  // Large denominators do not wrap around.
  const NoteEvent tiny{60, {1, 70000}, {1, 70000}, 0};
  // 1/70000 + 1/70000 = 1/35000, though 70000 * 70000 is 4.9 billion, more than 32 bits hold.
  EXPECT_EQ(latest_event_end({0, 1}, std::vector<NoteEvent>{tiny}, {}), (Frac{1, 35000}));
}

TEST(PartialBars, MusicEquality) {
  const MeasureOutcome empty = tl::unexpected(Culprit::Empty);
  EXPECT_TRUE(music_eq(empty, MeasureOutcome(tl::unexpected(Culprit::Empty))));
  EXPECT_FALSE(music_eq(empty, MeasureOutcome(tl::unexpected(Culprit::Tuplet))));
  MeasureMusic half, two_quarters;
  half.length = {1, 2};
  two_quarters.length = {2, 4};
  // Lengths of equal value written differently, 1/2 and 2/4, are different music.
  EXPECT_FALSE(music_eq(MeasureOutcome(half), MeasureOutcome(two_quarters)));
  EXPECT_FALSE(music_eq(MeasureOutcome(half), empty));
  EXPECT_TRUE(music_eq(MeasureOutcome(half), MeasureOutcome(half)));
  MeasureMusic nan_head = half;
  nan_head.heads.push_back(PagePoint{std::nanf(""), 0});
  // NaN never equals itself, so this outcome differs even from its own copy.
  EXPECT_FALSE(music_eq(MeasureOutcome(nan_head), MeasureOutcome(nan_head)));
}

}  // namespace
}  // namespace tolvarine::score_reader
