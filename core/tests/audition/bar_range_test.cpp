// Runs of bars played with the audition's settings, read from LilyPond's
// engravings: the range actually read, the tempo and length, the dial's
// steps, doubtful bars and their second try, patches and a soloed voice.
#include "tolvarine/core/audition/bar_range.hpp"

#include <gtest/gtest.h>

#include "support.hpp"

namespace tolvarine::core::audition {
namespace {

namespace sr = score_reader;
using test::fixture;
using test::measure_of;
using test::refuse;

// Plays bars of the given pages at 90 beats a minute. The defaults are the usual case: doubtful
// bars played, no patches, no soloed voice.
Result<BarRangePlayback, sr::Culprit> play(const std::vector<sr::PageNotation>& pages, std::uint64_t first,
                                           std::optional<std::uint64_t> last, bool doubtful = true,
                                           std::span<const ScorePatch> patches = {},
                                           const VoiceLayer* voice = nullptr) {
  BarRangeRequest r;
  r.first_bar = first;
  r.last_bar = last;
  r.bpm = 90;
  r.instrument = 1;  // the piano
  r.play_doubtful = doubtful;
  return prepare_bar_range_playback(pages, r, patches, voice);
}

TEST(BarRange, TheRangeIsCutToTheBarsThereAre) {
  const auto& pages = fixture("ly_chords.pdf");
  ASSERT_FALSE(pages.empty());
  struct Case {
    std::uint64_t first;
    std::optional<std::uint64_t> last;
    // The bars expected to be read, counted from 1. That leaves 0 free to mark a range that must
    // be refused.
    std::uint64_t read_first, read_last;  // 0: "empty"
  };
  // The piece has five bars, so a last bar of 99 is cut to 5 and a missing one means the end. A
  // first bar past the end, a first bar of 0 and a range running backwards hold no bars and are
  // refused instead of cut.
  for (const Case& c : {Case{1, std::nullopt, 1, 5}, Case{1, 99, 1, 5}, Case{2, 3, 2, 3}, Case{5, std::nullopt, 5, 5},
                        Case{6, std::nullopt, 0, 0}, Case{0, 3, 0, 0}, Case{4, 2, 0, 0}}) {
    const auto r = play(pages, c.first, c.last);
    if (c.read_first == 0) {
      ASSERT_FALSE(r) << c.first;
      EXPECT_EQ(r.error(), sr::Culprit::Empty);
      continue;
    }
    ASSERT_TRUE(r) << c.first;
    EXPECT_EQ(r->first_bar, c.read_first);
    EXPECT_EQ(r->last_bar, c.read_last);
  }
}

TEST(BarRange, NotesDialStepsAndLengthFollowTheTempo) {
  const auto& pages = fixture("ly_chords.pdf");
  ASSERT_FALSE(pages.empty());
  const auto r = play(pages, 1, 2);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->tempo, 90);
  // A bar of four quarters lasts 240 / 90 = 2.667 seconds, so two bars last 5.333.
  EXPECT_NEAR(r->duration_secs, 2 * 240.0f / 90, 1e-4);
  EXPECT_EQ(r->score_notes.size(), 16u);
  EXPECT_EQ(r->score_notes[0].midi, 60);
  ASSERT_EQ(r->dial_entries.size(), 5u);
  // A dial step names its chord from the top note down, while the score notes start with the
  // lowest, 60.
  EXPECT_EQ(r->dial_entries[0].names, (std::vector<std::string>{"G4", "E4", "C4"}));
  // The second chord falls one quarter into the bar, at 0.25 * 240 / 90 = 0.667 seconds.
  EXPECT_NEAR(r->dial_entries[1].t_secs, 0.25f * 240 / 90, 1e-4);
  const sr::Staff& staff = pages[0].staves[0];
  // The band may reach beyond the staff but must cover it from top to bottom.
  EXPECT_LE(r->dial_entries[0].band_top, staff.top);
  EXPECT_GE(r->dial_entries[0].band_bottom, staff.bottom);
  EXPECT_TRUE(r->doubtful_rects.empty());
}

TEST(BarRange, DoubtfulBarsArePlayedOrRetriedLenientlyOnlyWhenTheSettingIsOn) {
  // Taken by value, because this test changes the measures; the others only read the pages through
  // a reference.
  auto pages = fixture("ly_chords.pdf");
  ASSERT_FALSE(pages.empty());
  const std::size_t second = measure_of(pages[0], 1);
  refuse(pages, second, sr::Culprit::UnknownGlyph, true);
  auto r = play(pages, 1, 3);
  ASSERT_TRUE(r);
  ASSERT_EQ(r->doubtful_rects.size(), 1u);
  EXPECT_EQ(r->doubtful_rects[0].x0, pages[0].measures[second].x0);
  EXPECT_EQ(r->doubtful_rects[0].staff_top, pages[0].staves[0].top);

  // A bar PlayDoubtful cannot fill fails there; Lenient fills it with rest.
  pages[0].measures[second].expected.reset();
  // The bar now has neither music nor an expected length, so the first try has nothing to fill it
  // with.
  pages[0].measures[second].music = tl::unexpected(sr::Culprit::Harmonic);
  r = play(pages, 1, 3);
  ASSERT_TRUE(r) << "the second try";
  // 9 notes from bar 1 and 4 from bar 3; bar 2 passes as a rest.
  EXPECT_EQ(r->score_notes.size(), 13u);
  // With the setting off there is no second try, and the bar's own culprit comes back as the
  // error.
  r = play(pages, 1, 3, false);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error(), sr::Culprit::Harmonic);
}

TEST(BarRange, PatchesAreAppliedAcrossTheReading) {
  const auto& pages = fixture("ly_chords.pdf");
  ASSERT_FALSE(pages.empty());
  // The same bar read directly, without playback, gives both the place of a note head and the
  // number of notes to compare with.
  const sr::PassageOutcome read = sr::passage_of_bars(pages, sr::number_bars(pages), {{}, {}, {}, 4, 4});
  ASSERT_TRUE(read);
  ScorePatch erase;
  erase.patch_id = "patch-erase";
  // The patch finds its note by the centre of the head, so erasing the first note read must leave
  // exactly one fewer.
  erase.head_center = Point{read->notes[0].x, read->notes[0].y};
  erase.operation = patch_operation::WhiteoutErase{};
  erase.glyph_type = glyph_type::NoteHeadBlack{};
  const auto r = play(pages, 4, 4, true, std::vector<ScorePatch>{erase});
  ASSERT_TRUE(r);
  EXPECT_EQ(r->score_notes.size(), read->notes.size() - 1);
}

TEST(BarRange, ASoloedVoiceKeepsItsNotesAndTheirPitchesInTheDialSteps) {
  const auto& pages = fixture("ly_voices.pdf");
  ASSERT_FALSE(pages.empty());
  const sr::PassageOutcome read = sr::passage_of_bars(pages, sr::number_bars(pages), {{}, {}, {}, 1, 1});
  ASSERT_TRUE(read);
  VoiceStroke stroke;
  stroke.page_width = pages[0].size_pts.width;
  stroke.page_height = pages[0].size_pts.height;
  stroke.voice = 2;
  // The stroke passes through the heads of C4 (60) and G4 (67), the lower voice. Its points use
  // the same page coordinates as the notes.
  for (const sr::PassageNote& n : read->notes)
    if (n.pitch == 60 || n.pitch == 67) stroke.points.push_back({n.x, n.y});
  VoiceLayer layer{{stroke}, 2};
  auto r = play(pages, 1, 1, true, {}, &layer);
  ASSERT_TRUE(r);
  // Both lists have to be filtered alike: the notes that sound and the steps of the dial, where a
  // step left with no note disappears.
  ASSERT_EQ(r->score_notes.size(), 2u);
  ASSERT_EQ(r->dial_entries.size(), 2u) << "the chord of voice 1 alone is gone";
  EXPECT_EQ(r->dial_entries[0].names, (std::vector<std::string>{"C4"}));
  EXPECT_EQ(r->dial_entries[1].names, (std::vector<std::string>{"G4"}));

  layer.voice = 3;  // covers nothing: everything plays
  r = play(pages, 1, 1, true, {}, &layer);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->score_notes.size(), read->notes.size());
}

TEST(BarRange, KeptPitchesAreComparedAsWritten) {
  sr::PassageNote bflat;  // a B-flat instrument's written C sounds B-flat
  // The note sounds at 58 on a staff shifted by -2, so it is written as 58 + 2 = 60. The chord at
  // 0.25 must therefore keep 60 and lose 58.
  bflat.pitch = 58;
  bflat.onset = {1, 4};
  sr::PassageNote low;
  // On the second staff, shifted by 2, a sounding 0 would be written as -2, which a pitch without
  // sign cannot hold.
  low.pitch = 0;
  low.staff = 1;
  low.onset = {1, 2};
  const sr::StaffShifts shifts{{{0, 0}, -2}, {{0, 1}, 2}};
  // The chord at 0.75 has no kept note at its onset, so it goes altogether, although its pitch 60
  // is kept at 0.25.
  std::vector<sr::PassageChord> chords{{{60, 58}, 0.25}, {{0, 64}, 0.5}, {{60}, 0.75}};
  keep_voice_layer_pitches(chords, std::vector<sr::PassageNote>{bflat, low}, shifts);
  ASSERT_EQ(chords.size(), 2u);
  EXPECT_EQ(chords[0].pitches, (std::vector<std::uint8_t>{60}));
  EXPECT_EQ(chords[1].pitches, (std::vector<std::uint8_t>{0})) << "a written pitch below 0 counts as 0";
}

}  // namespace
}  // namespace tolvarine::core::audition
