// The buffers page pictures are drawn into: what the pool keeps and gives
// back, pages drawn into a buffer drawn over before, and the spreading of
// three samples a pixel to four.
#include "tolvarine/render/pages/page_buffers.hpp"

#include <gtest/gtest.h>

#include "rgb_pixels.hpp"
#include "support.hpp"
#include "tolvarine/render/context.hpp"

using namespace tolvarine::render;
using namespace support;

namespace {

TEST(PageBuffers, KeepsTwoAndGivesThemOutByRoomThenBack) {
  PageBuffers pool;
  auto small = pool.take(100), large = pool.take(1000), larger = pool.take(2000);
  EXPECT_EQ(small.size(), 100u);
  const auto* large_at = large.data();
  pool.give(std::move(small));
  pool.give(std::move(large));
  pool.give(std::move(larger));  // the smallest goes to keep two
  EXPECT_EQ(pool.kept_bytes(), 3000u);
  // The kept one nearest in size that has room, drawn over as it is.
  auto again = pool.take(900);
  EXPECT_EQ(again.data(), large_at);
  EXPECT_EQ(again.size(), 900u);
  EXPECT_EQ(pool.kept_bytes(), 2000u);
  auto fresh = pool.take(5000);  // none has room: a new one
  EXPECT_EQ(pool.kept_bytes(), 2000u);
  pool.give(std::vector<std::uint8_t>{});  // an empty one is not kept
  EXPECT_EQ(pool.kept_bytes(), 2000u);
  pool.release();
  EXPECT_EQ(pool.kept_bytes(), 0u);
}

// Between renders the pool keeps its largest buffers alone.
TEST(PageBuffers, TrimKeepsTheLargest) {
  PageBuffers pool;
  pool.give(std::vector<std::uint8_t>(100));
  pool.give(std::vector<std::uint8_t>(1000));
  pool.trim(2);
  EXPECT_EQ(pool.kept_bytes(), 1100u);
  pool.trim(1);
  EXPECT_EQ(pool.kept_bytes(), 1000u);
  EXPECT_EQ(pool.take(1000).size(), 1000u);
  EXPECT_EQ(pool.kept_bytes(), 0u);
  pool.give(std::vector<std::uint8_t>(10));
  pool.trim(0);
  EXPECT_EQ(pool.kept_bytes(), 0u);
}

// A picture drawn into a buffer of the pool is drawn over whole (nothing
// of what the buffer held is left) and takes the buffer from the pool; a
// page that cannot be drawn gives the buffer back.
TEST(RenderPage, APicturesBufferComesFromThePoolAndGoesBackOnAnError) {
  auto ctx = Context::create();
  ASSERT_TRUE(ctx);
  auto doc = ctx->open_file(kEngraved / "ms_piece.pdf");
  ASSERT_TRUE(doc);
  auto fresh = doc->render_page(0, 301, 427);
  ASSERT_TRUE(fresh);
  const std::size_t bytes = 301 * 427 * 4;
  PageBuffers pool;
  pool.give(std::vector<std::uint8_t>(bytes, 0x5A));
  auto drawn = doc->render_page(0, 301, 427, pool);
  ASSERT_TRUE(drawn);
  EXPECT_EQ(drawn->width, 301u);
  EXPECT_EQ(drawn->height, 427u);
  EXPECT_TRUE(drawn->pixels == fresh->pixels);
  EXPECT_EQ(pool.kept_bytes(), 0u) << "taken";
  pool.give(std::move(drawn->pixels));
  auto missing = doc->render_page(9, 301, 427, pool);
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error().kind, ErrorKind::page);
  EXPECT_EQ(pool.kept_bytes(), bytes) << "given back";
}

TEST(SpreadToRgba, EveryPixelKeepsItsSamplesAtAnyCount) {
  for (std::size_t count : {0u, 1u, 2u, 3u, 4u, 5u, 7u, 8u, 9u, 13u, 15u, 16u, 17u, 20u, 31u, 32u, 33u, 1001u}) {
    std::vector<std::uint8_t> pixels(count * 4, 0);
    for (std::size_t i = 0; i < count * 3; ++i) pixels[i] = static_cast<std::uint8_t>(i * 7 + 1);
    std::vector<std::uint8_t> expected;
    for (std::size_t p = 0; p < count; ++p)
      expected.insert(expected.end(), {pixels[p * 3], pixels[p * 3 + 1], pixels[p * 3 + 2], 255});
    tolvarine::render::detail::spread_to_rgba(pixels.data(), count);
    EXPECT_EQ(pixels, expected) << count << " pixels";
  }
}

// A page drawn into the buffer of another is the same picture as one drawn
// afresh, at a width whose pixels do not come in fours, and the buffer of
// the right length is drawn over where it lies.
TEST(RenderPageInto, ABufferDrawnOverGivesThePictureDrawnAfresh) {
  auto ctx = Context::create();
  ASSERT_TRUE(ctx);
  auto doc = ctx->open_file(kEngraved / "ms_piece.pdf");
  ASSERT_TRUE(doc);
  auto fresh = doc->render_page(0, 301, 427);
  ASSERT_TRUE(fresh);
  std::vector<std::uint8_t> buffer(301 * 427 * 4, 0x5A);
  const auto* at = buffer.data();
  ASSERT_TRUE(doc->render_page_into(0, 301, 427, buffer));
  EXPECT_EQ(buffer.data(), at);
  EXPECT_EQ(buffer, fresh->pixels);
  // A longer buffer is cut to the picture, a shorter one grown.
  std::vector<std::uint8_t> longer(buffer.size() + 99, 0), shorter(10, 0);
  ASSERT_TRUE(doc->render_page_into(0, 301, 427, longer));
  ASSERT_TRUE(doc->render_page_into(0, 301, 427, shorter));
  EXPECT_EQ(longer, fresh->pixels);
  EXPECT_EQ(shorter, fresh->pixels);
  std::vector<std::uint8_t> none;
  EXPECT_FALSE(doc->render_page_into(0, 0, 427, none));
  EXPECT_FALSE(doc->render_page_into(5, 301, 427, none));
}

// A render job draws its pictures into the pool's buffers while it has
// some with room, then into new ones.
TEST(OpenAndRenderPdf, DrawsIntoThePoolsBuffers) {
  const auto bytes = read_bytes(kData / "pages.pdf");
  auto ctx = Context::create();
  ASSERT_TRUE(ctx);
  auto doc = ctx->open_bytes(bytes);
  ASSERT_TRUE(doc);
  std::size_t largest = 0;
  for (int i = 0; i < doc->page_count(); ++i) {
    const auto target = render_target_size(doc->page_size(i)->width, doc->page_size(i)->height, 1.0f);
    largest = std::max<std::size_t>(largest, std::size_t{target->width} * target->height * 4);
  }
  auto pool = std::make_shared<PageBuffers>();
  std::vector<std::uint8_t> first(largest), second(largest);
  const std::uint8_t* kept[] = {first.data(), second.data()};
  pool->give(std::move(first));
  pool->give(std::move(second));
  auto [tx, rx] = tolvarine::base::make_channel<PdfRenderMsg>();
  const PagePlan plan[] = {{0, 1.0f}, {1, 1.0f}, {2, 1.0f}};
  ASSERT_TRUE(open_and_render_pdf(bytes, 1.0f, tx, {}, false, nullptr, plan, pool));
  std::vector<const std::uint8_t*> drawn_at;
  for (const auto& msg : drain(rx))
    if (const auto* image = std::get_if<PdfRenderMsg::PageImage>(&msg.value))
      drawn_at.push_back(image->image.pixels.data());
  ASSERT_EQ(drawn_at.size(), 3u);
  EXPECT_TRUE(drawn_at[0] == kept[0] || drawn_at[0] == kept[1]);
  EXPECT_TRUE(drawn_at[1] == kept[0] || drawn_at[1] == kept[1]);
  EXPECT_NE(drawn_at[0], drawn_at[1]);
  EXPECT_NE(drawn_at[2], kept[0]);
  EXPECT_NE(drawn_at[2], kept[1]);
  EXPECT_EQ(pool->kept_bytes(), 0u);
}

}  // namespace
