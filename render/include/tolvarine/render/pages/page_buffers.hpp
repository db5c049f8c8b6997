#pragma once
// The pixel buffers of the page pictures in flight. A render job draws each
// page into a buffer it takes here; whoever made a texture of the picture
// gives the buffer back, and the next page is drawn into it. A picture of an
// A4 page at 300 dots an inch is 35 MB, and memory that large is mapped
// fresh for every request, at thousands of page faults a page: a buffer
// drawn over again costs none. The buffers are kept while pictures are in
// flight; `trim` gives all but the largest back once none are, `release`
// gives them all back to the system.

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

namespace tolvarine::render {

class PageBuffers {
 public:
  // At most this many buffers wait here: one page drawn while the picture
  // before it is made a texture, and one more.
  static constexpr std::size_t kMostKept = 2;

  // A buffer of `bytes` bytes: a kept one that has room for them (the one
  // nearest in size), else a new one. Its content is unspecified.
  std::vector<std::uint8_t> take(std::size_t bytes);
  // Keeps `buffer` for the next page (when there is room: else the smallest
  // kept one goes).
  void give(std::vector<std::uint8_t> buffer);
  // Gives every kept buffer back.
  void release();
  // Keeps the `most` largest buffers and gives the others back.
  void trim(std::size_t most);
  // The bytes the kept buffers hold.
  std::size_t kept_bytes() const;

 private:
  mutable std::mutex mutex_;
  std::vector<std::vector<std::uint8_t>> kept_;
};

}  // namespace tolvarine::render
