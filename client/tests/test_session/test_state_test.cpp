// The application state of a scripted run without a window, built in its own
// test session folder and running headless frames.
#include <gtest/gtest.h>

#include <imgui.h>

#include <filesystem>
#include <fstream>
#include <system_error>

#include "test_paths.hpp"
#include "tolvarine/client/app/shell.hpp"
#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/frame/body.hpp"
#include "tolvarine/client/records/toolbars.hpp"
#include "tolvarine/client/test_session/state.hpp"
#include "tolvarine/client/toolkit/app.hpp"
#include "tolvarine/platform/credentials/file_store.hpp"
#include "tolvarine/platform/links/service.hpp"
#include "tolvarine/platform/test_run/session.hpp"

using namespace tolvarine;
using namespace tolvarine::client;
namespace fs = std::filesystem;

namespace tolvarine::client::test_session {

namespace {

struct TempDir {
  fs::path path;
  TempDir() {
    path = fs::temp_directory_path() / ("tolvarine-test-state-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(path);
    fs::create_directories(path);
  }
  // A folder that cannot be removed is no reason to end the whole run.
  ~TempDir() {
    std::error_code ignored;
    fs::remove_all(path, ignored);
  }
};

}  // namespace

TEST(TestSessionState, BuiltFromItsFolder) {
  struct Case {
    const char* what;
    bool settings_file;  // a history.json with the bottom bar off
    bool onboarding_seen, bottom_bar;
  };
  const Case cases[] = {
      {"a fresh folder: defaults, the instrument picker already seen", false, true, true},
      {"a settings file is read and applied", true, false, false},
  };
  for (const auto& c : cases) {
    TempDir dir;
    if (c.settings_file) {
      core::LoadedSettings saved(core::default_history_config(), dir.path / "history.json");
      saved.config.show_bottom_bar = false;
      ASSERT_TRUE(core::save_history_config(saved));
    }
    auto folder = std::make_shared<const fs::path>(dir.path);
    app::AppState state = test_session::build_test_app_state_in(folder);
    EXPECT_EQ(state.history.config.instrument_onboarding_seen, c.onboarding_seen) << c.what;
    EXPECT_EQ(app::record_of<records::ToolbarState>(state).show_bottom_bar, c.bottom_bar) << c.what;
    EXPECT_EQ(state.test_session_folder, folder) << c.what;
    ASSERT_EQ(state.credentials->backend_name(), "file");
    auto& file = dynamic_cast<platform::FileCredentialStore&>(*state.credentials);
    EXPECT_EQ(file.path(), dir.path / "credentials" / "session.json");
    EXPECT_TRUE(fs::is_directory(dir.path / "credentials"));
    // The session survives a second state built in the same folder.
    ASSERT_TRUE(state.credentials->save({"tok", "me@example.org"}));
    EXPECT_EQ(test_session::build_test_app_state_in(folder).credentials->load(),
              (platform::StoredCredential{"tok", "me@example.org"}));
  }
}

TEST(TestSessionState, HeadlessStateRunsFramesAwayFromTheService) {
  toolkit::HeadlessRunner runner(base::Rect{0, 0, 1280, 800});
  app::AppState state = test_session::build_test_app_state(runner.context());
  ASSERT_TRUE(state.test_session_folder);
  EXPECT_TRUE(fs::is_directory(*state.test_session_folder));
  EXPECT_EQ(state.test_session_folder->parent_path().parent_path().filename(), "quillomet_tests");
  EXPECT_TRUE(state.test_session);
  EXPECT_TRUE(platform::test_session_active());
  EXPECT_TRUE(platform::sync_server_url([](std::string_view) {
                return std::nullopt;
              }).starts_with(std::string(platform::kDeadSyncUrl)));
  TempDir dir;
  const fs::path score = dir.path / "score.pdf";
  fs::copy_file(fs::path(TOLVARINE_SOURCE_DIR) / "render/tests/data/pages.pdf", score);
  app::open_document(state, runner.context(), score);
  ASSERT_TRUE(app::is_local(state.document)) << state.document.status_text.value_or("");
  int vertices = 0;
  for (int i = 0; i < 3; ++i) {
    ImDrawData* drawn = runner.frame_of([&](toolkit::Context& c) { frame::frame_body(state, c); });
    vertices = drawn ? drawn->TotalVtxCount : 0;
  }
  EXPECT_GT(vertices, 0) << "the board paints the score";
  struct Cleanup {
    fs::path folder;
    ~Cleanup() { fs::remove_all(folder); }
  } cleanup{*state.test_session_folder};
  // What the run remembers goes to the session folder's own settings file.
  EXPECT_EQ(state.history.path, *state.test_session_folder / "history.json");
  std::ifstream saved(*state.test_session_folder / "history.json");
  EXPECT_NE(std::string(std::istreambuf_iterator<char>(saved), {}).find(score.string()), std::string::npos);
  // The score's reading and engraved check may still be at work: they end
  // before the test, as the program's shell ends them before it goes.
  app::end_background_work(state);
}

}  // namespace tolvarine::client::test_session
