#pragma once
// What the rooms screens' tests share: a program in a test session with a
// settings file of its own that talks to the local test service, and the
// texts its frame painted.

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "../frame/frame_rig.hpp"
#include "service/test_service.hpp"
#include "tolvarine/client/account/account.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/library/state.hpp"

namespace tolvarine::client::rooms {

// A program whose account calls go to `api`, with a settings folder named
// after the running test (removed with the fixture). The library lives in
// that folder too: the suites that run at once, each signed in as the same
// test user, never share one.
struct ServiceRig {
  explicit ServiceRig(tolvarine::platform::testing::TestService& service,
                      tolvarine::client::toolkit::Rect screen = {0, 0, 1200, 900})
      : api(service), rig(screen) {
    auto& s = rig.state();
    s.test_session = true;
    s.headless = true;
    dir = std::filesystem::temp_directory_path() / ("tolvarine-rooms-" + std::to_string(::getpid()) + "-" +
                                                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    settings = dir / "settings.json";
    s.history.path = settings;
    tolvarine::client::account::ui_state(s).transport = api.shared_transport();
    tolvarine::client::account::ui_state(s).base_url = [this] { return api.base_url(); };
  }
  ~ServiceRig() {
    tolvarine::client::account::wait_for_jobs(rig.state());
    // The library goes before its folder.
    tolvarine::client::app::record_of<tolvarine::client::library::LibraryState>(rig.state()).controller.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  bool shows(const std::string& text) {
    const auto t = rig.texts();
    return std::find(t.begin(), t.end(), text) != t.end();
  }
  // A text that may have been broken into lines.
  bool shows_words(const std::string& text) {
    std::string all;
    for (const auto& t : rig.texts()) all += t + " ";
    return all.find(text) != std::string::npos;
  }

  tolvarine::platform::testing::TestService& api;
  frame::FrameRig rig;
  std::filesystem::path dir;
  std::filesystem::path settings;
};

}  // namespace tolvarine::client::rooms
