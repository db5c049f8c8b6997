#pragma once
// Test sessions: a private folder per run and per thread, and the
// process-wide flag that keeps a test away from the live service.

#include <filesystem>
#include <string>
#include <string_view>

#include "tolvarine/platform/test_run/config.hpp"

namespace tolvarine::platform {

// Off until test_session_dir runs; never switched off.
bool test_session_active();

// The run id: ZELK_TEST_RUN_ID when it is not blank (untrimmed), else
// "adhoc-<pid>".
std::string test_run_id(const EnvLookup& env);
// The calling thread's name ("unnamed" without one): characters other than
// ASCII letters, digits, '-' and '_' become '_', cut to 80 characters.
std::string sanitized_thread_name(std::string_view name);

// <temp>/quillomet_tests/<run id>/<thread>-<uuid v4>, created; switches the
// flag on. Stops the process when the folder cannot be made.
std::filesystem::path test_session_dir(const std::filesystem::path& temp_folder, const EnvLookup& env);

}  // namespace tolvarine::platform
