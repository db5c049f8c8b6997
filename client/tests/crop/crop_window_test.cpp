// The crop and rotate dialog in a real OpenGL window under Xvfb: a page
// rendered by MuPDF from a LilyPond score shown in the preview, the shade
// outside the crop and the handles on its edges. Skipped where no display
// exists; TOLVARINE_KEEP_SCREENSHOTS keeps the screenshot in the temporary
// folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "test_paths.hpp"
#include "tolvarine/client/crop/crop_dialog.hpp"
#include "tolvarine/client/toolkit/app.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "toolkit/screenshots.hpp"

using namespace tolvarine;
using namespace tolvarine::client;
using namespace tolvarine::client::toolkit;

namespace tolvarine::client::crop {

namespace {

constexpr float kScreen = 720;

struct Shown {
  chrome::CropDialogState state{{0, 0, 1, 1}, 0, {0.1f, 0.1f, 0.9f, 0.9f}, 0, 0, std::nullopt};
};

struct CropApp : App {
  std::shared_ptr<Shown> shown;
  Texture page;
  CropApp(Context& context, const Image& image, std::shared_ptr<Shown> s) : shown(std::move(s)) {
    ui::apply_app_theme(context, core::AppTheme::SonataGold);
    page = context.textures().load("pdf_page_0", image);
  }
  void update(Context& context) override {
    crop::CropPreview preview{page.id(), static_cast<float>(page.width()), static_cast<float>(page.height()), 1};
    (void)crop::show_modal(context, shown->state, preview);
  }
  void save(Storage&) override {}
};

// The mean of the red, green and blue channels over a rectangle of pixels.
double mean(const Image& image, Rect r) {
  double total = 0;
  std::size_t n = 0;
  for (auto y = static_cast<std::uint32_t>(r.top); y < static_cast<std::uint32_t>(r.bottom); ++y)
    for (auto x = static_cast<std::uint32_t>(r.left); x < static_cast<std::uint32_t>(r.right); ++x, ++n)
      for (int c = 0; c < 3; ++c) total += image.rgba[(std::size_t(y) * image.width + x) * 4 + c];
  return n ? total / (3.0 * n) : 0;
}

}  // namespace

TEST(CropWindow, ThePagePreviewWithItsCrop) {
  if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no display";
  const Image page = toolkit::load_png(std::filesystem::path(TOLVARINE_TEST_DATA) / "page_violin.png");
  ASSERT_EQ(page.width, 210u);
  auto shown = std::make_shared<Shown>();
  auto shot = capture_frames(
      kScreen, kScreen,
      [&](CreationContext& creation) { return std::make_unique<CropApp>(creation.context, page, shown); }, 4);
  ASSERT_TRUE(shot) << shot.error();
  if (std::getenv("TOLVARINE_KEEP_SCREENSHOTS")) toolkit::keep_screenshot(*shot, "crop_dialog.ppm");
  ASSERT_TRUE(shown->state.preview_rect);
  const Rect p = *shown->state.preview_rect;
  EXPECT_NEAR(p.height(), 380, 1);
  auto at = [&](float fx, float fy) { return Point{p.left + fx * p.width(), p.top + fy * p.height()}; };
  auto box = [&](float l, float t, float r, float b) {
    const Point a = at(l, t), c = at(r, b);
    return Rect{a.x, a.y, c.x, c.y};
  };
  auto page_box = [&](float l, float t, float r, float b) {
    return Rect{l * page.width, t * page.height, r * page.width, b * page.height};
  };
  // Inside the crop the page shows as rendered; outside it is shaded by
  // black at alpha 120.
  EXPECT_NEAR(mean(*shot, box(0.3f, 0.3f, 0.7f, 0.7f)), mean(page, page_box(0.3f, 0.3f, 0.7f, 0.7f)), 12);
  const double margin = mean(page, page_box(0.0f, 0.92f, 1.0f, 1.0f));
  EXPECT_NEAR(mean(*shot, box(0.02f, 0.93f, 0.98f, 0.99f)), margin * (255 - 120) / 255.0, 12);
  // The handle at the middle of the left edge is in the accent colour.
  const Point handle = at(0.1f, 0.5f);
  const auto* px = &shot->rgba[(std::size_t(handle.y) * shot->width + std::size_t(handle.x)) * 4];
  EXPECT_NEAR(px[0], 148, 20);
  EXPECT_NEAR(px[1], 85, 20);
  EXPECT_NEAR(px[2], 23, 20);
}

}  // namespace tolvarine::client::crop
