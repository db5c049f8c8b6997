#include "chunk_memory.hpp"

#include <sys/mman.h>

#include <cstdint>
#include <new>

namespace tolvarine::crdt::detail {

namespace {
constexpr std::size_t kHuge = std::size_t{2} << 20;
// Chunks from this size on are mapped: a huge page the document fills only
// partly then costs little beside what it holds.
constexpr std::size_t kMapped = std::size_t{4} << 20;
std::size_t round_up(std::size_t n, std::size_t to) { return (n + to - 1) / to * to; }
}  // namespace

void* take_chunk(std::size_t bytes) {
  if (bytes < kMapped) return ::operator new(bytes);
  std::size_t size = round_up(bytes, kHuge);
  // Map one huge page more and cut the ends so the chunk starts on a 2 MiB boundary.
  void* got = mmap(nullptr, size + kHuge, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (got == MAP_FAILED) throw std::bad_alloc();
  auto at = reinterpret_cast<std::uintptr_t>(got);
  std::uintptr_t start = round_up(at, kHuge);
  if (start > at) munmap(got, start - at);
  if (std::size_t tail = (at + size + kHuge) - (start + size); tail > 0)
    munmap(reinterpret_cast<void*>(start + size), tail);
  void* p = reinterpret_cast<void*>(start);
  // Only whole huge pages of the chunk: a part one would hold only partly
  // stays in small pages, backed no further than it is used. This is only
  // advice; without huge pages the chunk works the same.
  madvise(p, bytes / kHuge * kHuge, MADV_HUGEPAGE);
  return p;
}

void release_chunk(void* p, std::size_t bytes) noexcept {
  if (bytes < kMapped) {
    ::operator delete(p);
    return;
  }
  munmap(p, round_up(bytes, kHuge));
}

}  // namespace tolvarine::crdt::detail
