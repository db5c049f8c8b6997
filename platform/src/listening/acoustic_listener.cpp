/*
 * Feeds microphone sound to an AcousticTurnShared from a thread of its own. The stream's consumer
 * only pushes samples into a ring; the worker pops them in blocks and has them processed, so slow
 * processing doesn't hold up the audio callback. Errors and the end of the run are reported
 * through the shared object and finished_.
 */
#include "tolvarine/platform/listening/acoustic_listener.hpp"

#include <pthread.h>

#include <chrono>
#include <vector>

namespace tolvarine::platform::listening {
namespace {

class DeviceMicrophone : public Microphone {
 public:
  Result<MicrophoneFormat, std::string> open(audio::RawInputConsumer consumer) override {
    auto input = audio::open_raw_input_stream(std::move(consumer));
    if (!input) return tl::unexpected(std::move(input.error()));
    const MicrophoneFormat format{input->sample_rate, input->channels};
    stream_.emplace(std::move(input->stream));
    return format;
  }
  // Before open and after close there is no stream, hence no failure to report.
  std::optional<std::string> failure() const override { return stream_ ? stream_->failure() : std::nullopt; }
  void close() override { stream_.reset(); }

 private:
  std::optional<audio::AudioStream> stream_;
};

// Four seconds at 48 kHz: the worker takes the samples every few
// milliseconds, so the ring fills only when the worker is held up long.
constexpr std::size_t kRingSamples = 1 << 18;
// The most samples handed to process_block at once; a shorter block is passed as soon as it is
// there.
constexpr std::size_t kBlock = 2048;

}  // namespace

std::unique_ptr<Microphone> default_microphone() { return std::make_unique<DeviceMicrophone>(); }

AcousticListener::AcousticListener(std::shared_ptr<core::hands_free::AcousticTurnShared> shared,
                                   std::unique_ptr<Microphone> microphone)
    : shared_(std::move(shared)), microphone_(std::move(microphone)), ring_(kRingSamples) {
  try {
    // Started in the body, once the shared object, microphone and ring that run uses are set.
    thread_ = std::thread([this] { run(); });
  } catch (const std::system_error& e) {
    shared_->set_error(std::string("Could not start the microphone: ") + e.what());
    finished_ = true;
  }
}

AcousticListener::~AcousticListener() { stop(); }

// Can be called again, as the destructor does: after the first join the thread is no longer
// joinable. Samples still in the ring are not processed.
void AcousticListener::stop() {
  stop_ = true;
  if (thread_.joinable()) thread_.join();
}

void AcousticListener::run() {
  pthread_setname_np(pthread_self(), "acoustic-mic");
  auto opened = microphone_->open(
      [this](const void* samples, std::size_t frames, std::uint32_t channels, audio::SampleFormat format) {
        ring_.push_interleaved(samples, frames, channels, format);
      });
  if (!opened) {
    shared_->set_error(std::move(opened.error()));
    shared_->clear_tracker();
    finished_ = true;
    return;
  }
  // The tracker needs the device's real sample rate, known only once the microphone is open.
  shared_->start_tracker(opened->sample_rate);
  std::vector<float> block(kBlock);
  while (!stop_) {
    const std::size_t n = ring_.pop(block);
    if (n > 0) {
      shared_->process_block(std::span(block).first(n));
      continue;
    }
    // Looked at only when the ring is empty, so sound captured before a failure is processed
    // first.
    if (auto failure = microphone_->failure()) {
      shared_->set_error(std::string(kMicrophoneStopped) + *failure);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  // The microphone is closed before the tracker is cleared, and finished_ is set last, so whoever
  // sees it finds both done.
  microphone_->close();
  shared_->clear_tracker();
  finished_ = true;
}

}  // namespace tolvarine::platform::listening
