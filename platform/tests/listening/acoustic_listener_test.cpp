// The listener between a microphone and the shared state: a source playing
// a melody from its own thread, as a device callback does, in stereo 16-bit
// blocks; a microphone that is missing, and one unplugged while listening.
#include "tolvarine/platform/listening/acoustic_listener.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <thread>

namespace tolvarine::platform::listening {
namespace {

using core::hands_free::AcousticTurnShared;
using core::listening::Section;

constexpr std::uint32_t kRate = 48000;

// Eight notes, one beat each, in two groups of four; the last four carry the flag. For i = 5 that
// is beat 5, group 2, flag set. The target, 4, is the page the listener test expects to receive.
Section melody() {
  Section s;
  s.kind = Section::PageTurn;
  s.target = 4;
  const std::uint8_t notes[] = {60, 62, 64, 65, 67, 69, 71, 72};
  for (std::size_t i = 0; i < 8; ++i) s.events.push_back({{notes[i]}, double(i), 1.0, i / 4 + 1, i >= 4});
  s.end_beat = 8;
  return s;
}

// The melody at 0.5 s a beat from 0.5 s on, as interleaved stereo 16-bit.
std::vector<std::int16_t> stereo_melody(const Section& s) {
  // The last note starts at 0.5 + 7 * 0.5 = 4 s and sounds for 0.45 s, so 5.5 s holds every note
  // and ends with about a second of silence.
  std::vector<std::int16_t> out(std::size_t(5.5 * kRate) * 2, 0);
  for (const auto& e : s.events) {
    // Equal temperament around pitch 69 at 440 Hz; pitch 60 gives about 261.6 Hz.
    const double f = 440.0 * std::exp2((e.pitches[0] - 69.0) / 12.0);
    const auto first = std::size_t((0.5 + e.start_beat * 0.5) * kRate);
    for (std::size_t i = 0; i < std::size_t(0.45 * kRate); ++i) {
      const double t = double(i) / kRate;
      // A 5 ms rise avoids a click at the start, then the tone decays. The two sines together stay
      // below 1.4, so the sample stays below 8400 and fits 16 bits.
      const double v = std::min(1.0, t / 0.005) * std::exp(-2.5 * t) *
                       (std::sin(2 * std::numbers::pi * f * t) + 0.4 * std::sin(4 * std::numbers::pi * f * t));
      out[(first + i) * 2] = out[(first + i) * 2 + 1] = std::int16_t(v * 6000);
    }
  }
  return out;
}

class PlayingMicrophone : public Microphone {
 public:
  PlayingMicrophone(std::vector<std::int16_t> samples, std::optional<std::string> fail_with = std::nullopt)
      : samples_(std::move(samples)), fail_with_(std::move(fail_with)) {}
  // The thread uses this object's members, so it must be joined before they go; destroying a
  // joinable std::thread would also end the process.
  ~PlayingMicrophone() override { close(); }

  Result<MicrophoneFormat, std::string> open(audio::RawInputConsumer consumer) override {
    thread_ = std::thread([this, consumer = std::move(consumer)] {
      // The index counts single samples of both channels, hence 2 * 480 for 480 frames. The last
      // block may be shorter.
      for (std::size_t at = 0; at < samples_.size() && !closing_; at += 2 * 480) {
        consumer(samples_.data() + at, std::min<std::size_t>(480, (samples_.size() - at) / 2), 2,
                 audio::SampleFormat::Int16);
        std::this_thread::sleep_for(std::chrono::microseconds(200));  // far faster than real time
      }
      played_ = true;
    });
    return MicrophoneFormat{kRate, 2};
  }
  std::optional<std::string> failure() const override {
    // The failure shows only once delivery has ended, so the microphone opens normally and breaks
    // while in use.
    if (played_ && fail_with_) return fail_with_;
    return std::nullopt;
  }
  void close() override {
    // The flag ends the loop at its next check, then the join waits for it. A second call finds
    // nothing to join, so stopping and destruction may both close.
    closing_ = true;
    if (thread_.joinable()) thread_.join();
  }
  bool played() const { return played_; }

 private:
  std::vector<std::int16_t> samples_;
  std::optional<std::string> fail_with_;
  std::atomic<bool> closing_{false}, played_{false};
  std::thread thread_;
};

class MissingMicrophone : public Microphone {
 public:
  Result<MicrophoneFormat, std::string> open(audio::RawInputConsumer) override {
    return tl::unexpected(std::string(audio::kNoMicrophone));
  }
  std::optional<std::string> failure() const override { return std::nullopt; }
  void close() override {}
};

TEST(AcousticListener, FeedsTheTrackerFromTheDeviceThreadWithoutLosingSamples) {
  auto shared = std::make_shared<AcousticTurnShared>();
  shared->set_anchors({melody()}, 3);
  auto mic = std::make_unique<PlayingMicrophone>(stereo_melody(melody()));
  // Ownership moves to the listener, so this pointer is used only in the loop, before stop().
  PlayingMicrophone* source = mic.get();
  AcousticListener listener(shared, std::move(mic));
  std::vector<std::uint64_t> pages;
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  // Waiting for the end of playback as well as for the page makes the dropped count cover the
  // whole melody. The deadline turns a missing page into a failed check instead of a hang.
  while ((!source->played() || pages.empty()) && std::chrono::steady_clock::now() < until) {
    for (const auto p : shared->take_page_events()) pages.push_back(p);  // the UI's frame
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(pages, std::vector<std::uint64_t>{4});
  EXPECT_EQ(listener.dropped(), 0u);
  EXPECT_TRUE(shared->has_tracker());
  listener.stop();
  EXPECT_TRUE(listener.finished());
  EXPECT_FALSE(shared->has_tracker());
  EXPECT_FALSE(shared->take_error());
}

TEST(AcousticListener, AMissingOrUnpluggedMicrophoneLeavesItsReason) {
  auto shared = std::make_shared<AcousticTurnShared>();
  {
    AcousticListener listener(shared, std::make_unique<MissingMicrophone>());
    while (!listener.finished()) std::this_thread::yield();
  }
  EXPECT_EQ(shared->take_error(), "No microphone was found.");
  EXPECT_FALSE(shared->has_tracker());

  // 9600 zeros are 4800 stereo frames, 0.1 s of silence, before the failure is reported.
  AcousticListener unplugged(
      shared, std::make_unique<PlayingMicrophone>(std::vector<std::int16_t>(9600, 0), "the device stopped the stream"));
  while (!unplugged.finished()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_EQ(shared->take_error(), "The microphone stopped: the device stopped the stream");
  EXPECT_FALSE(shared->has_tracker());
}

TEST(SampleRing, DownmixesAndDropsWhatDoesNotFit) {
  // Room for four of six frames: the newest two are dropped and the older ones kept. The first
  // frame averages 0.2 and 0.4 to 0.3.
  audio::SampleRing ring(4);
  const float stereo[] = {0.2f, 0.4f, -1, 1, 0.5f, 0.5f, 1, 1, 0, 0, 3, 3};
  ring.push_interleaved(stereo, 6, 2, audio::SampleFormat::Float32);
  EXPECT_EQ(ring.dropped(), 2u);
  float out[8];
  ASSERT_EQ(ring.pop(out), 4u);
  EXPECT_FLOAT_EQ(out[0], 0.3f);
  EXPECT_FLOAT_EQ(out[1], 0.0f);
  EXPECT_FLOAT_EQ(out[3], 1.0f);
  const std::int16_t mono[] = {32767, -32767};
  // A channel count of 0 is treated as one channel, so both samples arrive. Full scale is 32767,
  // which gives exactly 1 and -1.
  ring.push_interleaved(mono, 2, 0, audio::SampleFormat::Int16);
  ASSERT_EQ(ring.pop(out), 2u);
  EXPECT_FLOAT_EQ(out[0], 1.0f);
  EXPECT_FLOAT_EQ(out[1], -1.0f);
  EXPECT_EQ(ring.pop(out), 0u);
}

}  // namespace
}  // namespace tolvarine::platform::listening
