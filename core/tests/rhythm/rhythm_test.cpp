// Note durations, the settings in effect and the notes of a rail.

#include <gtest/gtest.h>

#include "tolvarine/core/rhythm/rhythm.hpp"

namespace tolvarine::core {
namespace {

using NV = NoteValue;
using T = Tuplet;

// The expected ticks rest on a quarter of 3360. A dot gives 3360 * 3/2 = 5040, a triplet eighth
// 1680 * 2/3 = 1120, a septuplet thirty-second 420 * 4/7 = 240. A duplet lengthens its note, 1680
// * 3/2 = 2520, and a rest lasts as long as the note of the same form.
TEST(RulerRhythm, NoteTicks) {
  struct Case {
    RhythmNote note;
    std::uint32_t ticks;
  } cases[] = {
      {{NV::Quarter, true, T::None, false}, 5040},           {{NV::Eighth, false, T::Triplet, false}, 1120},
      {{NV::Sixteenth, false, T::Quintuplet, false}, 672},   {{NV::Eighth, false, T::Duplet, false}, 2520},
      {{NV::Sixteenth, false, T::Quadruplet, false}, 630},   {{NV::Eighth, true, T::None, true}, 2520},
      {{NV::ThirtySecond, false, T::Septuplet, false}, 240}, {{NV::Whole, false, T::None, false}, 13440},
  };
  for (const auto& c : cases) EXPECT_EQ(note_ticks(c.note), c.ticks);
}

// Beat counts outside 1 to 12 are clamped, not refused. A compound beat is a dotted quarter of
// 5040 ticks; the triplet subdivision splits the beat but leaves its length at 3360.
TEST(RulerRhythm, BarOfTheSettingsInEffect) {
  MetricRulerConfig config;
  config.num_beats = 13;  // read as 12
  config.subdivision = Subdivision::Compound;
  EXPECT_EQ(bar_ticks(config), 12u * 5040);
  config.num_beats = 0;  // read as 1
  config.subdivision = Subdivision::Triplet;
  EXPECT_EQ(bar_ticks(config), 3360u);
}

TEST(RulerRhythm, RailNotes) {
  MetricRulerConfig config;
  config.num_beats = 4;
  const RhythmNote half{NV::Half, false, T::None, false}, whole{NV::Whole, false, T::None, false},
      eighth{NV::Eighth, false, T::None, false};
  // The third note overruns: it and everything after it go, even a note
  // that alone would still fit.
  CustomRhythm rhythm{{half, eighth, whole, eighth}, std::nullopt};
  // The bar holds 4 * 3360 = 13440 ticks. Half and eighth reach 8400 and the whole would end at
  // 21840; the last eighth would end at 10080 but is dropped with it.
  EXPECT_EQ(rail_notes(rhythm, config, false), (std::vector<RhythmNote>{half, eighth}));
  // No bottom rail: the beat.
  EXPECT_EQ(rail_notes(rhythm, config, true), std::vector<RhythmNote>(4, RhythmNote{}));
  config.subdivision = Subdivision::Compound;
  config.num_beats = 2;
  // The beat shown for a missing bottom rail follows the subdivision: two dotted quarters here,
  // where the simple bar gave plain quarters.
  EXPECT_EQ(rail_notes(rhythm, config, true),
            std::vector<RhythmNote>(2, RhythmNote{NV::Quarter, true, T::None, false}));
  // An explicit empty bottom rail stays empty.
  rhythm.bottom.emplace();
  // emplace() makes a list that is present but empty, which must stay distinct from std::nullopt,
  // the value that asks for the beat.
  EXPECT_TRUE(rail_notes(rhythm, config, true).empty());
}

TEST(RulerRhythm, RefitOnRestyle) {
  using Kind = RulerRhythmUpdate::Kind;
  const RhythmNote half{NV::Half, false, T::None, false};
  MetricRulerConfig two;  // a bar of two quarters
  two.num_beats = 2;
  MetricRulerConfig four = two;
  four.num_beats = 4;
  const CustomRhythm fits{{half}, std::vector<RhythmNote>{half}};
  // Two halves are 13440 ticks, twice the bar of two quarters, so in that bar each rail is cut
  // back to the single half of `fits`.
  const CustomRhythm long_bar{{half, half}, std::vector<RhythmNote>{half, half}};
  struct Case {
    const char* name;
    bool custom;
    MetricRulerConfig config;
    std::optional<CustomRhythm> existing;
    // Keep and Clear come with an empty rhythm. Set carries the one to store, which is empty too
    // when the flag is on and nothing was stored before.
    Kind kind;
    CustomRhythm rhythm;
  } cases[] = {
      {"no flag, no rhythm", false, four, std::nullopt, Kind::Keep, {}},
      {"no flag removes", false, four, fits, Kind::Clear, {}},
      {"flag without rhythm", true, four, std::nullopt, Kind::Set, {}},
      {"fits as stored", true, four, fits, Kind::Keep, {}},
      {"both rails cut to the bar", true, two, long_bar, Kind::Set, fits},
      {"no bottom rail stays none", true, two, CustomRhythm{{half, half}, std::nullopt}, Kind::Set,
       CustomRhythm{{half}, std::nullopt}},
  };
  for (const Case& c : cases) {
    const RulerRhythmUpdate u = refit_custom_rhythm(c.custom, c.config, c.existing);
    EXPECT_EQ(u.kind, c.kind) << c.name;
    EXPECT_EQ(u.rhythm, c.rhythm) << c.name;
  }
}

TEST(RulerRhythm, NoteGlyph) {
  // A tuplet leaves no mark in the glyph text, while a dot adds a space and a glyph of its own,
  // after a rest as after a note.
  EXPECT_EQ(rhythm_note_glyph({NV::Quarter, false, T::Triplet, false}), "\uE1D5");
  EXPECT_EQ(rhythm_note_glyph({NV::Eighth, true, T::None, true}), "\uE4E6 \uE1E7");
  EXPECT_EQ(rhythm_note_glyph({NV::SixtyFourth, false, T::None, false}), "\uE1DD");
}

TEST(RhythmNoteWords, SpokenDescriptions) {
  using V = NoteValue;
  using U = Tuplet;
  struct Case {
    RhythmNote note;
    const char* words;
  };
  const Case cases[] = {
      {{V::Quarter, true, U::Triplet, true}, "dotted triplet quarter rest"},
      {{V::Sixteenth, false, U::None, false}, "16th note"},
      {{V::Whole, false, U::Quadruplet, false}, "quadruplet whole note"},
      {{V::SixtyFourth, true, U::None, false}, "dotted 64th note"},
      {{V::ThirtySecond, false, U::Septuplet, true}, "septuplet 32nd rest"},
  };
  for (const Case& c : cases) EXPECT_EQ(rhythm_note_words(c.note), c.words);
}

}  // namespace
}  // namespace tolvarine::core
