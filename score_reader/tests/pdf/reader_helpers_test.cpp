// Keys, bars, verdicts, font overrides, staff lookups, reader predicates
// and stems.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "notation/search_predicates.hpp"
#include "staff/clefs.hpp"
#include "tolvarine/base/total_order.hpp"
#include "tolvarine/score_reader/bars/bar_lookups.hpp"
#include "tolvarine/score_reader/export_parts/quality/verdict_counts.hpp"
#include "tolvarine/score_reader/keys/key_arithmetic.hpp"
#include "tolvarine/score_reader/page/page_geometry.hpp"
#include "tolvarine/score_reader/pdf/font_overrides.hpp"

namespace tolvarine::score_reader {
namespace {

// Keys count in fifths, sharps positive and flats negative. The pair from key_interval fits the
// last two arguments of transpose_fifths: (0, -6) gives (true, 6), and transpose_fifths(0, true,
// 6) is -6 again.
TEST(ReaderHelpers, Keys) {
  EXPECT_EQ(transpose_fifths(0, false, 6), 6);
  EXPECT_EQ(transpose_fifths(0, true, 6), -6);
  // Seven sharps fold by twelve fifths even with nothing to transpose: 7 - 12 = -5.
  EXPECT_EQ(transpose_fifths(7, false, 0), -5);
  EXPECT_EQ(key_interval(0, -6), std::pair(true, std::int8_t{6}));
  EXPECT_EQ(key_interval(0, 6), std::pair(false, std::int8_t{6}));
  EXPECT_EQ(key_interval(2, 0), std::pair(false, std::int8_t{-2}));
  EXPECT_EQ(transpose_key(0, false, 2), (TransposedKey{2, 1, 2}));
  // The last field fits seven semitones a fifth, modulo twelve: two fifths up are 14, so 2, and
  // one down is -7, so 5.
  EXPECT_EQ(transpose_key(0, false, -1), (TransposedKey{-1, -1, 5}));
  EXPECT_EQ(key_name(0), "C major / A minor");
  EXPECT_EQ(key_name(-9), key_name(-7));
  EXPECT_EQ(key_signature_steps(2), (std::vector<KeyStep>{{3, 1}, {0, 1}}));
  EXPECT_EQ(key_signature_steps(-1), (std::vector<KeyStep>{{6, -1}}));
  EXPECT_TRUE(key_signature_steps(0).empty());
}

TEST(ReaderHelpers, BarsVerdictsAndTexts) {
  const std::vector<BarTableEntry> table = {{0, 0, 0, 1}, {0, 1, 0, 2}, {1, 0, 0, 3}};
  // Only the last row starts with 1, so its bar 3 is the answer; no row starts with 2, which gives
  // an empty result.
  EXPECT_EQ(bar_of_measure(table, 1, 0), 3u);
  EXPECT_FALSE(bar_of_measure(table, 2, 0));
  EXPECT_EQ(count_nonzero_verdicts({}, 1), (VerdictCount{0, 0, 0, 1}));
  const std::vector<std::uint8_t> v = {0, 1, 3, 5};
  // Three of four verdicts are not zero, 3 * 100 / 4 = 75; a threshold of 3 keeps only 3 and 5, so
  // 50.
  EXPECT_EQ(count_nonzero_verdicts(v, 0), (VerdictCount{4, 3, 75, 0}));
  EXPECT_EQ(count_verdicts_at_least(v, 0, 3), (VerdictCount{4, 2, 50, 0}));
  EXPECT_EQ(clamp_precision_bar(79).first, 80);
  EXPECT_EQ(clamp_precision_bar(101).first, 100);
  const QualitySettings defaults = default_quality_settings();
  EXPECT_EQ(defaults.precision_bar, 95);
  EXPECT_EQ(defaults.precision, 0.95f);
  EXPECT_EQ(defaults.shortfall_policy, ShortfallPolicy::StrictReject);
  EXPECT_TRUE(defaults.with_fingerings);
  EXPECT_FALSE(defaults.movement || defaults.title || defaults.composer);
  EXPECT_EQ(defaults.tempo_bpm, 80);
  EXPECT_TRUE(defaults.follow_repeats);
  EXPECT_EQ(readiness_bars_text(10, 7), "7 of 10 bars qualify");
  EXPECT_EQ(readiness_places_text(3), "the score cannot be written (3 places)");
}

TEST(ReaderHelpers, FontOverrides) {
  ReaderOverrides o;
  EXPECT_EQ(find_override(o, "Foo"), 2);
  // The subset prefix plays no part: what is set under ABCDEF+ is found by the bare name and under
  // QWERTY+.
  set_override(o, "ABCDEF+Foo", true);
  set_override(o, "Bar", false);
  EXPECT_EQ(find_override(o, "Foo"), 1);
  EXPECT_EQ(find_override(o, "QWERTY+Foo"), 1);
  set_override(o, "Foo", false);
  // Setting a name again replaces its entry and puts it last: Foo, Bar becomes Bar, Foo.
  ASSERT_EQ(o.fonts.size(), 2u);
  EXPECT_EQ(o.fonts.back().font_name, "Foo");
  clear_override(o, "Foo");
  EXPECT_EQ(find_override(o, "Foo"), 2);
}

struct Staff {
  float top, bottom;
};
struct Measure {
  std::size_t staff;
  float x0, x1;
};
// staff_at_point accepts this type from the test itself, so it is generic over the page;
// Measure::staff is an index into staves.
struct Notation {
  std::vector<Staff> staves;
  std::vector<Measure> measures;
};

TEST(ReaderHelpers, StaffAtPointAndAccidentals) {
  const Notation page{{{100, 140}, {200, 240}}, {{0, 0, 50}, {0, 50, 100}, {1, 0, 100}}};
  auto r = staff_at_point(page, 3, 60, 150, 1);
  EXPECT_EQ(r.found, 1);
  EXPECT_EQ(r.x1, 100);
  EXPECT_EQ(r.page, 3u);
  // The lower staff is 40 high; a point 81 below it, one more than twice that height, finds no
  // staff.
  EXPECT_EQ(staff_at_point(page, 0, 60, 240 + 80 + 1, 0).found, 0);
  // D natural in D minor (no alteration), then D#, then D natural again, then
  // D an octave up.
  const std::vector<NoteStep> notes = {{1, 0}, {1, 1}, {1, 0}, {8, 0}, {6, -1}};
  std::array<std::int32_t, 7> key{0, 0, 0, 0, 0, 0, -1};
  // D sharp departs from the key and the next D natural cancels it, so both need a mark. Step 8
  // needs none because the change at step 1 does not reach the other octave, and B flat is already
  // in the key.
  auto marks = mark_needed_accidentals(notes, key);
  EXPECT_EQ(marks,
            (std::vector<std::pair<bool, std::int32_t>>{{false, 0}, {true, 1}, {true, 0}, {false, 0}, {false, -1}}));
  const std::vector<LineSpan> lines = {{0, 10, 0, 19}};
  EXPECT_TRUE(has_line_between(lines, 10, 20, 1));
  EXPECT_FALSE(has_line_between(lines, 10, 30, 1));
  EXPECT_FALSE(has_line_between({}, 10, 20, 1));
}

TEST(ReaderPredicates, Table) {
  // One half and 2/4 do not match, so the fractions are not compared by value.
  EXPECT_FALSE(onset_matches_filter(Frac{1, 2}, {2, 4}));
  EXPECT_TRUE(onset_matches_filter(std::nullopt, {2, 4}));
  EXPECT_FALSE(onset_within_filter(Frac{1, 2}, true, {0, 1}));
  EXPECT_TRUE(onset_within_filter(Frac{1, 2}, true, {1, 4}));
  EXPECT_FALSE(onset_within_filter(Frac{1, 2}, false, {1, 4}));
  using Tag = VoiceItemKind::Tag;
  EXPECT_TRUE(is_whole_rest({Tag::Rest, true}));
  EXPECT_FALSE(is_whole_rest({Tag::Rest, false}));
  EXPECT_FALSE(is_whole_rest({Tag::Chord, true}));
  const std::vector<ClefMark> clefs = {{10, Clef::G, 4, 0}, {50, std::nullopt, 0, 0}};
  EXPECT_FALSE(step_under_clef(clefs, 100, 10, 5, 100));
  // The clef's step 4 plus (100 - 90) / 5 = 2 gives 6.
  EXPECT_EQ(step_under_clef(clefs, 100, 10, 30, 90), 6);             // two half spaces up
  EXPECT_EQ(step_under_clef(clefs, 100, 10, 10, 90), std::nullopt);  // at a clef's x: the one before
  EXPECT_FALSE(step_under_clef(clefs, 100, 10, 60, 90));             // no clef
  const std::vector<KeyEntry> keys = {{10, {0, 0, 0, 1, 0, 0, 0}}};
  EXPECT_EQ(key_alteration_at(keys, 5, 3), 0);
  EXPECT_EQ(key_alteration_at(keys, 10, 10), 1);
  // Steps fold into one octave, negative ones too: 10 and -4 both land on 3, where a plain C++
  // remainder would leave -4. Unlike a clef, a key already counts at its own x.
  EXPECT_EQ(key_alteration_at(keys, 10, -4), 1);
}

TEST(Stems, FindStems) {
  // Staff space 10, unit 10: a stem 2 right of the head going up 35.
  StemQuery q{100, 200, 0, 0, 0, 0, 10, 1};
  const std::vector<StemSegment> segs = {{105, 165, 105, 200}, {300, 0, 300, 50}};
  const std::vector<PagePoint> heads = {{100, 200}};
  auto none = find_stems(heads, {}, {}, segs, q);
  ASSERT_EQ(none.size(), 1u);
  EXPECT_TRUE(none[0].up);
  EXPECT_EQ(none[0].beam, 0);
  EXPECT_FALSE(none[0].has_flag);
  EXPECT_EQ(none[0].free_end, 165);
  // Both quads cross the stem at x 105. The beam_y expected below, 176, is the lower edge of the
  // second quad, the one nearer the head at 200, though the free end at 165 lies in the first.
  const std::vector<BeamQuad> beams = {{{{95, 163}, {115, 163}, {115, 168}, {95, 168}}},
                                       {{{95, 172}, {115, 172}, {115, 176}, {95, 176}}}};
  auto beamed = find_stems(heads, {}, beams, segs, q);
  ASSERT_EQ(beamed.size(), 1u);
  EXPECT_EQ(beamed[0].beam, 1);
  EXPECT_EQ(beamed[0].beam_y, 176);
  const std::vector<PageFlag> flags = {{105, 170, 8, 1}};
  auto flagged = find_stems(heads, flags, {}, segs, q);
  ASSERT_EQ(flagged.size(), 1u);
  EXPECT_TRUE(flagged[0].has_flag);
  // Far from every head and the query: no stem.
  StemQuery far = q;
  far.y = 400;
  EXPECT_TRUE(find_stems({}, {}, {}, segs, far).empty());
  // Same mean x on both sides: answers only there, halfway.
  const BeamQuad thin{{{10, 0}, {10, 2}, {10, 4}, {10, 6}}};
  // 2 is halfway between 0 and 4, and 4 halfway between 2 and 6.
  EXPECT_EQ(beam_edges_at(thin, 10), (std::pair<float, float>{2, 4}));
  EXPECT_FALSE(beam_edges_at(thin, 11));
}

TEST(SortFloatsTotal, SignedZerosAndNaNsInTheirPlaces) {
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  std::vector<float> v = {nan, 1.0f, 0.0f, -0.0f, -nan, -inf, inf, -2.5f};
  // Plain < gives no valid sort order once a NaN is present. The sign bit is checked apart because
  // == holds for 0.0 and -0.0 and fails for a NaN against itself.
  base::sort_floats_total(v);
  ASSERT_EQ(v.size(), 8u);
  EXPECT_TRUE(std::isnan(v[0]) && std::signbit(v[0]));
  EXPECT_EQ(v[1], -inf);
  EXPECT_EQ(v[2], -2.5f);
  EXPECT_TRUE(v[3] == 0.0f && std::signbit(v[3]));
  EXPECT_TRUE(v[4] == 0.0f && !std::signbit(v[4]));
  EXPECT_EQ(v[5], 1.0f);
  EXPECT_EQ(v[6], inf);
  EXPECT_TRUE(std::isnan(v[7]) && !std::signbit(v[7]));
}

}  // namespace
}  // namespace tolvarine::score_reader
