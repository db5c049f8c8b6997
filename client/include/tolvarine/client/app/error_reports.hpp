#pragma once
// Error and crash reports to the service, while the user lets them go
// (the settings' `send_error_reports`): a caught failure the user cannot
// mend ("PDF Load Error: ...") as it happens, an uncaught exception from the
// crash hook, and at start the reports an earlier crash left in the crash
// folder. Every text is cleaned of private folders before it leaves; a
// scripted test run prints a caught failure instead of sending it.

#include <filesystem>
#include <optional>
#include <string>

namespace tolvarine::client::app {

struct AppState;

// Where reports go: the live-room endpoint, as the room's connection takes
// it (in a test session only a local test server), none while the user
// keeps them here.
std::optional<std::string> error_report_destination(const AppState& state);

// One caught failure, on a thread of its own.
void submit_error_report(AppState& state, std::string text);

// At start: crash reports carry the user's name, the crash hook sends what
// it writes, and the reports an earlier crash left in `folder` (none: no
// folder) go out on a thread of their own, each removed once sent.
void start_crash_reports(const AppState& state, const std::filesystem::path& folder);
// The user's choice changed: the crash hook sends, or keeps reports here.
void follow_error_report_choice(const AppState& state);

}  // namespace tolvarine::client::app
