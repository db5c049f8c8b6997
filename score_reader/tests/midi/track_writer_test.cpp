/*
 * Checks the byte-level pieces of a MIDI export against values worked out by hand. The lower
 * helpers come first, variable-length numbers and then meta events, because a track chunk is built
 * from both; the track test then compares a complete chunk byte for byte. Tempo, channel choice
 * and the playback form of a bar are tested apart as plain mappings from input to result. The
 * tests share no state, so each can be run or changed alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tolvarine/score_reader/midi/midi_file.hpp"

namespace tolvarine::score_reader {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Each byte carries seven bits, highest group first, with the top bit set on all but the last. 200
// is 1 * 128 + 72, hence 0x81 0x48.
TEST(MidiVlq, ValuesAtTheEdgesOfEachByteCount) {
  struct Case {
    std::uint32_t value;
    Bytes bytes;
  };
  const std::vector<Case> cases = {
      {0, {0x00}},
      {127, {0x7F}},
      {128, {0x81, 0x00}},
      {200, {0x81, 0x48}},
      {16383, {0xFF, 0x7F}},
      {16384, {0x81, 0x80, 0x00}},
      {1u << 21, {0x81, 0x80, 0x80, 0x00}},
      {(1u << 28) - 1, {0xFF, 0xFF, 0xFF, 0x7F}},
      // Four bytes are all a file may hold: larger values stop at the largest.
      {1u << 28, {0xFF, 0xFF, 0xFF, 0x7F}},
      {0xFFFF'FFFF, {0xFF, 0xFF, 0xFF, 0x7F}},
  };
  for (const Case& c : cases) {
    // The byte already in the buffer must survive: the function appends and does not clear what
    // was written before.
    Bytes out{0xAA};
    write_vlq(out, c.value);
    Bytes want{0xAA};
    want.insert(want.end(), c.bytes.begin(), c.bytes.end());
    EXPECT_EQ(out, want) << c.value;
  }
}

TEST(MidiMetaEvent, LengthIsAVariableLengthQuantity) {
  const Bytes text{'F', 'l'};
  EXPECT_EQ(midi_meta_event(0x03, text), (Bytes{0xFF, 0x03, 0x02, 'F', 'l'}));
  const Bytes long_text(200, 'a');
  // 200 bytes of text need a two-byte length, so the text starts at index 4 and not 3.
  const Bytes event = midi_meta_event(0x03, long_text);
  ASSERT_EQ(event.size(), 4u + 200u);
  EXPECT_EQ((Bytes{event[0], event[1], event[2], event[3]}), (Bytes{0xFF, 0x03, 0x81, 0x48}));
  EXPECT_EQ(midi_meta_event(0x2F, {}), (Bytes{0xFF, 0x2F, 0x00}));
}

TEST(MidiTrack, RunningStatusSortingAndChunk) {
  // Out of order on purpose; equal ticks keep their order.
  const std::vector<TrackEvent> events = {
      {480, {0x80, 60, 0}},        {0, {0xFF, 0x03, 0x01, 'x'}},
      {0, {0x90, 60, 0x50}},       {0, {0x90, 64, 0x50}},  // same status: written without it
      {480, {0x80, 64, 0}},                                // same status as the off before it
      {480, {0xFF, 0x01, 0x00}},   {480, {0x80, 67, 0}},   // after a meta event: status again
      {200'000, {0x91, 67, 0x50}},
  };
  Bytes out;
  write_midi_track(out, events);
  // Events hold absolute ticks, the file holds differences: 480 is 3 * 128 + 96, hence 0x83 0x60.
  // The end of track is added by the writer; the event list has none.
  const Bytes body = {
      0x00, 0xFF, 0x03, 0x01, 'x',        // name at 0
      0x00, 0x90, 60,   0x50,             //
      0x00, 64,   0x50,                   // running status
      0x83, 0x60, 0x80, 60,   0,          // delta 480
      0x00, 64,   0,                      //
      0x00, 0xFF, 0x01, 0x00,             //
      0x00, 0x80, 67,   0,                //
      0x8C, 0x96, 0x60, 0x91, 67,  0x50,  // delta 199,520
      0x00, 0xFF, 0x2F, 0x00,             // end of track
  };
  // The chunk length is four bytes, high byte first. One cast byte is enough while the body, 38
  // bytes here, stays below 256.
  Bytes want = {'M', 'T', 'r', 'k', 0, 0, 0, static_cast<std::uint8_t>(body.size())};
  want.insert(want.end(), body.begin(), body.end());
  EXPECT_EQ(out, want);
}

TEST(MidiTempo, MicrosecondsPerQuarterFitThreeBytes) {
  struct Case {
    std::uint16_t bpm;
    std::uint32_t us;
  };
  // 60,000,000 divided by the tempo, rounded down: 65535 gives 915.5 and so 915. At 3 the quotient
  // is 20,000,000, above the 16,777,215 that three bytes hold.
  const std::vector<Case> cases = {
      {120, 500'000},
      {80, 750'000},
      {4, 15'000'000},
      {65535, 915},
      // Slower than three bytes hold, or no tempo at all: the slowest there is.
      {3, 0xFF'FFFF},
      {1, 0xFF'FFFF},
      {0, 0xFF'FFFF},
  };
  for (const Case& c : cases) EXPECT_EQ(midi_tempo_microseconds(c.bpm), c.us) << c.bpm;
}

TEST(MidiChannel, PitchedPartsNeverTakeThePercussionChannel) {
  struct Case {
    std::size_t part;
    bool percussion;
    std::uint8_t channel;
  };
  // Pitched parts go round the fifteen channels other than 9: part 9 moves on to 10, part 15
  // starts again at 0, and part 24 (15 + 9) is at 10 once more.
  const std::vector<Case> cases = {
      {0, false, 0},  {8, false, 8},   {9, false, 10},  {14, false, 15}, {15, false, 0},
      {23, false, 8}, {24, false, 10}, {29, false, 15}, {0, true, 9},    {24, true, 9},
  };
  for (const Case& c : cases) EXPECT_EQ(midi_channel(c.part, c.percussion), c.channel) << c.part;
  for (std::size_t p = 0; p < 100; ++p) EXPECT_NE(midi_channel(p, false), MIDI_PERCUSSION_CHANNEL) << p;
}

TEST(MidiBarForm, MarksOfTheMeasure) {
  using Sign = JumpKind::Sign;
  PartMeasure m;
  m.ending = std::vector<std::uint8_t>{1, 2};
  m.repeat_forward = true;
  m.repeat_backward = true;
  m.movement_start = true;
  m.jumps = {{Sign::Segno, JumpEnd::End}, {Sign::Fine, JumpEnd::End},   {Sign::DaCapo, JumpEnd::Fine},
             {Sign::Coda, JumpEnd::End},  {Sign::ToCoda, JumpEnd::End}, {Sign::DalSegno, JumpEnd::Coda}};
  PlayBar want;
  want.passes = std::vector<std::uint8_t>{1, 2};
  want.repeat_start = want.repeat_end = want.movement_start = true;
  want.segno = want.fine = want.coda = want.to_coda = true;
  want.jump = BarJump::DalSegno;  // the last jump of the list
  want.jump_to = JumpEnd::Coda;
  EXPECT_EQ(bar_form(m), want);
  EXPECT_EQ(bar_form(PartMeasure{}), PlayBar{});
}

}  // namespace
}  // namespace tolvarine::score_reader
