#pragma once
// A program state with its own settings folder, so that the library starts
// in a fresh profile with the sample scores, and a tall screen for a whole
// page of rows; with the texts of the last frame at hand.
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "frame/frame_rig.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/library/state.hpp"
#include "tolvarine/client/ui/bidi/bidi.hpp"
#include "tolvarine/client/ui/texts.hpp"
#include "tolvarine/core/library/library_file.hpp"
#include "tolvarine/core/library/worker/controller.hpp"

namespace tolvarine::client::library {

using namespace frame;
namespace fs = std::filesystem;
namespace cl = core::library;

struct LibraryRig : FrameRig {
  fs::path dir;
  // Tall enough for a whole page of rows.
  explicit LibraryRig(Rect screen = {0, 0, 1000, 3000}) : FrameRig(screen) {
    dir = fs::temp_directory_path() / ("tolvarine-library-" + std::to_string(::getpid()) + "-" +
                                       testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    state().history.path = dir / "history.json";
    state().document.source = app::NoDocument{};
    // These tests drive the library screen, which the home screen opens,
    // in its Library scope, and read its table (the screen opens on the
    // recent scores, and on its cards).
    app::record_of<library::LibraryState>(state()).screen_open = true;
    app::record_of<library::LibraryState>(state()).screen.scope = client::library::LibraryScope::Library;
    app::record_of<library::LibraryState>(state()).screen.view = client::library::LibraryView::Table;
  }
  ~LibraryRig() {
    // The worker ends once its link is dropped.
    app::record_of<library::LibraryState>(state()).controller.reset();
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  cl::LibraryController& library() { return *app::record_of<library::LibraryState>(state()).controller; }
  std::string status() { return state().document.status_text.value_or(""); }
  // A title as the table shows it: cut to its column, then in display order.
  static std::string table_title(const std::string& title) {
    return client::ui::bidi_display_text(client::ui::truncate_to_width(title, 13, 260)).str();
  }
  bool has_title(const std::string& title) { return has_text(table_title(title)); }
  bool has_text(const std::string& t) {
    const auto all = texts();
    return std::find(all.begin(), all.end(), t) != all.end();
  }
  // The painted texts joined with spaces (wrapped lines read as one).
  std::string all_text() {
    std::string out;
    for (const auto& t : texts()) out += t + " ";
    return out;
  }
  fs::path library_json() { return cl::library_json_path(dir, "local_default"); }
};

}  // namespace tolvarine::client::library
