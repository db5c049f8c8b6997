// The home screen of a fresh profile in a real OpenGL window under Xvfb,
// once the sample scores' first pages have arrived, compared with its
// stored reference within a tolerance. TOLVARINE_WRITE_REFERENCE writes the
// reference; TOLVARINE_KEEP_SCREENSHOTS keeps the screenshot. Skipped where
// no display exists.
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "library/home_capture.hpp"
#include "test_paths.hpp"
#include "tolvarine/client/app/shell.hpp"
#include "tolvarine/client/library/thumbnails.hpp"
#include "tolvarine/client/program/shell_app.hpp"
#include "tolvarine/client/toolkit/app.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "toolkit/screenshots.hpp"

using namespace tolvarine;
using namespace tolvarine::client;

namespace tolvarine::client::library {
namespace {

namespace fs = std::filesystem;

const fs::path kHomeReference = fs::path(TOLVARINE_TEST_DATA) / "home_screen.png";

struct HomeApp : toolkit::App {
  program::Shell shell;
  int frames = 0;
  bool* pictures_ready;
  HomeApp(app::AppState state, bool* ready) : shell(std::move(state)), pictures_ready(ready) {}
  void raw_input_hook(toolkit::Context& context, toolkit::RawInput& input) override {
    shell.raw_input_hook(context, input);
    // The pointer rests in the page's margin, over no card.
    input.events.push_back(toolkit::PointerMoved{{4, 680}});
  }
  void update(toolkit::Context& context) override {
    shell.update(context);
    ++frames;
    const auto* t = library::find_thumbnails(context);
    *pictures_ready = t != nullptr && t->cache.textures.size() == 3;
  }
  void save(toolkit::Storage& storage) override { shell.save(storage); }
};

TEST(HomeScreenWindow, AFreshProfileShowsTheSampleScores) {
  if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no display";
  const fs::path dir = fs::temp_directory_path() / ("tolvarine-home-window-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  bool ready = false;
  auto shot = toolkit::capture_frames(
      1000, 700,
      [&](toolkit::CreationContext& creation) {
        app::AppState state = tolvarine::client::library::home_capture_state(creation.context, dir);
        return std::unique_ptr<toolkit::App>(std::make_unique<HomeApp>(std::move(state), &ready));
      },
      160, [&] { return ready; });
  ASSERT_TRUE(shot) << shot.error();
  EXPECT_TRUE(ready) << "the first pages arrived";
  fs::remove_all(dir);
  if (client::toolkit::write_reference_if_asked(*shot, kHomeReference))
    GTEST_SKIP() << "reference written to " << kHomeReference;
  client::toolkit::expect_like_reference(*shot, kHomeReference);
  if (HasFailure() || std::getenv("TOLVARINE_KEEP_SCREENSHOTS"))
    client::toolkit::keep_screenshot(*shot, "home-screen.ppm");
}

}  // namespace
}  // namespace tolvarine::client::library
