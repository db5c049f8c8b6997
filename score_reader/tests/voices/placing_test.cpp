#include "voices/placing.hpp"

#include <gtest/gtest.h>

#include "voices/voice_items.hpp"

namespace tolvarine::score_reader {
namespace {

using namespace testing;

const HeadPosition position = [](HeadId h) { return PagePoint{float(h), 1}; };

VoiceEvent ev(Frac onset, Frac dur, int midi, HeadId head, int voice = 0) {
  return {onset, dur, std::uint8_t(midi), std::uint8_t(voice), head};
}

StaffTies steps_for(std::initializer_list<HeadId> heads) {
  StaffTies t;
  for (HeadId h : heads) t.head_steps[h] = std::int32_t(h) + 30;
  return t;
}

TEST(PlacingVoiceEvents, HeldFromThePreviousBarOnlyAtTheStart) {
  StaffTies ties = steps_for({0});
  ties.pairs[0] = std::nullopt;
  MeasureMusic at_start = place_voice_events(fr(1, 4), {ev(fr(0, 1), fr(1, 4), 60, 0)}, ties, position);
  EXPECT_TRUE(at_start.notes.empty());
  ASSERT_EQ(at_start.held.size(), 1u);
  EXPECT_EQ(at_start.held_heads, (std::vector<PagePoint>{{0, 1}}));
  EXPECT_EQ(at_start.written.held_steps, (std::vector<std::int32_t>{30}));
  MeasureMusic later = place_voice_events(fr(1, 2), {ev(fr(1, 4), fr(1, 4), 60, 0)}, ties, position);
  EXPECT_EQ(later.notes.size(), 1u);
  EXPECT_TRUE(later.held.empty());
}

TEST(PlacingVoiceEvents, TiesChainIntoOneNote) {
  StaffTies ties = steps_for({1, 2, 3});
  ties.pairs[2] = 1;
  ties.pairs[3] = 2;
  ties.outgoing.insert(3);
  MeasureMusic m = place_voice_events(
      fr(3, 4), {ev(fr(0, 1), fr(1, 4), 64, 1), ev(fr(1, 4), fr(1, 4), 64, 2), ev(fr(1, 2), fr(1, 4), 64, 3)}, ties,
      position);
  ASSERT_EQ(m.notes.size(), 1u);
  EXPECT_EQ(m.notes[0].dur, fr(3, 4));
  EXPECT_EQ(m.tied, (std::vector<NoteEvent>{{64, fr(1, 4), fr(1, 4), 0}, {64, fr(1, 2), fr(1, 4), 0}}));
  EXPECT_EQ(m.written.tied_steps, (std::vector<std::int32_t>{32, 33}));
  // The head tied on into the next system brings the whole note.
  EXPECT_EQ(m.tied_out, (std::vector<NoteEvent>{{64, fr(0, 1), fr(3, 4), 0}}));
  EXPECT_TRUE(m.written.complete);
}

TEST(PlacingVoiceEvents, TieIntoTheNextBarOfTheSystemTiesOut) {
  // Heads 1 and 2 tied inside the bar, 2 tied on to head 4 of the next bar;
  // head 3 tied within the bar only.
  StaffTies ties = steps_for({1, 2, 3, 4});
  ties.pairs[2] = 1;
  ties.pairs[4] = 2;
  MeasureMusic m = place_voice_events(fr(1, 2),
                                      {ev(fr(0, 1), fr(1, 4), 64, 1), ev(fr(1, 4), fr(1, 4), 64, 2),
                                       ev(fr(0, 1), fr(1, 4), 67, 3, 1), ev(fr(1, 4), fr(1, 4), 67, 5, 1)},
                                      ties, position);
  EXPECT_EQ(m.tied_out, (std::vector<NoteEvent>{{64, fr(0, 1), fr(1, 2), 0}}));
  // In the next bar the same tie holds the note over and ties nothing out.
  MeasureMusic next = place_voice_events(fr(1, 4), {ev(fr(0, 1), fr(1, 4), 64, 4)}, ties, position);
  EXPECT_EQ(next.held.size(), 1u);
  EXPECT_TRUE(next.tied_out.empty());
}

TEST(PlacingVoiceEvents, TieFromANoteEndingElsewhereStrikesBoth) {
  StaffTies ties = steps_for({1, 2});
  ties.pairs[2] = 1;  // the half note starting at 0 does not end at 1/4
  MeasureMusic m = place_voice_events(fr(1, 2), {ev(fr(0, 1), fr(1, 2), 64, 1, 1), ev(fr(1, 4), fr(1, 4), 64, 2)}, ties,
                                      position);
  EXPECT_EQ(m.notes.size(), 2u);
  EXPECT_TRUE(m.tied.empty());
  // At the bar's start such a note is struck, not held.
  ties.pairs[1] = 2;
  MeasureMusic again = place_voice_events(fr(1, 2), {ev(fr(0, 1), fr(1, 4), 64, 2), ev(fr(0, 1), fr(1, 2), 64, 1, 1)},
                                          ties, position);
  EXPECT_EQ(again.notes.size(), 1u);
  EXPECT_EQ(again.held.size(), 1u);
}

TEST(PlacingVoiceEvents, StepsOrnamentsLateHeadsAndRepeats) {
  StaffTies ties = steps_for({0});
  ties.late.insert(5);
  ties.head_ornaments[1] = Ornamentation{OrnamentKind::Trill, false, 66, 64};
  ties.head_ornaments[9] = Ornamentation{OrnamentKind::Turn, false, 0, 0};  // not a note of this bar
  MeasureMusic m = place_voice_events(fr(1, 2),
                                      {ev(fr(0, 1), fr(1, 4), 60, 0), ev(fr(0, 1), fr(1, 4), 60, 7),
                                       ev(fr(1, 4), fr(1, 4), 65, 1), ev(fr(1, 4), fr(1, 4), 67, 5)},
                                      ties, position);
  ASSERT_EQ(m.notes.size(), 2u);  // the repeated note and the late head are gone
  EXPECT_EQ(m.written.steps, (std::vector<std::int32_t>{30, 0}));
  EXPECT_FALSE(m.written.complete);
  ASSERT_EQ(m.ornaments.size(), 1u);
  EXPECT_EQ(m.ornaments[0].note, 1u);
  EXPECT_EQ(m.ornaments[0].ornament.kind, OrnamentKind::Trill);
  EXPECT_TRUE(m.graces.empty());
}

}  // namespace
}  // namespace tolvarine::score_reader
