#pragma once
// The home screen's dashboard in headless frames, over a settings file of
// its own and an empty library, so that the cards below the library's are
// in sight on a tall screen.

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "../frame/frame_rig.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/library/state.hpp"
#include "tolvarine/core/library/worker/controller.hpp"

namespace tolvarine::client::rooms {

inline constexpr float kDashboardHeight = 2400;

struct DashRig : frame::FrameRig {
  std::filesystem::path dir;
  // `before` runs before the first frame (the stored session is read then).
  explicit DashRig(const std::function<void(tolvarine::client::app::AppState&)>& before = {})
      : frame::FrameRig({0, 0, 1200, kDashboardHeight}) {
    namespace fs = std::filesystem;
    if (before) before(state());
    dir = fs::temp_directory_path() / ("tolvarine-dashboard-" + std::to_string(::getpid()) + "-" +
                                       testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    state().history.path = dir / "history.json";
    state().document.source = tolvarine::client::app::NoDocument{};
    frame();
    if (auto& library =
            tolvarine::client::app::record_of<tolvarine::client::library::LibraryState>(state()).controller) {
      library->manifest.scores.clear();
      tolvarine::core::library::mark_library_changed(*library);
    }
  }
  ~DashRig() {
    tolvarine::client::app::record_of<tolvarine::client::library::LibraryState>(state()).controller.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  // Frames until the dashboard's reveal is over and its columns have taken
  // their heights.
  void settle() { ASSERT_TRUE(frames_until_settled()); }
};

}  // namespace tolvarine::client::rooms
