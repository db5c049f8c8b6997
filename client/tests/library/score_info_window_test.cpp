// The "Score Info" window of a sample score in a real OpenGL window under
// Xvfb, over the home screen of a fresh profile once the sample scores'
// first pages have arrived, compared with its stored reference within a
// tolerance. TOLVARINE_WRITE_REFERENCE writes the reference;
// TOLVARINE_KEEP_SCREENSHOTS keeps the screenshot. Skipped where no display
// exists.
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "library/home_capture.hpp"
#include "test_paths.hpp"
#include "tolvarine/client/app/shell.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/library/score_info.hpp"
#include "tolvarine/client/library/state.hpp"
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
namespace cl = core::library;

const fs::path kReference = fs::path(TOLVARINE_TEST_DATA) / "score_info_window.png";

// Once the pages behind it have arrived, the window opens on the guitar
// sample.
struct InfoApp : toolkit::App {
  program::Shell shell;
  bool* opened;
  InfoApp(app::AppState state, bool* shown) : shell(std::move(state)), opened(shown) {}
  void raw_input_hook(toolkit::Context& context, toolkit::RawInput& input) override {
    shell.raw_input_hook(context, input);
    input.events.push_back(toolkit::PointerMoved{{4, 690}});
  }
  void update(toolkit::Context& context) override {
    auto& lib = app::record_of<library::LibraryState>(shell.state());
    const auto* t = library::find_thumbnails(context);
    const bool ready = t != nullptr && t->cache.textures.size() == 3;
    if (ready && lib.controller && !*opened) {
      for (const auto& score : lib.controller->manifest.scores)
        if (score.title == "Capricho \u00c1rabe") lib.screen.score_inspector = library::inspect_score(score);
      *opened = lib.screen.score_inspector.has_value();
    }
    shell.update(context);
  }
  void save(toolkit::Storage& storage) override { shell.save(storage); }
};

TEST(ScoreInfoWindow, TheDetailsOfASampleScore) {
  if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no display";
  const fs::path dir = fs::temp_directory_path() / ("tolvarine-score-info-window-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  bool opened = false;
  auto shot = toolkit::capture_frames(
      1000, 700,
      [&](toolkit::CreationContext& creation) {
        app::AppState state = tolvarine::client::library::home_capture_state(creation.context, dir);
        // Over the library card's cards (it opens on the recent scores).
        app::record_of<library::LibraryState>(state).screen.scope = library::LibraryScope::Library;
        return std::unique_ptr<toolkit::App>(std::make_unique<InfoApp>(std::move(state), &opened));
      },
      160, [&] { return opened; });
  ASSERT_TRUE(shot) << shot.error();
  EXPECT_TRUE(opened) << "the first pages arrived and the window opened";
  fs::remove_all(dir);
  if (client::toolkit::write_reference_if_asked(*shot, kReference))
    GTEST_SKIP() << "reference written to " << kReference;
  client::toolkit::expect_like_reference(*shot, kReference);
  if (HasFailure() || std::getenv("TOLVARINE_KEEP_SCREENSHOTS"))
    client::toolkit::keep_screenshot(*shot, "score-info-window.ppm");
}

}  // namespace
}  // namespace tolvarine::client::library
