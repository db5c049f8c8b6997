#pragma once
// What the program knows of updates, as the update window shows it: the
// state each update event leaves, whether a newer release is known (rooms
// then wait for the update), when the check runs again, and the window's
// title and texts for each state.

#include <chrono>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "tolvarine/platform/update/updater.hpp"

namespace tolvarine::platform {

namespace update_state {
struct Idle {};
struct Checking {};
struct UpToDate {
  std::string latest_version;
};
using Available = update_event::UpdateAvailable;
struct Downloading {
  std::string text;
  float percent = 0;
};
struct ReadyToInstall {};
struct FinishInstall {
  std::string text;
};
struct Failed {
  std::string text;
};
}  // namespace update_state
using UpdateState = std::variant<update_state::Idle, update_state::Checking, update_state::UpToDate,
                                 update_state::Available, update_state::Downloading, update_state::ReadyToInstall,
                                 update_state::FinishInstall, update_state::Failed>;

// The state an event leaves (each replaces the one before).
UpdateState update_state_of(const UpdateEvent& event);
// An update is available, downloading, ready or installing: rooms wait.
bool newer_release_known(const UpdateState& state);
// The check runs again four hours after its last start while the state is
// Idle, UpToDate or Failed.
inline constexpr std::chrono::seconds kUpdateRecheck{14400};
bool update_recheck_due(const UpdateState& state, std::optional<std::chrono::steady_clock::time_point> last_start,
                        std::chrono::steady_clock::time_point now);

// The update window's content for a state: its title, the body's texts in
// order, and its two buttons (empty when the state has none).
struct UpdateWindowText {
  std::string title;
  std::vector<std::string> body;
  std::string primary;
  std::string secondary;
};
UpdateWindowText update_window_text(const UpdateState& state);

}  // namespace tolvarine::platform
