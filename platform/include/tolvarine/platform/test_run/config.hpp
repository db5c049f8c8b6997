#pragma once
// The scripted cross-device test: whether a run asks for it, and with what
// settings. Read once, before the single-instance check and the window.

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "tolvarine/platform/folders.hpp"

namespace tolvarine::platform {

struct CrossTestCredentials {
  std::string email;
  std::string password;
  bool operator==(const CrossTestCredentials&) const = default;
};

struct CrossTestConfig {
  std::string host_name = "DesktopTestHost";
  std::string ios_name = "iOSClient";
  std::filesystem::path report_path = "/tmp/zelk_prod_cross_test.json";
  std::filesystem::path pdf_path;  // the built-in sample score unless ZELK_CROSS_PDF names one
  std::optional<CrossTestCredentials> credentials;
  std::chrono::seconds phase_timeout{45};
  std::chrono::seconds total_timeout{240};
  std::chrono::milliseconds action_interval{600};
  std::chrono::seconds teardown_grace{3};
  bool headless = false;
  bool operator==(const CrossTestConfig&) const = default;
};

// No run (monostate), a configuration, or the error that ends the process
// with exit code 2.
using TestRunChoice = std::variant<std::monostate, CrossTestConfig, std::string>;

// `arguments` is the whole command line; `sync_url` the live-room address
// in force (the production check looks at it).
TestRunChoice test_driver_config_from_env(const EnvLookup& env, std::span<const std::string> arguments,
                                          std::string_view sync_url);

// A whole number of seconds from a variable, or the default when it is unset.
std::variant<std::chrono::seconds, std::string> env_seconds_or(const EnvLookup& env, std::string_view name,
                                                               std::uint64_t default_seconds);

// "quillomet_cross_<pid>" in the temporary folder, created (failures
// ignored), with ZELK_HISTORY_DIR and ZELK_CREDENTIAL_DIR pointed at it.
std::filesystem::path apply_dir_overrides(const std::filesystem::path& temp_folder);

}  // namespace tolvarine::platform
