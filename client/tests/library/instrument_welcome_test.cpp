// The first-run instrument picker in headless frames: what a new user picks
// becomes the instrument profile, stored with the answer; a skip stores the
// answer and an empty profile.
#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "frame/frame_rig.hpp"
#include "tolvarine/client/account/state.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/board/board.hpp"
#include "tolvarine/client/library/instrument_welcome.hpp"
#include "tolvarine/client/library/panel.hpp"
#include "tolvarine/client/library/state.hpp"
#include "tolvarine/client/records/board_record.hpp"
#include "tolvarine/client/records/toolbars.hpp"
#include "tolvarine/core/settings/file.hpp"

using namespace tolvarine::client::frame;
namespace fs = std::filesystem;
using K = core::InstrumentKind;

namespace tolvarine::client::library {

namespace {

struct WelcomeRig : FrameRig {
  fs::path dir;
  explicit WelcomeRig(Rect screen = {0, 0, 800, 600}) : FrameRig(screen) {
    dir = fs::temp_directory_path() / ("tolvarine-welcome-" + std::to_string(::getpid()) + "-" +
                                       testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    state().history.path = dir / "history.json";
    state().history.config.instrument_onboarding_seen = false;  // a new installation
  }
  ~WelcomeRig() {
    app::record_of<client::library::LibraryState>(state()).controller.reset();
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  bool shown() { return text_at("What do you play?").has_value(); }
  bool press_text(const std::string& text) {
    const auto at = text_at(text);
    if (!at) return false;
    click(nudge(*at));
    frame();
    return true;
  }
};

}  // namespace

TEST(InstrumentWelcome, WhatTheNewUserPicksBecomesTheProfile) {
  enum class End { Continue, Skip, Escape, Cross };
  const struct {
    const char* what;
    bool home_screen;
    std::vector<std::string> taps;
    End end;
    core::InstrumentProfile profile;
    bool guitar_toolbar, violin_toolbar;
  } cases[] = {
      {"guitar and voice", false, {"Guitar", "Voice"}, End::Continue, {K::Guitar, K::Voice}, true, false},
      {"a second tap takes the piano back",
       false,
       {"Piano", "Strings", "Piano"},
       End::Continue,
       {K::Strings},
       false,
       true},
      {"over the home screen", true, {"Piano"}, End::Continue, {K::Piano}, false, false},
      {"picked, then skipped", false, {"Piano"}, End::Skip, {}, true, false},
      {"Escape", false, {"Voice"}, End::Escape, {}, true, false},
      {"the window's cross", true, {}, End::Cross, {}, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WelcomeRig rig;
    auto& s = rig.state();
    if (c.home_screen) s.document.source = app::NoDocument{};
    app::record_of<records::ToolbarState>(s).guitar_toolbar_shown = true;  // as a new user starts
    rig.frame();
    rig.frame();
    ASSERT_TRUE(rig.shown());
    // Nothing picked yet: "Continue" waits.
    ASSERT_TRUE(rig.press_text("Continue"));
    EXPECT_TRUE(rig.shown());
    EXPECT_FALSE(s.history.config.instrument_onboarding_seen);
    for (const auto& tap : c.taps) ASSERT_TRUE(rig.press_text(tap)) << tap;
    switch (c.end) {
      case End::Continue: ASSERT_TRUE(rig.press_text("Continue")); break;
      case End::Skip: ASSERT_TRUE(rig.press_text("Skip for now")); break;
      case End::Escape: rig.frame({press(toolkit::Key::Escape)}); break;
      case End::Cross: {
        // The round close button at the right end of the title row.
        const auto title = rig.text_at("What do you play?");
        ASSERT_TRUE(title);
        ImGuiWindow* w = ImGui::FindWindowByName(client::library::kInstrumentWelcomeId);
        ASSERT_TRUE(w);
        rig.click({w->ContentRegionRect.Max.x - 17, title->y + 14});
        break;
      }
    }
    rig.frame();
    EXPECT_FALSE(rig.shown());
    EXPECT_TRUE(s.history.config.instrument_onboarding_seen);
    EXPECT_EQ(s.history.config.instrument_profile, c.profile);
    EXPECT_EQ(app::record_of<records::ToolbarState>(s).guitar_toolbar_shown, c.guitar_toolbar);
    EXPECT_EQ(app::record_of<records::ToolbarState>(s).violin_toolbar_shown, c.violin_toolbar);
    // The answer and the profile are in the file.
    const core::LoadedSettings stored = core::load_history_config(s.history.path);
    EXPECT_TRUE(stored.notice.empty()) << stored.notice;
    EXPECT_TRUE(stored.config.instrument_onboarding_seen);
    EXPECT_EQ(stored.config.instrument_profile, c.profile);
  }
}

TEST(InstrumentWelcome, TheUserNamePromptAndTheSignInWindowComeFirst) {
  WelcomeRig rig;
  app::record_of<account::AccountUiState>(rig.state()).sign_in_open = true;
  EXPECT_FALSE(client::library::instrument_welcome_open(rig.state()));
  app::record_of<account::AccountUiState>(rig.state()).sign_in_open = false;
  EXPECT_TRUE(client::library::instrument_welcome_open(rig.state()));
  rig.state().history.config.instrument_onboarding_seen = true;
  EXPECT_FALSE(client::library::instrument_welcome_open(rig.state()));
}

// A score given on the command line of the first start: the picker comes up
// once, over the score hidden behind its shield, and its answer leaves the
// score in front (the library follows the answer on the home screen only).
// The library opened over the score then reaches the window's foot, where
// the hidden page controls would be.
TEST(InstrumentWelcome, AScoreOpenedAtTheFirstStartStaysInFront) {
  for (const Rect screen : {Rect{0, 0, 800, 600}, Rect{0, 0, 1280, 1024}}) {
    for (const char* answer : {"Skip for now", "Continue"}) {
      SCOPED_TRACE(std::string(answer) + " at " + std::to_string(static_cast<int>(screen.right)));
      WelcomeRig rig(screen);
      auto& s = rig.state();
      s.document.page_sizes.assign(3, {595, 842});
      s.document.zoom = screen.width() / 612;
      records::reset_page_textures(app::record_of<records::BoardRecord>(s), rig.runner.context().textures(), 3);
      auto& lib = app::record_of<client::library::LibraryState>(s);
      ASSERT_TRUE(rig.frames_until([&] { return rig.shown() && lib.controller; }));
      rig.frame();
      const auto texts = rig.texts();
      EXPECT_EQ(std::count(texts.begin(), texts.end(), "What do you play?"), 1) << "drawn once";
      if (std::string(answer) == "Continue") {
        ASSERT_TRUE(rig.press_text("Piano"));
      }
      ASSERT_TRUE(rig.press_text(answer));
      rig.frame();
      EXPECT_FALSE(rig.shown());
      EXPECT_FALSE(lib.screen_open) << "the score, not the library";
      EXPECT_FALSE(app::record_of<records::BoardRecord>(s).page_rects.empty()) << "the board shows the score";
      // File > Score Library over the score.
      lib.screen_open = true;
      const auto panel = [] { return ImGui::FindWindowByName(std::string(client::library::kLibraryWindowId).c_str()); };
      ASSERT_TRUE(rig.frames_until([&] { return panel() && panel()->Active; }));
      rig.frame();
      EXPECT_NEAR(panel()->Pos.y + panel()->Size.y, screen.bottom, 0.5f) << "no band below the library";
    }
  }
}

}  // namespace tolvarine::client::library
