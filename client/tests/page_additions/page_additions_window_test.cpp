// The Add Pages window and the blank page dialog in a real OpenGL window
// under Xvfb: the window stands centred over the darkened screen with the
// source's pages drawn in its strip. TOLVARINE_KEEP_SCREENSHOTS keeps the
// screenshots in the temporary folder. Skipped where no display exists.
#include <gtest/gtest.h>
#include <imgui.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "first_run.hpp"
#include "screenshot_file.hpp"
#include "test_paths.hpp"
#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/frame/windows.hpp"
#include "tolvarine/client/page_additions/page_additions.hpp"
#include "tolvarine/client/page_additions/record.hpp"
#include "tolvarine/client/toolkit/app.hpp"

using namespace tolvarine;
using namespace tolvarine::client;

namespace tolvarine::client::page_additions {
namespace {

namespace fs = std::filesystem;

struct DialogsApp : toolkit::App {
  app::AppState state = app::construct_app_state(tolvarine::client::test::picker_answered());
  DialogsApp(toolkit::Context& context, bool blank) {
    state.document.source = app::LocalDocument{};
    if (blank) {
      page_additions::open_blank_page_modal(state);
      return;
    }
    auto& a = app::record_of<page_additions::PageAdditionsRecord>(state);
    a.add_pages_open = true;
    a.add_pages_source_path = "/scores/Etude.pdf";
    a.add_pages_range_text = "2-3";
    std::ifstream in(fs::path(TOLVARINE_SOURCE_DIR) / "render/tests/data/pages.pdf", std::ios::binary);
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    auto [tx, rx] = base::make_channel<render::PageStripMsg>();
    render::add_pages_thumbnail_worker(std::move(tx), bytes, nullptr, nullptr);
    a.add_pages_source_pdf = std::move(bytes);
    a.add_pages_thumbs_rx = std::move(rx);
    page_additions::poll_add_pages_thumbs(state, context);
  }
  void update(toolkit::Context& context) override { frame::windows_and_modals(state, context); }
  void save(toolkit::Storage&) override {}
  std::array<float, 4> clear_color() const override { return {1, 1, 1, 1}; }
};

std::array<int, 3> pixel(const toolkit::Image& shot, std::uint32_t x, std::uint32_t y) {
  const std::size_t i = (std::size_t{y} * shot.width + x) * 4;
  return {shot.rgba[i], shot.rgba[i + 1], shot.rgba[i + 2]};
}

TEST(PageAdditionsWindow, TheWindowsOverTheDarkenedScreen) {
  if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no display";
  for (const bool blank : {false, true}) {
    auto shot = toolkit::capture_frames(
        1280, 720, [&](toolkit::CreationContext& cc) { return std::make_unique<DialogsApp>(cc.context, blank); }, 4);
    ASSERT_TRUE(shot) << shot.error();
    // White behind black at 160 of 255: 95 in every channel.
    const auto corner = pixel(*shot, 5, 5);
    for (int channel : corner) EXPECT_NEAR(channel, 95, 3);
    // The SonataGold modal frame's fill in the middle band of the window.
    const auto side = pixel(*shot, shot->width / 2 - (blank ? 240 : 430), shot->height / 2);
    EXPECT_NEAR(side[0], 248, 3);
    EXPECT_NEAR(side[1], 243, 3);
    if (HasFailure() || std::getenv("TOLVARINE_KEEP_SCREENSHOTS"))
      client::testing::write_ppm(fs::temp_directory_path() / (blank ? "blank-pages.ppm" : "add-pages.ppm"), *shot);
  }
}

}  // namespace
}  // namespace tolvarine::client::page_additions
