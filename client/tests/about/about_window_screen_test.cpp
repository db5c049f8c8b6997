// The About window in a real OpenGL window under Xvfb, over a page of staff
// lines on the program's board: the window's fill hides the page. Skipped
// where no display exists; TOLVARINE_KEEP_SCREENSHOTS keeps the screenshot
// in the temporary folder.
#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <cstdlib>

#include "first_run.hpp"
#include "tolvarine/client/about/about_window.hpp"
#include "tolvarine/client/app/shell.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/board/board.hpp"
#include "tolvarine/client/frame/window_state.hpp"
#include "tolvarine/client/program/shell_app.hpp"
#include "tolvarine/client/records/board_record.hpp"
#include "tolvarine/client/toolkit/app.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/core/records/variant_names.hpp"
#include "toolkit/screenshots.hpp"

using namespace tolvarine;
using namespace tolvarine::client;
using namespace tolvarine::client::toolkit;
using tolvarine::client::toolkit::keep_screenshot;

namespace tolvarine::client::about {

namespace {

constexpr float kScreen = 700;

// A white page ruled with black lines three pixels wide every twelve.
Image ruled_page() {
  Image page = Image::solid(600, 800, {255, 255, 255, 255});
  for (std::uint32_t y = 0; y < page.height; ++y)
    if (y % 12 < 3)
      for (std::uint32_t x = 0; x < page.width; ++x)
        for (int c = 0; c < 3; ++c) page.rgba[(std::size_t(y) * page.width + x) * 4 + c] = 0;
  return page;
}

std::optional<base::Rect> g_about;  // the window as the last frame placed it

struct AboutApp : App {
  program::Shell shell;
  AboutApp(Context& context, const Image& page, core::AppTheme theme)
      : shell(app::construct_app_state(tolvarine::client::test::picker_answered())) {
    auto& state = shell.state();
    state.history.config.theme = theme;
    // As the program does at its start, before any frame.
    ui::apply_app_theme(context, theme);
    state.document.source = app::LocalDocument{};
    state.document.page_sizes = {{static_cast<float>(page.width), static_cast<float>(page.height)}};
    state.document.zoom = 1;
    records::reset_page_textures(app::record_of<records::BoardRecord>(state), context.textures(), 1);
    records::store_page_image(app::record_of<records::BoardRecord>(state), context.textures(), 0, page);
    app::record_of<frame::FrameWindowsRecord>(state).about_modal_open = true;
  }
  void update(Context& context) override {
    shell.update(context);
    if (const ImGuiWindow* w = ImGui::FindWindowByName(about::kAboutWindowId); w && w->WasActive)
      g_about = base::Rect{w->Pos.x, w->Pos.y, w->Pos.x + w->Size.x, w->Pos.y + w->Size.y};
  }
  void save(Storage&) override {}
};

}  // namespace

// Down the window's left margin (inside its rounded corners, left of its
// content) the fill is one colour in the theme's range: no line of the page
// shows through. One capture for each test: a window per process.
static void expect_the_fill_hides_the_page(core::AppTheme theme, int darkest_at_least, int lightest_at_most) {
  const Image page = ruled_page();
  g_about.reset();
  auto shot = capture_frames(
      kScreen, kScreen,
      [&](CreationContext& creation) { return std::make_unique<AboutApp>(creation.context, page, theme); }, 6);
  ASSERT_TRUE(shot) << shot.error();
  ASSERT_TRUE(g_about);
  const int x = static_cast<int>(g_about->left) + 8;
  int lightest = 0, darkest = 255;
  for (int y = static_cast<int>(g_about->top) + 20; y < static_cast<int>(g_about->bottom) - 20; ++y) {
    const auto* p = &shot->rgba[(std::size_t(y) * shot->width + x) * 4];
    lightest = std::max(lightest, int(p[1]));
    darkest = std::min(darkest, int(p[1]));
  }
  EXPECT_LE(lightest - darkest, 2) << "the page's lines show through the window";
  EXPECT_GE(darkest, darkest_at_least) << "the theme's fill";
  EXPECT_LE(lightest, lightest_at_most) << "the theme's fill";
  if (testing::Test::HasFailure() || std::getenv("TOLVARINE_KEEP_SCREENSHOTS"))
    keep_screenshot(*shot, "about-window-" + std::string(core::enum_name(theme)) + ".ppm");
}

TEST(BoardWindow, TheAboutWindowHidesThePageBehindIt) {
  if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no display";
  expect_the_fill_hides_the_page(core::AppTheme::SonataGold, 200, 255);
}

TEST(BoardWindow, TheAboutWindowHidesThePageInTheDarkTheme) {
  if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no display";
  expect_the_fill_hides_the_page(core::AppTheme::DarkRosewood, 0, 60);
}

}  // namespace tolvarine::client::about
