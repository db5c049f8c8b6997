// The metric ruler's drawing: pulses, ticks, syllables, two rails, rhythm
// notes with tuplet brackets, badges.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tolvarine/core/rhythm/ruler_layout.hpp"

namespace tolvarine::core {
namespace {

using NV = NoteValue;
using PK = PulseKind;

// Labels are off unless asked for, so counts of labels elsewhere concern brackets and badges
// alone.
MetricRulerConfig config_of(std::uint8_t beats, Subdivision sub, bool labels = false) {
  MetricRulerConfig c;
  c.num_beats = beats;
  c.subdivision = sub;
  c.show_labels = labels;
  return c;
}

std::vector<std::string> label_texts(const RulerLayout& layout) {
  std::vector<std::string> out;
  for (const auto& l : layout.labels) out.push_back(l.text);
  return out;
}

TEST(RulerLayout, PulseKinds) {
  struct Case {
    Subdivision sub;
    // The middle of a beat is marked only where a pulse falls on it: index 2 of four, index 3 of
    // six, and none for triplets.
    std::vector<PK> first_beat;
  } cases[] = {
      {Subdivision::Sixteenth, {PK::Beat, PK::Pulse, PK::HalfBeat, PK::Pulse}},
      {Subdivision::Triplet, {PK::Beat, PK::Pulse, PK::Pulse}},
      {Subdivision::Sextuplet, {PK::Beat, PK::Pulse, PK::Pulse, PK::HalfBeat, PK::Pulse, PK::Pulse}},
  };
  for (const auto& c : cases) {
    const auto pulses = plain_pulses(4, c.sub);
    // One pulse more than beats times subdivisions, for the closing barline. The size is asserted
    // because the loop below indexes into the list.
    ASSERT_EQ(pulses.size(), 4 * c.first_beat.size() + 1);
    for (std::size_t i = 0; i < c.first_beat.size(); ++i) EXPECT_EQ(pulses[i].kind, c.first_beat[i]);
    // The closing pulse stands at den/den, the very end of the bar, and counts as a beat.
    EXPECT_EQ(pulses.back(), (RulerPulse{pulses.back().den, pulses.back().den, PK::Beat}));
  }
  // Three against two.
  EXPECT_EQ(ruler_pulses(1, Subdivision::Quarter, PolyrhythmRatio{3, 2}),
            (std::vector<RulerPulse>{
                {0, 3, PK::Both}, {1, 3, PK::TopOnly}, {1, 2, PK::BottomOnly}, {2, 3, PK::TopOnly}, {3, 3, PK::Both}}));
}

TEST(RulerLayout, SingleRailTicksAndSyllables) {
  const RulerLayout layout = layout_metric_ruler(config_of(4, Subdivision::Sixteenth, true), 160, 24);
  // The scale is the size over 12, here 24 / 12, and the heights, widths and label positions below
  // are multiples of it.
  const float s = 2;
  // The base line comes first, then sixteen sixteenths and the closing tick, which is why the loop
  // reads from index 1.
  ASSERT_EQ(layout.segments.size(), 1u + 17);
  EXPECT_EQ(layout.segments[0], (RulerSegment{0, 0, 160, 0, s, 1}));
  // Heights for beat, pulse, half beat and pulse. Ticks rise from the base line at y 0, so their
  // upper ends are negative.
  const float heights[] = {12, 5, 8, 5};
  for (int i = 0; i < 16; ++i) EXPECT_FLOAT_EQ(layout.segments[1 + i].y1, -heights[i % 4] * s) << i;
  EXPECT_EQ(layout.segments[17], (RulerSegment{160, 0, 160, -12 * s, 1.5f * s, 0}));
  EXPECT_EQ(label_texts(layout),
            (std::vector<std::string>{"1", "e", "&", "a", "2", "e", "&", "a", "3", "e", "&", "a", "4", "e", "&", "a"}));
  // The second of sixteen pulses over a length of 160 lies at x 10. Its offset of 3 s and size of
  // 7 s add up to the layout's bottom of 10 s.
  EXPECT_EQ(layout.labels[1], (RulerLabel{"e", 10, 3 * s, 7 * s, false, false, 0}));
  EXPECT_FLOAT_EQ(layout.top, -12 * s);
  EXPECT_FLOAT_EQ(layout.bottom, 10 * s);
  EXPECT_TRUE(layout.glyphs.empty());
  // Thirty-seconds: every other pulse speaks.
  EXPECT_EQ(label_texts(layout_metric_ruler(config_of(1, Subdivision::ThirtySecond, true), 80, 12)),
            (std::vector<std::string>{"1", "e", "&", "a"}));
}

TEST(RulerLayout, SizeAndLengthClamps) {
  struct Case {
    float size, length;
    float scale, used_length;
  } cases[] = {
      {40, 100, 3, 100},
      {std::numeric_limits<float>::quiet_NaN(), -50, 1, 50},
      {2, std::numeric_limits<float>::infinity(), 0.5f, 0},
  };
  for (const auto& c : cases) {
    const RulerLayout layout = layout_metric_ruler(config_of(4, Subdivision::Quarter), c.length, c.size);
    // The base line is as wide as the scale, so it shows the scale used: 40 / 12 is capped at 3, 2
    // / 12 raised to 0.5, and NaN falls back to 1. A negative length counts by its magnitude, and
    // an infinite one becomes 0.
    EXPECT_FLOAT_EQ(layout.segments[0].width, c.scale);
    EXPECT_FLOAT_EQ(layout.segments[0].x1, c.used_length);
  }
}

TEST(RulerLayout, PolyrhythmAndBadges) {
  MetricRulerConfig c = config_of(4, Subdivision::Quarter, true);
  c.polyrhythm = PolyrhythmRatio{3, 2};
  c.hemiola = true;
  c.modulation_badge = "\u266A = \u266A";
  const RulerLayout layout = layout_metric_ruler(c, 120, 12);
  // Two rails, 2 Both x 3 + 2 TopOnly x 2 + 1 BottomOnly x 2, then 2 + 3 brackets of 3 lines.
  EXPECT_EQ(layout.segments.size(), 2u + 6 + 4 + 2 + 15);
  // The rails lie at y -18 and 0, and a pulse that both share starts with a line joining them.
  // Segments follow the pulses in order, so this index and those below shift with any change in
  // the lines per pulse.
  EXPECT_EQ(layout.segments[2], (RulerSegment{0, -18, 0, 0, 1, 4}));
  // Three against two over a length of 120: the top rail's second pulse lies at 120 / 3 = 40, the
  // bottom rail's at 120 / 2 = 60. Top ticks rise and bottom ticks drop, each by 8.
  EXPECT_EQ(layout.segments[6], (RulerSegment{40, -18, 40, -26, 1.5f, 2}));
  EXPECT_EQ(layout.segments[8], (RulerSegment{60, 0, 60, 8, 1.5f, 3}));
  // The first hemiola bracket over the first half, 4 above the top.
  EXPECT_EQ(layout.segments[14], (RulerSegment{2, -34, 58, -34, 1, 0}));
  EXPECT_EQ(layout.segments[15], (RulerSegment{2, -34, 2, -30, 1, 0}));
  // The settings do ask for syllables, so the one label left is the badge.
  ASSERT_EQ(layout.labels.size(), 1u);  // no syllables on two rails
  EXPECT_EQ(layout.labels[0], (RulerLabel{"\u266A = \u266A", 0, -37, 10, true, true, 0}));
  // The badge's y of -37 less its size of 10.
  EXPECT_FLOAT_EQ(layout.top, -47);
  EXPECT_FLOAT_EQ(layout.bottom, 16);
}

TEST(RulerLayout, RhythmRails) {
  const MetricRulerConfig c = config_of(4, Subdivision::Quarter);
  const RhythmNote rest{NV::Quarter, false, Tuplet::None, true};
  const RhythmNote triplet{NV::Eighth, false, Tuplet::Triplet, false};
  // Top: a rest, six triplet eighths, a quarter rest: one bracket over the six.
  CustomRhythm rhythm{{rest, triplet, triplet, triplet, triplet, triplet, triplet, rest}, std::nullopt};
  const RulerLayout layout = layout_rhythm_ruler(c, rhythm, 134.4f, 12);
  // Eight glyphs for the top rail, rests included, then the four quarters of the beat, since the
  // bottom rail is not set.
  ASSERT_EQ(layout.glyphs.size(), 8u + 4);
  EXPECT_EQ(layout.glyphs[0], (NoteGlyph{"\uE4E5", 0, -33, 12, false, 2}));
  // The bar spans 13440 ticks over 134.4, so the second triplet eighth, at 3360 + 1120 = 4480,
  // lies at 44.8.
  EXPECT_FLOAT_EQ(layout.glyphs[2].x, 134.4f * 4480 / 13440);
  EXPECT_EQ(layout.glyphs[8], (NoteGlyph{"\uE1D5", 0, 15, 12, true, 3}));
  ASSERT_EQ(layout.labels.size(), 1u);
  EXPECT_EQ(layout.labels[0].text, "3");
  // The bracket's height. It runs from tick 3360 to 10080, x 33.6 to 100.8, drawn in by 2 at each
  // end, with its number centred between.
  const float yb = -30 - 3 - 16;
  EXPECT_FLOAT_EQ(layout.labels[0].y, yb - 8);
  EXPECT_FLOAT_EQ(layout.labels[0].x, (33.6f + 2 + 100.8f - 2) / 2);
  EXPECT_FLOAT_EQ(layout.top, yb - 8);
  // In the onsets below, 0 and 10080 belong to the bottom rail alone, where the top one rests. The
  // fourth triplet eighth meets the third beat at 3360 + 3 * 1120 = 6720, and the closing pulse
  // counts for both rails.
  EXPECT_FLOAT_EQ(layout.bottom, 12 + 3 + 16 + 8);
  // The top rail's rests make no onsets.
  EXPECT_EQ(rhythm_onsets(c, rhythm), (std::vector<RulerPulse>{{0, 13440, PK::BottomOnly},
                                                               {3360, 13440, PK::Both},
                                                               {4480, 13440, PK::TopOnly},
                                                               {5600, 13440, PK::TopOnly},
                                                               {6720, 13440, PK::Both},
                                                               {7840, 13440, PK::TopOnly},
                                                               {8960, 13440, PK::TopOnly},
                                                               {10080, 13440, PK::BottomOnly},
                                                               {13440, 13440, PK::Both}}));
}

}  // namespace
}  // namespace tolvarine::core
