// The library screen of a fresh profile in a real OpenGL window under Xvfb:
// the sample scores in the table under the header, the mode buttons and the
// filters, compared with a stored screenshot within a tolerance. Skipped
// where no display exists; TOLVARINE_KEEP_SCREENSHOTS keeps the screenshot
// in the temporary folder and TOLVARINE_WRITE_REFERENCE writes a new one.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "first_run.hpp"
#include "test_paths.hpp"
#include "tolvarine/client/app/shell.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/library/state.hpp"
#include "tolvarine/client/program/creator.hpp"
#include "tolvarine/client/program/shell_app.hpp"
#include "toolkit/screenshots.hpp"

using namespace tolvarine;
using namespace tolvarine::client;
namespace fs = std::filesystem;

namespace tolvarine::client::library {
namespace {

const fs::path kReference = fs::path(TOLVARINE_TEST_DATA) / "library_panel.png";

TEST(LibraryPanelWindow, AFreshProfileShowsTheSampleScoresInTheTable) {
  if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no display";
  const fs::path dir = fs::temp_directory_path() / ("tolvarine-library-window-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  core::LoadedSettings settings;
  settings.path = dir / "history.json";
  settings.config.tip_ledger_migrated = true;
  auto shot = toolkit::capture_frames(
      1000, 640,
      [&](toolkit::CreationContext& c) {
        const std::vector<std::string> args = {"tolvarine"};
        std::unique_ptr<toolkit::App> program(
            program::app_creator(c, tolvarine::client::test::picker_answered(settings), args));
        // The program starts on the home screen; the library screen is what
        // its "Open Library" shows.
        // The screen opens on the recent scores and on its cards; this
        // picture is of the Library scope's table.
        if (auto* shell = dynamic_cast<program::Shell*>(program.get())) {
          app::record_of<library::LibraryState>(shell->state()).screen_open = true;
          app::record_of<library::LibraryState>(shell->state()).screen.scope = client::library::LibraryScope::Library;
          app::record_of<library::LibraryState>(shell->state()).screen.view = client::library::LibraryView::Table;
        }
        return program;
      },
      6);
  ASSERT_TRUE(shot) << shot.error();
  if (toolkit::write_reference_if_asked(*shot, kReference)) GTEST_SKIP() << "reference written to " << kReference;
  toolkit::expect_like_reference(*shot, kReference);
  if (HasFailure() || std::getenv("TOLVARINE_KEEP_SCREENSHOTS")) toolkit::keep_screenshot(*shot, "library-panel.ppm");
  std::error_code ec;
  fs::remove_all(dir, ec);
}

}  // namespace
}  // namespace tolvarine::client::library
