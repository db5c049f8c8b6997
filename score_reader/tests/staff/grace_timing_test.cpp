/*
 * Feeds bars of main notes with attached graces to realize_grace_notes and checks both halves of
 * its result: the main notes with their time reduced, and the graces as timed notes. A grace names
 * its main note by index, and the time it takes comes from that note's whole chord in the same
 * voice. Times are exact fractions, so the results are compared for equality.
 */
#include "staff/grace_timing.hpp"

#include <gtest/gtest.h>

#include <string>

namespace tolvarine::score_reader {
namespace {

// The note argument is an index into the bar's notes and may point past them, as in the case
// without a main note. The y is fixed at 0.3, so x alone decides whether two graces share a
// column.
Grace grace(std::uint64_t note, std::uint8_t midi, float x, bool after = false) {
  return {note, midi, after, {x, 0.3f}};
}

// Two graces before a sixteenth at 1/4 take 1/64 together, 1/128 each, leaving the main note 3/64
// from 17/64. A grace after a half starts at 15/32, where the shortened note ends.
TEST(GraceTiming, GracesTakeTheirTimeFromTheMainChord) {
  struct Case {
    std::string name;
    std::vector<NoteEvent> notes;
    std::vector<Grace> graces;
    std::vector<NoteEvent> placed;
    std::vector<std::pair<Frac, Frac>> timed;  // onset, duration of each grace
  } cases[] = {
      {"one before a quarter",
       {{60, {0, 1}, {1, 4}, 0}},
       {grace(0, 62, 0.1f)},
       {{60, {1, 32}, {7, 32}, 0}},
       {{{0, 1}, {1, 32}}}},
      {"two before a sixteenth",
       {{60, {1, 4}, {1, 16}, 0}},
       {grace(0, 62, 0.1f), grace(0, 64, 0.12f)},
       {{60, {17, 64}, {3, 64}, 0}},
       {{{1, 4}, {1, 128}}, {{33, 128}, {1, 128}}}},
      {"a grace chord shares one column",
       {{60, {0, 1}, {1, 4}, 0}},
       {grace(0, 62, 0.1f), grace(0, 65, 0.1015f)},
       {{60, {1, 32}, {7, 32}, 0}},
       {{{0, 1}, {1, 32}}, {{0, 1}, {1, 32}}}},
      {"one after a half",
       {{60, {0, 1}, {1, 2}, 0}},
       {grace(0, 62, 0.2f, true)},
       {{60, {0, 1}, {15, 32}, 0}},
       {{{15, 32}, {1, 32}}}},
      {"the main chord, not another voice",
       {{60, {0, 1}, {1, 4}, 0}, {64, {0, 1}, {1, 2}, 0}, {67, {0, 1}, {1, 4}, 0}, {48, {0, 1}, {1, 4}, 1}},
       {grace(1, 62, 0.1f)},
       {{60, {1, 32}, {7, 32}, 0}, {64, {1, 32}, {15, 32}, 0}, {67, {1, 32}, {7, 32}, 0}, {48, {0, 1}, {1, 4}, 1}},
       {{{0, 1}, {1, 32}}}},
      {"no main note", {{60, {0, 1}, {1, 4}, 0}}, {grace(3, 62, 0.1f)}, {{60, {0, 1}, {1, 4}, 0}}, {}},
      {"no graces", {{60, {0, 1}, {1, 4}, 0}}, {}, {{60, {0, 1}, {1, 4}, 0}}, {}},
  };
  for (const Case& c : cases) {
    MeasureMusic m;
    m.length = {1, 1};
    m.notes = c.notes;
    m.graces = c.graces;
    auto [placed, timed] = realize_grace_notes(m);
    EXPECT_EQ(placed, c.placed) << c.name;
    // The count must match before the loop, which uses one index for the timed notes, the expected
    // times and the input graces; the timed notes therefore keep the order of the graces.
    ASSERT_EQ(timed.size(), c.timed.size()) << c.name;
    for (std::size_t i = 0; i < timed.size(); ++i) {
      EXPECT_EQ(timed[i].onset, c.timed[i].first) << c.name << " " << i;
      EXPECT_EQ(timed[i].dur, c.timed[i].second) << c.name << " " << i;
      EXPECT_EQ(timed[i].midi, c.graces[i].midi) << c.name;
      EXPECT_EQ(timed[i].head, c.graces[i].head) << c.name;
    }
  }
}

TEST(GraceTiming, GraceTakesItsMainNotesVoice) {
  MeasureMusic m;
  m.notes = {{60, {0, 1}, {1, 4}, 2}};
  m.graces = {grace(0, 62, 0.1f)};
  EXPECT_EQ(realize_grace_notes(m).second.at(0).voice, 2);
  // Index 5 is past the single note, and the group comes back empty.
  EXPECT_EQ(grace_group_notes(m.notes, 5), std::vector<std::size_t>{});
}

}  // namespace
}  // namespace tolvarine::score_reader
