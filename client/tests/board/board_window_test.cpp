// The board in a real OpenGL window under Xvfb: a page image rendered by
// MuPDF from a LilyPond score is uploaded through the texture store, drawn
// upright and turned, and the screenshot is compared with the image within
// a tolerance. Skipped where no display exists; TOLVARINE_KEEP_SCREENSHOTS
// keeps the screenshots in the temporary folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "board/page_window.hpp"
#include "test_paths.hpp"
#include "toolkit/screenshots.hpp"

using namespace tolvarine;
using namespace tolvarine::client;
using namespace tolvarine::client::toolkit;
using tolvarine::client::toolkit::keep_screenshot;
using tolvarine::client::toolkit::load_png;

namespace tolvarine::client::board {

namespace {

constexpr float kScreen = 400;

// The page window, its page turned by the given quarter turn, over a dark
// clear colour.
struct BoardApp : board::PageWindowApp {
  BoardApp(Context& context, const Image& page, std::uint16_t rotation) : PageWindowApp(context, page, kScreen) {
    state.document.document_crop_cache = {0, 0, 1, 1, rotation};
  }
  std::array<float, 4> clear_color() const override { return {0.1f, 0.1f, 0.1f, 1}; }
};

}  // namespace

TEST(BoardWindow, APageTextureOnScreenMatchesTheRenderedPage) {
  if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no display";
  const Image page = load_png(std::filesystem::path(TOLVARINE_TEST_DATA) / "page_violin.png");
  ASSERT_EQ(page.width, 210u);
  ASSERT_EQ(page.height, 298u);
  for (std::uint16_t rotation : {0, 90}) {
    SCOPED_TRACE(rotation);
    auto shot = capture_frames(
        kScreen, kScreen,
        [&](CreationContext& creation) { return std::make_unique<BoardApp>(creation.context, page, rotation); }, 3);
    ASSERT_TRUE(shot) << shot.error();
    ASSERT_EQ(shot->width, static_cast<std::uint32_t>(kScreen));
    const bool turned = rotation == 90;
    const std::uint32_t shown_w = turned ? page.height : page.width, shown_h = turned ? page.width : page.height;
    const std::uint32_t left = (shot->width - shown_w) / 2;
    // Screen pixel (x, y) of the shown page against the image pixel that a
    // clockwise quarter turn puts there.
    std::size_t off = 0;
    double total = 0;
    for (std::uint32_t y = 0; y < shown_h; ++y)
      for (std::uint32_t x = 0; x < shown_w; ++x) {
        const std::uint32_t sx = turned ? y : x, sy = turned ? page.height - 1 - x : y;
        const auto* want = &page.rgba[(std::size_t(sy) * page.width + sx) * 4];
        const auto* got = &shot->rgba[(std::size_t(y) * shot->width + left + x) * 4];
        int diff = 0;
        for (int c = 0; c < 3; ++c) diff = std::max(diff, std::abs(int(want[c]) - int(got[c])));
        total += diff;
        if (diff > 24) ++off;
      }
    const double pixels = double(shown_w) * shown_h;
    EXPECT_LT(total / pixels, 2.0);
    EXPECT_LT(off, pixels / 100);
    // Beside the page the board shows the window's clear colour.
    const auto* outside = &shot->rgba[(std::size_t(shown_h / 2) * shot->width + left / 2) * 4];
    EXPECT_NEAR(outside[0], 26, 3);
    if (HasFailure() || std::getenv("TOLVARINE_KEEP_SCREENSHOTS"))
      keep_screenshot(*shot, "board-window-" + std::to_string(rotation) + ".ppm");
  }
}

// A page picture given as RGB (three bytes a pixel, as the render job draws
// it) shows on screen pixel for pixel as the same picture given as RGBA:
// upright and turned, at the texture's size and scaled down through its
// filter.
TEST(BoardWindow, AnRgbPageTextureDrawsTheSamePixelsAsItsRgbaOne) {
  if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no display";
  const Image page = load_png(std::filesystem::path(TOLVARINE_TEST_DATA) / "page_violin.png");
  ASSERT_EQ(page.channels, 4u);
  Image rgb{page.width, page.height, {}, 3};
  for (std::size_t i = 0; i < std::size_t{page.width} * page.height; ++i) {
    ASSERT_EQ(page.rgba[i * 4 + 3], 255) << "the page is opaque";
    rgb.rgba.insert(rgb.rgba.end(), page.rgba.begin() + i * 4, page.rgba.begin() + i * 4 + 3);
  }
  for (std::uint16_t rotation : {0, 90})
    for (float zoom : {1.0f, 0.6f}) {
      SCOPED_TRACE(testing::Message() << rotation << " at " << zoom);
      const auto shot = [&](const Image& image) {
        return capture_frames(
            kScreen, kScreen,
            [&](CreationContext& creation) {
              auto app = std::make_unique<BoardApp>(creation.context, image, rotation);
              app->state.document.zoom = zoom;
              return app;
            },
            3);
      };
      const auto four = shot(page), three = shot(rgb);
      ASSERT_TRUE(four) << four.error();
      ASSERT_TRUE(three) << three.error();
      ASSERT_EQ(three->rgba.size(), four->rgba.size());
      std::size_t differ = 0, inked = 0;
      for (std::size_t i = 0; i < four->rgba.size(); i += 4) {
        differ += !std::equal(four->rgba.begin() + i, four->rgba.begin() + i + 3, three->rgba.begin() + i);
        inked += four->rgba[i] < 100;
      }
      EXPECT_EQ(differ, 0u);
      EXPECT_GT(inked, 200u) << "the page is on screen";
      if (HasFailure() || std::getenv("TOLVARINE_KEEP_SCREENSHOTS"))
        keep_screenshot(*three, "board-window-rgb-" + std::to_string(rotation) + ".ppm");
    }
}

}  // namespace tolvarine::client::board
