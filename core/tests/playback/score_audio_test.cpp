#include "tolvarine/core/playback/score_audio.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace tolvarine::core {
namespace {

using PI = PlaybackInstrument;
constexpr std::uint32_t kRate = 48000;
constexpr PI kInstruments[] = {PI::ClassicalGuitar, PI::Piano, PI::Violin};

ScoreNote note(std::uint8_t midi, std::uint32_t on_num, std::uint32_t on_den, std::uint32_t dur_num,
               std::uint32_t dur_den, bool slur_in = false, bool slur_out = false) {
  return ScoreNote{midi, on_num, on_den, dur_num, dur_den, false, slur_in, slur_out};
}

double rms(std::span<const float> s, std::size_t from, std::size_t to) {
  double sum = 0;
  for (std::size_t i = from; i < to; ++i) sum += double(s[i]) * s[i];
  return std::sqrt(sum / double(to - from));
}

// The strength of one frequency over a stretch of samples (Goertzel).
double strength(std::span<const float> s, std::size_t from, std::size_t to, double hz) {
  const double w = 2 * std::numbers::pi * hz / kRate;
  double re = 0, im = 0;
  for (std::size_t i = from; i < to; ++i) {
    re += s[i] * std::cos(w * double(i));
    im += s[i] * std::sin(w * double(i));
  }
  return std::hypot(re, im) / double(to - from);
}

float peak(std::span<const float> s) {
  float m = 0;
  for (float v : s) m = std::max(m, std::abs(v));
  return m;
}

TEST(ScoreAudio, ClipLengthIsTheLastNoteEndPlusTheRelease) {
  // At 120 bpm a quarter note lasts half a second: 24000 samples.
  struct Case {
    std::vector<ScoreNote> notes;
    std::uint16_t bpm;
    PI instrument;
    std::size_t samples;
  };
  const Case cases[] = {
      {{note(60, 0, 1, 1, 4)}, 120, PI::ClassicalGuitar, 24000 + 19200},
      {{note(60, 0, 1, 1, 4)}, 120, PI::Piano, 24000 + 7200},
      {{note(60, 0, 1, 1, 4)}, 120, PI::Violin, 24000 + 4800},
      {{note(60, 1, 4, 1, 4), note(64, 0, 1, 1, 8)}, 120, PI::Violin, 48000 + 4800},
      {{note(60, 1, 0, 1, 0)}, 240, PI::Piano, 48000 + 48000 + 7200},  // denominators 0 read as 1
      {{note(60, 0, 1, 1, 240)}, 0, PI::Violin, 48000 + 4800},         // bpm 0 read as 1
      {{note(60, 0, 1, 0, 1)}, 120, PI::ClassicalGuitar, 19200},       // no duration: the release sounds
      // A slur leaving the last note shortens its release, not the clip.
      {{note(60, 0, 1, 1, 4, false, true)}, 120, PI::Violin, 24000 + 4800},
  };
  for (const Case& c : cases) {
    auto whole = render_score_notes(c.notes, c.bpm, c.instrument, kRate, 0);
    EXPECT_EQ(whole.size(), c.samples);
    EXPECT_EQ(render_score_window(c.notes, c.bpm, c.instrument, kRate, 0, 1u << 30).size(), c.samples);
    EXPECT_EQ(render_score_window(c.notes, c.bpm, c.instrument, kRate, 100, 1000).size(), 1000u);
    EXPECT_EQ(render_score_notes(c.notes, c.bpm, c.instrument, kRate, c.samples + 5).size(), 0u);
  }
  for (PI i : kInstruments) {
    EXPECT_TRUE(render_score_notes({}, 120, i, kRate, 0).empty());
    EXPECT_TRUE(render_score_window({}, 120, i, kRate, 0, 1000).empty());
  }
}

TEST(ScoreAudio, SilenceBeforeTheFirstOnsetAndAfterTheRelease) {
  // A rest of a quarter, a quarter note, then the clip runs on for a second
  // note far later: between them only the first note's release sounds.
  const std::vector<ScoreNote> notes = {note(69, 1, 4, 1, 4), note(69, 1, 1, 1, 4)};
  for (PI i : kInstruments) {
    auto s = render_score_notes(notes, 120, i, kRate, 0);
    ASSERT_EQ(s.size(), 96000u + 24000 + std::size_t(instrument_release_secs(i) * kRate));
    EXPECT_EQ(peak(std::span(s).subspan(0, 24000)), 0.0f);
    EXPECT_GT(peak(std::span(s).subspan(24000, 24000)), 0.05f);
    const std::size_t quiet_from = 48000 + std::size_t(instrument_release_secs(i) * kRate);
    EXPECT_EQ(peak(std::span(s).subspan(quiet_from, 96000 - quiet_from)), 0.0f);
    EXPECT_GT(peak(std::span(s).subspan(96000, 1000)), 0.0f);
  }
}

TEST(ScoreAudio, VoicesHaveTheirOwnDecayAttackAndSpectrum) {
  const std::vector<ScoreNote> notes = {note(57, 0, 1, 1, 2)};  // A3 for two seconds at 60 bpm
  auto guitar = render_score_notes(notes, 60, PI::ClassicalGuitar, kRate, 0);
  auto piano = render_score_notes(notes, 60, PI::Piano, kRate, 0);
  auto violin = render_score_notes(notes, 60, PI::Violin, kRate, 0);
  // Plucked and struck strings fade, the guitar faster; the bow sustains.
  const auto fade = [](const std::vector<float>& s) { return rms(s, 48000, 52800) / rms(s, 7200, 12000); };
  EXPECT_LT(fade(guitar), 0.45);
  EXPECT_GT(fade(piano), fade(guitar));
  EXPECT_LT(fade(piano), 0.75);
  EXPECT_NEAR(fade(violin), 1.0, 0.1);
  // The bow starts slowly, the pluck and the hammer at once.
  EXPECT_LT(rms(violin, 0, 480), 0.1 * rms(violin, 9600, 14400));
  EXPECT_GT(rms(guitar, 0, 480), 0.5 * rms(guitar, 2400, 7200));
  // The piano's partials are stretched: its fifth sits above 5 f0.
  const double f0 = 220;
  const double stretched = 5 * f0 * std::sqrt(1 + 0.0003 * 25);
  EXPECT_GT(strength(piano, 0, 48000, stretched), 3 * strength(piano, 0, 48000, 5 * f0));
  EXPECT_GT(strength(guitar, 0, 48000, 5 * f0), 3 * strength(guitar, 0, 48000, stretched));
  // The violin's formant lifts the partials near 2800 Hz (before the vibrato).
  // Partial n stands at about 1/n far from it and up to 1.8/n at it.
  const double at = 13 * strength(violin, 6000, 12000, 13 * f0);  // 2860 Hz
  const double far = 3 * strength(violin, 6000, 12000, 3 * f0);   // 660 Hz
  EXPECT_GT(at / far, 1.5);
  const double g13 = 13 * strength(guitar, 6000, 12000, 13 * f0), g3 = 3 * strength(guitar, 6000, 12000, 3 * f0);
  EXPECT_LT(g13, 0.1 * g3);  // the guitar has no partial there
}

TEST(ScoreAudio, PianoIgnoresSlursAndItsHammerNoiseIsFixedPerPitch) {
  const ScoreNote plain = note(60, 0, 1, 1, 8);
  for (auto [in, out] : {std::pair{true, false}, {false, true}, {true, true}}) {
    const ScoreNote slurred = note(60, 0, 1, 1, 8, in, out);
    EXPECT_EQ(render_score_notes(std::span(&slurred, 1), 100, PI::Piano, kRate, 0),
              render_score_notes(std::span(&plain, 1), 100, PI::Piano, kRate, 0));
  }
  // The guitar and the violin honour them: a slur in changes the attack.
  for (PI i : {PI::ClassicalGuitar, PI::Violin})
    EXPECT_NE(render_note(60, 4800, true, false, i, kRate), render_note(60, 4800, false, false, i, kRate));
  EXPECT_EQ(render_note(60, 4800, false, true, PI::Violin, kRate).size(), 4800u + 720u);  // 15 ms release
  EXPECT_EQ(render_note(60, 4800, false, true, PI::Piano, kRate).size(), 4800u + 7200u);
}

TEST(ScoreAudio, NoteAboveTheBandIsSilenceButForTheHammer) {
  // At 8000 Hz nothing of midi 127 (12.5 kHz) lies below 3600 Hz.
  const ScoreNote high = note(127, 0, 1, 1, 4);
  for (PI i : kInstruments) {
    auto s = render_score_notes(std::span(&high, 1), 60, i, 8000, 0);
    ASSERT_EQ(s.size(), std::size_t(8000 + instrument_release_secs(i) * 8000));
    const std::size_t noisy = i == PI::Piano ? 48 : 0;  // the hammer's 6 ms
    EXPECT_EQ(peak(std::span(s).subspan(noisy)), 0.0f);
    if (i == PI::Piano) {
      EXPECT_GT(peak(std::span(s).subspan(0, noisy)), 0.0f);
    }
  }
}

TEST(ScoreAudio, WindowsJoinWithoutASeamAndKeepTails) {
  const std::vector<ScoreNote> notes = {note(64, 0, 1, 3, 8), note(67, 1, 8, 1, 4, false, true),
                                        note(71, 1, 4, 1, 2, true)};
  for (PI i : kInstruments) {
    auto whole = render_score_window(notes, 90, i, kRate, 1000, 1u << 30);
    std::vector<float> joined;
    for (std::uint64_t at = 1000; joined.size() < whole.size();) {
      auto w = render_score_window(notes, 90, i, kRate, at, 12345);
      ASSERT_FALSE(w.empty());
      joined.insert(joined.end(), w.begin(), w.end());
      at += w.size();
    }
    EXPECT_EQ(joined, whole);
    // From a start after the first two onsets the clip renderer leaves those
    // notes out; the window keeps their tails.
    const std::uint64_t start = whole_note_fraction_samples(3, 16, 90, kRate);
    auto clip = render_score_notes(notes, 90, i, kRate, start);
    auto window = render_score_window(notes, 90, i, kRate, start, 1u << 30);
    ASSERT_EQ(clip.size(), window.size());
    const std::uint64_t third = whole_note_fraction_samples(1, 4, 90, kRate) - start;
    EXPECT_EQ(peak(std::span(clip).subspan(0, third)), 0.0f);
    EXPECT_GT(peak(std::span(window).subspan(0, third)), 0.01f);
  }
}

TEST(ScoreAudio, LoudChordsSaturateBelowOne) {
  std::vector<ScoreNote> chord;
  for (int k = 0; k < 12; ++k) chord.push_back(note(60, 0, 1, 1, 4));
  for (PI i : kInstruments) {
    auto one = render_note(60, 24000, false, false, i, kRate);
    double raw = 0;
    for (double v : one) raw = std::max(raw, std::abs(v) * 12);
    ASSERT_GT(raw, 1.0);
    const float p = peak(render_score_notes(chord, 120, i, kRate, 0));
    EXPECT_LT(p, 1.0f);
    EXPECT_NEAR(p, std::tanh(raw), 0.01);
  }
}

TEST(ScoreAudio, SingleNoteLength) {
  struct Case {
    float secs;
    std::size_t samples;  // before the release
  };
  const float inf = std::numeric_limits<float>::infinity();
  const Case cases[] = {{0, 0},     {-1, 0},       {inf, 0},       {std::nanf(""), 0},
                        {3, 72000}, {0.0001f, 48}, {0.25f, 12000}, {1.5f, 72000}};
  for (const Case& c : cases) {
    auto s = render_single_note(69, c.secs, PI::Violin, kRate);
    EXPECT_EQ(s.size(), c.samples == 0 ? 0 : c.samples + 4800) << c.secs;
  }
}

}  // namespace
}  // namespace tolvarine::core

namespace tolvarine::core {
namespace {

TEST(ScoreAudio, NotesFromARoomCannotAskForHoursOfSound) {
  // A peer's note lasting ten thousand whole notes sounds 32 seconds; one
  // starting ten hours in is left out; a window deep into a long note is
  // made without synthesising what comes before it.
  const std::vector<ScoreNote> endless = {note(60, 0, 1, 10000, 1)};
  const std::uint64_t release = static_cast<std::uint64_t>(instrument_release_secs(PI::Piano) * kRate);
  EXPECT_EQ(score_clip_samples(endless, 60, PI::Piano, kRate), 32u * kRate + release);
  const std::vector<ScoreNote> late = {note(60, 0, 1, 1, 4), note(62, 9000, 1, 1, 4)};
  EXPECT_EQ(score_clip_samples(late, 60, PI::Piano, kRate), whole_note_fraction_samples(1, 4, 60, kRate) + release);
  const auto window = render_score_window(endless, 60, PI::Piano, kRate, 30u * kRate, kRate);
  EXPECT_EQ(window.size(), std::size_t(kRate));
  EXPECT_GT(peak(window), 0.0f);
}

}  // namespace
}  // namespace tolvarine::core
