// Left-out heads timed from the partial notes around them.

#include "staff/left_out_notes.hpp"

#include <gtest/gtest.h>

#include <string>

namespace tolvarine::score_reader {
namespace {

constexpr float kReach = 7.5f;  // 0.75 space
const Frac kBar{1, 1};

// Partial quarters at onsets 1/4 (x 100) and 3/4 (x 200).
MeasureMusic partial() {
  MeasureMusic m;
  m.length = kBar;
  m.notes = {{60, {1, 4}, {1, 4}, 0}, {64, {3, 4}, {1, 4}, 0}};
  m.heads = {{100, 120}, {200, 120}};
  return m;
}

TEST(LeftOutNotes, Timing) {
  struct Case {
    std::string name;
    std::vector<LeftOutCandidate> candidates;
    std::vector<std::pair<Frac, Frac>> want;  // (onset, dur)
  } cases[] = {
      {"between two notes", {{{150, 130}, 62, false}}, {{{1, 2}, {1, 4}}}},
      {"beside a note", {{{105, 130}, 62, false}}, {{{1, 4}, {1, 4}}}},
      {"two grace heads before a note",
       {{{180, 130}, 62, true}, {{185, 130}, 63, true}},
       {{{11, 16}, {1, 32}}, {{23, 32}, {1, 32}}}},
      {"a grace head after a last note ending with the bar", {{{230, 130}, 62, true}}, {}},
      {"a head after a last note ending with the bar", {{{230, 130}, 62, false}}, {}},
  };
  for (const Case& c : cases) {
    const auto notes = time_left_out_notes(c.candidates, partial(), kBar, kReach);
    std::vector<std::pair<Frac, Frac>> got;
    for (const LeftOutNote& n : notes) got.emplace_back(n.onset, n.dur);
    EXPECT_EQ(got, c.want) << c.name;
  }
  // A grace head after a last note ending at 3/4; a head before the first
  // note overrunning nothing.
  MeasureMusic early = partial();
  early.notes[1].onset = {1, 2};
  const std::vector<LeftOutCandidate> after = {{{230, 130}, 62, true}, {{50, 130}, 60, false}};
  const auto notes = time_left_out_notes(after, early, kBar, kReach);
  ASSERT_EQ(notes.size(), 2u);
  EXPECT_EQ(notes[0], (LeftOutNote{62, {230, 130}, {3, 4}, {1, 32}}));
  EXPECT_EQ(notes[1], (LeftOutNote{60, {50, 130}, {0, 1}, {1, 4}}));
}

}  // namespace
}  // namespace tolvarine::score_reader
