#pragma once
// Memory for the store's long-lived chunks. A chunk of 4 MiB or more is
// mapped on its own, aligned to 2 MiB, its whole 2 MiB pieces marked for
// transparent huge pages, so filling it takes one page fault per 2 MiB
// rather than one per 4 KiB; pages it never touches are never backed.
// Smaller chunks come from the heap.

#include <cstddef>

namespace tolvarine::crdt::detail {

// Memory for `bytes` bytes, suitably aligned for any object; never null
// (throws std::bad_alloc as operator new does).
void* take_chunk(std::size_t bytes);
// Gives back what take_chunk(bytes) answered.
void release_chunk(void* p, std::size_t bytes) noexcept;

}  // namespace tolvarine::crdt::detail
