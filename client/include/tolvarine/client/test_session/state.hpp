#pragma once
// The application state of a scripted run without a window: its own folder
// under the temporary folder (settings file "history.json", session file
// "credentials/session.json"), away from the user's files and, through the
// test-session flag, from the live service.

#include <filesystem>
#include <memory>

#include "tolvarine/client/toolkit/context.hpp"

namespace tolvarine::client::app {
struct AppState;
}

namespace tolvarine::client::test_session {

// A new test session folder (the flag switched on), the state built in it,
// the theme's fonts installed into `context`.
app::AppState build_test_app_state(toolkit::Context& context);

// The state built from the session folder: its settings (defaults with the
// instrument picker already seen when there is no settings file yet) and a
// file credential store in its "credentials" folder. The state keeps the
// folder's handle.
app::AppState build_test_app_state_in(std::shared_ptr<const std::filesystem::path> folder);

}  // namespace tolvarine::client::test_session
