#pragma once
// A fixed ring of mono samples between one producer (an input stream's
// device callback) and one consumer (a worker thread), without locks and
// without allocating after it is made. The producer averages each block's
// interleaved frames into the ring as it writes; what does not fit is
// dropped and counted, never waited for.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "tolvarine/platform/audio/samples.hpp"

namespace tolvarine::platform::audio {

class SampleRing {
 public:
  // Room for at least `capacity` samples (rounded up to a power of two).
  explicit SampleRing(std::size_t capacity);

  // Producer side.
  void push(std::span<const float> mono);
  void push_interleaved(const void* samples, std::size_t frames, std::uint32_t channels, SampleFormat format);

  // Consumer side: moves up to out.size() samples into `out`; returns how many.
  std::size_t pop(std::span<float> out);

  std::size_t capacity() const { return mask_ + 1; }
  std::uint64_t dropped() const { return dropped_.load(std::memory_order_relaxed); }

 private:
  std::unique_ptr<float[]> data_;
  std::size_t mask_;
  alignas(64) std::atomic<std::uint64_t> head_{0};  // written by the producer
  alignas(64) std::atomic<std::uint64_t> tail_{0};  // written by the consumer
  std::atomic<std::uint64_t> dropped_{0};
};

}  // namespace tolvarine::platform::audio
