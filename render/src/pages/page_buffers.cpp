/*
 * Keeps finished pixel buffers so that later pictures can reuse their memory instead of allocating
 * it again. A buffer leaves the store when taken and belongs to the caller until it is given back.
 * One mutex guards the list, and sizes are compared by capacity, not by length.
 */
#include "tolvarine/render/pages/page_buffers.hpp"

#include <algorithm>
#include <iterator>
#include <utility>

namespace tolvarine::render {

std::vector<std::uint8_t> PageBuffers::take(std::size_t bytes) {
  std::vector<std::uint8_t> out;
  {
    std::lock_guard lock(mutex_);
    // The smallest buffer that fits is chosen: with 100, 400 and 900 kept, a request for 300 takes
    // the 400. When none fits, the resize below allocates, outside the lock.
    auto best = kept_.end();
    for (auto it = kept_.begin(); it != kept_.end(); ++it)
      if (it->capacity() >= bytes && (best == kept_.end() || it->capacity() < best->capacity())) best = it;
    if (best != kept_.end()) {
      out = std::move(*best);
      kept_.erase(best);
    }
  }
  // A kept buffer of that length is taken as it is (no byte written).
  out.resize(bytes);
  return out;
}

void PageBuffers::give(std::vector<std::uint8_t> buffer) {
  if (buffer.capacity() == 0) return;
  std::vector<std::uint8_t> dropped;  // freed outside the lock
  std::lock_guard lock(mutex_);
  // A full store swaps out its smallest buffer, and only for a larger one.
  if (kept_.size() >= kMostKept) {
    auto smallest = std::min_element(kept_.begin(), kept_.end(),
                                     [](const auto& a, const auto& b) { return a.capacity() < b.capacity(); });
    if (smallest->capacity() >= buffer.capacity()) return;
    dropped = std::exchange(*smallest, std::move(buffer));
    return;
  }
  kept_.push_back(std::move(buffer));
}

void PageBuffers::release() {
  // Declared before the lock, so it is destroyed after the unlock.
  std::vector<std::vector<std::uint8_t>> dropped;
  std::lock_guard lock(mutex_);
  dropped.swap(kept_);
}

void PageBuffers::trim(std::size_t most) {
  std::vector<std::vector<std::uint8_t>> dropped;  // freed outside the lock
  std::lock_guard lock(mutex_);
  if (kept_.size() <= most) return;
  // Largest first, so the cut drops the smallest.
  std::sort(kept_.begin(), kept_.end(), [](const auto& a, const auto& b) { return a.capacity() > b.capacity(); });
  dropped.assign(std::make_move_iterator(kept_.begin() + static_cast<std::ptrdiff_t>(most)),
                 std::make_move_iterator(kept_.end()));
  kept_.resize(most);
}

std::size_t PageBuffers::kept_bytes() const {
  std::lock_guard lock(mutex_);
  std::size_t bytes = 0;
  for (const auto& b : kept_) bytes += b.capacity();
  return bytes;
}

}  // namespace tolvarine::render
