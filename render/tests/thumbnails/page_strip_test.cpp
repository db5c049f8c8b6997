// The Add Pages strip's worker: the count, then one picture a page.

#include "tolvarine/render/thumbnails/page_strip.hpp"

#include <gtest/gtest.h>

#include "qpdf_peer.hpp"
#include "support.hpp"

using namespace tolvarine::render;
using namespace support;

namespace {

TEST(PageStripWorker, CountThenEveryPageInOrder) {
  // The expected count and proportions come from qpdf, independently of the worker under test.
  const auto sizes = peer::page_sizes(kData / "pages.pdf");
  auto [tx, rx] = tolvarine::base::make_channel<PageStripMsg>();
  auto progress = std::make_shared<PageStripProgress>();
  int repaints = 0;
  // Called directly on this thread, so the checks below read the channel without waiting: every
  // message must be queued by the time it returns.
  add_pages_thumbnail_worker(
      std::move(tx), read_bytes(kData / "pages.pdf"), [&] { ++repaints; }, progress);
  auto first = rx.try_recv();
  ASSERT_TRUE(first);
  ASSERT_TRUE(std::holds_alternative<StripPageCount>(*first));
  EXPECT_EQ(std::get<StripPageCount>(*first).pages, sizes.size());
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    auto msg = rx.try_recv();
    ASSERT_TRUE(msg);
    const auto& picture = std::get<StripPicture>(*msg);
    EXPECT_EQ(picture.page, i);
    EXPECT_EQ(picture.image.height, kPageStripPictureHeight);
    // The height is fixed and the width follows the page's proportions, give or take one pixel for
    // rounding.
    EXPECT_NEAR(picture.image.width, kPageStripPictureHeight * sizes[i].width / sizes[i].height, 1.0);
  }
  EXPECT_FALSE(rx.try_recv());
  EXPECT_EQ(progress->done, sizes.size());
  // One repaint for the count and one for each picture, so four pages make five.
  EXPECT_EQ(repaints, static_cast<int>(sizes.size()) + 1);
}

TEST(PageStripWorker, JunkFailsAndAGoneReceiverStopsIt) {
  auto [tx, rx] = tolvarine::base::make_channel<PageStripMsg>();
  // Both the repaint callback and the progress may be null. The failure has to be the first
  // message, with no page count before it.
  add_pages_thumbnail_worker(std::move(tx), {'n', 'o', 't'}, nullptr, nullptr);
  auto msg = rx.try_recv();
  ASSERT_TRUE(msg);
  EXPECT_TRUE(std::holds_alternative<StripFailed>(*msg));

  auto [tx2, rx2] = tolvarine::base::make_channel<PageStripMsg>();
  { auto dropped = std::move(rx2); }
  auto progress = std::make_shared<PageStripProgress>();
  // The document is a good one, so a count still at 0 comes from the receiver having gone before
  // the worker started.
  add_pages_thumbnail_worker(std::move(tx2), read_bytes(kData / "pages.pdf"), nullptr, progress);
  EXPECT_EQ(progress->done, 0u);
}

}  // namespace
