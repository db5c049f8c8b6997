/*
 * Tests a recording from capture to finished file: resampling, the 16-bit WAV encoding, the level
 * bars shown meanwhile and the limit on length. Mode 1 gives a synthetic tone whose amount follows
 * the clock passed in, so moving a HandClock stands for time spent recording. Mode 2 has no
 * device, which lets the level tests fill the recorder's buffer by hand. Finishing takes ownership
 * of the recorder, so whatever a test wants to know of it is asked before.
 */
#include "tolvarine/platform/audio_notes/recording.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "audio_notes/clips.hpp"
#include "tolvarine/platform/audio_notes/decoding.hpp"

namespace tolvarine::platform::audio_notes {
namespace {

using namespace std::chrono_literals;

// A clock the test moves by hand.
struct HandClock {
  Instant at = Instant{} + 1000s;
  // The returned function holds a pointer to this clock, so the clock must stay in place and
  // outlive the recorder that uses it; the tests declare it first.
  std::function<Instant()> fn() {
    return [this] { return at; };
  }
};

std::uint32_t u32_at(const std::vector<std::uint8_t>& b, std::size_t at) {
  // Little-endian. The top byte is cast before its shift because it would otherwise be promoted to
  // a signed int and shifted into the sign bit. There is no range check: at + 3 must lie inside b.
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}
std::int16_t i16_at(const std::vector<std::uint8_t>& b, std::size_t at) {
  return static_cast<std::int16_t>(b[at] | (b[at + 1] << 8));
}

void expect_near(const std::vector<float>& got, const std::vector<float>& want) {
  // A failed ASSERT leaves only this helper, not the test that called it, but it does keep the
  // loop from reading past the shorter vector.
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-6f) << i;
}

TEST(ResampleAudio, BoxFilterDownAndInterpolationUp) {
  std::vector<float> ramp(48000);
  // 48000 to 16000 Hz joins three samples into one, and any three in a row here hold 0, 1 and 2.
  // Averaging gives 1 everywhere, while merely picking every third sample would give all zeros.
  for (std::size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<float>(i % 3);
  const auto down = resample_audio(ramp, 48000, 16000);
  ASSERT_EQ(down.size(), 16000u);
  for (float v : down) ASSERT_FLOAT_EQ(v, 1.0f);  // the mean of 0, 1 and 2

  const std::vector<float> ones(44100, 1.0f);
  // The ratio 2.75625 is not whole, yet one second in must still be one second out.
  EXPECT_EQ(resample_audio(ones, 44100, 16000).size(), 16000u);

  const std::vector<float> up_in = {0.0f, 1.0f, 2.0f, 3.0f};
  const auto up = resample_audio(up_in, 8000, 16000);
  // Each output steps half an input sample. The last one falls at 3.5, where there is no
  // right-hand neighbour, so the final sample is repeated.
  EXPECT_EQ(up, (std::vector<float>{0.0f, 0.5f, 1.0f, 1.5f, 2.0f, 2.5f, 3.0f, 3.0f}));

  // Unchanged copies.
  for (auto [from, to] : {std::pair{0u, 16000u}, {16000u, 0u}, {16000u, 16000u}})
    EXPECT_EQ(resample_audio(up_in, from, to), up_in);
  EXPECT_TRUE(resample_audio({}, 48000, 16000).empty());
}

TEST(FinishAudioRecording, WavHeaderAndSampleScaling) {
  // Loud samples are clamped to ±1 before scaling by 32767, and fractions are cut toward zero: 0.5
  // gives 16383.5 and so 16383, -0.25 gives -8191.75 and so -8191. NaN becomes silence.
  const auto wav = encode_wav16(std::vector<float>{1.5f, -1.5f, 0.5f, -0.25f, NAN}, 16000);
  ASSERT_EQ(wav.size(), 54u);
  EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
  // The RIFF size leaves out its own 8-byte tag and size: 54 - 8 = 46.
  EXPECT_EQ(u32_at(wav, 4), 46u);
  EXPECT_EQ(std::string(wav.begin() + 8, wav.begin() + 16), "WAVEfmt ");
  EXPECT_EQ(u32_at(wav, 16), 16u);
  EXPECT_EQ(u32_at(wav, 20), 1u | (1u << 16));  // PCM, one channel
  EXPECT_EQ(u32_at(wav, 24), 16000u);
  EXPECT_EQ(u32_at(wav, 28), 32000u);
  // Two 16-bit fields read as one number: 2 bytes per frame in the low half, 16 bits per sample in
  // the high half.
  EXPECT_EQ(u32_at(wav, 32), 2u | (16u << 16));
  EXPECT_EQ(std::string(wav.begin() + 36, wav.begin() + 40), "data");
  EXPECT_EQ(u32_at(wav, 40), 10u);
  EXPECT_EQ(i16_at(wav, 44), 32767);
  EXPECT_EQ(i16_at(wav, 46), -32767);
  EXPECT_EQ(i16_at(wav, 48), 16383);
  EXPECT_EQ(i16_at(wav, 50), -8191);
  EXPECT_EQ(i16_at(wav, 52), 0);
}

TEST(FinishAudioRecording, WithoutADeviceTheFileIsEmpty) {
  for (std::uint8_t mode : {2, 200}) {
    auto recorder = start_audio_recording(mode);
    EXPECT_FALSE(recorder->stream);
    EXPECT_FALSE(recorder->device_name);
    EXPECT_EQ(recorder->sample_rate, 44100u);
    EXPECT_TRUE(recording_has_signal(*recorder));  // too early to tell
    auto wav = finish_audio_recording(std::move(recorder));
    ASSERT_TRUE(wav);
    ASSERT_EQ(wav->size(), 44u);
    EXPECT_EQ(u32_at(*wav, 40), 0u);
    EXPECT_EQ(u32_at(*wav, 4), 36u);
  }
}

TEST(FinishAudioRecording, SyntheticInputIsATone) {
  HandClock clock;
  auto at_once = start_audio_recording(1, clock.fn());
  EXPECT_EQ(at_once->device_name, "Synthetic input");
  EXPECT_EQ(at_once->sample_rate, 48000u);
  auto short_wav = finish_audio_recording(std::move(at_once));
  ASSERT_TRUE(short_wav);
  // Even with no time passed the synthetic input gives 10 ms of sound; 160 samples of 2 bytes make
  // 320.
  EXPECT_EQ(u32_at(*short_wav, 40), 320u);  // 480 samples at 48000 Hz give 160

  auto recorder = start_audio_recording(1, clock.fn());
  clock.at += 300ms;
  EXPECT_TRUE(recording_has_signal(*recorder));
  clock.at += 1700ms;
  auto wav = finish_audio_recording(std::move(recorder));
  ASSERT_TRUE(wav);
  auto decoded = decode_audio_note(*wav);
  ASSERT_TRUE(decoded) << decoded.error();
  EXPECT_EQ(decoded->sample_rate, 16000u);
  EXPECT_EQ(decoded->samples.size(), 32000u);
  EXPECT_NEAR(testing::tone_frequency(decoded->samples, 16000), 440.0, 0.5);
  float peak = 0;
  for (float s : decoded->samples) peak = std::max(peak, std::abs(s));
  EXPECT_NEAR(peak, 0.3f, 0.01f);
}

TEST(RecordingLevelBars, LastHalfSecondScaledToItsPeak) {
  HandClock clock;
  auto recorder = start_audio_recording(2, clock.fn());
  // At 1000 Hz the half-second window is exactly 500 samples, which keeps the numbers below easy
  // to follow.
  recorder->sample_rate = 1000;
  auto& s = recorder->buffer->samples;
  // Nothing captured: the idle wave, within ±0.5.
  for (float b : recording_level_bars(*recorder, 120)) EXPECT_LE(std::abs(b), 0.5f);

  // Fewer samples than bars: one sample a bar, the rest 0, then scaled.
  s = {0.5f, -0.25f};
  // The highest bar is brought to 0.8 and the others keep their ratio to it: 0.25 / 0.5 * 0.8 =
  // 0.4.
  expect_near(recording_level_bars(*recorder, 4), {0.8f, 0.4f, 0.0f, 0.0f});
  // Only the last half second (500 of 1000 Hz) counts: a loud start is gone.
  s.assign(1000, 0.0f);
  std::fill(s.begin(), s.begin() + 500, 0.9f);
  std::fill(s.begin() + 750, s.end(), 0.2f);
  // The window is samples 500 to 999: 250 of silence, then 250 at 0.2, which is the peak and so
  // becomes 0.8.
  expect_near(recording_level_bars(*recorder, 2), {0.0f, 0.8f});
  // Near silence stays unscaled.
  s.assign(1000, 0.0005f);
  for (float b : recording_level_bars(*recorder, 5)) EXPECT_FLOAT_EQ(b, 0.0005f);
  EXPECT_FALSE(recording_has_signal(*recorder));
  s.back() = 0.5f;
  // One loud sample is enough to count as a signal.
  EXPECT_TRUE(recording_has_signal(*recorder));
  // Asking for no bars still gives one.
  EXPECT_EQ(recording_level_bars(*recorder, 0).size(), 1u);
}

TEST(RecordingLevelBars, BarsOfAWindow) {
  const std::vector<float> window = {3, 4, 0, 0, 1};
  // Two samples go to a bar. The first is sqrt((9 + 16) / 2); the third has a single sample left
  // and is averaged over that one, giving 1; the fourth has none and is 0.
  const auto bars = bar_rms_levels(window, 2, 4);
  ASSERT_EQ(bars.size(), 4u);
  EXPECT_FLOAT_EQ(bars[0], std::sqrt(12.5f));
  EXPECT_FLOAT_EQ(bars[1], 0.0f);
  EXPECT_FLOAT_EQ(bars[2], 1.0f);
  EXPECT_FLOAT_EQ(bars[3], 0.0f);
}

}  // namespace
}  // namespace tolvarine::platform::audio_notes

namespace tolvarine::platform::audio_notes {
namespace {

TEST(AudioRecording, ARecordingLeftRunningKeepsOnlyItsLimit) {
  // Two hours with nobody stopping it: the capture holds 31 seconds and says
  // it is full; the file is those 31 seconds.
  HandClock clock;
  auto recorder = start_audio_recording(1, clock.fn());
  clock.at += 20s;
  EXPECT_FALSE(recording_full(*recorder));
  clock.at += 2h;
  EXPECT_TRUE(recording_full(*recorder));
  {
    // The guard sits in its own block because the mutex belongs to the recorder's buffer, and the
    // recorder is handed away right after.
    std::lock_guard lock(recorder->buffer->mutex);
    EXPECT_EQ(recorder->buffer->samples.size(), std::size_t{48000} * kCaptureSeconds);
  }
  auto wav = finish_audio_recording(std::move(recorder));
  ASSERT_TRUE(wav);
  EXPECT_EQ(u32_at(*wav, 40), 2u * 16000 * kCaptureSeconds);
}

}  // namespace
}  // namespace tolvarine::platform::audio_notes
