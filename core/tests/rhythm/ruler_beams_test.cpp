// Default beaming, overrides, the gap under a click and the beamed drawing.

#include <gtest/gtest.h>

#include "tolvarine/core/rhythm/rhythm.hpp"
#include "tolvarine/core/rhythm/ruler_beams.hpp"

namespace tolvarine::core {
namespace {

using NV = NoteValue;
using T = Tuplet;
using Groups = std::vector<std::pair<std::size_t, std::size_t>>;

constexpr RhythmNote kEighth{NV::Eighth, false, T::None, false};
constexpr RhythmNote kSixteenth{NV::Sixteenth, false, T::None, false};
// 2520 ticks; with the sixteenth's 840 it fills one quarter beat of 3360.
constexpr RhythmNote kDottedEighth{NV::Eighth, true, T::None, false};
constexpr RhythmNote kTripletEighth{NV::Eighth, false, T::Triplet, false};
constexpr RhythmNote kTripletSixteenth{NV::Sixteenth, false, T::Triplet, false};
constexpr RhythmNote kQuarter{NV::Quarter, false, T::None, false};
constexpr RhythmNote kEighthRest{NV::Eighth, false, T::None, true};

// With the default subdivision the beat is a quarter of 3360 ticks, two eighths.
MetricRulerConfig config_of(std::uint8_t beats, Subdivision sub = Subdivision::Quarter) {
  MetricRulerConfig c;
  c.num_beats = beats;
  c.subdivision = sub;
  return c;
}

TEST(RulerBeams, DefaultGroups) {
  struct Case {
    const char* name;
    MetricRulerConfig config;
    std::vector<RhythmNote> notes;
    // Each pair is a half-open range of note indices, so {0, 2} beams notes 0 and 1, and a single
    // note makes no group. Beams break at the beat, which in compound time holds three eighths.
    // The off-beat triplets run from tick 1680 to 5040: they stay one group across the beat at
    // 3360 and take in neither plain eighth beside them.
    Groups groups;
  } cases[] = {
      {"eight eighths", config_of(4), std::vector<RhythmNote>(8, kEighth), {{0, 2}, {2, 4}, {4, 6}, {6, 8}}},
      {"compound eighths", config_of(2, Subdivision::Compound), std::vector<RhythmNote>(6, kEighth), {{0, 3}, {3, 6}}},
      {"dotted eighth and sixteenth", config_of(1), {kDottedEighth, kSixteenth}, {{0, 2}}},
      {"triplet eighths", config_of(2), std::vector<RhythmNote>(6, kTripletEighth), {{0, 3}, {3, 6}}},
      {"triplet sixteenths", config_of(1), std::vector<RhythmNote>(6, kTripletSixteenth), {{0, 6}}},
      {"triplets from the off-beat",
       config_of(2),
       {kEighth, kTripletEighth, kTripletEighth, kTripletEighth, kEighth},
       {{1, 4}}},
      {"a rest breaks the beam", config_of(1), {kSixteenth, kEighthRest, kSixteenth}, {}},
      {"quarter and eighths", config_of(2), {kQuarter, kEighth, kEighth}, {{1, 3}}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(beam_groups(c.config, CustomRhythm{c.notes, std::nullopt}, {}, false), c.groups) << c.name;
}

TEST(RulerBeams, ToggleAndOverrides) {
  const MetricRulerConfig c = config_of(4);
  const CustomRhythm rhythm{std::vector<RhythmNote>(8, kEighth), std::nullopt};
  // Split the first pair, then join it again: the entry comes and goes.
  auto split = toggle_beam_link(c, rhythm, {}, false, 1680);
  ASSERT_TRUE(split);
  // An override is kept under the tick where the right-hand note of the link starts; its flag says
  // whether the link is joined. Tick 1680 is the link between notes 0 and 1.
  EXPECT_EQ(split->top, (std::vector<BeamOverride>{{1680, false}}));
  EXPECT_EQ(beam_groups(c, rhythm, *split, false), (Groups{{2, 4}, {4, 6}, {6, 8}}));
  // Join across the beat.
  auto joined = toggle_beam_link(c, rhythm, *split, false, 3360);
  EXPECT_EQ(joined->top, (std::vector<BeamOverride>{{1680, false}, {3360, true}}));
  // Note 2 starts at 3360 and now hangs on note 1, so the groups of two beats merge into {1, 4};
  // note 0 stays alone because of the split at 1680.
  EXPECT_EQ(beam_groups(c, rhythm, *joined, false), (Groups{{1, 4}, {4, 6}, {6, 8}}));
  auto back = toggle_beam_link(c, rhythm, *joined, false, 1680);
  // Toggling back to the default drops the entry instead of storing a `true`, so the list holds
  // only departures from the default.
  EXPECT_EQ(back->top, (std::vector<BeamOverride>{{3360, true}}));
  // The first note, a tick where no note starts, the beat rail's quarters.
  EXPECT_FALSE(toggle_beam_link(c, rhythm, {}, false, 0));
  EXPECT_FALSE(toggle_beam_link(c, rhythm, {}, false, 100));
  // The bottom rail is not set, so it shows the beat. A quarter starts at 3360, but quarters carry
  // no beam to link.
  EXPECT_FALSE(toggle_beam_link(c, rhythm, {}, true, 3360));
  // An override cannot join a rest.
  const CustomRhythm rested{{kEighth, kEighthRest, kEighth}, std::nullopt};
  BeamOverrides o;
  // 1680 is where the rest starts, so this asks for a link between the first eighth and the rest.
  o.top = {{1680, true}};
  EXPECT_TRUE(beam_groups(c, rested, o, false).empty());
}

TEST(RulerBeams, HitGap) {
  const MetricRulerConfig c = config_of(2);
  const CustomRhythm rhythm{{kQuarter, kEighth, kEighth}, std::nullopt};
  // Length 134.4, size 12 (s 1): glyphs at x 0, 67.2, 100.8 on y -33.
  EXPECT_EQ(hit_beam_gap(c, rhythm, 134.4f, 12, 80, -35), (std::pair{false, 5040u}));
  // The bar is 6720 ticks over 134.4, or 0.02 per tick. The hit at x 80 lies between 67.2 and
  // 100.8 and reports the tick of the note on its right, 5040, with false for the top rail.
  EXPECT_FALSE(hit_beam_gap(c, rhythm, 134.4f, 12, 30, -35));  // quarter to eighth
  EXPECT_FALSE(hit_beam_gap(c, rhythm, 134.4f, 12, -5, -35));  // before the first
  EXPECT_FALSE(hit_beam_gap(c, rhythm, 134.4f, 12, 80, -50));  // above the rail
}

TEST(RulerBeams, DrawnBeams) {
  const MetricRulerConfig c = config_of(1);
  // Sizes derive from the text size l: m is a quarter of it, nw the width of a notehead and hs
  // half the stem's width of 0.12 m.
  const float l = 12, m = 3, nw = 1.18f * m, hs = 0.06f * m;
  struct Case {
    std::vector<RhythmNote> notes;
    // The level-1 beam's left and right ends relative to the note's stem.
    std::size_t partial_note;
    float from, to;
  } cases[] = {
      {{kDottedEighth, kSixteenth}, 1, hs - nw, hs},    // pointing left
      {{kSixteenth, kDottedEighth}, 0, -hs, -hs + nw},  // pointing right
  };
  for (const auto& k : cases) {
    // The bottom rail is given as an empty list; with std::nullopt the beat's quarter would add a
    // glyph and upset the counts below.
    const CustomRhythm rhythm{k.notes, std::vector<RhythmNote>{}};
    const RulerLayout layout = layout_ruler_beams(c, rhythm, {}, 100, l);
    const RulerLayout plain = layout_rhythm_ruler(c, rhythm, 100, l);
    const float Y = plain.glyphs[0].y, F = Y - l;
    ASSERT_EQ(layout.glyphs.size(), 3u);  // two noteheads and one dot
    EXPECT_EQ(layout.glyphs[0].text, "\uE0A4");
    EXPECT_EQ(layout.glyphs[2].text, "\uE1E7");
    // Two stems, the level-0 beam across both, one partial level-1 beam.
    ASSERT_EQ(layout.segments.size(), plain.segments.size() + 4);
    // The beamed layout keeps the plain segments in front and appends its own, so the new ones
    // start at the plain count. The ASSERT above keeps the indexing in bounds.
    const RulerSegment* added = &layout.segments[plain.segments.size()];
    // Glyphs are centred on x, so the stem stands half a notehead to the right, moved in by hs to
    // end flush with the head's edge.
    const float stem0 = plain.glyphs[0].x + nw / 2 - hs, stem1 = plain.glyphs[1].x + nw / 2 - hs;
    EXPECT_EQ(added[0], (RulerSegment{stem0, Y - 0.6f * m, stem0, F, 0.12f * m, 2}));
    // The beam is 0.5 m thick and centred 0.25 m below F, so its upper edge meets the stem tops.
    // It reaches hs past both stem centres to cover their full width.
    EXPECT_EQ(added[2], (RulerSegment{stem0 - hs, F + 0.25f * m, stem1 + hs, F + 0.25f * m, 0.5f * m, 2}));
    const float stem = k.partial_note == 0 ? stem0 : stem1;
    // The partial beam is one notehead long, from -3.36 to 0.18 around the stem when it points
    // left. It belongs to the sixteenth and points towards the dotted eighth, which has no second
    // beam.
    EXPECT_FLOAT_EQ(added[3].x0, stem + k.from);
    EXPECT_FLOAT_EQ(added[3].x1, stem + k.to);
    EXPECT_FLOAT_EQ(added[3].y0, F + m);
  }
}

}  // namespace
}  // namespace tolvarine::core
