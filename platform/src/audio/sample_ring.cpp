/*
 * Hands audio samples from one pushing thread to one popping thread without a lock. The push
 * methods alone advance head_ and pop() alone advances tail_, so each side must stay on a single
 * thread. Both are running totals, turned into buffer places by the mask. When the buffer is full
 * the newest samples are dropped and counted.
 */
#include "tolvarine/platform/audio/sample_ring.hpp"

#include <algorithm>
#include <bit>

namespace tolvarine::platform::audio {

// Rounded up to a power of two so that the mask can replace a division: 1000 becomes 1024 with
// mask 1023, and position 1030 lands at 6.
SampleRing::SampleRing(std::size_t capacity)
    : data_(std::make_unique<float[]>(std::bit_ceil(std::max<std::size_t>(capacity, 2)))),
      mask_(std::bit_ceil(std::max<std::size_t>(capacity, 2)) - 1) {}

void SampleRing::push(std::span<const float> mono) {
  const std::uint64_t head = head_.load(std::memory_order_relaxed);
  const std::uint64_t tail = tail_.load(std::memory_order_acquire);
  const std::size_t room = capacity() - static_cast<std::size_t>(head - tail);
  const std::size_t n = std::min(room, mono.size());
  for (std::size_t i = 0; i < n; ++i) data_[(head + i) & mask_] = mono[i];
  // Released after the samples are written, so pop() cannot see the new head before them.
  head_.store(head + n, std::memory_order_release);
  if (n < mono.size()) dropped_.fetch_add(mono.size() - n, std::memory_order_relaxed);
}

void SampleRing::push_interleaved(const void* samples, std::size_t frames, std::uint32_t channels,
                                  SampleFormat format) {
  // Zero channels count as one, which avoids a division by zero below.
  const std::uint32_t c = channels == 0 ? 1 : channels;
  const std::uint64_t head = head_.load(std::memory_order_relaxed);
  const std::uint64_t tail = tail_.load(std::memory_order_acquire);
  const std::size_t room = capacity() - static_cast<std::size_t>(head - tail);
  const std::size_t n = std::min(room, frames);
  const auto mix = [&](const auto* in) {
    for (std::size_t f = 0; f < n; ++f) {
      float sum = 0;
      for (std::uint32_t k = 0; k < c; ++k) sum += sample_to_float(in[f * c + k]);
      // Channels are averaged: 0.5 and 0.25 give 0.375.
      data_[(head + f) & mask_] = sum / static_cast<float>(c);
    }
  };
  switch (format) {
    case SampleFormat::Float32: mix(static_cast<const float*>(samples)); break;
    case SampleFormat::Int16: mix(static_cast<const std::int16_t*>(samples)); break;
    case SampleFormat::UInt16: mix(static_cast<const std::uint16_t*>(samples)); break;
  }
  head_.store(head + n, std::memory_order_release);
  if (n < frames) dropped_.fetch_add(frames - n, std::memory_order_relaxed);
}

std::size_t SampleRing::pop(std::span<float> out) {
  const std::uint64_t tail = tail_.load(std::memory_order_relaxed);
  const std::uint64_t head = head_.load(std::memory_order_acquire);
  const std::size_t n = std::min(static_cast<std::size_t>(head - tail), out.size());
  for (std::size_t i = 0; i < n; ++i) out[i] = data_[(tail + i) & mask_];
  // Frees the places only after they are copied out.
  tail_.store(tail + n, std::memory_order_release);
  return n;
}

}  // namespace tolvarine::platform::audio
