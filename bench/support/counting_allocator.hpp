#pragma once
// Counts the bytes a benchmark holds and the blocks it asks for: every
// operator new of the program goes through here, so that `counted_peak()` is
// the most asked for and not yet given back since the last
// `reset_counted_peak()`, and `counted_allocations()` the blocks asked for
// since the start.
// Include it in exactly one file of a benchmark executable (it replaces the
// global operators new and delete).

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace {

std::atomic<std::int64_t> g_live{0};
std::atomic<std::int64_t> g_peak{0};
std::atomic<std::uint64_t> g_allocations{0};

void note_allocation(std::int64_t bytes) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  const std::int64_t now = g_live.fetch_add(bytes) + bytes;
  std::int64_t peak = g_peak.load();
  while (now > peak && !g_peak.compare_exchange_weak(peak, now)) {
  }
}

// Each block carries its size in front of it.
constexpr std::size_t kHeader = alignof(std::max_align_t);

void* counted_new(std::size_t size) {
  void* raw = std::malloc(size + kHeader);
  if (!raw) throw std::bad_alloc();
  *static_cast<std::size_t*>(raw) = size;
  note_allocation(static_cast<std::int64_t>(size));
  return static_cast<char*>(raw) + kHeader;
}

void counted_delete(void* p) noexcept {
  if (!p) return;
  void* raw = static_cast<char*>(p) - kHeader;
  g_live.fetch_sub(static_cast<std::int64_t>(*static_cast<std::size_t*>(raw)));
  std::free(raw);
}

}  // namespace

// Not inlined: GCC would otherwise pair the free inside with the new
// expressions it inlines into and warn of a mismatch that is not one.
[[gnu::noinline]] void* operator new(std::size_t size) { return counted_new(size); }
[[gnu::noinline]] void* operator new[](std::size_t size) { return counted_new(size); }
[[gnu::noinline]] void operator delete(void* p) noexcept { counted_delete(p); }
[[gnu::noinline]] void operator delete[](void* p) noexcept { counted_delete(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { counted_delete(p); }
[[gnu::noinline]] void operator delete[](void* p, std::size_t) noexcept { counted_delete(p); }

namespace {

// Starts a new peak at what is held now; returns that amount.
[[maybe_unused]] std::int64_t reset_counted_peak() {
  const std::int64_t now = g_live.load();
  g_peak.store(now);
  return now;
}
[[maybe_unused]] std::int64_t counted_peak() { return g_peak.load(); }
[[maybe_unused]] std::uint64_t counted_allocations() { return g_allocations.load(); }

}  // namespace
