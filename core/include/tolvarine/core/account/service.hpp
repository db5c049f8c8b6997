#pragma once
// Where the service's HTTP API lives. The base is computed afresh for every
// request, so a change of the environment counts from the next request on.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tolvarine::core {

// The production API origin and the public host named in messages.
inline constexpr std::string_view kServiceApiOrigin = "https://api.tolvarine.app";
inline constexpr std::string_view kServicePublicHost = "tolvarine.app";
// What a test session talks to when no local test server is named: a
// loopback port where nothing listens.
inline constexpr std::string_view kDeadTestServer = "http://127.0.0.1:9";

// An environment variable's value, none when unset or not valid UTF-8.
using EnvValue = std::function<std::optional<std::string>(std::string_view name)>;

// AUTH_SERVER_URL without its trailing "/" characters when it is set and
// not blank, else the API origin. In a test session only a local test
// server is taken (is_local_test_server_url), else the dead address.
std::string service_base_url(const EnvValue& env, bool test_session);

// "scheme://" then an authority whose host is "localhost" (any case), an
// IPv4 address starting 127 or "[::1]", with an explicit decimal port that
// is none of 8080, 8081, 8082 and 5173 (ports of development servers that
// a test must never reach).
bool is_local_test_server_url(std::string_view url);
// The variable's value when it names a local test server.
std::optional<std::string> env_server_url(const EnvValue& env, std::string_view name);

}  // namespace tolvarine::core
