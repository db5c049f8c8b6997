// The picture of one bar of an engraved page: cut out with its margins and
// kept within the page, its size fitted to 512 pixels, small enough for a
// report, and none at all for a page that is not there or with the
// library's switch set.
#include "tolvarine/render/picture/bar_picture.hpp"

#include <gtest/gtest.h>

#include <cstdlib>

#include "../support.hpp"
#include "tolvarine/render/context.hpp"

namespace {

using tolvarine::render::BarPictureRequest;
using tolvarine::render::render_bar_picture;

std::vector<std::uint8_t> engraved() { return support::read_bytes(support::kEngraved / "ly_piano.pdf"); }

tolvarine::render::RgbaImage decoded(const std::vector<std::uint8_t>& png) {
  auto ctx = tolvarine::render::Context::create();
  EXPECT_TRUE(ctx);
  auto image = ctx->decode_png(png);
  EXPECT_TRUE(image);
  return image ? *image : tolvarine::render::RgbaImage{};
}

TEST(BarPicture, ABarOfAnEngravedPageComesOutAsASmallPngWithinThePage) {
  const auto pdf = engraved();
  ASSERT_FALSE(pdf.empty());
  ::unsetenv("SKIP_PDFIUM");
  // A bar in the middle: 512 pixels across (the box is wider than tall).
  auto png = render_bar_picture({pdf, 0, 0.3f, 0.5f, 0.2f, 0.25f});
  ASSERT_TRUE(png);
  EXPECT_LE(png->size(), tolvarine::render::kBarPictureMaxBytes);
  const auto image = decoded(*png);
  EXPECT_NEAR(static_cast<int>(image.width), 512, 2);
  // Printed ink shows in it: not every pixel is white.
  bool ink = false;
  for (std::size_t i = 0; i + 3 < image.pixels.size(); i += 4)
    if (image.pixels[i] < 128) ink = true;
  EXPECT_TRUE(ink);

  // A bar at the page's edge: the margins stop at the page; a bar across
  // the whole page is drawn at the crop's width.
  auto edge = render_bar_picture({pdf, 0, 0.0f, 1.0f, 0.0f, 0.05f});
  ASSERT_TRUE(edge);
  EXPECT_LE(decoded(*edge).width, 512u);
  // A zero-height bar still has a row of pixels.
  EXPECT_TRUE(render_bar_picture({pdf, 0, 0.3f, 0.5f, 0.4f, 0.4f}));
}

TEST(BarPicture, NoPictureWithoutThePageOrWithTheSwitchSet) {
  const auto pdf = engraved();
  auto ctx = tolvarine::render::Context::create();
  ASSERT_TRUE(ctx);
  const int pages = ctx->open_bytes(pdf)->page_count();
  ::unsetenv("SKIP_PDFIUM");
  EXPECT_FALSE(render_bar_picture({pdf, static_cast<std::uint32_t>(pages), 0.3f, 0.5f, 0.2f, 0.25f}));
  const std::vector<std::uint8_t> not_a_pdf{'n', 'o', 'p', 'e'};
  EXPECT_FALSE(render_bar_picture({not_a_pdf, 0, 0.3f, 0.5f, 0.2f, 0.25f}));
  ::setenv("SKIP_PDFIUM", "", 1);
  EXPECT_FALSE(render_bar_picture({pdf, 0, 0.3f, 0.5f, 0.2f, 0.25f})) << "set, even empty";
  ::unsetenv("SKIP_PDFIUM");
}

TEST(BarPicture, APictureTooLargeIsShrunkByQuartersUntilItFits) {
  // Noise hardly compresses: 512 by 512 of it is far above the limit, and
  // fits once shrunk three times (384, 288, 216).
  const auto noise = [](std::uint32_t w, std::uint32_t h) {
    tolvarine::render::RgbaImage image{w, h, std::vector<std::uint8_t>(std::size_t{w} * h * 4)};
    std::uint32_t seed = 7;
    for (auto& b : image.pixels) b = static_cast<std::uint8_t>((seed = seed * 1103515245u + 12345u) >> 24);
    return image;
  };
  auto png = tolvarine::render::png_within(noise(512, 512), tolvarine::render::kBarPictureMaxBytes);
  ASSERT_TRUE(png);
  EXPECT_LE(png->size(), tolvarine::render::kBarPictureMaxBytes);
  EXPECT_EQ(decoded(*png).width, 216u);
  // Still too large under 64 pixels wide: no picture.
  EXPECT_FALSE(tolvarine::render::png_within(noise(100, 100), 1000));
  // The filter keeps a flat colour flat.
  tolvarine::render::RgbaImage grey{100, 40, std::vector<std::uint8_t>(100 * 40 * 4, 128)};
  const auto shrunk = tolvarine::render::resize_bilinear(grey, 75, 30);
  EXPECT_EQ(shrunk.pixels.size(), 75u * 30u * 4u);
  for (auto b : shrunk.pixels) ASSERT_EQ(b, 128);
}

}  // namespace
