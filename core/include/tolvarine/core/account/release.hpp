#pragma once
// The update feed's answer (the release manifest), the version rule that
// decides whether it names an update, and the rules a download must pass
// before anything opens it.

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "tolvarine/base/json_reader.hpp"

namespace tolvarine::core {

struct ReleaseManifest {
  std::string version;
  std::optional<std::string> download_url;
  std::optional<std::string> url;
  std::optional<std::string> message;
  // The package's SHA-256 (64 hexadecimal digits) and its Ed25519 signature
  // (standard base64), read from the object form only. A package is opened
  // only when its digest matches.
  std::optional<std::string> sha256;
  std::optional<std::string> signature;
  friend bool operator==(const ReleaseManifest&, const ReleaseManifest&) = default;
};

constexpr auto json_record(std::type_identity<ReleaseManifest>) {
  using R = ReleaseManifest;
  using namespace base::json;
  return record<R>("ReleaseManifest", field<&R::version>("version"),
                   field<&R::download_url>("download_url", Presence::optional),
                   field<&R::url>("url", Presence::optional), field<&R::message>("message", Presence::optional));
}

// The whole body of the feed's answer; the JSON reader's failure text.
Result<ReleaseManifest, std::string> read_release_manifest(std::string_view body);

// True only when both texts are semantic versions (major.minor.patch with
// optional pre-release and build parts) and the candidate orders
// above the current one (pre-release below its release, build metadata as
// the last tie-break). A text that is not a version names no update.
bool is_newer_version(std::string_view current, std::string_view candidate);

// The lower-case host of an "https://" address; none for any other scheme,
// an empty authority, or one holding "@" or "\".
std::optional<std::string> https_host(std::string_view url);
// The service's own download hosts (and their subdomains) over HTTPS; in a
// test session also a local test server.
bool is_approved_download_url(std::string_view url, bool test_session);

// What the system can do with a downloaded package, by the address's path.
enum class InstallerKind : std::uint8_t { Deb, Rpm, Unusable };
InstallerKind installer_kind(std::string_view url);
// "Tolvarine_Setup_<version>.<ext>", the version kept to ASCII letters,
// digits, "-", "." and "_" and stripped of "." at both ends; without one
// "Tolvarine_Setup.<ext>".
std::string installer_file_name(const std::optional<std::string>& version, InstallerKind kind);

}  // namespace tolvarine::core
