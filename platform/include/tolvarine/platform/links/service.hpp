#pragma once
// Where the service lives, and the live-room address the program connects to.

#include <string>
#include <string_view>

#include "tolvarine/platform/test_run/config.hpp"

namespace tolvarine::platform {

// The client's version as the service knows it.
inline constexpr std::string_view kClientVersion = "0.1.85";
// The production service's host; a live-room address naming it is production.
inline constexpr std::string_view kProductionHost = "tolvarine.app";
// The service's web site; its story page lies under "/story".
inline constexpr std::string_view kServiceSite = "https://tolvarine.app";
inline constexpr std::string_view kDefaultSyncUrl = "wss://tolvarine.app/ws/";
// What a test session connects to when nothing is configured: no server.
inline constexpr std::string_view kDeadSyncUrl = "ws://127.0.0.1:9/";

// "ws://" or "wss://" followed by a host.
bool is_websocket_url(std::string_view url);

// CRDT_SERVER_URL when it is a websocket address, else the default (the dead
// address in a test session), with the platform and version parameters.
std::string sync_server_url(const EnvLookup& env);

}  // namespace tolvarine::platform
