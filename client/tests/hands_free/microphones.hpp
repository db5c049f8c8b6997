#pragma once
// Microphones of the tests for the acoustic page turn's listener: one whose
// device thread plays given samples, one that is missing.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tolvarine/platform/audio/stream.hpp"
#include "tolvarine/platform/listening/acoustic_listener.hpp"

namespace tolvarine::client::hands_free {

using tolvarine::Result;
using tolvarine::platform::listening::Microphone;
using tolvarine::platform::listening::MicrophoneFormat;

inline constexpr std::uint32_t kRate = 48000;

// A microphone whose device thread plays samples.
class PlayingMicrophone : public Microphone {
 public:
  explicit PlayingMicrophone(std::vector<float> samples, std::shared_ptr<std::atomic<bool>> played = nullptr)
      : samples_(std::move(samples)), played_(std::move(played)) {}
  ~PlayingMicrophone() override { close(); }
  Result<MicrophoneFormat, std::string> open(tolvarine::platform::audio::RawInputConsumer consumer) override {
    thread_ = std::thread([this, consumer = std::move(consumer)] {
      for (std::size_t at = 0; at < samples_.size() && !closing_; at += 480) {
        consumer(samples_.data() + at, std::min<std::size_t>(480, samples_.size() - at), 1,
                 tolvarine::platform::audio::SampleFormat::Float32);
        // About five times real time: the listener keeps up and drops nothing.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
      }
      if (played_) *played_ = true;
    });
    return MicrophoneFormat{kRate, 1};
  }
  std::optional<std::string> failure() const override { return std::nullopt; }
  void close() override {
    closing_ = true;
    if (thread_.joinable()) thread_.join();
  }

 private:
  std::vector<float> samples_;
  std::shared_ptr<std::atomic<bool>> played_;
  std::atomic<bool> closing_{false};
  std::thread thread_;
};

class MissingMicrophone : public Microphone {
 public:
  Result<MicrophoneFormat, std::string> open(tolvarine::platform::audio::RawInputConsumer) override {
    return tl::unexpected(std::string(tolvarine::platform::audio::kNoMicrophone));
  }
  std::optional<std::string> failure() const override { return std::nullopt; }
  void close() override {}
};

}  // namespace tolvarine::client::hands_free
