// Building an audition from a rectangle over a page read from LilyPond's
// engravings: the chords of a bar, refused bars played, silenced or failing
// the reading, the user's patches and confirmations, and a soloed voice.
#include "tolvarine/core/audition/build_passage.hpp"
#include "tolvarine/core/audition/bar_loop.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <limits>

#include "support.hpp"
#include "tolvarine/score_reader/region/hidden_bars.hpp"

namespace tolvarine::core::audition {
namespace {

namespace sr = score_reader;

using test::fixture;
using test::measure_of;
using test::refuse;

// A rectangle over the measure and its staff.
std::array<float, 4> over(const sr::PageNotation& page, std::size_t m) {
  const sr::Measure& me = page.measures[m];
  const sr::Staff& s = page.staves[me.staff];
  // Drawn in by 0.002 on the left and right so that the rectangle stays off the barlines and does
  // not reach into the neighbouring bars.
  return {me.x0 + 0.002f, s.top, me.x1 - 0.002f, s.bottom};
}

// Takes the left and top of the first bar and the right and bottom of the second, so a has to come
// before b on the same staff; the bars between them are covered too.
std::array<float, 4> over_two(const sr::PageNotation& page, std::size_t a, std::size_t b) {
  const auto ra = over(page, a), rb = over(page, b);
  return {ra[0], ra[1], rb[2], rb[3]};
}

// Builds from a rectangle on page 0 at 120 beats a minute, where a quarter lasts 0.5 seconds and a
// bar of four quarters 2 seconds. The times expected below rest on this.
AuditionPassage build(const std::vector<sr::PageNotation>& pages, std::array<float, 4> r, DoubtfulMode mode,
                      std::span<const ScorePatch> patches = {}, std::span<const BarKey> confirmed = {},
                      const VoiceLayer* voice = nullptr) {
  PassageSettings s;
  s.bpm = 120;
  s.instrument = 1;  // the piano: no octave of its own
  s.doubtful = mode;
  return build_passage_audition(pages, 0, r[0], r[1], r[2], r[3], s, patches, confirmed, voice);
}

TEST(BuildPassage, AReadBarPlaysItsChordsInPitchOrderWhicheverWayTheRectangleWasDragged) {
  const auto& pages = fixture("ly_chords.pdf");
  ASSERT_FALSE(pages.empty());
  const auto r = over(pages[0], measure_of(pages[0], 0));
  const AuditionPassage p = build(pages, r, DoubtfulMode::Play);
  ASSERT_TRUE(p.readable) << p.culprit.value_or("");
  EXPECT_EQ(p.notes.size(), 9u);
  EXPECT_EQ(p.bar_count, 1u);
  EXPECT_EQ(p.doubtful_mode, DoubtfulMode::None) << "no doubtful bar whatever the setting";
  // Nine notes in three chords give three keyframes, one for each onset and not one for each note.
  ASSERT_EQ(p.keyframes.size(), 3u);
  EXPECT_EQ(p.keyframes[0].names, (std::vector<std::string>{"G4", "E4", "C4"}));
  EXPECT_EQ(p.keyframes[2].names, (std::vector<std::string>{"B4", "G#4", "E4"}));
  EXPECT_FLOAT_EQ(p.keyframes[1].t_secs, 0.5f);
  EXPECT_EQ(p.summary, "1 bar · 2.0 s");
  ASSERT_EQ(p.score_notes.size(), 9u);
  // Within a chord the played notes go from low to high (60, 64, 67), the reverse of the
  // keyframe's names.
  EXPECT_EQ(p.score_notes[0].midi, 60);
  EXPECT_EQ(p.score_notes[1].midi, 64);
  EXPECT_EQ(p.score_notes[2].midi, 67);
  EXPECT_GT(p.notes[0].band_bottom, p.notes[0].band_top);

  // Opposite corners are swapped, as in a drag from bottom right to top left. The whole passage
  // has to come out equal, not just its notes.
  const AuditionPassage back = build(pages, {r[2], r[3], r[0], r[1]}, DoubtfulMode::Play);
  EXPECT_EQ(back, p);

  // The classical guitar sounds its treble clef an octave down; the names stay as read.
  PassageSettings guitar;
  guitar.bpm = 120;
  guitar.instrument = 0;
  const AuditionPassage low = build_passage_audition(pages, 0, r[0], r[1], r[2], r[3], guitar, {}, {}, nullptr);
  // Middle C, 60, sounds 12 semitones lower at 48. Only the played pitch moves.
  EXPECT_EQ(low.score_notes[0].midi, 48);
  EXPECT_EQ(low.keyframes[0].names, p.keyframes[0].names);
}

TEST(BuildPassage, NothingToReadGivesAnUnreadablePassageCalledEmpty) {
  const auto& pages = fixture("ly_chords.pdf");
  ASSERT_FALSE(pages.empty());
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // One rectangle has a corner that is not a number, the other is a sliver in the bottom left
  // corner of the page with no bar under it. Both give a passage to show, with its summary, and
  // not an error.
  for (const auto& r : {std::array<float, 4>{nan, 0.1f, 0.5f, 0.5f}, std::array<float, 4>{0.0f, 0.99f, 0.01f, 1.0f}}) {
    const AuditionPassage p = build(pages, r, DoubtfulMode::Play);
    EXPECT_FALSE(p.readable);
    EXPECT_EQ(p.culprit, "empty");
    EXPECT_TRUE(p.notes.empty());
    EXPECT_TRUE(p.score_notes.empty());
    EXPECT_EQ(p.summary, "Passage contains unreadable notation");
  }
  PassageSettings s;
  // The page index lies beyond the document. The answer is the same "empty", so a caller need not
  // check the index first.
  const AuditionPassage beyond = build_passage_audition(pages, 7, 0, 0, 1, 1, s, {}, {}, nullptr);
  EXPECT_EQ(beyond.culprit, "empty");
}

TEST(BuildPassage, DoubtfulBarsPlayOrKeepTimeAsTheSettingSaysAndFailAStrictReading) {
  auto pages = fixture("ly_chords.pdf");
  ASSERT_FALSE(pages.empty());
  const std::size_t first = measure_of(pages[0], 0), second = measure_of(pages[0], 1);
  // The second bar is refused but keeps a partial reading, which is what lets it sound below.
  refuse(pages, second, sr::Culprit::UnknownGlyph, true);
  const auto r = over_two(pages[0], first, second);

  const AuditionPassage played = build(pages, r, DoubtfulMode::Play);
  ASSERT_TRUE(played.readable);
  // 9 notes from the read bar and 7 from the partial reading of the refused one.
  EXPECT_EQ(played.notes.size(), 16u) << "the partial reading sounds";
  ASSERT_EQ(played.doubtful_bars.size(), 1u);
  const DoubtfulBar& bar = played.doubtful_bars[0];
  EXPECT_EQ(bar.culprit, "unknown_glyph");
  EXPECT_EQ(bar.played_as, std::optional<std::string>(kPlayedAsPartial));
  // The listed bar number counts from 1, while measure_of is asked with numbers from 0: its bar 1
  // is bar 2 here.
  EXPECT_EQ(bar.bar, 2u);
  // Plus signs join the notes of a chord, from low to high, and two spaces part the chords.
  EXPECT_EQ(bar.detected_text, "F4+A4+C5  G4+B4+D5+F5");
  EXPECT_TRUE(played.has_doubtful);
  EXPECT_EQ(played.doubtful_mode, DoubtfulMode::Play);
  EXPECT_EQ(played.summary, "1 bar verified · 1 unverified (unknown glyph) · 4.0 s");
  // rfind from position 0 tests only the beginning of the label, so the coordinate after "x" stays
  // free.
  EXPECT_EQ(doubtful_bar_label(bar).rfind("staff 1 · bar 2 · unknown glyph at x ", 0), 0u) << doubtful_bar_label(bar);

  const AuditionPassage silent = build(pages, r, DoubtfulMode::Silent);
  ASSERT_TRUE(silent.readable);
  EXPECT_EQ(silent.notes.size(), 9u) << "the doubtful bar keeps its time without sounding";
  // Silencing removes the notes and not the time: two bars still last 4 seconds, so later bars
  // would not move forward.
  EXPECT_FLOAT_EQ(silent.duration_secs, 4.0f);
  EXPECT_EQ(silent.doubtful_mode, DoubtfulMode::Silent);

  // In this mode a single doubtful bar fails the whole passage. The read bar's notes are withheld
  // too, but the doubtful bar is still listed, with nothing to say how it was played.
  const AuditionPassage strict = build(pages, r, DoubtfulMode::None);
  EXPECT_FALSE(strict.readable);
  EXPECT_EQ(strict.culprit, "unknown_glyph");
  ASSERT_EQ(strict.doubtful_bars.size(), 1u);
  EXPECT_FALSE(strict.doubtful_bars[0].played_as);
  EXPECT_TRUE(strict.notes.empty());
}

TEST(BuildPassage, AFixedRefusedBarPlaysLenientlyEvenWithDoubtfulBarsSilent) {
  auto pages = fixture("ly_chords.pdf");
  ASSERT_FALSE(pages.empty());
  const std::size_t second = measure_of(pages[0], 1);
  refuse(pages, second, sr::Culprit::UnknownGlyph, true);
  ScorePatch fix;
  fix.patch_id = "patch-1";
  // The patch is tied to the bar through its measure index; this link, and not what the patch
  // does, is what marks the bar as fixed.
  fix.measure_index = second;
  fix.operation = patch_operation::InsertFingering{};
  const std::vector<ScorePatch> patches{fix};
  // Half of the bar's width is enough.
  const sr::Measure& m = pages[0].measures[second];
  const sr::Staff& staff = pages[0].staves[m.staff];
  // Starts a hair left of the middle, so that rounding cannot leave the rectangle with less than
  // half of the bar.
  const std::array<float, 4> half{m.x0 + (m.x1 - m.x0) * 0.5f - 0.0001f, staff.top, m.x1, staff.bottom};
  const AuditionPassage p = build(pages, half, DoubtfulMode::Silent, patches);
  ASSERT_TRUE(p.readable) << p.culprit.value_or("");
  // The setting asks for silence, but the only doubtful bar has been fixed by the user, so the
  // passage plays and reports the mode it really used.
  EXPECT_EQ(p.doubtful_mode, DoubtfulMode::Play);
  EXPECT_FALSE(p.notes.empty());
  ASSERT_EQ(p.doubtful_bars.size(), 1u);
  // The fixed bar stays in the list, marked as patched, while the summary no longer calls it
  // unverified.
  EXPECT_TRUE(p.doubtful_bars[0].patched);
  EXPECT_EQ(p.summary.find("unverified"), std::string::npos) << p.summary;

  // The same patch without its measure index leaves the bar unfixed, and the silent setting holds
  // again.
  fix.measure_index.reset();  // a patch without its measure fixes nothing
  const AuditionPassage unfixed = build(pages, half, DoubtfulMode::Silent, std::vector<ScorePatch>{fix});
  EXPECT_EQ(unfixed.doubtful_mode, DoubtfulMode::Silent);
}

TEST(BuildPassage, ConfirmedBarsLetTheLenientReadingPlay) {
  auto pages = fixture("ly_chords.pdf");
  ASSERT_FALSE(pages.empty());
  const std::size_t first = measure_of(pages[0], 0), second = measure_of(pages[0], 1), third = measure_of(pages[0], 2);
  // Three bars of three kinds: the first has a partial reading, the second has none and can only
  // rest, the third is read in full.
  refuse(pages, first, sr::Culprit::UnknownGlyph, true);
  refuse(pages, second, sr::Culprit::Tuplet, false);  // rests for its length
  const auto r = over_two(pages[0], first, third);
  // A key is a page index from 0 and a bar number from 1, so {0, 2} is the resting second bar.
  const std::vector<BarKey> one{{0, 2}}, both{{0, 1}, {0, 2}};

  const AuditionPassage on = build(pages, r, DoubtfulMode::Play, {}, one);
  ASSERT_TRUE(on.readable);
  EXPECT_TRUE(on.used_confirmed);
  ASSERT_EQ(on.doubtful_bars.size(), 1u) << "only the unconfirmed bar is listed";
  EXPECT_EQ(on.doubtful_bars[0].bar, 1u);
  // 9 notes from the partial first bar, none from the second and 4 from the third.
  EXPECT_EQ(on.notes.size(), 13u);

  // With the silent setting a confirmation counts only when no doubtful bar is left unconfirmed.
  // Bar 1 is still open here, so the passage falls back to silence for it, although its entry
  // still names the partial reading.
  const AuditionPassage off = build(pages, r, DoubtfulMode::Silent, {}, one);
  ASSERT_TRUE(off.readable);
  EXPECT_FALSE(off.used_confirmed);
  EXPECT_EQ(off.doubtful_mode, DoubtfulMode::Silent);
  ASSERT_EQ(off.doubtful_bars.size(), 1u);
  EXPECT_EQ(off.doubtful_bars[0].bar, 1u);
  EXPECT_EQ(off.doubtful_bars[0].played_as, std::optional<std::string>(kPlayedAsPartial));
  EXPECT_EQ(off.notes.size(), 4u) << "only the read bar sounds";
  // Three bars of 2 seconds each, though only the last one sounds.
  EXPECT_FLOAT_EQ(off.duration_secs, 6.0f);

  // Now both doubtful bars are confirmed, so the lenient reading is used and bar 1 sounds. The
  // reported mode stays Silent, because that is still the setting; used_confirmed tells the two
  // cases apart.
  const AuditionPassage all = build(pages, r, DoubtfulMode::Silent, {}, both);
  EXPECT_TRUE(all.used_confirmed);
  EXPECT_TRUE(all.doubtful_bars.empty());
  EXPECT_EQ(all.doubtful_mode, DoubtfulMode::Silent);
  EXPECT_EQ(all.notes.size(), 13u) << "the confirmed partial bar sounds";

  // A lenient reading without doubtful bars is never taken for confirmations.
  const AuditionPassage plain = build(fixture("ly_chords.pdf"), r, DoubtfulMode::Play, {}, both);
  // Having keys for these bars is not enough: they are read without doubt here, so there was
  // nothing for the keys to let through.
  EXPECT_FALSE(plain.used_confirmed);
  EXPECT_EQ(plain.doubtful_mode, DoubtfulMode::None);

  // A strict reading fails; the confirmed bar is not listed and the first
  // bar left names the culprit.
  const AuditionPassage strict = build(pages, r, DoubtfulMode::None, {}, std::vector<BarKey>{{0, 1}});
  EXPECT_FALSE(strict.readable);
  ASSERT_EQ(strict.doubtful_bars.size(), 1u);
  // Bar 1 failed first with an unknown glyph, but it is confirmed, so the culprit shown is that of
  // bar 2, the one still listed.
  EXPECT_EQ(strict.culprit, "tuplet");
  // Over the resting bar alone nothing sounds even leniently: with that bar
  // confirmed the failed reading's culprit stays and no bar is listed.
  const AuditionPassage none_left = build(pages, over(pages[0], second), DoubtfulMode::None, {}, one);
  EXPECT_FALSE(none_left.readable);
  EXPECT_TRUE(none_left.doubtful_bars.empty());
  EXPECT_EQ(none_left.culprit, "tuplet");
}

TEST(BuildPassage, ASoloedVoicePlaysOnlyItsNotesUnlessItCoversNone) {
  const auto& pages = fixture("ly_voices.pdf");
  ASSERT_FALSE(pages.empty());
  const std::size_t first = measure_of(pages[0], 0);
  const auto r = over(pages[0], first);
  const AuditionPassage all = build(pages, r, DoubtfulMode::Play);
  ASSERT_TRUE(all.readable);
  ASSERT_EQ(all.notes.size(), 5u);
  // A stroke over the lower voice's heads (C4 then G4).
  VoiceLayer layer;
  layer.voice = 2;
  VoiceStroke stroke;
  stroke.page_width = pages[0].size_pts.width;
  stroke.page_height = pages[0].size_pts.height;
  stroke.voice = 2;
  stroke.size = 1;
  // The points are taken from the notes of the full reading, so the stroke passes through the very
  // heads it should keep.
  for (const PassageNote& n : all.notes)
    if (n.midi == 60 || n.midi == 67) stroke.points.push_back({n.x, n.y});
  layer.strokes = {stroke};
  const AuditionPassage solo = build(pages, r, DoubtfulMode::Play, {}, {}, &layer);
  // Two of the five notes are left, in the keyed notes and in the played ones alike.
  ASSERT_EQ(solo.notes.size(), 2u);
  ASSERT_EQ(solo.score_notes.size(), 2u);
  EXPECT_EQ(solo.score_notes[0].midi, 60);
  EXPECT_EQ(solo.score_notes[1].midi, 67);

  // On another page the stroke covers no head of this passage. An empty solo would be silence, so
  // all five notes play instead.
  layer.strokes[0].page_index = 3;  // covers nothing on this page
  EXPECT_EQ(build(pages, r, DoubtfulMode::Play, {}, {}, &layer).notes.size(), 5u);
}

// What is played is what a player performs: the trill on LilyPond's
// "b2\trill" (bar 6) sounds as B and its upper neighbour in thirty-seconds,
// fifteen notes filling the half note and ending on B; a guitar's treble
// staff sounds with its ornament an octave down.
TEST(BuildPassage, AnOrnamentIsPlayedWrittenOut) {
  const auto& pages = fixture("../ly_violin.pdf");
  ASSERT_FALSE(pages.empty());
  const auto r = over(pages[0], measure_of(pages[0], 5));
  const AuditionPassage p = build(pages, r, DoubtfulMode::Play);
  ASSERT_TRUE(p.readable) << p.culprit.value_or("");
  // The note as written is looked up first: the passage's own notes keep the single B (83), and
  // only the played notes carry the trill written out.
  const auto trilled = std::find_if(p.notes.begin(), p.notes.end(), [](const PassageNote& n) { return n.midi == 83; });
  ASSERT_NE(trilled, p.notes.end());
  std::vector<sr::ScoreNote> trill;
  // Onsets are fractions of a whole note. Multiplying across keeps the test for less than 1/2 in
  // whole numbers, with no rounding at the border.
  for (const sr::ScoreNote& n : p.score_notes)
    if (n.onset_num * 2 < n.onset_den) trill.push_back(n);  // within the first half note
  ASSERT_EQ(trill.size(), 15u);
  EXPECT_EQ(trill.front().midi, 83);
  EXPECT_EQ(trill.back().midi, 83);
  EXPECT_EQ(trill[1].midi, 85) << "the upper neighbour, C sharp in D major";
  // Fourteen notes of 1/32 and a last one of 1/16 add up to 16/32, the written half note. The
  // product tests that last length exactly.
  EXPECT_EQ(trill.back().dur_num * 16, trill.back().dur_den) << "the last B two thirty-seconds long";

  // A note made by hand: a written E (76) with 77 above it and 74 below. The mordent uses the
  // lower one, giving 76, 74, 76, and the guitar's octave takes 12 from each: 64, 62, 64.
  sr::PassageNote written;
  written.pitch = 76;
  written.duration = {1, 4};
  written.clef = sr::Clef::G;
  written.mark = sr::Ornamentation{sr::OrnamentKind::Mordent, false, 77, 74};
  const auto guitar = sorted_passage_notes(std::span(&written, 1), sr::kClassicalGuitar);
  ASSERT_EQ(guitar.size(), 3u);
  EXPECT_EQ((std::vector<std::uint8_t>{guitar[0].midi, guitar[1].midi, guitar[2].midi}),
            (std::vector<std::uint8_t>{64, 62, 64}));
}

// The passage's bars as a tap finds them: each bar boxed on its staff, looping
// from its first note to the next bar's start, the last one to the end.
TEST(BuildPassage, ThePassagesBarsLoopFromTheirFirstNoteToTheNextBar) {
  const auto& pages = fixture("ly_chords.pdf");
  ASSERT_FALSE(pages.empty());
  const auto& page = pages[0];
  const std::size_t a = measure_of(page, 0), b = measure_of(page, 1);
  const AuditionPassage p = build(pages, over_two(page, a, b), DoubtfulMode::Play);
  ASSERT_TRUE(p.readable) << p.culprit.value_or("");
  // The boxes come from the page and the times from the passage, so both must belong to the same
  // reading.
  const std::vector<AuditionBar> bars = passage_bars(page, p);
  ASSERT_EQ(bars.size(), 2u);
  EXPECT_EQ(bars[0].x0, page.measures[a].x0);
  EXPECT_EQ(bars[0].y0, page.staves[0].top);
  ASSERT_TRUE(bars[0].loop_range && bars[1].loop_range);
  EXPECT_EQ(bars[0].loop_range->first, 0.0f);
  EXPECT_GT(bars[1].loop_range->first, 0.0f);
  // One bar ends exactly where the next begins, so the loops leave no gap and no overlap. Exact
  // equality holds because both ends have to be the same value.
  EXPECT_EQ(bars[0].loop_range->second, bars[1].loop_range->first);
  EXPECT_EQ(bars[1].loop_range->second, p.duration_secs);
  const float mid_y = (page.staves[0].top + page.staves[0].bottom) / 2;
  // The middle of the second bar's box, tapped, has to give back that bar's own range, which joins
  // the building of the bars to the search for them.
  EXPECT_EQ(audition_bar_at((page.measures[b].x0 + page.measures[b].x1) / 2, mid_y, bars), bars[1].loop_range);
}

}  // namespace
}  // namespace tolvarine::core::audition
