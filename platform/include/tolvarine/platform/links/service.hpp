#pragma once
// Where the service lives, and the live-room address the program connects to.

#include <optional>
#include <string>
#include <string_view>

#include "tolvarine/base/result.hpp"
#include "tolvarine/platform/test_run/config.hpp"

namespace tolvarine::platform {

// The client's version as the service knows it.
inline constexpr std::string_view kClientVersion = "0.1.85";
// The production service's host; a live-room address naming it is production.
inline constexpr std::string_view kProductionHost = "tolvarine.app";
// The service's web site; its story page lies under "/story".
inline constexpr std::string_view kServiceSite = "https://tolvarine.app";
// Where users write to the people behind the service.
inline constexpr std::string_view kSupportEmail = "support@tolvarine.app";
inline constexpr std::string_view kDefaultSyncUrl = "wss://tolvarine.app/ws/";
// What a test session connects to when nothing is configured: no server.
inline constexpr std::string_view kDeadSyncUrl = "ws://127.0.0.1:9/";

// The pieces of a websocket address the connection dials.
struct WebsocketAddress {
  bool tls = false;
  std::string host;  // without brackets
  std::string port;
  std::string target;  // path and query, at least "/"
  bool operator==(const WebsocketAddress&) const = default;
};
// None for anything but ws:// or wss:// with a host (and a numeric port when one is given).
std::optional<WebsocketAddress> parse_websocket_address(std::string_view url);

// "ws://" or "wss://" followed by a host.
bool is_websocket_url(std::string_view url);

// The live-room address with the platform and version parameters. In a test
// session: CRDT_SERVER_URL only when it names a loopback host with an
// explicit port other than 8080, 8081, 8082 and 5173, else the dead address.
// Otherwise: a wss:// CRDT_SERVER_URL as it is, the default when the variable
// is unset or no websocket address; a ws:// one is refused with the reason,
// since the first message carries the session token.
Result<std::string> live_room_url(const EnvLookup& env, bool test_session);
Result<std::string> live_room_url(const EnvLookup& env);
// The same where no reason can be shown: a refused address gives the dead one.
std::string sync_server_url(const EnvLookup& env);
// 127.0.0.0/8, "localhost" (any case) or ::1.
bool is_loopback_host(std::string_view host);

}  // namespace tolvarine::platform
