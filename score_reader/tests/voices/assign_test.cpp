#include "voices/assign.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <sstream>

#include "voices/entries.hpp"
#include "voices/voice_items.hpp"

namespace tolvarine::score_reader {
namespace {

using namespace testing;

const HeadPosition position = [](HeadId h) { return PagePoint{float(h), 0}; };

VoiceRequest request(std::optional<Frac> expected, bool partial = false) {
  VoiceRequest r;
  r.expected = expected, r.partial = partial, r.width = 10;
  return r;
}

MeasureOutcome assign(const Bar& bar, const VoiceRequest& r, const StaffTies& ties = {}, bool skip = false) {
  return assign_voices(bar.items(), r, bar.pitches, ties, position, skip);
}

TEST(VoiceAssignment, OneVoiceFirst) {
  Bar empty;
  MeasureOutcome none = assign(empty, request(std::nullopt));
  ASSERT_TRUE(none);
  EXPECT_EQ(none->length, fr(0, 1));
  EXPECT_EQ(assign(empty, request(fr(1, 1))).error(), Culprit::DoesNotFill);

  Bar bar;
  bar.note(10, fr(1, 4), true, 60).note(40, fr(1, 4), true, 62).note(70, fr(1, 2), true, 64);
  MeasureOutcome m = assign(bar, request(fr(1, 1)));
  ASSERT_TRUE(m);
  ASSERT_EQ(m->notes.size(), 3u);
  EXPECT_EQ(m->notes[1].onset, fr(1, 4));
  EXPECT_EQ(m->notes[2].onset, fr(1, 2));

  Bar half;  // a partial bar of 1/2 in 3/4
  half.note(10, fr(1, 4), true).note(40, fr(1, 4), true);
  EXPECT_TRUE(assign(half, request(fr(3, 4), true)));
  EXPECT_EQ(assign(half, request(fr(3, 4), false)).error(), Culprit::DoesNotFill);
}

TEST(VoiceAssignment, ElevenFreeItemsInBothDirections) {
  auto bar_of = [](bool layout_fails) {
    Bar bar;
    bar.note(0, fr(1, 4), true).note(layout_fails ? 1 : 500, fr(1, 2), false);
    for (int i = 0; i < 11; ++i) bar.rest(float(30 + 30 * i), fr(1, 8));
    return bar;
  };
  EXPECT_EQ(assign(bar_of(true), request(fr(1, 1))).error(), Culprit::Ambiguous);
  EXPECT_EQ(assign(bar_of(false), request(fr(1, 1))).error(), Culprit::DoesNotFill);
}

TEST(VoiceAssignment, CandidatesThatSoundTheSame) {
  // 3/4: a stemless quarter at 70 fits the column of either voice there.
  Bar bar;
  bar.note(10, fr(1, 2), true, 72).note(70, fr(1, 4), true, 74);
  bar.note(10, fr(1, 4), false, 60).note(40, fr(1, 4), false, 62).note(70, fr(1, 4), false, 64);
  bar.note(70, fr(1, 4), std::nullopt, 67);
  VoiceResolution r = resolve_voices(bar.items(), request(fr(3, 4)), bar.pitches);
  auto* candidates = std::get_if<std::vector<VoiceCandidate>>(&r);
  ASSERT_TRUE(candidates);
  ASSERT_EQ(candidates->size(), 2u);
  MeasureOutcome m = assign(bar, request(fr(3, 4)));
  ASSERT_TRUE(m);
  EXPECT_EQ(m->notes.size(), 6u);

  // A tie into the next system from one of their heads makes the bar ambiguous.
  StaffTies ties;
  ties.outgoing.insert(0);
  EXPECT_EQ(assign(bar, request(fr(3, 4)), ties).error(), Culprit::Ambiguous);
  EXPECT_TRUE(assign(bar, request(fr(3, 4)), ties, true));
}

// 9/8: two voices' whole notes read as one stemless chord, then an eighth of
// each voice side by side: a note of each voice, each going on to the eighth
// nearest it, whether the upper voice crosses below the lower one or not.
TEST(VoiceAssignment, WholeNotesOfTwoVoicesInOneColumn) {
  struct Case {
    int up_eighth, down_eighth;
    int upper_whole;  // the whole note of the voice with its stem up
  };
  const Case cases[] = {{49, 47, 50}, {49, 50, 44}};
  for (const Case& c : cases) {
    Bar bar;
    bar.chord(10, fr(1, 1), std::nullopt, {50, 44});
    bar.note(80, fr(1, 8), true, c.up_eighth).note(90, fr(1, 8), false, c.down_eighth);
    MeasureOutcome m = assign(bar, request(fr(9, 8)));
    ASSERT_TRUE(m) << c.up_eighth << " " << c.down_eighth;
    ASSERT_EQ(m->notes.size(), 4u);
    for (const NoteEvent& n : m->notes) {
      const bool up = n.onset == fr(0, 1) ? n.midi == c.upper_whole : n.midi == c.up_eighth;
      EXPECT_EQ(n.voice, up ? 0 : 1) << int{n.midi} << " of " << c.up_eighth << " " << c.down_eighth;
    }
  }
}

// A bar that fills as one voice is two voices by its stems where an up stem
// and a down stem stand in one column, also where one voice ends early (its
// rest not read); stems that turn with the pitch of one voice's notes, one
// after the other, leave it one voice.
TEST(VoiceAssignment, TwoVoicesByTheirStems) {
  auto by_stem = [](std::optional<Frac> expected) {
    VoiceRequest r = request(expected);
    r.by_stem = true;
    return r;
  };
  Bar early;  // 3/8: a quarter and an eighth over a quarter
  early.note(10, fr(1, 4), true, 72).note(10, fr(1, 4), false, 57).note(40, fr(1, 8), true, 71);
  MeasureOutcome m = assign(early, by_stem(fr(3, 8)));
  ASSERT_TRUE(m);
  ASSERT_EQ(m->notes.size(), 3u);
  for (const NoteEvent& n : m->notes) EXPECT_EQ(n.voice, n.midi == 57 ? 1 : 0) << int{n.midi};
  m = assign(early, request(fr(3, 8)));
  ASSERT_TRUE(m);
  for (const NoteEvent& n : m->notes) EXPECT_EQ(n.voice, 0) << "a staff read as one voice keeps it";

  Bar turning;  // 1/2: a low note stem up, a high one stem down
  turning.note(10, fr(1, 4), true, 60).note(40, fr(1, 4), false, 84);
  m = assign(turning, by_stem(fr(1, 2)));
  ASSERT_TRUE(m);
  for (const NoteEvent& n : m->notes) EXPECT_EQ(n.voice, 0) << int{n.midi};
}

// A reading told to hold for any length is the one a request of no
// expected length and no partial bar reads of the same items; a lone whole
// rest, which lasts the expected length, and a split into candidates never
// are.
TEST(VoiceAssignment, ReadingsThatHoldForAnyLength) {
  struct Case {
    const char* name;
    std::function<void(Bar&)> build;
    std::optional<Frac> expected;
    bool partial, by_stem, any_length;
  };
  const Case cases[] = {
      {"one voice", [](Bar& b) { b.note(10, fr(1, 2), true, 60).note(40, fr(1, 2), false, 72); }, fr(1, 1), false,
       false, true},
      {"a pickup", [](Bar& b) { b.note(10, fr(1, 4), true).note(40, fr(1, 4), true); }, fr(3, 4), true, false, true},
      {"two voices by their stems",
       [](Bar& b) { b.note(10, fr(1, 4), true, 72).note(10, fr(1, 4), false, 57).note(40, fr(1, 8), true, 71); },
       fr(3, 8), false, true, true},
      {"a lone whole rest", [](Bar& b) { b.rest(10, fr(1, 1), true); }, fr(3, 4), false, false, false},
      {"candidates",
       [](Bar& b) {
         b.note(10, fr(1, 2), true, 72).note(70, fr(1, 4), true, 74);
         b.note(10, fr(1, 4), false, 60).note(40, fr(1, 4), false, 62).note(70, fr(1, 4), false, 64);
         b.note(70, fr(1, 4), std::nullopt, 67);
       },
       fr(3, 4), false, false, false},
  };
  for (const Case& c : cases) {
    Bar bar;
    c.build(bar);
    VoiceRequest r = request(c.expected, c.partial), free = request(std::nullopt);
    r.by_stem = free.by_stem = c.by_stem;
    bool any_length = !c.any_length;
    const MeasureOutcome m = assign_voices(bar.items(), r, bar.pitches, {}, position, false, &any_length);
    ASSERT_TRUE(m) << c.name;
    EXPECT_EQ(any_length, c.any_length) << c.name;
    const MeasureOutcome again = assign(bar, free);
    if (any_length) {
      EXPECT_EQ(again, m) << c.name;
    }
  }
  // The lone whole rest lasts the bar's expected length, a whole note without one.
  Bar rest;
  rest.rest(10, fr(1, 1), true);
  EXPECT_EQ(assign(rest, request(fr(3, 4)))->length, fr(3, 4));
  EXPECT_EQ(assign(rest, request(std::nullopt))->length, fr(1, 1));
}

TEST(VoiceAssignment, DebugDumpOnRequestOnly) {
  Bar bar;
  bar.chord(12.3f, fr(1, 4), true, {60, 64}).rest(40, fr(1, 1), true);
  std::ostringstream out;
  write_voice_debug(out, bar.items(), fr(3, 4), bar.pitches);
  EXPECT_EQ(out.str(),
            "  item x 12.3 dur 1/4 up Some(true) Chord([0, 1]) [60, 64]\n"
            "  item x 40.0 dur 1/1 up None Rest { whole: true } []\n"
            "  -- expected Some(Frac { num: 3, den: 4 })\n");

  // Fresh child processes, so that the once-per-process read sees the variable.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        ::unsetenv("SCORE_READER_DEBUG");
        (void)assign(bar, request(std::nullopt));
        std::fputs("done\n", stderr);
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "^done\n$");
  EXPECT_EXIT(
      {
        ::setenv("SCORE_READER_DEBUG", "", 1);
        (void)assign(bar, request(std::nullopt));
        std::exit(0);
      },
      ::testing::ExitedWithCode(0),
      "^  item x 12\\.3 dur 1/4 up Some\\(true\\) Chord\\(\\[0, 1\\]\\) \\[60, 64\\]\n"
      "  item x 40\\.0 dur 1/1 up None Rest \\{ whole: true \\} \\[\\]\n"
      "  -- expected None\n$");
}

TEST(VoiceEntries, StrictVariants) {
  StaffTies ties;
  const HeadCentre centre = [](HeadId h) { return PagePoint{float(h), 0}; };
  Bar up_only;
  up_only.note(10, fr(1, 4), true).note(40, fr(1, 4), true);
  {
    const VoiceItems items = up_only.items();
    VoiceEntryInput in{items, fr(1, 2), 10, up_only.pitches, ties, position};
    EXPECT_FALSE(read_voices_ending_early(in, centre));
    EXPECT_FALSE(read_voices_shifted_start(in, centre));
    EXPECT_FALSE(read_voices_shared_rests(in));
  }
  // Seven free items: too many for shared rests, not for the others.
  Bar seven;
  seven.note(10, fr(1, 4), true, 72).note(40, fr(1, 4), true, 74).note(70, fr(1, 4), true, 76);
  seven.note(10, fr(1, 4), false, 60).note(40, fr(1, 4), false, 62);
  for (int i = 0; i < 7; ++i) seven.rest(float(100 + 30 * i), fr(1, 64));
  {
    const VoiceItems items = seven.items();
    VoiceEntryInput in{items, fr(3, 4), 10, seven.pitches, ties, position};
    EXPECT_FALSE(read_voices_shared_rests(in));
  }
  // A lower voice that stops before the upper voice's last note.
  Bar early;
  early.note(10, fr(1, 4), true, 72).note(40, fr(1, 4), true, 74).note(70, fr(1, 4), true, 76);
  early.note(10, fr(1, 4), false, 60).note(40, fr(1, 4), false, 62);
  {
    const VoiceItems items = early.items();
    VoiceEntryInput in{items, fr(3, 4), 10, early.pitches, ties, position};
    auto m = read_voices_ending_early(in, centre);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->notes.size(), 5u);
  }
}

TEST(VoiceEntries, SuperfluousRests) {
  // Two rests standing in the columns of notes of both directions: leaving
  // out either gives the same reading, hence one result.
  Bar bar;
  bar.note(10, fr(1, 4), true, 72).note(10, fr(1, 4), false, 60).rest(11, fr(1, 4));
  bar.note(40, fr(1, 4), true, 74).note(40, fr(1, 4), false, 62).rest(41, fr(1, 4));
  StaffTies ties;
  const VoiceItems items = bar.items();
  VoiceEntryInput in{items, fr(1, 2), 10, bar.pitches, ties, position};
  auto m = read_voices_without_rest(in);
  ASSERT_TRUE(m);
  EXPECT_EQ(m->notes.size(), 4u);
}

TEST(VoiceEntries, UpperVoiceReadingsThatAgree) {
  // Strict setting: an upper and a middle voice of quarters (stems up) over
  // a lower whole note; the middle voice starts with the bar. The two
  // candidates differ only in voice numbers.
  Bar bar;
  for (int i = 0; i < 4; ++i) bar.note(float(10 + 30 * i), fr(1, 4), true, 76 + i);
  bar.note(10, fr(1, 2), true, 67).note(70, fr(1, 2), true, 69).note(10, fr(1, 1), false, 48);
  StaffTies ties;
  const VoiceItems items = bar.items();
  VoiceEntryInput in{items, fr(1, 1), 10, bar.pitches, ties, position};
  auto m = read_upper_voice_reading(in, false);
  ASSERT_TRUE(m);
  EXPECT_EQ(m->notes.size(), 7u);
}

}  // namespace
}  // namespace tolvarine::score_reader
