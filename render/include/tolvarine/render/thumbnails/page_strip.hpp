#pragma once
// Small pictures of every page of a PDF held in memory, for the strip of the
// Add Pages window: the page count first, then one picture per page in page
// order, sent as each is ready. The worker stops when nobody takes its
// messages any more; the UI thread never waits for it.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "tolvarine/base/channel.hpp"
#include "tolvarine/render/image.hpp"
#include "tolvarine/render/pages/page_buffers.hpp"

namespace tolvarine::render {

// The height of each picture in pixels; the width follows the page.
inline constexpr std::uint32_t kPageStripPictureHeight = 320;

struct StripPageCount {
  std::uint64_t pages = 0;
};
struct StripPicture {
  std::uint64_t page = 0;
  RgbaImage image;  // empty when the page could not be drawn
};
struct StripFailed {
  std::string text;
};
using PageStripMsg = std::variant<StripPageCount, StripPicture, StripFailed>;

// Shared with the UI thread: pages counted and drawn so far.
struct PageStripProgress {
  std::atomic<std::uint64_t> total{0};
  std::atomic<std::uint64_t> done{0};
};

// Each picture is drawn into a buffer taken from `buffers` when given: the
// receiver gives its pixels back once it has made a texture of them.
void add_pages_thumbnail_worker(base::Sender<PageStripMsg> sender, std::vector<std::uint8_t> bytes,
                                std::function<void()> repaint, std::shared_ptr<PageStripProgress> progress,
                                std::shared_ptr<PageBuffers> buffers = nullptr);

}  // namespace tolvarine::render
