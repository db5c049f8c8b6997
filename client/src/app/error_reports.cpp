/*
 * Decides whether error and crash reports may leave this computer and where they go, then hands
 * them to the platform layer. The address comes from error_report_destination, which yields none
 * unless the setting is on and the live room's address fits the session, so the choice is judged
 * in one place.
 */
#include "tolvarine/client/app/error_reports.hpp"

#include <cstdio>
#include <thread>
#include <utility>

#include "tolvarine/client/app/state.hpp"
#include "tolvarine/core/account/service.hpp"
#include "tolvarine/platform/crash/sending.hpp"
#include "tolvarine/platform/folders.hpp"
#include "tolvarine/platform/links/service.hpp"
#include "tolvarine/platform/test_run/session.hpp"

namespace tolvarine::client::app {

std::optional<std::string> error_report_destination(const AppState& state) {
  if (!state.history.config.send_error_reports) return std::nullopt;
  // As the room's connection takes it: a test session only to a local test server.
  const bool test_session = state.test_session || platform::test_session_active();
  auto url = platform::live_room_url(platform::process_environment(), test_session);
  if (!url || (test_session && !core::is_local_test_server_url(*url))) return std::nullopt;
  return std::move(*url);
}

void submit_error_report(AppState& state, std::string text) {
  // A driven test run skips the setting and the destination check, and passes neither user nor
  // address.
  if (state.test_driver_active) {
    platform::submit_error_report(std::move(text), {}, {}, true);
    return;
  }
  auto destination = error_report_destination(state);
  if (!destination) return;
  platform::submit_error_report(std::move(text), state.history.config.username, std::move(*destination), false);
}

void start_crash_reports(const AppState& state, const std::filesystem::path& folder) {
  platform::publish_crash_report_user(state.history.config.username);
  auto destination = error_report_destination(state);
  if (!destination || folder.empty()) return;
  // The address is used here first, because the thread below takes the string by move.
  platform::send_crash_reports_to(*destination);
  try {
    // The thread is detached and may outlive this call, so it owns its folder and address.
    std::thread([folder, url = std::move(*destination)] {
      (void)platform::send_kept_crash_reports(folder, url, platform::crash_report_user());
    }).detach();
  } catch (const std::system_error&) {
    // No thread: the reports wait for the next start.
  }
}

void follow_error_report_choice(const AppState& state) {
  platform::send_crash_reports_to(error_report_destination(state).value_or(std::string()));
}

}  // namespace tolvarine::client::app
