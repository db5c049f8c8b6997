// The notes sounding at the start of a tone or chord, and the costs of a
// heard note against the pitches of a score event.
#include "tolvarine/core/listening/notes.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "tones.hpp"

namespace tolvarine::core::listening {
namespace {

std::vector<std::uint8_t> notes_of(const NoteSet& s) { return {s.view().begin(), s.view().end()}; }

TEST(DetectChordNotes, FindsThePlayedNotesAndNotTheirPartials) {
  std::vector<float> sine(1600);
  for (std::size_t i = 0; i < sine.size(); ++i)
    sine[i] = 0.3f * static_cast<float>(std::sin(2 * std::numbers::pi * 440.0 * static_cast<double>(i) / 16000.0));
  EXPECT_EQ(notes_of(detect_chord_notes(sine, 16000, 40, 88)), (std::vector<std::uint8_t>{69}));

  // A tone rich in partials: its octave is a partial, never a second note.
  const auto c4 = test::render({{{60}, 0, 0.1, 0.3f, 6, false}}, 16000, 0.1);
  EXPECT_EQ(notes_of(detect_chord_notes(c4, 16000, 40, 88)), (std::vector<std::uint8_t>{60}));

  const auto triad = test::render({{{60, 64, 67}, 0, 0.12, 0.3f, 4, false}}, 16000, 0.12);
  EXPECT_EQ(notes_of(detect_chord_notes(triad, 16000, 40, 88)), (std::vector<std::uint8_t>{60, 64, 67}));
}

TEST(DetectChordNotes, TooShortOrAnEmptyRangeFindsNothing) {
  const auto tone = test::render({{{69}, 0, 0.1, 0.3f, 3, false}}, 16000, 0.1);
  EXPECT_EQ(detect_chord_notes(std::span(tone).first(63), 16000, 40, 88).count, 0);
  EXPECT_EQ(detect_chord_notes(tone, 16000, 70, 60).count, 0);
  EXPECT_EQ(detect_chord_notes(std::vector<float>(1600, 0.0f), 16000, 40, 88).count, 0);
}

TEST(PartialLevels, FollowEachNotesOwnAmplitudeWhateverTheLength) {
  // Two steady notes, the second twice as loud as the first, each heard in
  // proportion to its amplitude over 60 ms and over 150 ms alike, and a
  // note not sounding (nor a partial of one) heard at next to nothing.
  const float rate = 22050;
  auto tone = test::render({{{74}, 0, 0.15, 0.1f, 3, false}}, 22050, 0.15);
  const auto louder = test::render({{{78}, 0, 0.15, 0.2f, 3, false}}, 22050, 0.15);
  for (std::size_t i = 0; i < tone.size(); ++i) tone[i] += louder[i];
  const std::uint8_t asked[] = {74, 78, 70};
  const NoteSet notes = make_note_set(asked);  // 70, 74, 78
  const auto whole = partial_levels(tone, rate, notes);
  const auto part = partial_levels(std::span(tone).first(1323), rate, notes);
  EXPECT_NEAR(whole[2] / whole[1], 2.0f, 0.15f);
  EXPECT_NEAR(part[2] / part[1], 2.0f, 0.15f);
  EXPECT_NEAR(part[1] / whole[1], 1.0f, 0.1f);
  // A steady sine of amplitude a, with its partials a/4 and a/9.
  EXPECT_NEAR(whole[1], 0.5f * 0.1f * (1 + 1 / 4.0f + 1 / 9.0f), 0.01f);
  EXPECT_LT(whole[0], 0.05f * whole[1]);
  EXPECT_EQ(partial_levels(std::span(tone).first(63), rate, notes), (std::array<float, 6>{}));
}

TEST(SoundsOddPartials, AWeakFundamentalUnderItsPartialsButNotAFifthSharingItsPeriod) {
  // Sums of sines at 16 kHz over 150 ms: a D3 whose fundamental and fifth
  // and seventh partials sound at a fortieth of its third, and D4 A4 with
  // their own partials, which share D3's period but sound none of those.
  const auto tone = [](std::vector<std::pair<double, double>> partials) {
    std::vector<float> x(2400);
    for (std::size_t i = 0; i < x.size(); ++i)
      for (const auto& [hz, a] : partials)
        x[i] += static_cast<float>(a * std::sin(2 * std::numbers::pi * hz * static_cast<double>(i) / 16000.0));
    return x;
  };
  const double d3 = midi_frequency(50), d4 = midi_frequency(62), a4 = midi_frequency(69);
  const auto reed = tone({{d3, 0.01}, {2 * d3, 0.1}, {3 * d3, 0.4}, {4 * d3, 0.1}, {5 * d3, 0.01}, {7 * d3, 0.01}});
  const auto fifth = tone({{d4, 0.2}, {2 * d4, 0.1}, {3 * d4, 0.05}, {a4, 0.2}, {2 * a4, 0.1}, {3 * a4, 0.05}});
  EXPECT_TRUE(sounds_odd_partials(reed, 16000, 50));
  EXPECT_FALSE(sounds_odd_partials(fifth, 16000, 50));
  EXPECT_FALSE(sounds_odd_partials(std::span(reed).first(63), 16000, 50));
  // A note high enough that its partials pass the top of the spectrum.
  EXPECT_FALSE(sounds_odd_partials(reed, 16000, 100));
}

TEST(MakeNoteSet, SortsDropsRepeatsAndKeepsSix) {
  const std::uint8_t in[] = {67, 60, 64, 60, 72, 76, 79, 84};
  EXPECT_EQ(notes_of(make_note_set(in)), (std::vector<std::uint8_t>{60, 64, 67, 72, 76, 79}));
}

TEST(MatchCost, SingleNotesAndChords) {
  const auto note = [](float pitch) { return OnsetEvent{0, pitch, 1, {}}; };
  const auto chord = [](std::vector<std::uint8_t> n) { return OnsetEvent{0, float(n[0]), 1, make_note_set(n)}; };
  struct Case {
    OnsetEvent event;
    std::vector<std::uint8_t> score;
    float cost;
  };
  const Case cases[] = {
      {note(60.3f), {60}, 0.0f},
      {note(71.9f), {60}, 0.35f},
      {note(65), {60}, 1.0f},
      {note(64.2f), {60, 64}, 0.0f},
      {note(60), {}, 1.0f},
      {chord({60, 64, 67}), {}, 1.0f},
      {chord({60, 64, 67}), {48, 64}, 0.35f},  // one exact note of two needed; the classes all fit
      {chord({60, 64, 67}), {60, 64, 67}, 0.0f},
      {chord({60, 64}), {60}, 0.0f},               // a single score note found in the chord
      {chord({48, 52, 55}), {60, 64, 67}, 0.35f},  // the right chord an octave down
      {chord({61, 65, 68}), {60, 64, 67}, 1.0f},
      {chord({44, 60, 64, 67}), {60, 64, 67}, 0.0f},  // a false low note under the expected chord
      {chord({60, 67}), {60, 64, 67}, 0.0f},          // the expected chord with a note unheard
      {chord({57, 60, 64}), {60, 64, 67}, 0.35f},     // A minor where C major is written: two notes shared
      {chord({60, 64, 67}), {57, 60, 64}, 0.35f},
      // A low note heard through its partials, its fundamental missing, is
      // that note: D2 heard as D3 and its seventh, ninth and fifteenth
      // partials, and B-flat1 as B-flat2 and its fifth, seventh and ninth,
      // with E4 ringing on from the note before, is not the D4 among them;
      // the notes of a triad, a drum's partials, or a sung F#3's third,
      // fourth and fifth (an F#2's even ones), are no lower note's.
      {chord({50, 72, 76, 85, 94, 99}), {38}, 0.0f},
      {chord({50, 72, 76, 85, 94, 99}), {50}, 0.35f},
      {chord({46, 62, 64, 68, 72}), {34}, 0.0f},
      {chord({46, 62, 64, 68, 72}), {62}, 1.0f},
      {chord({48, 52, 55, 60}), {55}, 0.0f},
      {chord({48, 69, 74, 80}), {48}, 0.0f},
      {chord({54, 73, 78, 82}), {54}, 0.0f},
  };
  for (const Case& c : cases) EXPECT_EQ(match_cost(c.event, c.score), c.cost) << c.event.pitch;
}

}  // namespace
}  // namespace tolvarine::core::listening
