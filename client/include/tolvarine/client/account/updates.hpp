#pragma once
// Updates in the program: the check started at start-up and again every
// four hours while nothing is pending, the messages of the update threads
// taken each frame, and the update window that offers a newer release,
// follows its download and hands the checked package to the installer.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tolvarine/client/toolkit/context.hpp"
#include "tolvarine/platform/update/update_state.hpp"

namespace tolvarine::client::app {
struct AppState;
}

namespace tolvarine::client::account {

// The channel ends and the latest state, made by the first check.
struct UpdatesRuntime;

// What the program keeps of updates between frames (in the account's
// record): the runtime, whether the update window is up, and
// when the check last started. The tests point the feed at the local test
// service.
struct UpdatesState {
  std::shared_ptr<UpdatesRuntime> runtime;
  bool modal_open = false;
  std::optional<std::chrono::steady_clock::time_point> last_check;
  // The version the latest message named (an offer or the feed's latest).
  std::optional<std::string> known_version;
  // The feed asked; the program's own (from the environment) when unset.
  std::optional<std::string> feed_url;
  // Where downloaded packages go; the system's temporary folder when unset.
  std::optional<std::filesystem::path> package_folder;
  // Hands the checked package to the installer; the system's when unset.
  std::function<Result<void, std::string>(const std::vector<std::string>&)> run_installer;
};

inline constexpr const char* kUpdateWindowId = "update_modal";

UpdatesState& updates_state(app::AppState& state);
const UpdatesState& updates_state(const app::AppState& state);

// The state the last update message left (Idle before any).
const platform::UpdateState& update_state(const app::AppState& state);
// A newer release is known: rooms wait for the update.
bool update_pending(const app::AppState& state);

// Starts a check on its own thread and stamps its start.
void start_update_check(app::AppState& state, toolkit::Context& context);
// Once per frame: the messages taken (an offer opens the window), and the
// check started again when it is due.
void updates_step(app::AppState& state, toolkit::Context& context);
// Waits until every update thread started so far has ended (for the tests).
void wait_for_update_jobs();

// What the user chose in the update window this frame.
enum class UpdateAction : std::uint8_t { None, Close, UpdateNow, InstallAndRestart, Retry, OpenDownloads };
UpdateAction update_window_content(toolkit::Context& context, const platform::UpdateState& state);
// The shield and the modal with the content for the state.
UpdateAction show_update_window(toolkit::Context& context, const platform::UpdateState& state);
void apply_update_action(app::AppState& state, toolkit::Context& context, UpdateAction action);
// The driver's step: while the window is open, the shield and the window;
// Escape does not close it.
void update_window(app::AppState& state, toolkit::Context& context);

}  // namespace tolvarine::client::account
