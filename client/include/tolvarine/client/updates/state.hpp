#pragma once
// What the program keeps of updates between frames: the channel the update
// threads report on and the state their last message left (held by the
// runtime), whether the update window is up, and when the check last
// started. The tests point the feed at the local test service.

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tolvarine/base/result.hpp"

namespace tolvarine::client::updates {

// The channel ends and the latest state, made by the first check.
struct UpdatesRuntime;

struct UpdatesState {
  std::shared_ptr<UpdatesRuntime> runtime;
  bool modal_open = false;
  std::optional<std::chrono::steady_clock::time_point> last_check;
  // The version the latest message named (an offer or the feed's latest),
  // shown beside the installed one in the About window.
  std::optional<std::string> known_version;
  // The feed asked; the program's own (from the environment) when unset.
  std::optional<std::string> feed_url;
  // Where downloaded packages go; the system's temporary folder when unset.
  std::optional<std::filesystem::path> package_folder;
  // Hands the checked package to the installer; the system's when unset.
  std::function<Result<void, std::string>(const std::vector<std::string>&)> run_installer;
};

}  // namespace tolvarine::client::updates
