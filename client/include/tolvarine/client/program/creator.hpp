#pragma once
// The program's start: the entry's order of checks, and the creator that
// turns the toolkit's creation context into the ready application.

#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tolvarine/client/app/shell.hpp"
#include "tolvarine/core/settings/file.hpp"

namespace tolvarine::client::program {
class Shell;
}

namespace tolvarine::client::program {

inline constexpr const char* kAppName = "Tolvarine";
// The command-line switch of a windowed test session.
inline constexpr std::string_view kTestSessionArgument = "--test-session";

// Builds the state: settings, fonts, toolbar preferences, the tip ledger's
// one-time migration, then the handed-over and command-line paths (or the
// newest recent item).
std::unique_ptr<Shell> app_creator(toolkit::CreationContext& creation, core::LoadedSettings settings,
                                   std::span<const std::string> arguments);

// One-time migration of the tip bar setting into the tip ledger.
void migrate_tip_ledger(app::AppState& state);

// The line for the first path named on the command line that names no file
// (missing, a folder), or none.
std::optional<std::string> launch_path_notice(std::span<const std::string> arguments);

// Opens the first of the paths that opens a local document; true when one did.
bool open_first_local(app::AppState& state, toolkit::Context& context, const std::vector<std::filesystem::path>& paths);
// Reopens the newest recent item when nothing else opened.
void reopen_newest_item(app::AppState& state, toolkit::Context& context);

// The body of the process entry: answers the exit code.
int client_main();

}  // namespace tolvarine::client::program
