/*
 * Checks how notes read from a region become sounding notes: first the octave shift chosen by clef
 * and instrument, then the expansion of a whole RegionRead, then the reading of the region itself.
 * Notes from passage_note share the time 3/4 and the length 1/8, so the tests vary little more
 * than pitch and clef.
 */
#include "tolvarine/score_reader/region/hidden_bars.hpp"

#include <gtest/gtest.h>

namespace tolvarine::score_reader {
namespace {

PassageNote passage_note(std::uint8_t pitch, std::optional<Clef> clef) {
  PassageNote n;
  n.pitch = pitch;
  n.onset = {3, 4};
  n.duration = {1, 8};
  n.clef = clef;
  return n;
}

TEST(HiddenBars, NotesSoundAnOctaveLowerOnGuitarInTrebleClefOnly) {
  // Under Clef::G on the guitar 64 drops by 12 to 52, while 7 would reach -5 and is held at 0
  // instead of wrapping in its unsigned byte.
  struct Case {
    std::uint8_t pitch;
    std::optional<Clef> clef;
    std::uint8_t instrument;
    std::uint8_t sounds;
  } cases[] = {
      {64, Clef::G, kClassicalGuitar, 52},      {64, Clef::G, 1, 64},
      {64, Clef::F, kClassicalGuitar, 64},      {64, Clef::G8vb, kClassicalGuitar, 64},
      {64, std::nullopt, kClassicalGuitar, 64}, {7, Clef::G, kClassicalGuitar, 0},
  };
  for (const Case& c : cases) {
    ScoreNote n = sounding_note_of(passage_note(c.pitch, c.clef), c.instrument);
    EXPECT_EQ(n.midi, c.sounds) << int(c.pitch) << " on " << int(c.instrument);
  }
}

TEST(HiddenBars, ExpansionKeepsTimeOrnamentAndSlurs) {
  RegionRead bars;
  bars.notes = {passage_note(60, Clef::G), passage_note(62, Clef::F)};
  bars.notes[1].mark = Ornamentation{OrnamentKind::Trill, false, 64, 61};
  bars.notes[1].slurred_in = true;
  bars.notes[0].joined_to_next = true;
  // Instrument 1 takes no octave shift, so 60 stays 60 even in treble clef.
  EXPECT_EQ(expand_hidden_bar_notes(bars, 1),
            (std::vector<ScoreNote>{{60, 3, 4, 1, 8, false, false, true}, {62, 3, 4, 1, 8, true, true, false}}));
}

TEST(HiddenBars, ComputedFromTheRegionReader) {
  PageNotation page;
  page.staves = {{0.1f, 0.14f, 0.1f, 0.9f, 0, {}}};
  Measure m;
  m.x0 = 0.1f;
  m.x1 = 0.5f;
  m.music = unexpected(Culprit::Tuplet);
  m.expected = Frac{1, 1};
  page.measures = {m};
  const Rect rect{0, 0, 1, 1};
  // The bar has an expected length, yet a strict read still fails with its culprit.
  EXPECT_EQ(compute_hidden_bars(page, rect, RegionMode::Strict).error(), Culprit::Tuplet);
  EXPECT_EQ(compute_hidden_bars(page, rect, RegionMode::Lenient), read_region(page, rect, RegionMode::Lenient));
}

}  // namespace
}  // namespace tolvarine::score_reader
