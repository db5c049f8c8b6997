#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "midi/midi_peer.hpp"
#include "tolvarine/score_reader/midi/midi_file.hpp"

namespace tolvarine::score_reader {
namespace {

using musicxml::ChordNote;

using Lines = std::vector<std::string>;
using Sign = JumpKind::Sign;
using midi_peer::sorted;

constexpr std::uint8_t kTieStart = 1;
constexpr std::uint8_t kTieStop = 2;

ChordNote pitch(std::uint8_t midi, std::uint8_t ties = 0) {
  ChordNote n;
  n.midi = midi;
  n.tie_start = (ties & kTieStart) != 0;
  n.tie_stop = (ties & kTieStop) != 0;
  return n;
}

ChordNote drum(std::uint8_t display, std::uint8_t midi) {
  ChordNote n = pitch(midi);
  n.display = display;
  return n;
}

BarEvent event(Frac onset, Frac duration, std::vector<ChordNote> notes = {}) {
  BarEvent e;
  e.onset = onset;
  e.duration = duration;
  e.notes = std::move(notes);
  return e;
}

PartMeasure bar(std::vector<BarVoice> voices, Frac length = {1, 1}, MeasureMeter meter = {4, 4},
                std::optional<std::int32_t> key = 0) {
  PartMeasure m;
  m.voices = std::move(voices);
  m.length = length;
  m.meter = meter;
  m.key.has_key = key.has_value();
  m.key.fifths = key.value_or(0);
  return m;
}

// A 4/4 bar of one whole note.
PartMeasure whole(std::uint8_t midi) { return bar({{event({0, 1}, {1, 1}, {pitch(midi)})}}); }

ExportPart part(std::optional<std::string> name, std::vector<PartMeasure> bars, PartTransposition t = {}) {
  ExportPart p;
  p.name = std::move(name);
  p.measures = std::move(bars);
  p.transposition = t;
  return p;
}

QualitySettings settings(bool follow_repeats = true, std::uint16_t tempo = 80) {
  QualitySettings s;
  s.follow_repeats = follow_repeats;
  s.tempo_bpm = tempo;
  return s;
}

// The file read back; the header's count must match the chunks and the tracks mido finds.
std::optional<midi_peer::Reading> read_back(const MidiFile& file) {
  auto r = midi_peer::read(file.bytes);
  if (!r) return r;
  const Lines header = r->of("header");
  const std::string tracks = std::to_string(file.track_count);
  EXPECT_EQ(header, (Lines{"1 " + tracks + " 480 " + tracks}));
  EXPECT_EQ(r->of("stray"), Lines{});
  EXPECT_EQ(r->of("open"), Lines{});
  return r;
}

class MidiFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!midi_peer::available()) GTEST_SKIP() << "python3-mido is not installed";
  }
};

TEST_F(MidiFileTest, ScoreWithoutPartsHasOnlyTheTempo) {
  struct Case {
    std::uint16_t bpm;
    std::string tempo;
    std::vector<std::uint8_t> bytes;
  };
  const std::vector<Case> cases = {
      {120, "0 500000", {0x07, 0xA1, 0x20}},
      {80, "0 750000", {0x0B, 0x71, 0xB0}},
      {0, "0 16777215", {0xFF, 0xFF, 0xFF}},
      {2, "0 16777215", {0xFF, 0xFF, 0xFF}},
  };
  for (const Case& c : cases) {
    const MidiFile file = write_midi(QualityOutput{}, settings(true, c.bpm));
    EXPECT_EQ(file.track_count, 1u);
    EXPECT_EQ(file.note_count, 0u);
    std::vector<std::uint8_t> track = {'M', 'T', 'r', 'k', 0, 0, 0, 11, 0x00, 0xFF, 0x51, 0x03};
    track.insert(track.end(), c.bytes.begin(), c.bytes.end());
    track.insert(track.end(), {0x00, 0xFF, 0x2F, 0x00});
    std::vector<std::uint8_t> want = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1, 0, 1, 0x01, 0xE0};
    want.insert(want.end(), track.begin(), track.end());
    EXPECT_EQ(file.bytes, want) << c.bpm;
    auto r = read_back(file);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->of("tempo"), Lines{c.tempo});
    EXPECT_EQ(r->of("time"), Lines{});
  }
}

TEST_F(MidiFileTest, PartsSoundAtConcertPitch) {
  // The clarinet in B flat is written a tone up, in D; the conductor track
  // takes its key from the flute, the first part at concert pitch.
  QualityOutput out;
  out.withheld_numbers = {7};
  out.parts = {
      part("Clarinet",
           {bar({{event({0, 1}, {1, 1}, {pitch(74)})}}, {1, 1}, {4, 4}, 2),
            bar({{event({0, 1}, {1, 1}, {pitch(1), pitch(127)})}}, {1, 1}, {4, 4}, 2)},
           {1, -1, -2, 0}),
      part("Flute", {bar({{event({0, 1}, {1, 4}, {pitch(72)}), event({1, 4}, {1, 4}, {pitch(72)}),
                           event({1, 2}, {1, 4}, {pitch(76)}), event({3, 4}, {1, 4}, {pitch(77)})}}),
                     whole(79)}),
      part("Piccolo", {whole(100), whole(120)}, {1, 0, 0, 1}),
      part("Contrabass", {whole(60), whole(5)}, {1, 0, 0, -1}),
  };
  const MidiFile file = write_midi(out, settings());
  EXPECT_EQ(file.withheld_numbers, (std::vector<std::uint64_t>{7}));
  EXPECT_EQ(file.track_count, 5u);
  EXPECT_EQ(file.note_count, 9u);
  auto r = read_back(file);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->in_order("name"),
            (Lines{"1 Clarinet voice 1", "2 Flute voice 1", "3 Piccolo voice 1", "4 Contrabass voice 1"}));
  EXPECT_EQ(r->of("key"), Lines{"0 C"});
  EXPECT_EQ(r->of("time"), Lines{"0 4 4"});
  EXPECT_EQ(r->of("note"), sorted({
                               "1 0 72 0 1920",
                               "1 0 125 1920 3840",  // written 1 would sound below 0
                               "2 1 72 0 480",
                               "2 1 72 480 960",  // the off comes first
                               "2 1 76 960 1440",
                               "2 1 77 1440 1920",
                               "2 1 79 1920 3840",
                               "3 2 112 0 1920",  // written 120 would sound above 127
                               "4 3 48 0 1920",
                           }));
}

TEST_F(MidiFileTest, PlayingOrder) {
  struct Case {
    std::string name;
    std::vector<PartMeasure> bars;
    bool follow_repeats;
    Lines notes, times, keys;
  };
  // Five bars: a 3/4 bar in C opening the repeat, then 4/4 in G, first and second endings.
  std::vector<PartMeasure> endings;
  for (std::uint8_t i = 0; i < 5; ++i) endings.push_back(whole(static_cast<std::uint8_t>(60 + i)));
  for (std::size_t i = 1; i < 5; ++i) endings[i].key.fifths = 1;
  endings[0] = bar({{event({0, 1}, {3, 4}, {pitch(60)})}}, {3, 4}, {3, 4}, 0);
  endings[0].repeat_forward = true;
  endings[2].ending = std::vector<std::uint8_t>{1};
  endings[2].repeat_backward = true;
  endings[3].ending = std::vector<std::uint8_t>{2};
  // D.C. al Fine over four bars, the Fine at the end of the second.
  std::vector<PartMeasure> da_capo;
  for (std::uint8_t i = 0; i < 4; ++i) da_capo.push_back(whole(static_cast<std::uint8_t>(60 + i)));
  da_capo[1].jumps = {{Sign::Fine, JumpEnd::End}};
  da_capo[3].jumps = {{Sign::DaCapo, JumpEnd::Fine}};
  const std::vector<Case> cases = {
      {"endings",
       endings,
       true,
       {"1 0 60 0 1440", "1 0 61 1440 3360", "1 0 62 3360 5280", "1 0 60 5280 6720", "1 0 61 6720 8640",
        "1 0 63 8640 10560", "1 0 64 10560 12480"},
       {"0 3 4", "1440 4 4", "5280 3 4", "6720 4 4"},
       {"0 C", "1440 G", "5280 C", "6720 G"}},
      {"endings in score order",
       endings,
       false,
       {"1 0 60 0 1440", "1 0 61 1440 3360", "1 0 62 3360 5280", "1 0 63 5280 7200", "1 0 64 7200 9120"},
       {"0 3 4", "1440 4 4"},
       {"0 C", "1440 G"}},
      {"D.C. al Fine",
       da_capo,
       true,
       {"1 0 60 0 1920", "1 0 61 1920 3840", "1 0 62 3840 5760", "1 0 63 5760 7680", "1 0 60 7680 9600",
        "1 0 61 9600 11520"},
       {"0 4 4"},
       {"0 C"}},
  };
  for (const Case& c : cases) {
    QualityOutput out;
    out.parts = {part("Oboe", c.bars)};
    const MidiFile file = write_midi(out, settings(c.follow_repeats));
    EXPECT_EQ(file.note_count, c.notes.size()) << c.name;
    auto r = read_back(file);
    ASSERT_TRUE(r) << c.name;
    EXPECT_EQ(r->of("note"), sorted(c.notes)) << c.name;
    EXPECT_EQ(r->of("time"), sorted(c.times)) << c.name;
    EXPECT_EQ(r->of("key"), sorted(c.keys)) << c.name;
  }
}

TEST_F(MidiFileTest, RepeatsOfTheFirstPartDriveEveryPart) {
  // The second part has fewer bars: what the order names beyond them is skipped.
  std::vector<PartMeasure> first = {whole(60), whole(62)};
  first[1].repeat_backward = true;
  QualityOutput out;
  out.parts = {part("Violin", first), part("Cello", {whole(48)})};
  auto r = read_back(write_midi(out, settings()));
  ASSERT_TRUE(r);
  EXPECT_EQ(r->of("note"), sorted({"1 0 60 0 1920", "1 0 60 3840 5760", "1 0 62 1920 3840", "1 0 62 5760 7680",
                                   "2 1 48 0 1920", "2 1 48 1920 3840"}));
}

TEST_F(MidiFileTest, PercussionPartsPlayOnTheirChannelAsOneKey) {
  // The toms' only percussion note sits in the second ending, never played
  // here: the whole part still goes to the percussion channel.
  std::vector<PartMeasure> piano = {whole(60), whole(62)};
  piano[1].ending = std::vector<std::uint8_t>{2};
  QualityOutput out;
  out.parts = {
      part("Piano", piano),
      part("Drums", {bar({{event({0, 1}, {1, 2}, {drum(3, 71)}), event({1, 2}, {1, 2}, {pitch(64)})}}),
                     bar({{event({0, 1}, {1, 1}, {drum(0, 50), drum(5, 52)})}})}),
      part("Toms", {whole(50), bar({{event({0, 1}, {1, 1}, {drum(1, 45)})}})}),
      part("Bass", {whole(40), whole(41)}),
  };
  auto r = read_back(write_midi(out, settings()));
  ASSERT_TRUE(r);
  EXPECT_EQ(r->of("note"),
            sorted({"1 0 60 0 1920", "2 9 38 0 960", "2 9 64 960 1920", "3 9 50 0 1920", "4 3 40 0 1920"}));
  // In score order the second bar plays: two percussion notes are one key.
  auto all = read_back(write_midi(out, settings(false)));
  ASSERT_TRUE(all);
  const Lines drums = all->of("note");
  EXPECT_EQ(std::count(drums.begin(), drums.end(), "2 9 38 1920 3840"), 2);
}

// A septuplet's times fall between ticks: each note starts and stops on the
// tick nearest its exact time, the next starting where it stops.
TEST_F(MidiFileTest, TupletsSoundAtTheNearestTick) {
  std::vector<BarEvent> triplets;
  for (std::uint32_t k = 0; k < 3; ++k) triplets.push_back(event({k, 12}, {1, 12}, {pitch(60)}));
  triplets.push_back(event({1, 4}, {1, 4}, {pitch(62)}));
  std::vector<BarEvent> septuplets;
  for (std::uint32_t k = 0; k < 7; ++k) septuplets.push_back(event({k, 28}, {1, 28}, {pitch(64)}));
  septuplets.push_back(event({1, 4}, {1, 4}));
  QualityOutput out;
  out.parts = {part("Flute", {bar({triplets}, {1, 2}, {2, 4}), bar({septuplets}, {1, 2}, {2, 4})})};
  auto r = read_back(write_midi(out, settings()));
  ASSERT_TRUE(r);
  EXPECT_EQ(r->of("time"), Lines{"0 2 4"});
  EXPECT_EQ(r->of("note"), sorted({"1 0 60 0 160", "1 0 60 160 320", "1 0 60 320 480", "1 0 62 480 960",
                                   "1 0 64 960 1029", "1 0 64 1029 1097", "1 0 64 1097 1166", "1 0 64 1166 1234",
                                   "1 0 64 1234 1303", "1 0 64 1303 1371", "1 0 64 1371 1440"}));
}

TEST_F(MidiFileTest, TiesJoinNotesOfOnePitch) {
  // C held over the bar line; G tied but followed by a G that does not
  // continue it; D tied into an E, which starts anew.
  const PartMeasure first = bar(
      {{event({0, 1}, {1, 4}, {pitch(60)}), event({1, 4}, {1, 4}, {pitch(60)}), event({1, 2}, {1, 4}, {pitch(60)}),
        event({3, 4}, {1, 4}, {pitch(60, kTieStart), pitch(67, kTieStart)})}});
  const PartMeasure second = bar(
      {{event({0, 1}, {1, 2}, {pitch(60, kTieStop), pitch(67)}), event({1, 2}, {1, 4}, {pitch(62, kTieStart)}),
        event({3, 4}, {1, 4}, {pitch(64, kTieStop)})}});
  QualityOutput out;
  out.parts = {part("Viola", {first, second})};
  const MidiFile file = write_midi(out, settings());
  EXPECT_EQ(file.note_count, 8u);
  auto r = read_back(file);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->of("note"), sorted({"1 0 60 0 480", "1 0 60 480 960", "1 0 60 960 1440", "1 0 60 1440 2880",
                                   "1 0 62 2880 3360", "1 0 64 3360 3840", "1 0 67 1440 1920", "1 0 67 1920 2880"}));
}

TEST_F(MidiFileTest, OneTrackPerVoiceThatPlays) {
  const PartMeasure three = bar({{event({0, 1}, {1, 1}, {pitch(72)})},
                                 {event({0, 1}, {1, 1})},
                                 {event({0, 1}, {1, 2}, {pitch(48)}), event({1, 2}, {1, 2})}});
  QualityOutput out;
  out.parts = {part("Organ", {three}), part(std::nullopt, {whole(50)})};
  const MidiFile file = write_midi(out, settings());
  EXPECT_EQ(file.track_count, 4u);
  auto r = read_back(file);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->in_order("name"), (Lines{"1 Organ voice 1", "2 Organ voice 3", "3 Part 2 voice 1"}));
  EXPECT_EQ(r->of("note"), sorted({"1 0 72 0 1920", "2 0 48 0 960", "3 1 50 0 1920"}));
}

TEST_F(MidiFileTest, NoteOfNoLengthIsNotPlayed) {
  // Its off would come before its on and cut the next note of that key.
  QualityOutput out;
  out.parts = {part("Horn", {bar({{event({0, 1}, {1, 4}, {pitch(60)}), event({1, 4}, {0, 1}, {pitch(60)}),
                                   event({1, 4}, {3, 4}, {pitch(60)})}})})};
  const MidiFile file = write_midi(out, settings());
  EXPECT_EQ(file.note_count, 2u);
  auto r = read_back(file);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->of("note"), sorted({"1 0 60 0 480", "1 0 60 480 1920"}));
  // A voice of nothing but such notes has no track.
  out.parts = {part("Horn", {bar({{event({0, 1}, {0, 1}, {pitch(60)})}})})};
  EXPECT_EQ(write_midi(out, settings()).track_count, 1u);
}

TEST_F(MidiFileTest, TimeAndKeySignatures) {
  // 6/8 in eight flats (written as seven), seven flats again (the key
  // changed before clamping), a meter over 12, one over 0, and a bar without key.
  QualityOutput out;
  out.parts = {part("Harp", {bar({}, {3, 4}, {6, 8}, -8), bar({}, {3, 4}, {6, 8}, -7), bar({}, {5, 12}, {5, 12}, -7),
                             bar({}, {1, 1}, {1, 0}, 9), bar({}, {1, 1}, {1, 0}, std::nullopt)})};
  auto r = read_back(write_midi(out, settings()));
  ASSERT_TRUE(r);
  EXPECT_EQ(r->of("time"), sorted({"0 6 8", "2880 5 4", "3680 1 1"}));
  EXPECT_EQ(r->of("key"), sorted({"0 Cb", "1440 Cb", "3680 C#", "5600 C"}));
}

TEST_F(MidiFileTest, MorePartsThanChannels) {
  QualityOutput out;
  for (int p = 0; p < 25; ++p) out.parts.push_back(part(std::nullopt, {whole(static_cast<std::uint8_t>(40 + p))}));
  auto r = read_back(write_midi(out, settings()));
  ASSERT_TRUE(r);
  Lines want;
  for (std::size_t p = 0; p < 25; ++p)
    want.push_back(std::to_string(p + 1) + " " + std::to_string(midi_channel(p, false)) + " " + std::to_string(40 + p) +
                   " 0 1920");
  std::sort(want.begin(), want.end());
  Lines got = r->of("note");
  std::sort(got.begin(), got.end());
  EXPECT_EQ(got, want);
  for (const std::string& n : got) {
    std::istringstream fields(n);
    int track = 0, channel = 0;
    fields >> track >> channel;
    EXPECT_NE(channel, 9) << n;
  }
}

TEST(MidiFileLimits, TrackCountStaysWithinTheHeader) {
  // One bar of 70,000 voices: the header counts 16 bits, so the tracks stop
  // at 65,535 in all and the header still counts the chunks that follow.
  std::vector<BarVoice> voices(70'000, BarVoice{event({0, 1}, {1, 1}, {pitch(60)})});
  QualityOutput out;
  out.parts = {part("Choir", {bar(std::move(voices))})};
  const MidiFile file = write_midi(out, settings());
  EXPECT_EQ(file.track_count, 65'535u);
  EXPECT_EQ(file.note_count, 65'534u);
  ASSERT_GE(file.bytes.size(), 14u);
  EXPECT_EQ((file.bytes[10] << 8) | file.bytes[11], 65'535);
  std::size_t chunks = 0;
  for (std::size_t pos = 14; pos + 8 <= file.bytes.size(); ++chunks)
    pos += 8 + ((std::size_t{file.bytes[pos + 4]} << 24) | (std::size_t{file.bytes[pos + 5]} << 16) |
                (std::size_t{file.bytes[pos + 6]} << 8) | file.bytes[pos + 7]);
  EXPECT_EQ(chunks, 65'535u);
}

TEST(MidiFileLimits, TimeBeyondThirtyTwoBitsStopsThere) {
  // Bars of absurd length: ticks stop at the largest count instead of
  // wrapping round to the start, so no note goes back in time.
  QualityOutput out;
  out.parts = {part("Bell", {bar({{event({0, 1}, {1, 1}, {pitch(60)})}}, {0xFFFF'FFFF, 1}),
                             bar({{event({0, 1}, {1, 1}, {pitch(62)})}}, {0xFFFF'FFFF, 1})})};
  const MidiFile file = write_midi(out, settings());
  EXPECT_EQ(file.note_count, 1u);  // the second note starts and ends at the end of time
}

}  // namespace
}  // namespace tolvarine::score_reader
