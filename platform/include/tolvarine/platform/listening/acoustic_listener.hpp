#pragma once
// The acoustic page turn's listener: the microphone's device callback only
// averages each block to mono into a lock-free ring, and the listener's own
// thread takes the samples from there and feeds them to the shared state
// (its tracker and sound check) under the state's lock. So the callback
// never waits for the UI, which takes that lock every frame, and never
// allocates. A microphone that fails to open, or stops by itself (unplugged),
// leaves its reason in the shared state for the UI, and the tracker goes.

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "tolvarine/base/result.hpp"
#include "tolvarine/core/hands_free/acoustic_turn.hpp"
#include "tolvarine/platform/audio/sample_ring.hpp"
#include "tolvarine/platform/audio/stream.hpp"

namespace tolvarine::platform::listening {

struct MicrophoneFormat {
  std::uint32_t sample_rate = 0;
  std::uint32_t channels = 0;
};

// Where the listener's blocks come from: the default input device, or a
// source a test drives from a thread of its own.
class Microphone {
 public:
  virtual ~Microphone() = default;
  virtual Result<MicrophoneFormat, std::string> open(audio::RawInputConsumer consumer) = 0;
  // Why the source stopped by itself, once it has.
  virtual std::optional<std::string> failure() const = 0;
  virtual void close() = 0;
};

std::unique_ptr<Microphone> default_microphone();

inline constexpr std::string_view kMicrophoneStopped = "The microphone stopped: ";

class AcousticListener {
 public:
  // Starts the listener's thread; its failures reach the shared state.
  AcousticListener(std::shared_ptr<core::hands_free::AcousticTurnShared> shared,
                   std::unique_ptr<Microphone> microphone);
  ~AcousticListener();
  AcousticListener(const AcousticListener&) = delete;
  AcousticListener& operator=(const AcousticListener&) = delete;

  // Ends the thread (within a few milliseconds) and closes the microphone.
  void stop();
  bool finished() const { return finished_; }
  // Samples the ring had no room for: the listener fell behind.
  std::uint64_t dropped() const { return ring_.dropped(); }

 private:
  void run();

  std::shared_ptr<core::hands_free::AcousticTurnShared> shared_;
  std::unique_ptr<Microphone> microphone_;
  audio::SampleRing ring_;
  std::atomic<bool> stop_{false};
  std::atomic<bool> finished_{false};
  std::thread thread_;
};

}  // namespace tolvarine::platform::listening
