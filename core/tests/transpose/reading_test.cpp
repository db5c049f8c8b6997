// The transposed reading: LilyPond's melodies (G, B flat, A and E flat
// major lines) moved by a tone, and small made-up bars for the keys carried
// across pages, chord symbols, percussion staves and pitches at the ends of
// the MIDI range.

#include "tolvarine/core/transpose/reading.hpp"

#include <gtest/gtest.h>

#include "../audition/support.hpp"
#include "tolvarine/score_reader/keys/key_alters.hpp"
#include "tolvarine/score_reader/staff/pitch.hpp"

namespace {

using namespace tolvarine;
namespace sr = score_reader;
namespace tr = core::transpose;

// A bar in the key of `fifths` (none: no written key) with one note per
// (step, midi) pair.
sr::Measure bar(std::optional<std::int32_t> fifths, std::vector<std::pair<std::int32_t, std::uint8_t>> notes = {}) {
  sr::MeasureMusic music;
  if (fifths) music.written.key = sr::key_alters_from_fifths(*fifths);
  for (auto [step, midi] : notes) {
    music.notes.push_back({midi, {0, 1}, {1, 4}, 0});
    music.written.steps.push_back(step);
    music.heads.push_back({0.5f, 0.5f});
  }
  sr::Measure m;
  m.music = std::move(music);
  return m;
}

sr::PageNotation page_of(std::vector<sr::Measure> measures) {
  sr::PageNotation p;
  p.staves.push_back({0.1f, 0.14f, 0.05f, 0.95f, 0, std::nullopt});
  p.measures = std::move(measures);
  return p;
}

std::int32_t fifths_of(const sr::Measure& m) { return sr::fifths_from_alters(*m.music->written.key).value(); }

TEST(TransposedReading, MelodiesUpATone_EveryKeyMovesTwoFifthsAndEveryNoteAStepInKey) {
  const auto& pages = core::audition::test::fixture("ly_melodies.pdf");
  ASSERT_FALSE(pages.empty());
  const auto moved = tr::transpose_reading(pages, false, 2, std::nullopt);
  ASSERT_EQ(moved.size(), pages.size());
  std::set<std::int32_t> keys_seen;
  std::size_t notes = 0;
  for (std::size_t p = 0; p < pages.size(); ++p) {
    ASSERT_EQ(moved[p].measures.size(), pages[p].measures.size());
    for (std::size_t m = 0; m < pages[p].measures.size(); ++m) {
      const auto& before = pages[p].measures[m];
      const auto& after = moved[p].measures[m];
      if (!before.music || !before.music->written.key) continue;
      const std::int32_t old_fifths = fifths_of(before);
      const std::int32_t new_fifths = fifths_of(after);
      EXPECT_EQ(new_fifths, old_fifths + 2) << "page " << p << " bar " << m;
      keys_seen.insert(old_fifths);
      const auto alters = sr::key_alters_from_fifths(new_fifths);
      const auto& n0 = before.music->notes;
      const auto& n1 = after.music->notes;
      ASSERT_EQ(n1.size(), n0.size());
      for (std::size_t i = 0; i < n0.size(); ++i, ++notes) {
        const std::int32_t step = after.music->written.steps[i];
        EXPECT_EQ(n1[i].midi, n0[i].midi + 2);
        EXPECT_EQ(step, before.music->written.steps[i] + 1);
        // The melodies keep to their keys, so the moved ones do too.
        EXPECT_EQ(sr::alter_for_step(step, n1[i].midi), alters[static_cast<std::size_t>(((step % 7) + 7) % 7)]);
      }
      EXPECT_EQ(after.music->heads, before.music->heads);
    }
  }
  EXPECT_EQ(keys_seen, (std::set<std::int32_t>{1, -2, 3, -3}));
  EXPECT_GT(notes, 20u);
}

TEST(TransposedReading, ConcertPitchIsACopyWhateverThePageSet) {
  const auto& pages = core::audition::test::fixture("ly_melodies.pdf");
  ASSERT_FALSE(pages.empty());
  EXPECT_EQ(tr::transpose_reading(pages, true, 0, std::set<std::uint64_t>{0}), pages);
  EXPECT_EQ(tr::transpose_reading(pages, false, 0, std::nullopt), pages);
}

TEST(TransposedReading, KeysOfTheShiftedBars) {
  struct Case {
    std::int32_t fifths;
    bool prefer_flats;
    std::int8_t semitones;
    std::int32_t new_fifths;
    std::int32_t step;  // where C4 (step 28) goes
  };
  const Case cases[] = {
      {0, false, 2, 2, 29},    {0, false, 6, 6, 31},   {0, true, 6, -6, 32},   {0, false, -1, 5, 27},
      {-3, false, 12, -3, 35}, {2, false, -12, 2, 21}, {0, false, -7, -1, 24}, {1, true, 5, 0, 31},
  };
  for (const Case& c : cases) {
    const auto out = tr::transpose_reading(std::vector{page_of({bar(c.fifths, {{28, 60}})})}, c.prefer_flats,
                                           c.semitones, std::nullopt);
    const auto& m = out[0].measures[0];
    EXPECT_EQ(fifths_of(m), c.new_fifths) << c.fifths << " by " << int{c.semitones};
    EXPECT_EQ(m.music->written.steps[0], c.step) << c.fifths << " by " << int{c.semitones};
    EXPECT_EQ(m.music->notes[0].midi, 60 + c.semitones);
  }
}

TEST(TransposedReading, PitchesStayWithinTheMidiRange) {
  auto high = bar(0, {{73, 126}});
  high.music->graces.push_back({0, 125, false, {0.4f, 0.5f}});
  high.music->ornaments.push_back({0, {sr::OrnamentKind::Trill, false, 127, 124}});
  high.music->held.push_back({123, {0, 1}, {1, 4}, 0});
  high.music->tied_out.push_back({120, {0, 1}, {1, 4}, 0});
  high.by_eye.push_back({126, {0.5f, 0.5f}, {0, 1}, {1, 2}});
  auto low = bar(0, {{1, 2}});
  low.left_out_notes.push_back({4, {0.5f, 0.5f}, {0, 1}, {1, 4}});

  const auto up = tr::transpose_reading(std::vector{page_of({high})}, false, 5, std::nullopt)[0].measures[0];
  EXPECT_EQ(up.music->notes[0].midi, 127);
  EXPECT_EQ(up.music->graces[0].midi, 127);
  EXPECT_EQ(up.music->ornaments[0].ornament.upper, 127);
  EXPECT_EQ(up.music->ornaments[0].ornament.lower, 127);
  EXPECT_EQ(up.music->held[0].midi, 127);
  EXPECT_EQ(up.music->tied_out[0].midi, 125);
  EXPECT_EQ(up.by_eye[0].midi, 127);

  const auto down = tr::transpose_reading(std::vector{page_of({low})}, false, -5, std::nullopt)[0].measures[0];
  EXPECT_EQ(down.music->notes[0].midi, 0);
  EXPECT_EQ(down.left_out_notes[0].midi, 0);
}

TEST(TransposedReading, PercussionBarsKeepTheirNotesButTheirEyeNotesMove) {
  auto drums = bar(0, {{30, 38}});
  drums.music->written.drums = std::vector<sr::DrumNotehead>{{0.5f, 0.5f, sr::HeadShape::X}};
  drums.by_eye.push_back({40, {0.5f, 0.5f}, {0, 1}, {1, 2}});
  drums.left_out_notes.push_back({42, {0.5f, 0.5f}, {0, 1}, {1, 4}});
  const auto out = tr::transpose_reading(std::vector{page_of({drums})}, false, 3, std::nullopt)[0].measures[0];
  EXPECT_EQ(out.music, drums.music);
  EXPECT_EQ(out.by_eye[0].midi, 43);
  EXPECT_EQ(out.left_out_notes[0].midi, 45);
}

TEST(TransposedReading, NotesBeyondTheWrittenStepsMoveTheirPitchOnly) {
  auto m = bar(0, {{28, 60}});
  m.music->notes.push_back({64, {1, 4}, {1, 4}, 0});  // no written step of its own
  m.partial = bar(std::nullopt, {{30, 64}}).music.value();
  const auto out = tr::transpose_reading(std::vector{page_of({m})}, false, 2, std::nullopt)[0].measures[0];
  EXPECT_EQ(out.music->written.steps, (std::vector<std::int32_t>{29}));
  EXPECT_EQ(out.music->notes[1].midi, 66);
  // A partial reading moves too, and one without a key keeps none.
  EXPECT_EQ(out.partial->written.steps, (std::vector<std::int32_t>{31}));
  EXPECT_EQ(out.partial->notes[0].midi, 66);
  EXPECT_FALSE(out.partial->written.key);
}

TEST(TransposedReading, KeysAreFollowedThroughUnchosenPagesAndPartialBars) {
  // Page 0: C major. Page 1 (not chosen): a change to E flat. Page 2: a bar
  // refused with a partial reading in A, then a bar with no key of its own.
  auto refused = bar(std::nullopt);
  refused.partial = bar(3).music.value();
  refused.music = tl::unexpected(sr::Culprit::UnreadNote);
  const std::vector<sr::PageNotation> pages = {
      page_of({bar(0, {{28, 60}})}), page_of({bar(-3, {{30, 63}})}),
      page_of({bar(std::nullopt, {{30, 63}}), refused, bar(std::nullopt, {{30, 64}})})};
  const auto out = tr::transpose_reading(pages, false, 2, std::set<std::uint64_t>{0, 2});
  EXPECT_EQ(out[1], pages[1]);
  EXPECT_EQ(fifths_of(out[0].measures[0]), 2);
  // E flat's E flat moved by a tone is F, one step up.
  EXPECT_EQ(out[2].measures[0].music->written.steps[0], 31);
  EXPECT_EQ(sr::fifths_from_alters(*out[2].measures[1].partial->written.key), 5);
  EXPECT_EQ(out[2].measures[1].music.error(), sr::Culprit::UnreadNote);
  // In A major E is moved to F sharp.
  EXPECT_EQ(out[2].measures[2].music->written.steps[0], 31);
  EXPECT_EQ(sr::alter_for_step(31, out[2].measures[2].music->notes[0].midi), 1);

  const auto none = tr::transpose_reading(pages, false, 2, std::set<std::uint64_t>{});
  EXPECT_EQ(none, pages);
}

TEST(TransposedReading, ChordSymbolsTakeTheKeyOfTheirBarOrOfThePagesEnd) {
  // Bar 0 in D flat, bar 1 changes to B. A tritone up, D flat goes to G
  // (letters move three steps) and B to F (four steps), so a Bm7/F# chord is
  // spelled E#m7/B# over bar 0 and Fm7/C over bar 1.
  auto page = page_of({bar(-5), bar(5)});
  auto symbol = [](std::optional<std::uint64_t> measure) {
    sr::ChordSymbol c;
    c.chord.root = {U'B', 0};
    c.chord.bass = sr::Pitch{U'F', 1};
    c.chord.text = "m7";
    if (measure) c.note = sr::NoteRef{*measure, 0};
    return c;
  };
  page.chords = {symbol(0), symbol(1), symbol(std::nullopt), symbol(7)};
  const auto out = tr::transpose_reading(std::vector{page}, false, 6, std::nullopt)[0].chords;
  ASSERT_EQ(out.size(), 4u);
  EXPECT_EQ(out[0].chord.root, (sr::Pitch{U'E', 1}));
  EXPECT_EQ(out[0].chord.bass, (sr::Pitch{U'B', 1}));
  // Over bar 1, without a note, and with a note beyond the page's bars: the
  // key in force at the page's end.
  for (std::size_t i = 1; i < 4; ++i) {
    EXPECT_EQ(out[i].chord.root, (sr::Pitch{U'F', 0})) << i;
    EXPECT_EQ(out[i].chord.bass, (sr::Pitch{U'C', 0})) << i;
  }
  for (const auto& c : out) EXPECT_EQ(c.chord.text, "m7");
}

}  // namespace
