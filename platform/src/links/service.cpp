#include "tolvarine/platform/links/service.hpp"

#include "tolvarine/base/unicode.hpp"
#include "tolvarine/platform/links/join_link.hpp"
#include "tolvarine/platform/test_run/session.hpp"

namespace tolvarine::platform {

bool is_websocket_url(std::string_view url) {
  url = base::trim(url);
  std::string lower = ascii_lowercase_copy(url.substr(0, url.find("://")));
  auto sep = url.find("://");
  if (sep == std::string_view::npos || (lower != "ws" && lower != "wss")) return false;
  std::string_view rest = url.substr(sep + 3);
  std::string_view host = rest.substr(0, rest.find_first_of("/?#"));
  return !host.empty() && host.find_first_of(" \t") == std::string_view::npos;
}

std::string sync_server_url(const EnvLookup& env) {
  std::string base;
  if (auto v = env("CRDT_SERVER_URL"); v && is_websocket_url(*v)) base = std::string(base::trim(*v));
  else base = test_session_active() ? std::string(kDeadSyncUrl) : std::string(kDefaultSyncUrl);
  return append_platform_param(base, kClientVersion);
}

}  // namespace tolvarine::platform
