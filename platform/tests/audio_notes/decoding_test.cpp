/*
 * Checks the audio-note decoder by feeding it files built in memory and comparing samples, rate
 * and length with the tone they came from. WAV input comes from the recorder's own encoder or from
 * wav_file, and M4A input from FFmpeg through m4a_file, so both containers pass through the same
 * decode_audio_note call. Refusals are made by damaging bytes of a good file or writing short
 * headers by hand, and are told apart by the error text.
 */
#include "tolvarine/platform/audio_notes/decoding.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include <cstring>

#include "audio_notes/clips.hpp"
#include "test_paths.hpp"
#include "tolvarine/platform/audio_notes/recording.hpp"

namespace tolvarine::platform::audio_notes {
namespace {

using testing::m4a_file;
using testing::tone;
using testing::tone_frequency;
using testing::wav_file;
using Bytes = std::vector<std::uint8_t>;
using namespace std::string_view_literals;

// Takes a view, not a C string, so that the headers below keep their zero bytes: with the sv
// suffix "RIFF\x04\0\0\0WAVE" is 12 bytes, while a plain literal would end at its first zero,
// after 5.
Bytes text_bytes(std::string_view s) { return {s.begin(), s.end()}; }

TEST(DecodeAudioNote, ARecordedNoteDecodesToItsSamples) {
  const std::vector<float> samples = {0.0f, 0.5f, -0.5f, 1.0f, -1.0f};
  auto decoded = decode_audio_note(encode_wav16(samples, 16000));
  ASSERT_TRUE(decoded) << decoded.error();
  EXPECT_EQ(decoded->sample_rate, 16000u);
  ASSERT_EQ(decoded->samples.size(), 5u);
  // One 16-bit step is the most that encoding and decoding may lose.
  for (std::size_t i = 0; i < samples.size(); ++i) EXPECT_NEAR(decoded->samples[i], samples[i], 1.0f / 32767);
  EXPECT_FLOAT_EQ(*audio_note_duration_secs(encode_wav16(tone(440, 16000, 8000), 16000)), 0.5f);
}

// Every sample layout a WAV file may have decodes to the same tone, its
// channels mixed down: a stereo file is as long as its mono one.
TEST(DecodeAudioNote, WavFilesOfOtherKinds) {
  const auto samples = tone(440, 22050, 2205);
  struct Case {
    const char* what;
    Bytes file;
    // The largest error allowed per sample: one step of a 16-bit sample, two steps of 1/128 for 8
    // bits, and only rounding for floats.
    float tolerance;
  };
  const Case cases[] = {
      {"16-bit stereo", wav_file(samples, 22050, 16, 2), 1.0f / 32767},
      {"8-bit", wav_file(samples, 22050, 8), 1.0f / 64},
      {"8-bit stereo", wav_file(samples, 22050, 8, 2), 1.0f / 64},
      {"32-bit float", wav_file(samples, 22050, 32, 1, true), 1e-6f},
      {"32-bit float, three channels", wav_file(samples, 22050, 32, 3, true), 1e-6f},
  };
  for (const Case& c : cases) {
    auto d = decode_audio_note(c.file);
    ASSERT_TRUE(d) << c.what << ": " << d.error();
    EXPECT_EQ(d->sample_rate, 22050u) << c.what;
    ASSERT_EQ(d->samples.size(), samples.size()) << c.what;
    for (std::size_t i = 0; i < samples.size(); ++i) ASSERT_NEAR(d->samples[i], samples[i], c.tolerance) << c.what;
  }
  // An empty data chunk holds no recording.
  auto empty = decode_audio_note(encode_wav16({}, 16000));
  ASSERT_FALSE(empty);
  EXPECT_EQ(empty.error(), kEmptyRecording);
  // A data chunk cut short keeps the whole samples that are there.
  Bytes cut = encode_wav16(samples, 22050);
  // The 2205 samples take 4410 bytes. With 3 gone, 4407 remain, which is 2203 whole samples and
  // one odd byte, so two samples are lost although the header still promises all of them.
  cut.resize(cut.size() - 3);
  auto d = decode_audio_note(cut);
  ASSERT_TRUE(d) << d.error();
  EXPECT_EQ(d->samples.size(), samples.size() - 2);
}

TEST(DecodeAudioNote, BrokenBytesAreRefusedWithAReason) {
  Bytes no_format = text_bytes("RIFF\x04\0\0\0WAVEdata\0\0\0\0"sv);
  Bytes bad_tag = encode_wav16(tone(440, 8000, 10), 8000);
  bad_tag[20] = 2;  // ADPCM
  auto with_rate = [](std::uint32_t rate) {
    Bytes b = encode_wav16(tone(440, 8000, 10), 8000);
    // The sample rate is a little-endian 32-bit field at byte 24, so the lowest byte goes first.
    // The byte rate after it is left as it was.
    for (int i = 0; i < 4; ++i) b[24 + i] = static_cast<std::uint8_t>(rate >> (8 * i));
    return b;
  };
  Bytes float_16 = wav_file(tone(440, 8000, 10), 8000, 32, 1, true);
  float_16[34] = 16;  // 16-bit float samples
  // The literal is split because a hex escape takes every hex digit that follows: written in one
  // piece, \x08 would swallow the f of ftyp. The next literal is split for the same reason.
  Bytes short_ftyp = text_bytes(
      "\0\0\0\x08"
      "ftyp"sv);
  Bytes not_mp4 = text_bytes(
      "\0\0\0\x18"
      "ftypM4A junk that is no movie at all"sv);
  Bytes m4a = m4a_file(tone(440, 44100, 44100), 44100, 1);
  Bytes cut_m4a(m4a.begin(), m4a.begin() + 60);
  const struct {
    const char* name;
    Bytes bytes;
    std::string_view message;
  } cases[] = {
      {"nothing", {}, "Failed to decode audio: no RIFF tag found"},
      {"text", text_bytes("hello, this is not a sound"), "Failed to decode audio: no RIFF tag found"},
      {"riff without wave", text_bytes("RIFF\0\0\0\0AVI LIST"sv), "Failed to decode audio: no WAVE tag found"},
      {"data before format", no_format, "Failed to decode audio: the data chunk comes before the format chunk"},
      {"compressed wav", bad_tag, "Failed to decode audio: unsupported sample format 2"},
      {"rate 0", with_rate(0), "Failed to decode audio: the header gives a sample rate of 0 Hz"},
      {"rate 2^32 - 1", with_rate(4294967295u),
       "Failed to decode audio: the header gives a sample rate of 4294967295 Hz"},
      {"16-bit float", float_16, "Failed to decode audio: 16-bit float samples are not read here"},
      {"short ftyp", short_ftyp, "M4A probe failed: "},
      {"ftyp junk", not_mp4, "M4A probe failed: "},
      {"cut m4a", cut_m4a, "M4A "},
  };
  for (const auto& c : cases) {
    auto d = decode_audio_note(c.bytes);
    ASSERT_FALSE(d) << c.name;
    // Only the start is compared, since an M4A message goes on with details after its prefix. The
    // cut M4A asks just for "M4A ", which leaves open the stage at which it fails.
    EXPECT_EQ(d.error().substr(0, c.message.size()), c.message) << c.name << ": " << d.error();
    // The duration must be refused for the same bytes, so a caller can't get a length for a note
    // that won't decode.
    EXPECT_FALSE(audio_note_duration_secs(c.bytes)) << c.name;
  }
}

// A file whose sample tables ask FFmpeg for gigabytes (found by the fuzzer)
// fails with a reason instead of taking the memory.
TEST(DecodeAudioNote, AnM4aAskingForGigabytesIsRefused) {
  std::ifstream in(
      std::string(TOLVARINE_SOURCE_DIR) + "/platform/fuzz/corpus/audio_note_decoding/tables_asking_gigabytes",
      std::ios::binary);
  const Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A corpus file that is missing reads as no bytes, which would be refused for another reason;
  // this stops the test first.
  ASSERT_FALSE(bytes.empty());
  auto d = decode_audio_note(bytes);
  ASSERT_FALSE(d);
  EXPECT_EQ(d.error().substr(0, 4), "M4A ") << d.error();
}

TEST(DecodeAudioNote, AnM4aFromFfmpegDecodesToItsToneAndLength) {
  for (int channels : {1, 2}) {
    const auto samples = tone(440, 44100, 44100);
    auto decoded = decode_audio_note(m4a_file(samples, 44100, channels));
    ASSERT_TRUE(decoded) << decoded.error();
    EXPECT_EQ(decoded->sample_rate, 44100u);
    // The encoder's priming and its last frame's padding, at most two frames
    // of 1024: a stereo track is mixed down, not doubled.
    EXPECT_GE(decoded->samples.size(), samples.size());
    EXPECT_LE(decoded->samples.size(), samples.size() + 2048) << channels;
    // Leaves out 4096 samples at each end, beyond the 2048 of priming and padding, so only steady
    // tone is measured. The size check above matters here: 44100 samples or more leave at least
    // 35908.
    const std::vector<float> middle(decoded->samples.begin() + 4096, decoded->samples.end() - 4096);
    EXPECT_NEAR(tone_frequency(middle, 44100), 440.0, 2.0) << channels;
    float peak = 0;
    for (float s : middle) peak = std::max(peak, std::abs(s));
    // Both channels hold the same tone, so averaging them keeps the peak at 0.5, while adding them
    // would bring it near 1.
    EXPECT_NEAR(peak, 0.5f, 0.05f) << channels;
  }
}

}  // namespace
}  // namespace tolvarine::platform::audio_notes
