// The account menu in a real OpenGL window under Xvfb: a user whose session
// the store kept opens the File menu and reads their name in its first row.
// TOLVARINE_KEEP_SCREENSHOTS keeps the screenshot in the temporary folder.
// Skipped where no display exists.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "first_run.hpp"
#include "screenshot_file.hpp"
#include "service/test_service.hpp"
#include "tolvarine/client/account/account.hpp"
#include "tolvarine/client/app/shell.hpp"
#include "tolvarine/client/chrome/buttons/rail_button.hpp"
#include "tolvarine/client/chrome/menus/menus.hpp"
#include "tolvarine/client/program/shell_app.hpp"
#include "tolvarine/client/toolkit/app.hpp"

using namespace tolvarine;
using namespace tolvarine::client;

namespace tolvarine::client::account {
namespace {

namespace fs = std::filesystem;

// The program's shell, with a click on the File menu's title in its third
// frame; remembers where the row with the name was painted.
// What the frames saw, kept by the test (the capture ends the app).
struct Seen {
  std::optional<toolkit::Point> name_row;
};
struct MenuApp : toolkit::App {
  program::Shell shell;
  Seen& seen;
  int frame = 0;
  std::optional<toolkit::Rect> file_title;
  MenuApp(app::AppState state, Seen& s) : shell(std::move(state)), seen(s) {}
  void raw_input_hook(toolkit::Context& context, toolkit::RawInput& input) override {
    shell.raw_input_hook(context, input);
    if (!file_title) return;
    const toolkit::Point p{file_title->left + 6, file_title->top + 6};
    if (frame == 2) input.events.push_back(toolkit::PointerMoved{p});
    if (frame == 3) input.events.push_back(toolkit::PointerButtonEvent{p, toolkit::PointerButton::Primary, true, {}});
    if (frame == 4) input.events.push_back(toolkit::PointerButtonEvent{p, toolkit::PointerButton::Primary, false, {}});
  }
  void update(toolkit::Context& context) override {
    shell.update(context);
    ++frame;
    file_title = chrome::find_rect(context, "menu:File");
    for (const auto& s : context.shapes())
      if (const auto* t = std::get_if<toolkit::TextShape>(&s.shape.kind); t && t->text.starts_with("Signed in as "))
        seen.name_row = t->pos;
  }
  void save(toolkit::Storage& storage) override { shell.save(storage); }
  std::array<float, 4> clear_color() const override { return {1, 1, 1, 1}; }
};

TEST(AccountWindow, TheFileMenuNamesTheSignedInUser) {
  if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no display";
  platform::testing::TestService service;
  const std::string token = service.add_user("newbie@example.test", "long enough", "newbie");
  platform::MemoryCredentialStore store;
  ASSERT_TRUE(store.save({token, "newbie@example.test"}));
  Seen seen;
  auto shot = toolkit::capture_frames(
      1000, 640,
      [&](toolkit::CreationContext&) {
        app::AppState state = app::construct_app_state(tolvarine::client::test::picker_answered(),
                                                       std::make_unique<platform::MemoryCredentialStore>(store));
        state.document.source = app::LocalDocument{};
        auto a = std::make_unique<MenuApp>(std::move(state), seen);
        account::ui_state(a->shell.state()).transport = service.shared_transport();
        account::ui_state(a->shell.state()).base_url = [&service] { return service.base_url(); };
        return std::unique_ptr<toolkit::App>(std::move(a));
      },
      8);
  ASSERT_TRUE(shot) << shot.error();
  ASSERT_TRUE(seen.name_row) << "the menu's row with the name";
  // The row's text stands out from the menu's fill: dark strokes among its
  // pixels.
  int dark = 0;
  const auto x0 = static_cast<std::uint32_t>(seen.name_row->x), y0 = static_cast<std::uint32_t>(seen.name_row->y);
  for (std::uint32_t y = y0; y < y0 + 14 && y < shot->height; ++y)
    for (std::uint32_t x = x0; x < x0 + 200 && x < shot->width; ++x) {
      const std::size_t i = (std::size_t{y} * shot->width + x) * 4;
      if (shot->rgba[i] < 120 && shot->rgba[i + 1] < 120 && shot->rgba[i + 2] < 120) ++dark;
    }
  EXPECT_GT(dark, 60);
  if (HasFailure() || std::getenv("TOLVARINE_KEEP_SCREENSHOTS"))
    client::testing::write_ppm(fs::temp_directory_path() / "account-menu.ppm", *shot);
}

}  // namespace
}  // namespace tolvarine::client::account
