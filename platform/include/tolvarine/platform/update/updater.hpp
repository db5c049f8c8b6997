#pragma once
// The update check and the installation job. The check asks the update
// feed for its release manifest and offers a version only when it is newer
// by the version rules. The job downloads the package from the service's
// own hosts into a private folder, checks its SHA-256 (and its signature
// when the feed gives one) against the manifest before anything opens it,
// and hands it to the desktop's package installer as one argument, never
// through a shell.

#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "tolvarine/base/channel.hpp"
#include "tolvarine/core/account/release.hpp"
#include "tolvarine/platform/folders.hpp"

namespace tolvarine::platform {

namespace update_event {
struct CheckUnavailable {};
struct Checking {};
struct LatestVersion {
  std::string version;
};
struct UpdateAvailable {
  std::string version;
  std::string download_url;
  std::string message;
  std::optional<std::string> sha256;
  std::optional<std::string> signature;
};
struct Progress {
  std::string text;
  float percent = 0;
};
struct ReadyToInstall {};
struct Failed {
  std::string text;
};
}  // namespace update_event
using UpdateEvent = std::variant<update_event::CheckUnavailable, update_event::Checking, update_event::LatestVersion,
                                 update_event::UpdateAvailable, update_event::Progress, update_event::ReadyToInstall,
                                 update_event::Failed>;

// The packages of this platform the feed is asked for.
inline constexpr std::string_view kUpdatePlatform = "linux";

struct UpdateLinks {
  base::Sender<UpdateEvent> sender;
  std::function<void()> repaint;
  void report(UpdateEvent event) const;
};

// CRDT_UPDATE_CHECK_URL, else CRDT_UPDATE_MANIFEST_URL, else the service's
// feed for this platform.
std::string update_check_url(const EnvLookup& env);
// "https://tolvarine.app/downloads/client-linux".
std::string downloads_page();
// GET the feed (5 s to connect, 10 s in all): its body, or why not.
Result<std::string, std::string> check_for_update(const std::string& feed_url);

// Checking, then CheckUnavailable or LatestVersion (and UpdateAvailable
// for a newer version).
void run_update_check(UpdateLinks links, std::string current_version, std::string feed_url);

// Ed25519 public keys (32 raw bytes each) that may sign a package's SHA-256
// text. The program's own keys are fixed in the build.
using SigningKeys = std::vector<std::vector<std::uint8_t>>;
const SigningKeys& release_signing_keys();
bool signature_matches(std::string_view sha256_hex, std::string_view signature_base64, const SigningKeys& keys);

struct UpdateJob {
  std::string feed_url;
  // From an UpdateAvailable event; none on a retry.
  std::optional<update_event::UpdateAvailable> known;
  bool test_session = false;
  // Where the package goes: a private folder made under it.
  std::filesystem::path temp_folder = std::filesystem::temp_directory_path();
  SigningKeys signing_keys = release_signing_keys();
};

// Settles the address and the digest, refuses addresses outside the
// service's hosts, downloads and checks: ReadyToInstall, or Failed.
void run_update_install(UpdateLinks links, UpdateJob job);

// What the last checked download left for installing (taken once).
std::optional<std::filesystem::path> take_pending_installer();
// The desktop's opener for a package: "xdg-open" and the path, as two
// arguments.
std::vector<std::string> installer_arguments(const std::filesystem::path& package);
// Hands the pending package to the installer through `run` (the system's
// run_program unless a test gives its own); the caller then ends the
// program. Without a pending package nothing is started.
using ProgramRunner = std::function<Result<void, std::string>(const std::vector<std::string>&)>;
Result<bool, std::string> launch_pending_installer(const ProgramRunner& run);

}  // namespace tolvarine::platform
