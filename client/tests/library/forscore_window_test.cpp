// The forScore import window in a real OpenGL window under Xvfb, over the
// home screen, showing the preview of an index read here (a 12-page PDF
// with two movements marked), compared with its stored reference within a
// tolerance. TOLVARINE_WRITE_REFERENCE writes the reference;
// TOLVARINE_KEEP_SCREENSHOTS keeps the screenshot. Skipped where no display
// exists.
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "library/home_capture.hpp"
#include "test_paths.hpp"
#include "tolvarine/client/app/shell.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/library/forscore_wizard.hpp"
#include "tolvarine/client/library/state.hpp"
#include "tolvarine/client/program/shell_app.hpp"
#include "tolvarine/client/toolkit/app.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/core/library/forscore/container_import.hpp"
#include "toolkit/screenshots.hpp"

using namespace tolvarine;
using namespace tolvarine::client;

namespace tolvarine::client::library {
namespace {

namespace fs = std::filesystem;
namespace cl = core::library;

const fs::path kReference = fs::path(TOLVARINE_TEST_DATA) / "forscore_window.png";

// Once the library runs, the window opens on the read index.
struct WizardApp : toolkit::App {
  program::Shell shell;
  cl::ForscoreImport import;
  fs::path source;
  WizardApp(app::AppState state, cl::ForscoreImport read, fs::path from)
      : shell(std::move(state)), import(std::move(read)), source(std::move(from)) {}
  void raw_input_hook(toolkit::Context& context, toolkit::RawInput& input) override {
    shell.raw_input_hook(context, input);
    input.events.push_back(toolkit::PointerMoved{{4, 690}});
  }
  void update(toolkit::Context& context) override {
    auto& lib = app::record_of<library::LibraryState>(shell.state());
    if (lib.controller && !lib.forscore_wizard) {
      library::ForscoreImportWizard w;
      w.source_path = source;
      w.imports_folder = "/home/musician/Tolvarine/imports";
      library::apply_forscore_preview(w, import);
      lib.forscore_wizard = std::move(w);
    }
    shell.update(context);
  }
  void save(toolkit::Storage& storage) override { shell.save(storage); }
};

TEST(ForscoreWindow, ThePreviewOfAnIndex) {
  if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no display";
  const fs::path dir = fs::temp_directory_path() / ("tolvarine-forscore-window-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "Gig");
  {
    std::string pdf = "%PDF-1.4\n";
    for (int i = 0; i < 12; ++i) pdf += std::to_string(i + 1) + " 0 obj << /Type /Page >> endobj\n";
    std::ofstream(dir / "Gig/Concerto.pdf", std::ios::binary) << pdf;
    std::ofstream(dir / "Gig/index.csv", std::ios::binary) << "Title;Composer;Tags;Page;Reference\r\n"
                                                              "Concerto;Vivaldi;;1;Concerto.pdf\r\n"
                                                              "Allegro;Vivaldi;;5;Concerto.pdf\r\n"
                                                              "Largo;Vivaldi;;9;Concerto.pdf\r\n";
  }
  auto read = cl::start_forscore_import(dir / "Gig/index.csv", dir / "staging");
  ASSERT_TRUE(read);
  auto shot = toolkit::capture_frames(
      1000, 700,
      [&](toolkit::CreationContext& creation) {
        app::AppState state = tolvarine::client::library::home_capture_state(creation.context, dir);
        // Over the library card's cards (it opens on the recent scores).
        app::record_of<library::LibraryState>(state).screen.scope = library::LibraryScope::Library;
        return std::unique_ptr<toolkit::App>(
            std::make_unique<WizardApp>(std::move(state), std::move(*read), dir / "Gig/index.csv"));
      },
      20);
  ASSERT_TRUE(shot) << shot.error();
  fs::remove_all(dir);
  if (client::toolkit::write_reference_if_asked(*shot, kReference))
    GTEST_SKIP() << "reference written to " << kReference;
  client::toolkit::expect_like_reference(*shot, kReference);
  if (HasFailure() || std::getenv("TOLVARINE_KEEP_SCREENSHOTS"))
    client::toolkit::keep_screenshot(*shot, "forscore-window.ppm");
}

}  // namespace
}  // namespace tolvarine::client::library
