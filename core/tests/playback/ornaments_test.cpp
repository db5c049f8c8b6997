// Ornaments written out for playing: trills of several lengths, a turn, a
// prall, the octave of a part written an octave up, and onsets that add up.
#include "tolvarine/core/playback/ornaments.hpp"

#include <gtest/gtest.h>

namespace tolvarine::core {
namespace {

namespace sr = score_reader;
using sr::Frac;
using Played = std::vector<std::pair<std::uint8_t, Frac>>;

// The cases below ornament midi 60 and take 62 as the note above and 59 as the note below, so a
// wrong neighbour shows up as a wrong pitch.
sr::Ornamentation of(sr::OrnamentKind kind, bool delayed = false) { return {kind, delayed, 62, 59}; }

TEST(Ornaments, WrittenOutAsPlayed) {
  struct Case {
    const char* what;
    Frac length;
    sr::Ornamentation ornament;
    Played notes;
  };
  // Lengths are fractions of a whole note, and the notes of a case add up to its length. The
  // quarter trill is six notes of 1/32 and one of 1/16, which is 8/32. For 5/64 it is 1/32 + 1/32
  // + 1/64.
  const Frac t{1, 32}, sf{1, 64};
  const Case cases[] = {
      {"trill, quarter",
       {1, 4},
       of(sr::OrnamentKind::Trill),
       {{60, t}, {62, t}, {60, t}, {62, t}, {60, t}, {62, t}, {60, {1, 16}}}},
      {"trill, dotted eighth",
       {3, 16},
       of(sr::OrnamentKind::Trill),
       {{60, t}, {62, t}, {60, t}, {62, t}, {60, {1, 16}}}},
      {"trill, sixteenth", {1, 16}, of(sr::OrnamentKind::Trill), {{60, sf}, {62, sf}, {60, {1, 32}}}},
      {"trill, 5/64", {5, 64}, of(sr::OrnamentKind::Trill), {{60, t}, {62, t}, {60, sf}}},
      {"turn, half", {1, 2}, of(sr::OrnamentKind::Turn), {{62, t}, {60, t}, {59, t}, {60, {13, 32}}}},
      {"reverse turn, delayed",
       {1, 4},
       of(sr::OrnamentKind::ReverseTurn, true),
       {{60, {1, 8}}, {59, t}, {60, t}, {62, t}, {60, t}}},
      {"prall, thirty-second", {1, 32}, of(sr::OrnamentKind::Prall), {{60, {1, 128}}, {62, {1, 128}}, {60, sf}}},
      {"mordent, quarter", {1, 4}, of(sr::OrnamentKind::Mordent), {{60, t}, {59, t}, {60, {3, 16}}}},
  };
  for (const Case& c : cases) EXPECT_EQ(realise_ornament(60, c.length, c.ornament), c.notes) << c.what;
}

TEST(Ornaments, PlayedNotesFollowOneAnotherAndKeepTheOctaveWhenAsked) {
  const OrnamentedNote trill{72, {1, 4}, {1, 4}, of(sr::OrnamentKind::Trill), true, false, 0};
  // This note and the next share pitch 7 and differ in the last field. With 0 the pitch drops an
  // octave and stops at 0 instead of wrapping below it, and with 255 it stays 7.
  const OrnamentedNote low{7, {0, 1}, {1, 4}, std::nullopt, false, false, 0};
  const OrnamentedNote kept{7, {1, 2}, {1, 4}, std::nullopt, false, false, 255};
  const sr::ScoreNote extra{50, 3, 4, 1, 4, false, false, false};
  const OrnamentedNote notes[] = {trill, low, kept};
  const auto played = played_notes(notes, std::span(&extra, 1), false);
  // The quarter trill becomes seven notes. The two plain notes and the extra one add three, so
  // indexes 7, 8 and 9 are theirs.
  ASSERT_EQ(played.size(), 7u + 3);
  EXPECT_EQ(played[0].midi, 60);  // an octave down
  EXPECT_EQ(played[1].midi, 50);
  EXPECT_TRUE(played[3].slur_in);
  // The written-out notes end exactly where the trill's note ends.
  const auto& last = played[6];
  // The last trill note starts at 1/4 + 6/32 = 7/16 and lasts 1/16.
  EXPECT_EQ(sr::frac_ops::add(Frac{last.onset_num, last.onset_den}, Frac{last.dur_num, last.dur_den}), (Frac{1, 2}));
  EXPECT_EQ(played[7].midi, 0);
  EXPECT_EQ(played[8].midi, 7);
  EXPECT_EQ(played[9], extra);
  // With the last argument true, the same low note keeps its written pitch.
  EXPECT_EQ(played_notes(std::span(&low, 1), {}, true)[0].midi, 7);
}

}  // namespace
}  // namespace tolvarine::core
