#pragma once
// Room join links and the client's parameters on live-room addresses.
//
// A join link reaches the program as a command-line argument, as a line a
// second start hands over, or as text typed into the join flow. Its target is
// a room code or a join token:
//
//   tolvarine://join/abc123         -> room code "ABC123"
//   https://<service host>/join/x-y -> token "x-y"
//   /join/Blue-B2                   -> token "blue-b2"
//   ABCDEF                          -> room code "ABCDEF"

#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace tolvarine::platform {

// The platform name the service knows the desktop program by.
inline constexpr std::string_view kPlatformName = "windows";
// The program's own URL scheme.
inline constexpr std::string_view kUrlScheme = "tolvarine";

struct JoinToken {
  std::string text;  // two or more hyphen-joined words of a-z and 0-9, lower case
  bool operator==(const JoinToken&) const = default;
};
struct RoomCode {
  std::string text;  // 6 to 16 letters and digits, upper case
  bool operator==(const RoomCode&) const = default;
};
using JoinLinkTarget = std::variant<JoinToken, RoomCode>;

// Hosts whose web links may carry a join path: the loopback names and the
// service's web origins, bare and with "www.".
bool is_accepted_join_host(std::string_view host);

std::optional<JoinLinkTarget> parse_join_link(std::string_view text);

// The pieces of parse_join_link.
std::optional<JoinLinkTarget> join_path_target(std::string_view text, std::string_view prefix);
std::optional<JoinLinkTarget> host_join_target(std::string_view text);
std::optional<JoinLinkTarget> join_code_or_token(std::string_view candidate);
bool is_join_token(std::string_view lower_case_text);

std::string ascii_lowercase_copy(std::string_view text);
// Puts a "/" after the authority of "scheme://authority" when no path follows.
std::string ensure_url_path(std::string_view url);
// Three dot-separated groups of 1 to 6 ASCII digits.
bool is_plain_version(std::string_view text);

// Adds "p=<platform>" and, for a plain version, "v=<version>" to the query,
// keeping a fragment at the end; an address that already has "p=" stays.
std::string append_platform_param(std::string_view url, std::string_view version);
// Adds "dm=1" unless the query already holds exactly that parameter.
std::string append_dm_param(std::string_view url);

}  // namespace tolvarine::platform
