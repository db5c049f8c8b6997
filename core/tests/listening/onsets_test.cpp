// Note starts found in synthesised signals: their times and pitches, chords,
// legato, silence, and independence from how the signal is cut into blocks.
#include "tolvarine/core/listening/onsets.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "corpus.hpp"
#include "performance.hpp"
#include "tones.hpp"

namespace tolvarine::core::listening {
namespace {

std::vector<OnsetEvent> detect_all(std::uint32_t rate, const std::vector<float>& signal, std::size_t block,
                                   std::vector<double>* unpitched = nullptr, std::uint8_t low = 40,
                                   std::uint8_t high = 88, std::vector<Reattack>* reattacks = nullptr) {
  OnsetDetector d(rate, low, high);
  std::vector<OnsetEvent> out;
  for (std::size_t at = 0; at < signal.size(); at += block) {
    d.detect(std::span(signal).subspan(at, std::min(block, signal.size() - at)), out);
    if (unpitched)
      unpitched->insert(unpitched->end(), d.unpitched_onset_times().begin(), d.unpitched_onset_times().end());
    if (reattacks) reattacks->insert(reattacks->end(), d.reattacks().begin(), d.reattacks().end());
  }
  return out;
}

TEST(OnsetDetector, IsConfiguredFromTheRateAndRange) {
  const OnsetDetector d(48000, 40, 88);
  EXPECT_EQ(d.decimation(), 3u);
  EXPECT_EQ(d.rate(), 16000.0f);
  EXPECT_EQ(d.yin().max_lag, 208u);
  EXPECT_EQ(d.yin().window, 208u);
  EXPECT_EQ(d.yin().min_lag, 11u);
  EXPECT_EQ(d.hop(), 160u);
  EXPECT_EQ(d.min_note_samples(), 960u);
  EXPECT_EQ(d.max_note_samples(), 2400u);
  EXPECT_EQ(OnsetDetector(8000, 40, 88).decimation(), 1u);
}

TEST(OnsetDetector, FindsEachNoteOnceAtItsAttack) {
  const auto signal = test::render({{{60}, 0.2, 0.5}, {{62}, 0.8, 0.5}, {{64}, 1.4, 0.9, 0.2f, 4, false}}, 48000, 2.6);
  const auto events = detect_all(48000, signal, 480);
  ASSERT_EQ(events.size(), 3u);
  const float pitches[] = {60, 62, 64};
  const double starts[] = {0.2, 0.8, 1.4};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_NEAR(events[i].pitch, pitches[i], 0.3) << i;
    EXPECT_NEAR(events[i].time, starts[i], 0.03) << i;
    EXPECT_EQ(events[i].notes.count, 0);
  }
}

TEST(OnsetDetector, EventsDoNotDependOnTheBlocks) {
  const auto signal = test::render({{{55}, 0.1, 0.3}, {{60, 64, 67}, 0.5, 0.4}, {{72}, 1.0, 0.3}}, 44100, 1.6);
  const auto whole = detect_all(44100, signal, signal.size());
  ASSERT_FALSE(whole.empty());
  EXPECT_EQ(detect_all(44100, signal, 1), whole);
  EXPECT_EQ(detect_all(44100, signal, 441), whole);
  EXPECT_EQ(detect_all(44100, signal, 1000), whole);
}

TEST(OnsetDetector, HearsAChordAndNotItsRepetitionUnlessStruckHarder) {
  // Struck again without a silence between: the same chord is no new note
  // unless the attack is clearly louder than the bars before.
  const auto signal = test::render({{{60, 64, 67}, 0.2, 0.4, 0.3f, 4, false},
                                    {{60, 64, 67}, 0.6, 0.4, 0.3f, 4, false},
                                    {{60, 64, 67}, 1.0, 0.4, 0.9f, 4, false}},
                                   16000, 1.6);
  const auto events = detect_all(16000, signal, 160);
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(std::vector<std::uint8_t>(events[0].notes.view().begin(), events[0].notes.view().end()),
            (std::vector<std::uint8_t>{60, 64, 67}));
  EXPECT_NEAR(events[1].time, 1.0, 0.03);
}

TEST(OnsetDetector, SilenceGivesNothing) {
  std::vector<double> unpitched;
  std::vector<float> quiet(48000, 0.0f);
  test::add_noise(quiet, 0.002f);
  EXPECT_TRUE(detect_all(48000, quiet, 512, &unpitched).empty());
  EXPECT_TRUE(unpitched.empty());
}

TEST(OnsetDetector, ANewPitchWithoutAnAttackIsALegatoNote) {
  // One steady tone whose pitch steps from C4 to E4 in the middle.
  std::vector<float> signal(16000 * 2, 0.0f);
  double phase = 0;
  for (std::size_t i = 0; i < signal.size(); ++i) {
    const double t = static_cast<double>(i) / 16000;
    const float midi = t < 1.0 ? 60.0f : 64.0f;
    phase += 2 * std::numbers::pi * test::midi_hz(midi) / 16000;
    const double attack = std::min(1.0, (t - 0.2) / 0.005);
    signal[i] = t < 0.2 || t > 1.8 ? 0.0f
                                   : static_cast<float>(0.2 * attack * (std::sin(phase) + 0.3 * std::sin(2 * phase)));
  }
  const auto events = detect_all(16000, signal, 160);
  ASSERT_EQ(events.size(), 2u);
  EXPECT_NEAR(events[0].pitch, 60, 0.3);
  EXPECT_NEAR(events[1].pitch, 64, 0.3);
  EXPECT_NEAR(events[1].time, 1.0, 0.05);
}

TEST(OnsetDetector, OutOfRangeNotesAreOnlyAttacks) {
  std::vector<double> unpitched;
  // Below the range: no pitch, and a pure tone is no chord either.
  const auto signal = test::render({{{30}, 0.2, 0.4, 0.3f, 1}}, 16000, 0.8);
  EXPECT_TRUE(detect_all(16000, signal, 160, &unpitched).empty());
  ASSERT_EQ(unpitched.size(), 1u);
  EXPECT_NEAR(unpitched[0], 0.2, 0.03);
}

TEST(OnsetDetector, TwoAttacksCloseTogetherAreOneOnset) {
  // A click 30 ms after the attack starts nothing of its own.
  const auto signal = test::render({{{60}, 0.2, 0.5}, {{72}, 0.23, 0.012, 0.4f, 1, false}}, 16000, 1.0);
  EXPECT_EQ(detect_all(16000, signal, 160).size(), 1u);
}

TEST(YinPitch, NeedsAFullHistoryAndFindsThePeriod) {
  OnsetDetector d(16000, 40, 88);
  YinConfig yin = d.yin();
  const auto tone = test::render({{{57}, 0, 0.1, 0.3f, 3, false}}, 16000, 0.1);
  const auto short_one = yin_pitch(yin, std::span(tone).first(yin.max_lag + yin.window - 1));
  EXPECT_FALSE(short_one.has_pitch);
  EXPECT_EQ(short_one.confidence, 0.0f);
  const auto p = yin_pitch(yin, tone);
  ASSERT_TRUE(p.has_pitch);
  EXPECT_NEAR(frequency_midi(p.frequency), 57.0f, 0.1f);
  EXPECT_GT(p.confidence, 0.85f);
}

// Real instrument sounds (FluidSynth's General MIDI violin, flute and
// piano, with reverb and room noise): a note held or repeated on a
// sustained instrument is one note start per note struck.
std::vector<OnsetEvent> heard_in(const std::vector<ScoreEvent>& notes, double end_beat, std::uint8_t program,
                                 std::uint8_t low, std::uint8_t high) {
  const test::TimeOfBeat time_of = [](double beat) { return 0.6 * beat; };
  const auto audio = test::render_performance(test::performance_midi(notes, end_beat, time_of, 0.5, program),
                                              0.5 + 0.6 * end_beat + 1);
  OnsetDetector detector(test::kPerformanceRate, low, high);
  std::vector<OnsetEvent> out;
  for (std::size_t at = 0; at < audio.size(); at += 2048)
    detector.detect(std::span(audio).subspan(at, std::min<std::size_t>(2048, audio.size() - at)), out);
  return out;
}

ScoreEvent note(std::vector<std::uint8_t> pitches, double beat, double length) {
  return {std::move(pitches), beat, length, 1, false};
}

struct Sound {
  const char* name;
  std::uint8_t program;
};

// The starts heard with a note's written pitches from 50 ms before it to
// `within` seconds after it.
std::ptrdiff_t starts_of(const std::vector<OnsetEvent>& events, const ScoreEvent& n, double within) {
  const double on = 0.5 + 0.6 * n.start_beat;
  return std::count_if(events.begin(), events.end(), [&](const OnsetEvent& e) {
    return e.time > on - 0.05 && e.time < on + within && match_cost(e, n.pitches) == 0.0f;
  });
}

// Each note heard once at its start with its written pitch, and at most
// `extra` starts more, counted while the notes sound (the last note's
// breath, once it has faded under the level of silence, may still rise as
// a start).
void expect_one_start_per_note(const std::vector<ScoreEvent>& notes, double end_beat, const Sound& sound,
                               std::size_t extra = 0) {
  auto events = heard_in(notes, end_beat, sound.program, 55, 100);
  std::erase_if(events, [&](const OnsetEvent& e) { return e.time > 0.5 + 0.6 * (end_beat - 0.5); });
  std::vector<std::pair<double, float>> heard;
  for (const auto& e : events) heard.emplace_back(e.time, e.pitch);
  EXPECT_GE(events.size(), notes.size()) << sound.name << ::testing::PrintToString(heard);
  EXPECT_LE(events.size(), notes.size() + extra) << sound.name << ::testing::PrintToString(heard);
  for (const ScoreEvent& n : notes)
    EXPECT_EQ(starts_of(events, n, 0.35), 1) << sound.name << " the note at beat " << n.start_beat;
}

TEST(SustainedSounds, OneNoteStartPerNoteStruck) {
  // Four repeated G4s and an A4, then a C5 held five beats (3 s); a sung
  // note's level wavers as it starts.
  const std::vector<ScoreEvent> notes = {note({67}, 0, 1), note({67}, 1, 1), note({67}, 2, 1),
                                         note({67}, 3, 1), note({69}, 4, 1), note({72}, 5, 5)};
  for (const Sound c : {Sound{"violin", 40}, Sound{"flute", 73}, Sound{"piano", 0}, Sound{"voice", 53}})
    expect_one_start_per_note(notes, 10, c);
}

// The violin's four G4s bowed in a row, an A4 and a B4 held, in the
// corpus's room at the tempi of the violin pieces and slower. With the
// violin's range each of the six is heard at its start: as a note start at
// its pitch, or, bowed again at the pitch sounding, as a re-attack there
// (the follower takes one as a note where its score has that pitch next);
// and at most one start more. (The level alone does not part a note bowed
// again from the one before in this room, the ring filling the dip between
// them: of the six, three or four are note starts.)
TEST(SustainedSounds, RepeatedBowedNotesInTheRoomAreEachHeard) {
  struct Case {
    double bpm;
    std::uint32_t seed;
  };
  for (const Case c : {Case{120, 1}, Case{96, 2}, Case{72, 3}}) {
    const auto take = corpus::bowed_again(std::filesystem::current_path() / "following_audio", c.bpm, c.seed, 0.5);
    ASSERT_FALSE(take.audio.empty());
    corpus::Outcome o;
    corpus::count_onsets(take.audio, take.plan, take.lead_in, take.violin, o);
    std::vector<Reattack> again;
    const auto events = detect_all(corpus::kRate, take.audio, corpus::kBlock, nullptr, 55, 100, &again);
    std::vector<std::pair<double, float>> heard, bowed;
    for (const auto& e : events) heard.emplace_back(e.time - take.lead_in, e.pitch);
    for (const auto& r : again) bowed.emplace_back(r.time - take.lead_in, r.pitch);
    const auto what = [&] {
      return std::to_string(c.bpm) + " a minute: " + ::testing::PrintToString(heard) + " again at " +
             ::testing::PrintToString(bowed);
    };
    for (std::size_t i = 0; i < take.plan.notes.size(); ++i) {
      const double on = take.lead_in + take.plan.notes[i].on;
      const auto& pitches = take.plan.notes[i].pitches;
      const bool started = std::any_of(events.begin(), events.end(), [&](const OnsetEvent& e) {
        return e.time >= on - 0.03 && e.time <= on + 0.12 && match_cost(e, pitches) == 0.0f;
      });
      // (A bow's attack out of the dip is slow: its re-attack is told from
      // the dip's bottom, up to a fifth of a second after the onset.)
      const bool again_here = i > 0 && take.plan.notes[i - 1].pitches == pitches &&
                              std::any_of(again.begin(), again.end(), [&](const Reattack& r) {
                                return r.time >= on - 0.05 && r.time <= on + 0.2 && std::lround(r.pitch) == pitches[0];
                              });
      EXPECT_TRUE(started || again_here) << "the note at " << take.plan.notes[i].on << " s, " << what();
    }
    EXPECT_LE(o.extra, 1u) << what();
  }
}

TEST(SustainedSounds, ANoteBowedAgainAtItsPitchIsANewStart) {
  // The cello song's first page ends on B2 and E3 played twice, at 88 a
  // minute, with the cello's range on the piano's setting: the bow lifted
  // between the two E3s, the room still ringing with the first, the second
  // rises slowly out of a dip under a quarter of the first one's level, never
  // back to most of it within its first frames. Each of the three is heard
  // at its start.
  const double beat = 60.0 / 88;
  const std::vector<ScoreEvent> notes = {note({47}, 0, 1), note({52}, 1, 1), note({52}, 2, 1)};
  const test::TimeOfBeat time_of = [beat](double b) { return beat * b; };
  const auto audio = test::render_performance(test::performance_midi(notes, 3, time_of, 0.5, 42), 0.5 + beat * 3 + 1.5);
  const auto events = detect_all(test::kPerformanceRate, audio, 2048, nullptr, 33, 100);
  std::vector<std::pair<double, float>> heard;
  for (const auto& e : events) heard.emplace_back(e.time, e.pitch);
  EXPECT_EQ(events.size(), notes.size()) << ::testing::PrintToString(heard);
  for (const ScoreEvent& n : notes) {
    const double on = 0.5 + beat * n.start_beat;
    EXPECT_EQ(std::count_if(events.begin(), events.end(),
                            [&](const OnsetEvent& e) {
                              return e.time > on - 0.05 && e.time < on + 0.15 && match_cost(e, n.pitches) == 0.0f;
                            }),
              1)
        << "the note at beat " << n.start_beat << ::testing::PrintToString(heard);
  }
}

TEST(SustainedSounds, APluckedLowNoteDecayingGivesNoStartOfItsOwn) {
  // A bass line plucked on FluidSynth's pizzicato strings at 150 a minute,
  // C#3 down to E2, with the piano's range: each pluck's level falls to
  // under a quarter of its loudest within a quarter second and flutters
  // out of that dip (or out of a silence) at its pitch, never back to much
  // of its level. The flutters are no new starts (11 were heard in the
  // 21 notes' decays), and each note is still heard at its pitch.
  const std::uint8_t tune[] = {49, 52, 56, 61, 59, 56, 54, 57, 61, 59, 56, 52, 51, 54, 59, 40, 44, 47, 45, 49, 52};
  std::vector<ScoreEvent> notes;
  for (std::size_t i = 0; i < std::size(tune); ++i) notes.push_back(note({tune[i]}, double(i), 1));
  const double beat = 0.4;
  const test::TimeOfBeat time_of = [beat](double b) { return beat * b; };
  const auto audio = test::render_performance(test::performance_midi(notes, double(std::size(tune)), time_of, 0.5, 45),
                                              0.5 + beat * double(std::size(tune)) + 1);
  const auto events = detect_all(test::kPerformanceRate, audio, 2048, nullptr, 33, 100);
  std::vector<std::pair<double, float>> heard;
  for (const auto& e : events) heard.emplace_back(e.time, e.pitch);
  std::size_t restarts = 0, found = 0;
  for (const ScoreEvent& n : notes) {
    const double on = 0.5 + beat * n.start_beat;
    // Within the note's decay, from its attack on to the next note's.
    restarts += static_cast<std::size_t>(std::count_if(events.begin(), events.end(), [&](const OnsetEvent& e) {
      return e.time > on + 0.15 && e.time < on + beat - 0.05 && e.notes.count < 2 &&
             std::fabs(e.pitch - static_cast<float>(n.pitches[0])) < 1.0f;
    }));
    if (std::any_of(events.begin(), events.end(), [&](const OnsetEvent& e) {
          return e.time > on - 0.05 && e.time < on + 0.15 && match_cost(e, n.pitches) == 0.0f;
        }))
      ++found;
  }
  EXPECT_LE(restarts, 3u) << ::testing::PrintToString(heard);
  EXPECT_GE(found, notes.size() - 1) << ::testing::PrintToString(heard);
}

// The pizzicato strings' bass line in the corpus's room at 150 a minute,
// C#3 down to G#2 plucked twice and on, each pluck held most of its beat,
// three takes: a pluck's first 50 to 70 ms are a thump YIN finds no pitch
// in and whose spectrum holds notes none played, a low pluck's spectrum
// holds its octave more than its fundamental, the release of a pluck
// rises just before the next one, and its decay flutters out of dips. Of
// the 60 plucks, three in five are heard at their start with their
// written pitch, and fewer starts more are heard than plucks (80 were,
// most of them at those rises and flutters, the note sounding heard again
// or heard as a chord).
TEST(SustainedSounds, PluckedLowNotesAreHeardAtTheirPitchNotAtTheirThumpOrRelease) {
  const corpus::Piece* bass = corpus::find_piece("pizzicato_bass");
  ASSERT_NE(bass, nullptr);
  const std::uint8_t line[] = {52, 49, 44, 44, 45, 49, 52, 54, 52, 51, 49, 44, 44, 47, 49, 45, 44, 44, 49, 52};
  const double beat = 60.0 / bass->bpm, lead_in = 0.5;
  std::size_t struck = 0, right = 0, extra = 0;
  std::string what;
  for (const std::uint32_t seed : {1u, 2u, 3u}) {
    corpus::Random random(seed);
    corpus::Plan plan;
    for (std::size_t i = 0; i < std::size(line); ++i) {
      corpus::PlayedNote n;
      n.pitches = {line[i]};
      n.on = beat * static_cast<double>(i) + 0.015 * (2 * random.uniform() - 1);
      n.off = n.on + 0.92 * beat;
      n.velocity = static_cast<std::uint8_t>(72 + 16 * random.uniform());
      plan.notes.push_back(std::move(n));
    }
    const auto audio = corpus::render_take(std::filesystem::current_path() / "following_audio", *bass, plan,
                                           {false, seed, seed}, lead_in, lead_in + plan.notes.back().off + 1);
    ASSERT_FALSE(audio.empty());
    corpus::Outcome o;
    corpus::count_onsets(audio, plan, lead_in, *bass, o);
    struck += o.struck;
    right += o.heard_right;
    extra += o.extra;
    std::vector<std::pair<double, float>> starts;
    for (const auto& e : detect_all(corpus::kRate, audio, corpus::kBlock, nullptr, bass->low_midi, bass->high_midi))
      starts.emplace_back(e.time - lead_in, e.pitch);
    what += "\nseed " + std::to_string(seed) + ": " + ::testing::PrintToString(starts);
  }
  EXPECT_GE(5 * right, 3 * struck) << what;
  EXPECT_LT(extra, struck) << what;
}

TEST(SustainedSounds, AnOrganNoteJoinedToTheNextIsHeardAtItsChange) {
  // The organ hymn's line on FluidSynth's church organ at 116 a minute in
  // the corpus's room, each note held into the next (94 % of its length)
  // without an attack of its own: the organ's stops sound each note with
  // its fifth above, heard as a chord, and the next note joins on at a new
  // pitch that YIN holds. At least 9 of the 11 are heard at their pitch
  // within a third of a second of the change, in each of three takes (8
  // were before).
  const std::uint8_t pitches[] = {72, 73, 75, 77, 76, 79, 72, 77, 76, 73, 72};
  const double beats[] = {2, 2, 2, 2, 2, 2, 4, 2, 1, 1, 4};
  const corpus::Piece organ{"organ", "", corpus::kOrgan, 116, 33, 100};
  const double beat = 60.0 / organ.bpm, lead_in = 0.5;
  for (const std::uint32_t seed : {1u, 2u, 3u}) {
    corpus::Plan plan;
    corpus::Random random(seed);
    double at = 0;
    for (std::size_t i = 0; i < std::size(pitches); ++i) {
      corpus::PlayedNote n;
      n.pitches = {pitches[i]};
      n.on = beat * at + 0.012 * (2 * random.uniform() - 1);
      n.off = n.on + 0.94 * beat * beats[i];
      n.velocity = static_cast<std::uint8_t>(72 + 16 * random.uniform());
      plan.notes.push_back(std::move(n));
      at += beats[i];
    }
    const corpus::Take room{false, seed, seed};
    auto audio = corpus::render_take(std::filesystem::current_path() / "following_audio", organ, plan, room, lead_in,
                                     lead_in + plan.notes.back().off + 1.5);
    ASSERT_FALSE(audio.empty());
    audio.resize(std::min(audio.size(), static_cast<std::size_t>((lead_in + plan.notes.back().off) * corpus::kRate)));
    const auto events = detect_all(corpus::kRate, audio, corpus::kBlock, nullptr, 33, 100);
    std::vector<std::pair<double, float>> heard;
    for (const auto& e : events) heard.emplace_back(e.time - lead_in, e.pitch);
    const auto found = std::count_if(plan.notes.begin(), plan.notes.end(), [&](const corpus::PlayedNote& n) {
      return std::any_of(events.begin(), events.end(), [&](const OnsetEvent& e) {
        return e.time > lead_in + n.on - 0.05 && e.time < lead_in + n.on + 0.35 && match_cost(e, n.pitches) == 0.0f;
      });
    });
    EXPECT_GE(found, 9) << "seed " << seed << ": " << ::testing::PrintToString(heard);
  }
}

constexpr double kRoomLeadIn = 0.5;

// A line of notes (or chords), each `every` seconds long and held 90 % of
// it, played in the corpus's room on a piece's sound, and the starts heard
// in it with the piano's range; `heard` lists them, their time from the
// first note, pitch and notes.
std::vector<OnsetEvent> heard_in_room(const corpus::Piece& piece, std::span<const std::vector<std::uint8_t>> line,
                                      double every, std::uint32_t seed, corpus::Plan& plan, std::string& heard) {
  corpus::Random random(seed);
  for (std::size_t i = 0; i < line.size(); ++i) {
    corpus::PlayedNote n;
    n.pitches = line[i];
    n.on = every * static_cast<double>(i) + 0.015 * (2 * random.uniform() - 1);
    n.off = n.on + 0.9 * every;
    n.velocity = static_cast<std::uint8_t>(72 + 16 * random.uniform());
    plan.notes.push_back(std::move(n));
  }
  const auto audio = corpus::render_take(std::filesystem::current_path() / "following_audio", piece, plan,
                                         {false, seed, seed}, kRoomLeadIn, kRoomLeadIn + plan.notes.back().off + 1);
  if (audio.empty()) return {};
  const auto events = detect_all(corpus::kRate, audio, corpus::kBlock, nullptr, 33, 100);
  std::vector<std::pair<double, std::vector<float>>> starts;
  for (const auto& e : events) {
    std::vector<float> p{e.pitch};
    for (const auto n : e.notes.view()) p.push_back(n);
    starts.emplace_back(e.time - kRoomLeadIn, p);
  }
  heard = ::testing::PrintToString(starts);
  return events;
}

// Of a line played in three takes (seeds 1 to 3) in the corpus's room,
// the notes heard at their start, within `within` seconds after it, with
// their written pitches; `what` lists the starts heard in each take.
struct HeardRight {
  std::size_t right = 0, struck = 0;
  std::string what;
};
HeardRight heard_at_their_pitch(const corpus::Piece& piece, std::span<const std::vector<std::uint8_t>> line,
                                double every, double within) {
  HeardRight out;
  for (const std::uint32_t seed : {1u, 2u, 3u}) {
    corpus::Plan plan;
    std::string heard;
    const auto events = heard_in_room(piece, line, every, seed, plan, heard);
    out.what += "\nseed " + std::to_string(seed) + ": " + (events.empty() ? "nothing rendered" : heard);
    for (const corpus::PlayedNote& n : plan.notes) {
      ++out.struck;
      const double on = kRoomLeadIn + n.on;
      if (std::any_of(events.begin(), events.end(), [&](const OnsetEvent& e) {
            return e.time > on - 0.05 && e.time < on + within && match_cost(e, n.pitches) == 0.0f;
          }))
        ++out.right;
    }
  }
  return out;
}

TEST(SustainedSounds, ABassoonsLowNotesAreHeardAtTheirPitchNotAsAChordOfTheirPartials) {
  // A slow line low on FluidSynth's bassoon at 60 a minute in the corpus's
  // room, in long notes, with the piano's range: the bassoon's fundamental
  // sounds weakly, its second and third partials strongly, so that the
  // spectrum of a low note's start holds a chord of them (D3 as D4 and A4)
  // while YIN holds the note. Of the 30 notes of three takes, at least 26
  // are heard at their pitch at their start (18 were, most of the others
  // heard as that chord).
  const std::vector<std::vector<std::uint8_t>> line = {{50}, {45}, {48}, {41}, {43}, {46}, {52}, {50}, {47}, {43}};
  const auto heard = heard_at_their_pitch({"bassoon", "", corpus::kBassoon, 60, 33, 100}, line, 2.0, 0.35);
  EXPECT_EQ(heard.struck, 30u) << heard.what;
  EXPECT_GE(heard.right, 26u) << "of " << heard.struck << heard.what;
}

TEST(SustainedSounds, AChoirSungFlatIsHeardAtTheNotesItSings) {
  // A baritone line on FluidSynth's choir in the corpus's room, each note
  // swelling slowly for a second and a half, with the piano's range: the
  // voices sing about a third of a semitone flat and the swell's first
  // frames flatter still, so that a note's start heard at the tempered
  // pitches holds the semitone under it and its partials apart from it,
  // as a chord. Heard in the tuning the voices keep, at least 11 of the 24
  // notes of three takes are heard within 150 ms of their start with their
  // pitch (7 were).
  const std::vector<std::vector<std::uint8_t>> line = {{50}, {54}, {57}, {59}, {57}, {55}, {54}, {52}};
  const auto heard = heard_at_their_pitch({"choir", "", corpus::kChoir, 76, 33, 100}, line, 1.5, 0.15);
  EXPECT_EQ(heard.struck, 24u) << heard.what;
  EXPECT_GE(heard.right, 11u) << "of " << heard.struck << heard.what;
}

TEST(SustainedSounds, FifthsPlayedAsChordsAreNeverHeardAsTheNoteUnderThem) {
  // Fifths held on FluidSynth's piano, choir, church organ and strings in
  // the corpus's room, each with the period of the note an octave under its
  // lower note (D4 A4 with D3's): never heard as that note.
  const std::vector<std::vector<std::uint8_t>> fifths = {{62, 69}, {60, 67}, {64, 71}, {57, 64}, {59, 66}, {62, 69}};
  for (const corpus::Sound sound : {corpus::kPiano, corpus::kChoir, corpus::kOrgan, corpus::kStrings}) {
    corpus::Plan plan;
    std::string heard;
    const auto events = heard_in_room({sound.name, "", sound, 60, 33, 100}, fifths, 1.5, 7, plan, heard);
    ASSERT_FALSE(events.empty()) << sound.name;
    for (const OnsetEvent& e : events) {
      for (const corpus::PlayedNote& n : plan.notes) {
        if (e.time > kRoomLeadIn + n.on - 0.05 && e.time < kRoomLeadIn + n.off) {
          EXPECT_FALSE(e.notes.count < 2 && std::lround(e.pitch) == n.pitches[0] - 12) << sound.name << " " << heard;
        }
      }
    }
  }
}

TEST(SustainedSounds, AReedMelodyIsOneNoteStartPerNote) {
  // The oboe's first frames may sound an octave low to YIN, the room still
  // rings with the note before as the next starts, and its partials stand
  // out of the next note's spectrum. (A note YIN hears an octave low for
  // its whole first quarter second, without the attack that would have the
  // spectrum check it, is heard again at its pitch: one start more.)
  const std::vector<std::uint8_t> tune = {65, 67, 69, 72, 70, 67, 64, 65, 69, 72, 77, 76};
  std::vector<ScoreEvent> notes;
  for (std::size_t i = 0; i < tune.size(); ++i) notes.push_back(note({tune[i]}, double(i), 1));
  expect_one_start_per_note(notes, double(tune.size()) + 2, Sound{"oboe", 68}, 1);
}

TEST(SustainedSounds, AReedNoteHeldIsNeverHeardAtItsPartials) {
  // The oboe piece's long notes: as the tone of a held note wavers, YIN
  // takes its second or third partial for it for a while, rising there or
  // gliding there without an attack. Each note is heard at its start, and
  // no start is heard an octave or a twelfth above the note sounding.
  const std::vector<ScoreEvent> notes = {note({77}, 0, 2), note({76}, 2, 1), note({74}, 3, 1), note({72}, 4, 1),
                                         note({70}, 5, 1), note({69}, 6, 2), note({72}, 8, 2), note({65}, 10, 4)};
  const auto events = heard_in(notes, 15, 68, 55, 100);
  std::vector<std::pair<double, float>> heard;
  for (const auto& e : events) heard.emplace_back(e.time, e.pitch);
  for (const ScoreEvent& n : notes)
    EXPECT_GE(starts_of(events, n, 0.35), 1) << "the note at beat " << n.start_beat << ::testing::PrintToString(heard);
  for (const OnsetEvent& e : events) {
    const auto sounding = std::find_if(notes.rbegin(), notes.rend(),
                                       [&](const ScoreEvent& n) { return 0.5 + 0.6 * n.start_beat < e.time - 0.05; });
    if (sounding == notes.rend()) continue;
    const float above = e.pitch - static_cast<float>(sounding->pitches[0]);
    EXPECT_FALSE(std::fabs(above - 12) < 0.5f || std::fabs(above - 19) < 0.5f)
        << "a start at " << e.time << ::testing::PrintToString(heard);
  }
}

TEST(SustainedSounds, ABowedNoteStartingOutOfTheOneBeforeIsNotHeardUnderThem) {
  // Bars of the violin piece on FluidSynth's violin. As a G5 starts out of
  // the D5 before it, still ringing, the two sound together as a G3 (three
  // periods of the D5, four of the G5) for a few frames, steady and without
  // an attack of its own, as a legato note would be; and YIN may take
  // four periods of a held G5 for one. No start is heard an octave or more
  // under the tune's lowest note, and each note is heard at its start.
  const std::uint8_t tune[] = {74, 79, 78, 76, 74, 71, 79, 83, 79, 81, 78, 74, 69, 71, 74, 79, 83};
  std::vector<ScoreEvent> notes;
  for (std::size_t i = 0; i < std::size(tune); ++i) notes.push_back(note({tune[i]}, double(i), 1));
  const auto events = heard_in(notes, double(std::size(tune)) + 2, 40, 55, 100);
  std::vector<std::pair<double, float>> heard;
  for (const auto& e : events) heard.emplace_back(e.time, e.pitch);
  for (const OnsetEvent& e : events) EXPECT_GE(e.pitch, 69 - 11.5f) << e.time << ::testing::PrintToString(heard);
  for (const ScoreEvent& n : notes)
    EXPECT_GE(starts_of(events, n, 0.35), 1) << "the note at beat " << n.start_beat << ::testing::PrintToString(heard);
}

TEST(SustainedSounds, AChordStruckAgainAsLoudIsANewNote) {
  // On the piano, as the piano piece plays them: each chord struck twice,
  // the second as loud as the first, just after the first is let go. Each
  // is heard once, and nothing else (the ringing of a chord swells again
  // a third of a second in: no new chord).
  const std::vector<ScoreEvent> notes = {note({57, 60, 64}, 0, 1), note({57, 60, 64}, 1, 1), note({55, 59, 62}, 2, 1),
                                         note({55, 59, 62}, 3, 1), note({62, 67, 71}, 4, 1), note({62, 67, 71}, 5, 1)};
  const auto events = heard_in(notes, 7, 0, 33, 100);
  std::vector<double> times;
  for (const auto& e : events) times.push_back(e.time);
  ASSERT_EQ(times.size(), notes.size()) << ::testing::PrintToString(times);
  for (std::size_t i = 0; i < notes.size(); ++i)
    EXPECT_NEAR(times[i], 0.5 + 0.6 * notes[i].start_beat, 0.12) << "the chord at beat " << notes[i].start_beat;
}

TEST(SustainedSounds, AMelodyNoteAfterAChordIsNewThoughItDoublesAChordNote) {
  // On the piano: A minor chords, each followed by the melody's A an
  // octave above the chord's root (and a B), the chord still ringing.
  const std::vector<ScoreEvent> notes = {note({57, 60, 64}, 0, 1), note({69}, 1, 1), note({71}, 2, 1),
                                         note({57, 60, 64}, 3, 1), note({69}, 4, 1), note({71}, 5, 1)};
  const auto events = heard_in(notes, 6, 0, 33, 100);
  for (const double beat : {1.0, 4.0}) {
    const double on = 0.5 + 0.6 * beat;
    EXPECT_EQ(std::count_if(events.begin(), events.end(),
                            [&](const OnsetEvent& e) {
                              return e.time > on - 0.05 && e.time < on + 0.2 &&
                                     match_cost(e, std::vector<std::uint8_t>{69}) == 0.0f;
                            }),
              1)
        << "the A at beat " << beat;
  }
}

TEST(SustainedSounds, AMelodyNoteStruckAgainFromTheChordBeforeIsNew) {
  // On the piano, as the piano piece plays them: a chord let go as its top
  // note is struck again alone, the melody going on from the chord. Each
  // chord and each melody note is heard once, the melody with its pitch.
  const std::vector<ScoreEvent> notes = {note({57, 60, 64}, 0, 1), note({69}, 1, 1),         note({55, 59, 62}, 2, 1),
                                         note({62}, 3, 1),         note({65, 69, 72}, 4, 1), note({72}, 5, 1),
                                         note({69}, 6, 1)};
  const auto events = heard_in(notes, 8, 0, 33, 100);
  std::vector<std::pair<double, float>> heard;
  for (const auto& e : events) heard.emplace_back(e.time, e.pitch);
  for (const ScoreEvent& n : notes)
    EXPECT_EQ(starts_of(events, n, 0.2), 1) << "the notes at beat " << n.start_beat << ::testing::PrintToString(heard);
  EXPECT_EQ(events.size(), notes.size()) << ::testing::PrintToString(heard);
}

TEST(SustainedSounds, APianoChordHoldsNoLowNoteUnderIt) {
  // The piano piece's chords, each struck once, in the room: the spectrum
  // under them holds the room's rumble and the chords' own low partials,
  // no note played. Each chord is heard with its written notes only.
  const std::vector<ScoreEvent> notes = {note({60, 64, 67}, 0, 1), note({57, 60, 64}, 1, 1), note({53, 57, 62}, 2, 1),
                                         note({55, 59, 62}, 3, 1), note({52, 55, 60}, 4, 1), note({62, 67, 71}, 5, 1)};
  const auto events = heard_in(notes, 7, 0, 33, 100);
  ASSERT_EQ(events.size(), notes.size());
  for (std::size_t i = 0; i < notes.size(); ++i) {
    const auto heard = events[i].notes.view();
    EXPECT_TRUE(std::all_of(heard.begin(), heard.end(), [&](std::uint8_t n) { return n >= notes[i].pitches.front(); }))
        << "the chord at beat " << notes[i].start_beat << ": "
        << ::testing::PrintToString(std::vector<int>(heard.begin(), heard.end()));
  }
}

// The pizzicato cello's plucks in the corpus's room at 100 a minute: E4
// twice, A3, D3 three times, D4, F#4, E4, E3. A pluck's first 50 to 70 ms
// are a thump YIN finds no pitch in, and the string's own rise climbs on
// out of it over the next frames; each pluck is one start, within its
// attack, at its pitch (the D3 after the A3 was heard as a chord of F3 and
// B-flat 3 at its thump, and again at D3 as it rose).
TEST(SustainedSounds, APlucksThumpAndTheRiseOutOfItAreOneStart) {
  const corpus::Piece* cello = corpus::find_piece("pizzicato_cello_walk");
  ASSERT_NE(cello, nullptr);
  const std::uint8_t line[] = {64, 64, 57, 50, 50, 50, 62, 66, 64, 52};
  const double beat = 60.0 / cello->bpm, lead_in = 0.5;
  corpus::Plan plan;
  for (std::size_t i = 0; i < std::size(line); ++i) {
    corpus::PlayedNote n;
    n.pitches = {line[i]};
    n.on = beat * static_cast<double>(i);
    n.off = n.on + 0.9 * beat;
    n.velocity = 80;
    plan.notes.push_back(std::move(n));
  }
  const auto audio = corpus::render_take(std::filesystem::current_path() / "following_audio", *cello, plan,
                                         {false, 7, 7}, lead_in, lead_in + plan.notes.back().off + 1);
  ASSERT_FALSE(audio.empty());
  const auto events = detect_all(corpus::kRate, audio, corpus::kBlock, nullptr, cello->low_midi, cello->high_midi);
  std::vector<std::pair<double, float>> heard;
  for (const auto& e : events) heard.emplace_back(e.time - lead_in, e.pitch);
  for (const corpus::PlayedNote& n : plan.notes) {
    const double on = lead_in + n.on;
    std::vector<const OnsetEvent*> starts;
    for (const auto& e : events)
      if (e.time >= on - 0.03 && e.time <= on + 0.15) starts.push_back(&e);
    ASSERT_EQ(starts.size(), 1u) << "the pluck at " << n.on << " s: " << ::testing::PrintToString(heard);
    EXPECT_EQ(match_cost(*starts[0], n.pitches), 0.0f)
        << "the pluck at " << n.on << " s: " << ::testing::PrintToString(heard);
  }
}

}  // namespace
}  // namespace tolvarine::core::listening
