/*
 * Checks the written names of a staff bar's heads. staff_note_names combines the clef, the step
 * and the accidentals still in force, and gives one list per event, in event order. How long an
 * accidental stays in force depends on the time signature, which decides where the bar lines fall.
 */
#include "tolvarine/core/staff_bars/pitches.hpp"

#include <gtest/gtest.h>

namespace tolvarine::core {
namespace {

using A = StaffAccidental;
using V = NoteValue;

// Passing no heads makes a quarter rest.
StaffEvent quarter(std::vector<StaffHead> heads) { return {V::Quarter, false, std::move(heads)}; }

TEST(StaffNoteNames, ClefsOctavesAndAccidentalsCarriedThroughTheBar) {
  struct Case {
    const char* name;
    StaffClef clef;
    std::optional<TimeSig> time;
    std::vector<StaffEvent> events;
    std::vector<std::vector<std::string>> names;
  };
  // In 2/4 the third quarter starts a new bar, so the sharp on step 1 no longer applies. Step 8 is
  // the same letter an octave higher and was never altered.
  const Case cases[] = {
      {"clef references", StaffClef::Bass, std::nullopt, {quarter({{0, A::None}})}, {{"G2"}}},
      {"alto middle line", StaffClef::Alto, std::nullopt, {quarter({{4, A::None}})}, {{"C4"}}},
      {"tenor", StaffClef::Tenor, std::nullopt, {quarter({{6, A::None}})}, {{"C4"}}},
      {"no clef reads as treble, low ledger", StaffClef::None, std::nullopt, {quarter({{-6, A::None}})}, {{"F3"}}},
      {"flat named with its sign", StaffClef::Treble, std::nullopt, {quarter({{6, A::Flat}})}, {{"D\u266D5"}}},
      {"a sharp holds in its bar only, and not in another octave",
       StaffClef::Treble,
       TimeSig{2, 4},
       {quarter({{1, A::Sharp}}), quarter({{1, A::None}, {8, A::None}}), quarter({{1, A::None}})},
       {{"F\u266F4"}, {"F\u266F4", "F5"}, {"F4"}}},
      {"sharp, natural, then nothing",
       StaffClef::Treble,
       std::nullopt,
       {quarter({{3, A::Sharp}}), quarter({{3, A::Natural}}), quarter({{3, A::None}})},
       {{"A\u266F4"}, {"A4"}, {"A4"}}},
      {"without a time a flat holds to the end; rests have no names",
       StaffClef::Treble,
       std::nullopt,
       {quarter({{2, A::Flat}}), quarter({}), quarter({}), quarter({}), quarter({}), quarter({{2, A::None}})},
       {{"G\u266D4"}, {}, {}, {}, {}, {"G\u266D4"}}},
  };
  for (const Case& c : cases) {
    StaffBarData bar;
    bar.clef = c.clef;
    bar.time = c.time;
    bar.events = c.events;
    // Rests keep an empty list of their own, so an index into the names is also an index into the
    // events.
    EXPECT_EQ(staff_note_names(bar), c.names) << c.name;
  }
}

}  // namespace
}  // namespace tolvarine::core
