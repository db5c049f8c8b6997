/*
 * Decides from the command line and the environment whether the test driver runs and with which
 * settings. test_driver_config_from_env gives one of three results: nothing chosen, a text saying
 * which setting is wrong, or a filled configuration. It reads variables through the lookup it is
 * handed, and process_environment supplies one built over getenv. apply_dir_overrides works the
 * other way and writes to the process environment, so code that reads those two variables has to
 * run after it.
 */
#include "tolvarine/platform/test_run/config.hpp"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "tolvarine/base/unicode.hpp"
#include "tolvarine/platform/links/service.hpp"

#ifndef TOLVARINE_SAMPLE_SCORE
// Used when the build defines no path of its own. It is relative, so it depends on the working
// directory; ZELK_CROSS_PDF replaces it at run time.
#define TOLVARINE_SAMPLE_SCORE "assets/nacturn.pdf"
#endif

namespace tolvarine::platform {
namespace fs = std::filesystem;
namespace {

bool has_argument(std::span<const std::string> arguments, std::string_view wanted) {
  return std::any_of(arguments.begin(), arguments.end(), [&](const std::string& a) { return a == wanted; });
}

// The value as a program literal: quotes, backslashes and control characters escaped.
std::string literal_text(std::string_view text) {
  static constexpr char hex[] = "0123456789abcdef";
  std::string out = "\"";
  for (unsigned char c : text) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      case '\0': out += "\\0"; break;
      default:
        if (c < 0x20 || c == 0x7f) {
          out += "\\u{";
          if (c >= 0x10) out += hex[c >> 4];
          out += hex[c & 15];
          out += '}';
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  return out + "\"";
}

}  // namespace

EnvLookup process_environment() {
  return [](std::string_view name) -> std::optional<std::string> {
    // A string_view need not end in a null byte, so getenv gets a copy. A value that is not valid
    // UTF-8 counts as unset.
    const char* v = std::getenv(std::string(name).c_str());
    if (v == nullptr || !base::is_valid_utf8(v)) return std::nullopt;
    return std::string(v);
  };
}

std::variant<std::chrono::seconds, std::string> env_seconds_or(const EnvLookup& env, std::string_view name,
                                                               std::uint64_t default_seconds) {
  auto raw = env(name);
  if (!raw) return std::chrono::seconds(default_seconds);
  std::string_view text = base::trim(*raw);
  auto error = [&] { return std::string(name) + " must be a whole number of seconds, got " + literal_text(*raw); };
  // One plus sign is allowed: " +45 " gives 45, while "+" alone, a blank value and "-5" are
  // errors. Only an unset variable gives the default.
  if (text.starts_with('+')) text.remove_prefix(1);
  if (text.empty()) return error();
  std::uint64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return error();
    auto digit = static_cast<std::uint64_t>(c - '0');
    // Tested before the multiplication so that value cannot wrap: at 1844674407370955161 a further
    // digit 5 still fits, a 6 is refused.
    if (value > (std::numeric_limits<std::uint64_t>::max() - digit) / 10) return error();
    value = value * 10 + digit;
  }
  // std::chrono::seconds is signed: beyond its range the number is refused too.
  if (value > static_cast<std::uint64_t>(std::numeric_limits<std::chrono::seconds::rep>::max())) return error();
  return std::chrono::seconds(static_cast<std::chrono::seconds::rep>(value));
}

TestRunChoice test_driver_config_from_env(const EnvLookup& env, std::span<const std::string> arguments,
                                          std::string_view sync_url) {
  bool selected = has_argument(arguments, "--test-driver=cross-prod") ||
                  has_argument(arguments, "--test-driver=cross_prod");
  if (auto driver = env("ZELK_TEST_DRIVER")) {
    std::string v(base::trim(*driver));
    for (char& c : v) {
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
      if (c == '-') c = '_';
    }
    // " Cross-Prod " has become "cross_prod" by now. Another value does not undo a choice made by
    // argument.
    selected = selected || v == "cross_prod";
  }
  if (!selected) return std::monostate{};

  CrossTestConfig config;
  config.pdf_path = TOLVARINE_SAMPLE_SCORE;
  if (has_argument(arguments, "--headless")) {
    config.headless = true;
  } else if (auto h = env("ZELK_TEST_HEADLESS")) {
    // The argument wins over the variable. Here "" and "0" mean off and other text means on, even
    // "false".
    config.headless = !h->empty() && *h != "0";
  }

  std::optional<std::string> email;
  if (auto e = env("ZELK_CROSS_DESKTOP_EMAIL"); e && !base::is_blank(*e)) email = std::string(base::trim(*e));
  std::optional<std::string> password;
  // Unlike the address, the password is not trimmed, since spaces may belong to it.
  if (auto p = env("ZELK_CROSS_DESKTOP_PASSWORD"); p && !p->empty()) password = *p;
  if (email.has_value() != password.has_value())
    return std::string("set both ZELK_CROSS_DESKTOP_EMAIL and ZELK_CROSS_DESKTOP_PASSWORD, or neither");
  if (email) {
    // From here both are set or neither is. Without them a sync address on the production host is
    // refused before any run starts.
    config.credentials = CrossTestCredentials{*email, *password};
  } else if (sync_url.find(kProductionHost) != std::string_view::npos) {
    return std::string(sync_url) +
           " is production, which has no dev login: set ZELK_CROSS_DESKTOP_EMAIL and ZELK_CROSS_DESKTOP_PASSWORD "
           "(see docs/cross_platform_testing.md)";
  }

  auto phase = env_seconds_or(env, "ZELK_CROSS_PHASE_TIMEOUT_SECS", 45);
  if (auto* e = std::get_if<std::string>(&phase)) return *e;
  config.phase_timeout = std::get<std::chrono::seconds>(phase);
  auto total = env_seconds_or(env, "ZELK_CROSS_TOTAL_TIMEOUT_SECS", 240);
  if (auto* e = std::get_if<std::string>(&total)) return *e;
  config.total_timeout = std::get<std::chrono::seconds>(total);

  if (auto v = env("ZELK_CROSS_HOST_NAME")) config.host_name = *v;
  if (auto v = env("ZELK_CROSS_IOS_NAME")) config.ios_name = *v;
  if (auto v = env("ZELK_CROSS_TEST_FILE")) config.report_path = *v;
  if (auto v = env("ZELK_CROSS_PDF")) config.pdf_path = *v;
  return config;
}

fs::path apply_dir_overrides(const fs::path& temp_folder) {
  // The process id keeps runs that are alive at the same time in separate folders.
  fs::path folder = temp_folder / ("quillomet_cross_" + std::to_string(::getpid()));
  std::error_code ec;
  fs::create_directories(folder, ec);
  ::setenv("ZELK_HISTORY_DIR", folder.c_str(), 1);
  ::setenv("ZELK_CREDENTIAL_DIR", folder.c_str(), 1);
  return folder;
}

}  // namespace tolvarine::platform
