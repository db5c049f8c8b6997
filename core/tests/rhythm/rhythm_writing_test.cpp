// The palette, the fit of a form to what is left of the bar, the status
// texts and the rhythm editor's edits of one rail.

#include <gtest/gtest.h>

#include <algorithm>

#include "rhythm/meter.hpp"
#include "tolvarine/core/rhythm/rhythm.hpp"
#include "tolvarine/core/rhythm/rhythm_writing.hpp"

namespace tolvarine::core {
namespace {

using NV = NoteValue;
using T = Tuplet;
using G = PaletteGroup;

using test::meter;

// The arguments follow the field order of RhythmNote, since the braces fill it by position.
RhythmNote note(NV value, bool dotted = false, T tuplet = T::None, bool rest = false) {
  return {value, dotted, tuplet, rest};
}

std::vector<RhythmNote> group_of(const PaletteRows& rows, G group) {
  for (const auto& row : rows)
    if (row.first == group) return row.second;
  // A missing group is reported here because the empty list returned below would otherwise pass
  // for a group that offers nothing. ASSERT macros cannot be used in a function that returns a
  // value.
  ADD_FAILURE() << "no group " << static_cast<int>(group);
  return {};
}

// Notes filling all but `left` ticks of a bar of four quarters: quarters,
// then thirty-seconds.
std::vector<RhythmNote> leaving(std::uint32_t left) {
  std::vector<RhythmNote> notes;
  // `left` must be a multiple of 420 and at most 13440. For 1680 the first loop stops after three
  // quarters (10080) and four thirty-seconds bring the sum to 11760. Any other value would
  // overshoot and leave less than asked, and one above 13440 would wrap the unsigned subtraction.
  std::uint32_t used = 0;
  while (13440 - used - left >= 3360) notes.push_back(note(NV::Quarter)), used += 3360;
  while (13440 - used > left) notes.push_back(note(NV::ThirtySecond)), used += 420;
  return notes;
}

TEST(RhythmPalette, GroupsAndCompoundRows) {
  const PaletteRows simple = rhythm_palette(meter(4));
  // A simple bar has six groups; a compound bar adds two rows after them, so the first six keep
  // their places.
  ASSERT_EQ(simple.size(), 6u);
  EXPECT_EQ(simple.front().second.size(), 6u);  // whole to thirty-second
  EXPECT_EQ(group_of(simple, G::Dotted).back(), note(NV::Sixteenth, true));
  EXPECT_EQ(group_of(simple, G::Sextuplets), (std::vector<RhythmNote>{note(NV::Sixteenth, false, T::Sextuplet),
                                                                      note(NV::ThirtySecond, false, T::Sextuplet)}));
  const PaletteRows compound = rhythm_palette(meter(2, Subdivision::Compound));
  ASSERT_EQ(compound.size(), 8u);
  EXPECT_EQ(compound[6].first, G::Duplets);
  // These forms divide the compound beat of 5040 ticks evenly: a quadruplet eighth is 1680 * 3/4 =
  // 1260, four to the beat, and a quadruplet sixteenth is 630, eight to the beat.
  EXPECT_EQ(compound[7].second, (std::vector<RhythmNote>{note(NV::Eighth, false, T::Quadruplet),
                                                         note(NV::Sixteenth, false, T::Quadruplet)}));
  for (const auto& row : compound)
    for (const RhythmNote& n : row.second) {
      // The palette lists sounding notes only; rests are asked for by the last argument of
      // placeable_notes.
      EXPECT_FALSE(n.rest);
      EXPECT_NE(n.value, NV::SixtyFourth);
    }
  EXPECT_EQ(palette_group_label(G::Quadruplets), "Quadruplets");
}

TEST(RhythmPalette, FillTables) {
  const auto simple = fill_table(false), compound = fill_table(true);
  // The table has one entry for every tick count from 0 to the longest bar of twelve beats: 12 *
  // 3360 + 1 = 40321, and 12 * 5040 + 1 = 60481 for compound bars. An entry is 1 when palette
  // durations can add up to exactly that count; 0 counts as filled.
  EXPECT_EQ(simple.size(), 40321u);
  EXPECT_EQ(compound.size(), 60481u);
  EXPECT_EQ(simple[0], 1);
  // The smallest palette duration is the septuplet thirty-second, 240.
  for (std::uint32_t t = 1; t < 240; ++t) ASSERT_EQ(simple[t], 0) << t;
  EXPECT_EQ(simple[240], 1);
  // 168 is what a quintuplet sixteenth of 672 leaves of 840 ticks, the gap that keeps it from
  // being offered there.
  EXPECT_EQ(simple[168], 0);
  EXPECT_EQ(simple[560], 1);                           // one triplet sixteenth
  // Equal data() pointers need both calls to give a view of one lasting table; a vector copied for
  // each caller would have its own storage.
  EXPECT_EQ(fill_table(false).data(), simple.data());  // built once
}

TEST(RhythmPalette, PlaceableWithWhatIsLeft) {
  struct Case {
    std::uint32_t left;
    G group;
    // A form is offered when it fits and the rest of the bar can still be filled. With 1680 left,
    // a dotted sixteenth (1260) leaves 420, a thirty-second, and a triplet eighth (1120) leaves
    // 560, a triplet sixteenth. With 840 left, a septuplet sixteenth (480) leaves 360, which no
    // palette durations add up to.
    std::vector<RhythmNote> offered;
  } cases[] = {
      {1680, G::Notes, {note(NV::Eighth), note(NV::Sixteenth), note(NV::ThirtySecond)}},
      {1680, G::Dotted, {note(NV::Sixteenth, true)}},
      {1680,
       G::Triplets,
       {note(NV::Eighth, false, T::Triplet), note(NV::Sixteenth, false, T::Triplet),
        note(NV::ThirtySecond, false, T::Triplet)}},
      {840, G::Quintuplets, {}},
      {840, G::Septuplets, {}},
      {840, G::Triplets, {note(NV::Sixteenth, false, T::Triplet), note(NV::ThirtySecond, false, T::Triplet)}},
      {840, G::Sextuplets, {note(NV::Sixteenth, false, T::Sextuplet), note(NV::ThirtySecond, false, T::Sextuplet)}},
      {0, G::Notes, {}},
  };
  for (const Case& c : cases) {
    const auto notes = leaving(c.left);
    // Checks the helper first: a bar with another remainder would make the expected lists
    // meaningless.
    ASSERT_EQ(remaining_ticks(meter(4), notes), c.left);
    const PaletteRows rows = placeable_notes(meter(4), notes, false);
    // group_of relies on this, since a row dropped for being empty would be reported as a missing
    // group.
    EXPECT_EQ(rows.size(), 6u) << "empty groups are kept";
    EXPECT_EQ(group_of(rows, c.group), c.offered) << c.left << " group " << static_cast<int>(c.group);
  }
  // Rests fit by the same rule.
  const auto rests = group_of(placeable_notes(meter(4), leaving(1680), true), G::Notes);
  ASSERT_EQ(rests.size(), 3u);
  // all_of is true for an empty list, so the size is asserted first.
  EXPECT_TRUE(std::all_of(rests.begin(), rests.end(), [](const RhythmNote& n) { return n.rest; }));
}

TEST(RhythmPalette, StatusTexts) {
  struct Case {
    MetricRulerConfig config;
    std::vector<RhythmNote> notes;
    // The beat named is the one where the next note would start. A dotted half is 10080 ticks,
    // three beats, hence beat 4. In the compound case 10080 - 1680 = 8400 ticks are left, and 8400
    // / 5040 is 1 2/3.
    std::string text;
  } cases[] = {
      {meter(4), {}, "Beat 1 of 4 · 4 beats left"},
      {meter(4), {note(NV::Half, true)}, "Beat 4 of 4 · 1 beat left"},
      {meter(4), {note(NV::Half, true), note(NV::Quarter)}, "Measure full"},
      {meter(2, Subdivision::Compound), {note(NV::Eighth)}, "Beat 1 of 2 · 1 2/3 beats left"},
      {meter(0), {note(NV::Eighth)}, "Beat 1 of 1 · 1/2 beat left"},
      {meter(13), {}, "Beat 1 of 12 · 12 beats left"},
  };
  for (const Case& c : cases) EXPECT_EQ(remaining_label(c.config, c.notes), c.text);
  // Fractions are reduced, and the word is singular for anything above zero up to one beat; zero
  // and more than one take the plural.
  EXPECT_EQ(beats_label(1120, 3360), "1/3 beat");
  EXPECT_EQ(beats_label(5040, 3360), "1 1/2 beats");
  EXPECT_EQ(beats_label(3360, 3360), "1 beat");
  EXPECT_EQ(beats_label(0, 3360), "0 beats");
}

TEST(RhythmEdits, OneRail) {
  using K = RhythmEdit::Kind;
  const MetricRulerConfig four = meter(4);
  const RhythmNote q = note(NV::Quarter), e = note(NV::Eighth);
  const std::vector<RhythmNote> beats(4, q);
  struct Case {
    const char* name;
    CustomRhythm rhythm;
    bool bottom;
    RhythmEdit edit;
    // std::nullopt means that the edit changes nothing, whether refused or without effect. A
    // successful edit gives the whole rhythm. Editing a bottom rail that is not set starts from
    // the beat's four quarters: removing one stores three, and clearing stores an empty list, not
    // std::nullopt, which would bring the beat back.
    std::optional<CustomRhythm> result;
  } cases[] = {
      {"place on the top rail", {{q}, std::nullopt}, false, {K::Place, e}, CustomRhythm{{q, e}, std::nullopt}},
      {"place a rest",
       {{}, std::nullopt},
       false,
       {K::Place, note(NV::Half, false, T::None, true)},
       CustomRhythm{{note(NV::Half, false, T::None, true)}, std::nullopt}},
      {"a form that leaves an unfillable rest",
       {leaving(840), std::nullopt},
       false,
       {K::Place, note(NV::Sixteenth, false, T::Quintuplet)},
       std::nullopt},
      {"a full bar", {beats, std::nullopt}, false, {K::Place, e}, std::nullopt},
      {"sixty-fourths are not in the palette",
       {{}, std::nullopt},
       false,
       {K::Place, note(NV::SixtyFourth)},
       std::nullopt},
      {"remove from an empty rail", {{}, std::nullopt}, false, {K::RemoveLast, {}}, std::nullopt},
      {"clear an empty rail", {{}, std::vector<RhythmNote>{}}, true, {K::Clear, {}}, std::nullopt},
      {"remove from the beat",
       {{e}, std::nullopt},
       true,
       {K::RemoveLast, {}},
       CustomRhythm{{e}, std::vector<RhythmNote>(3, q)}},
      {"clear the beat", {{e}, std::nullopt}, true, {K::Clear, {}}, CustomRhythm{{e}, std::vector<RhythmNote>{}}},
      {"the beat is full", {{}, std::nullopt}, true, {K::Place, e}, std::nullopt},
      {"the other rail is cut to the bar",
       {{q, q, q, q, q}, std::vector<RhythmNote>{q, q}},
       true,
       {K::Place, note(NV::Half)},
       CustomRhythm{beats, std::vector<RhythmNote>{q, q, note(NV::Half)}}},
      {"done changes nothing", {{q}, std::nullopt}, false, {K::Done, {}}, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(edit_custom_rhythm(four, c.rhythm, c.bottom, c.edit), c.result) << c.name;
}

TEST(RhythmEdits, NormaliseAndCompare) {
  const RhythmNote q = note(NV::Quarter);
  const CustomRhythm stored{{q, q, q, q}, std::nullopt};
  // A bar of three holds 10080 ticks, so the fourth quarter goes; the bottom rail that was not set
  // stays unset.
  EXPECT_EQ(normalise_custom_rhythm(meter(3), stored), (CustomRhythm{{q, q, q}, std::nullopt}));
  EXPECT_EQ(normalise_custom_rhythm(meter(3), CustomRhythm{{}, std::vector<RhythmNote>(5, q)}).bottom,
            std::vector<RhythmNote>(3, q));
  // Notes compare in all their fields, and lists in their length.
  EXPECT_EQ(std::vector<RhythmNote>{q}, std::vector<RhythmNote>{q});
  // The two notes differ in the rest flag alone, so a comparison that left it out would fail here.
  EXPECT_NE(std::vector<RhythmNote>{q}, std::vector<RhythmNote>{note(NV::Quarter, false, T::None, true)});
  EXPECT_NE(std::vector<RhythmNote>{q}, (std::vector<RhythmNote>{q, q}));
}

}  // namespace
}  // namespace tolvarine::core
