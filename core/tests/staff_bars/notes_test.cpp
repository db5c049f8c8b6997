/*
 * Checks the notes that a staff bar plays: their pitches, onsets and durations for a given
 * instrument. Each case goes through staff_bar_notes and is cut down by heard to four compared
 * values per head, with times as fractions of a whole note. A last test fills a bar with 64 events
 * to see that the exact fractions still add up at that length.
 */
#include "tolvarine/core/staff_bars/notes.hpp"

#include <gtest/gtest.h>

#include "tolvarine/core/playback/score_audio.hpp"

namespace tolvarine::core {
namespace {

using A = StaffAccidental;
using V = NoteValue;
using I = PlaybackInstrument;

// midi, onset as a fraction of a whole note, duration the same.
struct Heard {
  std::uint8_t midi;
  std::uint32_t onset_num, onset_den, dur_num, dur_den;
  // Fractions are compared term by term, not by value: 6/8 would not match an expected 3/4, and an
  // onset of zero must be 0/1.
  friend bool operator==(const Heard&, const Heard&) = default;
};
std::vector<Heard> heard(const std::vector<ScoreNote>& notes) {
  std::vector<Heard> out;
  for (const ScoreNote& n : notes) {
    // Notes from a staff bar carry no ornament or slur, which is checked here because Heard leaves
    // those flags out.
    EXPECT_FALSE(n.ornament || n.slur_in || n.slur_out);
    out.push_back({n.midi, n.onset_num, n.onset_den, n.dur_num, n.dur_den});
  }
  return out;
}

TEST(StaffBarNotes, PitchesTimesAndTheInstrument) {
  struct Case {
    const char* name;
    StaffClef clef;
    std::optional<TimeSig> time;
    std::vector<StaffEvent> events;
    I instrument;
    std::vector<Heard> want;
  };
  // Step 0 in treble is E4, midi 64, and the guitar lowers it by 12 to 52. The shift depends on a
  // stored treble clef: the bass bar keeps 43, and a bar without a clef keeps its 89 although it
  // reads as treble.
  const Case cases[] = {
      {"treble bottom line, a piano quarter",
       StaffClef::Treble,
       {},
       {{V::Quarter, false, {{0, A::None}}}},
       I::Piano,
       {{64, 0, 1, 1, 4}}},
      {"a rest takes its time; a chord sounds together",
       StaffClef::Treble,
       {},
       {{V::Eighth, false, {}}, {V::Half, true, {{-2, A::None}, {2, A::None}}}},
       I::Violin,
       {{60, 1, 8, 3, 4}, {67, 1, 8, 3, 4}}},
      {"the guitar sounds a treble bar an octave lower",
       StaffClef::Treble,
       {},
       {{V::Quarter, false, {{0, A::None}}}, {V::Quarter, false, {{4, A::Sharp}}}},
       I::ClassicalGuitar,
       {{52, 0, 1, 1, 4}, {60, 1, 4, 1, 4}}},
      {"but not a bass bar",
       StaffClef::Bass,
       {},
       {{V::Whole, false, {{0, A::None}}}},
       I::ClassicalGuitar,
       {{43, 0, 1, 1, 1}}},
      {"an accidental holds to the bar line, alto and tenor read their own",
       StaffClef::Alto,
       TimeSig{1, 4},
       {{V::Quarter, false, {{4, A::Flat}}}, {V::Quarter, false, {{4, A::None}}}},
       I::Piano,
       {{59, 0, 1, 1, 4}, {60, 1, 4, 1, 4}}},
      {"a dotted 64th after a whole note",
       StaffClef::Tenor,
       {},
       {{V::Whole, false, {{6, A::None}}}, {V::SixtyFourth, true, {{6, A::Natural}}}},
       I::Piano,
       {{60, 0, 1, 1, 1}, {60, 1, 1, 3, 128}}},
      {"no clef reads as treble, and the guitar leaves it alone",
       StaffClef::None,
       {},
       {{V::Sixteenth, false, {{14, A::Sharp}}}},
       I::ClassicalGuitar,
       {{89, 0, 1, 1, 16}}},
      {"rests only: nothing sounds", StaffClef::Treble, {}, {{V::Half, false, {}}}, I::Piano, {}},
  };
  for (const Case& c : cases) {
    StaffBarData bar;
    bar.clef = c.clef;
    bar.time = c.time;
    bar.events = c.events;
    EXPECT_EQ(heard(staff_bar_notes(bar, c.instrument)), c.want) << c.name;
  }
}

TEST(StaffBarNotes, TheLastNoteEndsWhereTheBarsLengthSays) {
  StaffBarData bar;
  for (int i = 0; i < 64; ++i) bar.events.push_back({V::Whole, true, {{-6, A::Flat}, {14, A::Sharp}}});
  const auto notes = staff_bar_notes(bar, I::Piano);
  ASSERT_EQ(notes.size(), 128u);
  const ScoreNote& last = notes.back();
  // 63 dotted wholes before it, then one more: 96 whole notes in all.
  EXPECT_EQ(last.onset_num * 2, last.onset_den * 189);
  // Onset plus duration, 189/2 + 3/2, is 96; both sides are multiplied by 2 and by the two
  // denominators to stay in whole numbers.
  EXPECT_EQ(last.onset_num * 2 * last.dur_den + last.dur_num * 2 * last.onset_den, 192 * last.onset_den * last.dur_den);
  EXPECT_EQ(notes.front().midi, 52);  // F3 flat
  EXPECT_EQ(notes[1].midi, 89);       // E6 sharp
}

}  // namespace
}  // namespace tolvarine::core
