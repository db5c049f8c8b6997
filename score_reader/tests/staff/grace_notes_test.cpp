// Cue-sized chords attached as grace notes.

#include "staff/grace_notes.hpp"

#include <gtest/gtest.h>

#include <string>

#include "chord_events.hpp"

namespace tolvarine::score_reader {
namespace {

constexpr float kGraceSpace = 10;

// Two quarters: C at x 106 and E at x 156 (head centres).
MeasureMusic two_quarters() {
  MeasureMusic m;
  m.length = {1, 2};
  m.notes = {{60, {0, 1}, {1, 4}, 0}, {64, {1, 4}, {1, 4}, 0}};
  // Heads run parallel to notes, so heads[i] is the place of notes[i]; a test that moves a note to
  // another column has to change both.
  m.heads = {{106, 120}, {156, 120}};
  return m;
}

// A cue's index in symbols is also its key in pitches and the head index of its chord, so the
// three containers grow together through add.
struct Cues {
  std::vector<StaffSymbol> symbols;
  std::vector<ChordEvent> chords;
  HeadPitches pitches;

  // The index is read from symbols.size() before the symbol is pushed, so the push has to come
  // last. A head is 6 wide, so x + 3 is its centre: a cue added at 80 is expected back at 83.
  void add(float x, std::uint8_t midi, Frac dur = {1, 8}) {
    pitches[symbols.size()] = midi;
    chords.push_back(testing::chord({symbols.size()}, dur, x + 3));
    symbols.push_back({x, 6, 120, 6, 0, GlyphSymbol::head_of(HeadKind::Black)});
  }
  // The pointers into chords are collected here, after the last add, because a growing vector
  // would invalidate them.
  GraceStep attach(MeasureOutcome& music) const {
    std::vector<const ChordEvent*> refs;
    for (const ChordEvent& c : chords) refs.push_back(&c);
    return attach_grace_notes(music, {refs, pitches, symbols, kGraceSpace, 1, 1});
  }
};

TEST(GraceNotes, BeforeAndAfterTheirMainNotes) {
  Cues c;
  c.add(80, 62);
  c.add(90, 61);
  c.add(170, 65);
  MeasureOutcome music = two_quarters();
  const GraceStep step = c.attach(music);
  ASSERT_TRUE(music);
  EXPECT_EQ(step.culprit_x, std::nullopt);
  ASSERT_EQ(music->graces.size(), 3u);
  EXPECT_EQ(music->graces[0], (Grace{0, 62, false, {83, 120}}));
  EXPECT_EQ(music->graces[1], (Grace{0, 61, false, {93, 120}}));
  // The centre 173 lies right of the last main note at 156, so this cue follows note 1 instead of
  // leading into a later one.
  EXPECT_EQ(music->graces[2], (Grace{1, 65, true, {173, 120}}));
}

TEST(GraceNotes, TheMainNoteNearestInPitch) {
  MeasureMusic m = two_quarters();
  m.notes[1].onset = {0, 1};
  m.heads[1] = {106, 100};  // a chord C-E at one x
  // The cue's 66 is one semitone from 67 and six from 60, so the second note is chosen though both
  // share x 106.
  m.notes[1].midi = 67;
  Cues c;
  c.add(80, 66);
  MeasureOutcome music = m;
  c.attach(music);
  ASSERT_TRUE(music);
  EXPECT_EQ(music->graces.at(0).note, 1u);
}

TEST(GraceNotes, Refusals) {
  struct Case {
    std::string name;
    int graces;
    Frac dur;
    MeasureOutcome music;
  } cases[] = {
      {"five grace chords before one note", 5, {1, 16}, two_quarters()},
      {"a cue-sized half note", 1, {1, 2}, two_quarters()},
      {"a bar that did not fill", 1, {1, 8}, tl::unexpected(Culprit::DoesNotFill)},
  };
  for (Case& k : cases) {
    Cues c;
    for (int i = 0; i < k.graces; ++i) c.add(50 + 8 * static_cast<float>(i), 62, k.dur);
    // This is taken before attach, which replaces the music with a refusal in place.
    const bool was_read = k.music.has_value();
    const GraceStep step = c.attach(k.music);
    ASSERT_FALSE(k.music) << k.name;
    EXPECT_EQ(k.music.error(), Culprit::GraceOrCue) << k.name;
    // The culprit is the first cue chord, added at 50 with its centre at 53, also when five of
    // them run on to 82.
    EXPECT_EQ(step.culprit_x, 53) << k.name;
    EXPECT_EQ(step.plain.has_value(), was_read) << k.name;
    EXPECT_EQ(step.was_short, !was_read) << k.name;
    EXPECT_EQ(step.cue_heads.size(), static_cast<std::size_t>(k.graces)) << k.name;
  }
  // Without cues an earlier refusal has to pass through unchanged and no culprit is marked.
  MeasureOutcome refused = tl::unexpected(Culprit::Tuplet);
  EXPECT_EQ(Cues{}.attach(refused).culprit_x, std::nullopt);
  EXPECT_EQ(refused.error(), Culprit::Tuplet);
}

}  // namespace
}  // namespace tolvarine::score_reader
