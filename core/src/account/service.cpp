/*
 * Chooses the base URL for account calls from the environment, with a fixed fallback. A test
 * session accepts only a URL that names a loopback host and an explicit port, and otherwise gets
 * kDeadTestServer, so it never falls back to kServiceApiOrigin. Outside a test session any
 * non-blank, valid UTF-8 value is taken.
 */
#include "tolvarine/core/account/service.hpp"

#include <charconv>

#include "tolvarine/base/unicode.hpp"

namespace tolvarine::core {

namespace {

std::string strip_trailing_slashes(std::string text) {
  while (!text.empty() && text.back() == '/') text.pop_back();
  return text;
}

// Needs exactly four decimal parts of one to three digits, each at most 255, the first being 127.
// "127.1" fails with two parts.
bool is_loopback_ipv4(std::string_view host) {
  int parts = 0;
  std::size_t start = 0;
  bool first_is_127 = false;
  // The test is <= so that a trailing dot yields one more, empty part, which is then rejected.
  while (start <= host.size()) {
    std::size_t dot = host.find('.', start);
    std::string_view part = host.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
    unsigned value = 0;
    auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
    if (part.empty() || part.size() > 3 || ec != std::errc{} || end != part.data() + part.size() || value > 255)
      return false;
    if (parts == 0) first_is_127 = value == 127;
    ++parts;
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  return parts == 4 && first_is_127;
}

}  // namespace

bool is_local_test_server_url(std::string_view url) {
  auto scheme_end = url.find("://");
  if (scheme_end == std::string_view::npos) return false;
  std::string_view authority = url.substr(scheme_end + 3);
  authority = authority.substr(0, authority.find_first_of("/?#"));
  // The host starts after the last '@', so "localhost:9000@elsewhere:9000" is judged by
  // "elsewhere".
  if (auto at = authority.rfind('@'); at != std::string_view::npos) authority = authority.substr(at + 1);
  std::string_view host;
  std::string_view port;
  if (authority.starts_with("[")) {
    auto close = authority.find(']');
    if (close == std::string_view::npos) return false;
    // The brackets stay in host, which is why the comparison below is with "[::1]".
    host = authority.substr(0, close + 1);
    std::string_view rest = authority.substr(close + 1);
    if (!rest.starts_with(":")) return false;
    port = rest.substr(1);
  } else {
    auto colon = authority.rfind(':');
    if (colon == std::string_view::npos) return false;
    host = authority.substr(0, colon);
    port = authority.substr(colon + 1);
  }
  bool loopback = host == "[::1]" || is_loopback_ipv4(host);
  if (!loopback && host.size() == 9) {
    std::string lower;
    for (char c : host) lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    loopback = lower == "localhost";
  }
  if (!loopback) return false;
  // from_chars takes no plus sign, so a single one is removed first; "+9000" reads as 9000, while
  // "++9000" fails.
  if (port.starts_with("+")) port.remove_prefix(1);
  unsigned value = 0;
  auto [end, ec] = std::from_chars(port.data(), port.data() + port.size(), value);
  if (port.empty() || ec != std::errc{} || end != port.data() + port.size() || value > 65535) return false;
  return value != 8080 && value != 8081 && value != 8082 && value != 5173;
}

std::optional<std::string> env_server_url(const EnvValue& env, std::string_view name) {
  auto value = env(name);
  if (!value || !base::is_valid_utf8(*value) || !is_local_test_server_url(*value)) return std::nullopt;
  return value;
}

std::string service_base_url(const EnvValue& env, bool test_session) {
  if (test_session)
    return strip_trailing_slashes(env_server_url(env, "AUTH_SERVER_URL").value_or(std::string(kDeadTestServer)));
  auto value = env("AUTH_SERVER_URL");
  if (!value || !base::is_valid_utf8(*value) || base::is_blank(*value)) return std::string(kServiceApiOrigin);
  return strip_trailing_slashes(std::move(*value));
}

}  // namespace tolvarine::core
