/*
 * Draws the pages of a PDF as small pictures and sends them over a channel. The page count goes
 * first, then one message a page in order; if the context or the document cannot be opened, a
 * single failure message goes instead. The work ends as soon as a send is refused.
 */
#include "tolvarine/render/thumbnails/page_strip.hpp"

#include <algorithm>
#include <cmath>

#include "tolvarine/render/context.hpp"

namespace tolvarine::render {

void add_pages_thumbnail_worker(base::Sender<PageStripMsg> sender, std::vector<std::uint8_t> bytes,
                                std::function<void()> repaint, std::shared_ptr<PageStripProgress> progress,
                                std::shared_ptr<PageBuffers> buffers) {
  const auto tell = [&](PageStripMsg msg) {
    const bool taken = sender.send(std::move(msg));
    if (repaint) repaint();
    return taken;
  };
  auto context = Context::create();
  if (!context) return (void)tell(StripFailed{context.error().message});
  auto document = context->open_bytes(bytes);
  if (!document) return (void)tell(StripFailed{document.error().message});
  const auto pages = static_cast<std::uint64_t>(std::max(document->page_count(), 0));
  if (progress) progress->total = pages;
  if (!tell(StripPageCount{pages})) return;
  for (std::uint64_t page = 0; page < pages; ++page) {
    StripPicture picture{page, {}};
    const int index = static_cast<int>(page);
    // A page without a usable size, or one that fails to render, still gets its message, only
    // without a drawn image.
    if (auto size = document->page_size(index); size && size->width > 0 && size->height > 0) {
      const float width = std::clamp(std::round(kPageStripPictureHeight * size->width / size->height), 1.0f, 2048.0f);
      const auto w = static_cast<std::uint32_t>(width);
      auto image = buffers ? document->render_page(index, w, kPageStripPictureHeight, *buffers)
                           : document->render_page(index, w, kPageStripPictureHeight);
      if (image) picture.image = std::move(*image);
    }
    // Updated before the send, so the count already includes this page when its message arrives.
    if (progress) progress->done = page + 1;
    if (!tell(std::move(picture))) return;
  }
}

}  // namespace tolvarine::render
