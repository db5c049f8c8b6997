/*
 * Builds the application state for a test run, with history.json and the credential store both
 * kept inside one session folder. build_test_app_state works that folder out from the process
 * environment and hands it to build_test_app_state_in, then applies the loaded theme and marks the
 * result as a headless test session. The inner function sets neither flag and needs no toolkit
 * context.
 */
#include "tolvarine/client/test_session/state.hpp"

#include <filesystem>

#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/records/toolbars.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/platform/credentials/file_store.hpp"
#include "tolvarine/platform/folders.hpp"
#include "tolvarine/platform/test_run/session.hpp"

namespace tolvarine::client::test_session {
namespace fs = std::filesystem;

app::AppState build_test_app_state_in(std::shared_ptr<const fs::path> folder) {
  const fs::path settings_path = *folder / "history.json";
  std::error_code ec;
  // The overload taking ec does not throw; a lookup that fails gives false and so counts as having
  // no settings.
  const bool had_settings = fs::exists(settings_path, ec);
  core::LoadedSettings settings = core::load_history_config(settings_path);
  // A fresh run has no one to answer the first-run instrument picker.
  if (!had_settings) settings.config.instrument_onboarding_seen = true;
  const fs::path credentials = *folder / "credentials";
  fs::create_directories(credentials, ec);  // a failure shows when the store is used
  app::AppState state = app::construct_app_state(
      std::move(settings), std::make_unique<platform::FileCredentialStore>(credentials, std::nullopt));
  if (had_settings) records::apply_layout_prefs(app::record_of<records::ToolbarState>(state), state.history.config);
  // Moved last, because both paths above are built from *folder.
  state.test_session_folder = std::move(folder);
  return state;
}

app::AppState build_test_app_state(toolkit::Context& context) {
  const auto env = platform::process_environment();
  auto folder = std::make_shared<const fs::path>(
      platform::test_session_dir(platform::program_folders(platform::FolderEnvironment::from(env)).temp, env));
  app::AppState state = build_test_app_state_in(std::move(folder));
  ui::apply_app_theme(context, state.history.config.theme);
  state.test_session = true;
  state.headless = true;
  return state;
}

}  // namespace tolvarine::client::test_session
