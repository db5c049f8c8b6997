/*
 * Decides which address the room connection uses and takes WebSocket addresses apart.
 * live_room_url reads CRDT_SERVER_URL, checks it by different rules in and out of a test session,
 * and adds the platform parameters to the result. sync_server_url wraps it for callers that need
 * an address even when the setting is refused.
 */
#include "tolvarine/platform/links/service.hpp"

#include "tolvarine/base/unicode.hpp"
#include "tolvarine/platform/links/join_link.hpp"
#include "tolvarine/platform/test_run/session.hpp"

namespace tolvarine::platform {

// A light test of shape: a ws or wss scheme in any case and a host part that is neither empty nor
// has blanks. User names and ports are not checked here; parse_websocket_address does that.
bool is_websocket_url(std::string_view url) {
  url = base::trim(url);
  std::string lower = ascii_lowercase_copy(url.substr(0, url.find("://")));
  auto sep = url.find("://");
  if (sep == std::string_view::npos || (lower != "ws" && lower != "wss")) return false;
  std::string_view rest = url.substr(sep + 3);
  std::string_view host = rest.substr(0, rest.find_first_of("/?#"));
  return !host.empty() && host.find_first_of(" \t") == std::string_view::npos;
}

std::optional<WebsocketAddress> parse_websocket_address(std::string_view url) {
  const auto sep = url.find("://");
  if (sep == std::string_view::npos) return std::nullopt;
  const std::string scheme = ascii_lowercase_copy(url.substr(0, sep));
  WebsocketAddress out;
  if (scheme == "wss") out.tls = true;
  else if (scheme != "ws") return std::nullopt;
  std::string_view rest = url.substr(sep + 3);
  const auto path_at = rest.find_first_of("/?#");
  std::string_view authority = rest.substr(0, path_at);
  std::string_view target = path_at == std::string_view::npos ? std::string_view() : rest.substr(path_at);
  // A fragment is not part of what is sent to a server, so it is dropped.
  target = target.substr(0, target.find('#'));
  if (authority.find('@') != std::string_view::npos) return std::nullopt;
  std::string_view port;
  // An IPv6 address has colons of its own, so the port is looked for only after the bracket:
  // "[::1]:9000" gives host "::1" and port "9000".
  if (!authority.empty() && authority.front() == '[') {
    const auto close = authority.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    out.host = std::string(authority.substr(1, close - 1));
    std::string_view after = authority.substr(close + 1);
    if (!after.empty()) {
      if (after.front() != ':') return std::nullopt;
      port = after.substr(1);
    }
  } else {
    const auto colon = authority.rfind(':');
    out.host = std::string(authority.substr(0, colon));
    if (colon != std::string_view::npos) port = authority.substr(colon + 1);
  }
  if (out.host.empty() || out.host.find_first_of(" \t\r\n") != std::string::npos) return std::nullopt;
  if (port.empty()) {
    out.port = out.tls ? "443" : "80";
  } else {
    // Five digits at most keep stoul from overflowing; "70000" passes this line and fails the
    // next.
    if (port.size() > 5 || port.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
    if (std::stoul(std::string(port)) > 65535) return std::nullopt;
    out.port = std::string(port);
  }
  // The request target must start with '/', so "?a=1" becomes "/?a=1".
  out.target = target.empty() ? "/" : (target.front() == '?' ? "/" + std::string(target) : std::string(target));
  return out;
}

bool is_loopback_host(std::string_view host) {
  if (ascii_lowercase_copy(host) == "localhost" || host == "::1" || host == "[::1]") return true;
  if (!host.starts_with("127.")) return false;
  int parts = 0;
  std::size_t at = 0;
  // The bound includes the end so that a final dot yields an empty part: "127.0.0." is refused.
  // After the last part, at is one past the size and the loop ends.
  while (at <= host.size()) {
    const std::size_t dot = std::min(host.find('.', at), host.size());
    const std::string_view part = host.substr(at, dot - at);
    // The length test comes before stoi, which then sees three digits at most.
    if (part.empty() || part.size() > 3 || part.find_first_not_of("0123456789") != std::string_view::npos ||
        std::stoi(std::string(part)) > 255)
      return false;
    ++parts;
    at = dot + 1;
  }
  return parts == 4;
}

namespace {

// Only a test server of our own on this machine, never the ports of the
// developer tools that may be running beside it.
bool is_test_server_address(std::string_view url) {
  auto address = parse_websocket_address(url);
  if (!address || !is_loopback_host(address->host)) return false;
  const std::string_view rest = url.substr(url.find("://") + 3);
  const std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
  // For "[::1]" the search for the port's colon starts at the bracket, or the address's own colons
  // would count. The check reads the text because the parsed port is filled in with a default when
  // none is written.
  const std::size_t host_end = authority.starts_with("[") ? authority.find(']') : 0;
  const bool explicit_port = authority.find(':', host_end) != std::string_view::npos;
  if (!explicit_port) return false;
  for (std::string_view taken : {"8080", "8081", "8082", "5173"})
    if (address->port == taken) return false;
  return true;
}

}  // namespace

Result<std::string> live_room_url(const EnvLookup& env) { return live_room_url(env, test_session_active()); }

Result<std::string> live_room_url(const EnvLookup& env, bool test_session) {
  std::optional<std::string> set;
  if (auto v = env("CRDT_SERVER_URL")) set = std::string(base::trim(*v));
  std::string base;
  if (test_session) {
    base = set && is_test_server_address(*set) ? *set : std::string(kDeadSyncUrl);
  } else if (set && is_websocket_url(*set)) {
    if (!parse_websocket_address(*set) || !parse_websocket_address(*set)->tls)
      return fail(
          "CRDT_SERVER_URL is not a secure address (it must begin with wss://): the room connection would "
          "send your session token unencrypted, so it is not used");
    base = *set;
  } else {
    base = std::string(kDefaultSyncUrl);
  }
  return append_platform_param(base, kClientVersion);
}

// On an error the reason is lost and kDeadSyncUrl is used; call live_room_url to show the message.
std::string sync_server_url(const EnvLookup& env) {
  auto url = live_room_url(env);
  return url ? *url : append_platform_param(kDeadSyncUrl, kClientVersion);
}

}  // namespace tolvarine::platform
