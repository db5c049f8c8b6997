// The notes sounding where a staff ends.

#include "staff/staff_end_notes.hpp"

#include <gtest/gtest.h>

#include <string>

#include "staff/bar_music.hpp"

namespace tolvarine::score_reader {
namespace {

using testing::music;
using testing::note;
using Ends = std::optional<std::vector<CarriedEnd>>;

// Checks which notes staff_end_notes reports as still sounding when a staff's bars run out. Each
// case lists bar outcomes, which this helper wraps into measures, and may name a set of heads tied
// on past the end. The call takes both along with the pitch and step tables, and the whole result
// is compared, order included.
Measure bar(MeasureOutcome m) {
  Measure b;
  b.music = std::move(m);
  return b;
}

TEST(StaffEndNotes, NotesSoundingAtTheEnd) {
  const Frac whole{1, 1}, half{1, 2};
  const MeasureOutcome empty = tl::unexpected(Culprit::Empty);
  const MeasureOutcome refused = tl::unexpected(Culprit::DoesNotFill);
  // The half note 60 stops halfway through the bar while the held 55 lasts to its end, so only 55
  // may come back.
  MeasureMusic held = music(whole, {note(60, {0, 1}, half)});
  held.held = {note(55, {0, 1}, whole)};
  const std::set<std::uint64_t> tied{7};
  struct Case {
    std::string name;
    std::vector<MeasureOutcome> bars;
    const std::set<std::uint64_t>* carried;
    // No value means the end could not be read; an empty list means it was read and nothing sounds
    // there.
    Ends expected;
  } cases[] = {
      {"a whole note filling the last bar", {music(whole, {note(67, {0, 1}, whole)})}, nullptr, Ends{{{0, 0, 67}}}},
      {"a half note on beat one does not reach the end",
       {music(whole, {note(67, {0, 1}, half)})},
       nullptr,
       Ends{std::vector<CarriedEnd>{}}},
      {"held notes count", {held}, nullptr, Ends{{{0, 0, 55}}}},
      {"empty bars at the end are passed over",
       {music(whole, {note(64, {0, 1}, whole)}), empty, empty},
       nullptr,
       Ends{{{0, 0, 64}}}},
      {"the last bar that is not empty is refused", {music(whole, {}), refused, empty}, nullptr, std::nullopt},
      {"every bar empty", {empty}, nullptr, std::nullopt},
      {"a head tied on past the end comes first, with its step",
       {music(whole, {note(67, {0, 1}, whole)})},
       &tied,
       Ends{{{1, 32, 69}, {0, 0, 67}}}},
  };
  const HeadPitches pitches{{7, 69}};
  const HeadSteps steps{{7, 32}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Measure> bars;
    for (const MeasureOutcome& m : c.bars) bars.push_back(bar(m));
    EXPECT_EQ(staff_end_notes(bars, c.carried, pitches, steps), c.expected);
  }
  // A tied head without a pitch gives none at all.
  const std::set<std::uint64_t> unknown{8};
  // Head 8 is in neither table, and the answer is nullopt, not a list that leaves the head out.
  EXPECT_EQ(staff_end_notes(std::vector<Measure>{bar(music(whole, {}))}, &unknown, pitches, steps), std::nullopt);
}

}  // namespace
}  // namespace tolvarine::score_reader
