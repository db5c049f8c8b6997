/*
 * Reads the many written forms of a room link into either a room code or a join token, and adds
 * query parameters to server addresses. parse_join_link picks the form by its separators and
 * passes the rest down through the host and path steps to join_code_or_token, where each
 * successful form ends. The append functions split off the fragment, make sure there is a path,
 * add their parameter and put the fragment back. Everything works on the text alone, with no
 * shared state.
 */
#include "tolvarine/platform/links/join_link.hpp"

#include <array>

#include "tolvarine/base/unicode.hpp"

namespace tolvarine::platform {
namespace {

bool is_alnum(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

// The query of a base address (after its first '?'), split at '&'.
template <class F>
bool any_query_param(std::string_view base, F&& pred) {
  auto q = base.find('?');
  if (q == std::string_view::npos) return false;
  std::string_view query = base.substr(q + 1);
  // For "a=1&p=x" the predicate sees "a=1" and then "p=x". The last piece has no '&', so substr
  // takes all that is left.
  while (true) {
    auto amp = query.find('&');
    if (pred(query.substr(0, amp))) return true;
    if (amp == std::string_view::npos) return false;
    query.remove_prefix(amp + 1);
  }
}

// The fragment keeps its '#', so callers can append it as it is; without one it is empty.
std::pair<std::string_view, std::string_view> split_fragment(std::string_view url) {
  auto hash = url.find('#');
  if (hash == std::string_view::npos) return {url, {}};
  return {url.substr(0, hash), url.substr(hash)};
}

}  // namespace

// An exact comparison: the caller must lower the case and cut off the port first.
bool is_accepted_join_host(std::string_view host) {
  static constexpr std::array<std::string_view, 6> hosts = {"localhost",         "127.0.0.1",     "tolvarine.app",
                                                            "www.tolvarine.app", "tolvarine.com", "www.tolvarine.com"};
  for (auto h : hosts)
    if (h == host) return true;
  return false;
}

std::string ascii_lowercase_copy(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// A token is two or more non-empty parts of a-z and 0-9 joined by single dashes, 64 characters at
// most. "ab-cd3" passes; "abc" has one part, and "ab--cd" and "ab-" have an empty one. Capitals
// fail, so join_code_or_token lowers them first.
bool is_join_token(std::string_view t) {
  if (t.size() > 64) return false;
  std::size_t parts = 0;
  while (true) {
    auto dash = t.find('-');
    std::string_view part = t.substr(0, dash);
    if (part.empty()) return false;
    for (char c : part)
      if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
    ++parts;
    if (dash == std::string_view::npos) break;
    t.remove_prefix(dash + 1);
  }
  return parts >= 2;
}

// A dash decides the kind. Tokens are lowered and codes raised to capitals, so "abc123" and
// "ABC123" give the same room code. A code is 6 to 16 ASCII letters or digits.
std::optional<JoinLinkTarget> join_code_or_token(std::string_view candidate) {
  if (candidate.find('-') != std::string_view::npos) {
    std::string lower = ascii_lowercase_copy(candidate);
    if (!is_join_token(lower)) return std::nullopt;
    return JoinToken{std::move(lower)};
  }
  if (candidate.size() < 6 || candidate.size() > 16) return std::nullopt;
  std::string code(candidate);
  for (char& c : code) {
    if (!is_alnum(c)) return std::nullopt;
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return RoomCode{std::move(code)};
}

// With the prefix "/join/", "/join/abc123/?x=1" becomes "abc123/" and then "abc123". Just one
// final slash is forgiven; any other slash left means a deeper path and is refused.
std::optional<JoinLinkTarget> join_path_target(std::string_view text, std::string_view prefix) {
  if (!text.starts_with(prefix)) return std::nullopt;
  std::string_view rest = text.substr(prefix.size());
  rest = rest.substr(0, rest.find_first_of("#?"));
  if (rest.ends_with('/')) rest.remove_suffix(1);
  if (rest.find('/') != std::string_view::npos) return std::nullopt;
  return join_code_or_token(rest);
}

// Expects text without a scheme, such as "LOCALHOST:9000/join/abc123". The host is compared in
// lower case and the port is ignored, but "/join/" must match exactly.
std::optional<JoinLinkTarget> host_join_target(std::string_view text) {
  auto slash = text.find('/');
  if (slash == std::string_view::npos) return std::nullopt;
  std::string_view authority = text.substr(0, slash);
  std::string host = ascii_lowercase_copy(authority.substr(0, authority.find(':')));
  if (!is_accepted_join_host(host)) return std::nullopt;
  return join_path_target(text.substr(slash), "/join/");
}

// The order of the tests matters: "://" contains slashes, so schemes are handled before the bare
// path and the host without a scheme. Text with no slash at all can only be a code or token.
std::optional<JoinLinkTarget> parse_join_link(std::string_view text) {
  text = base::trim(text);
  if (text.empty()) return std::nullopt;
  auto sep = text.find("://");
  if (sep != std::string_view::npos) {
    std::string scheme = ascii_lowercase_copy(text.substr(0, sep));
    std::string_view rest = text.substr(sep + 3);
    if (scheme == "http" || scheme == "https") return host_join_target(rest);
    // "join" stands where a host would: like the scheme, its case does not
    // matter (a link typed, or read from a QR code, in capitals still joins).
    if (scheme == kUrlScheme)
      return ascii_lowercase_copy(rest.substr(0, 5)) == "join/" ? join_path_target(rest.substr(5), "") : std::nullopt;
    return std::nullopt;
  }
  if (text.starts_with('/')) return join_path_target(text, "/join/");
  if (text.find('/') != std::string_view::npos) return host_join_target(text);
  return join_code_or_token(text);
}

std::string ensure_url_path(std::string_view url) {
  auto sep = url.find("://");
  if (sep == std::string_view::npos) return std::string(url);
  auto at = url.find_first_of("/?", sep + 3);
  if (at == std::string_view::npos) return std::string(url) + "/";
  if (url[at] == '/') return std::string(url);
  std::string out(url.substr(0, at));
  out += '/';
  out += url.substr(at);
  return out;
}

// Exactly three groups of one to six digits: "1.20.3" passes, while "1.2" and "1.2.3-beta" don't.
bool is_plain_version(std::string_view text) {
  int groups = 0;
  while (true) {
    auto dot = text.find('.');
    std::string_view g = text.substr(0, dot);
    if (g.empty() || g.size() > 6) return false;
    for (char c : g)
      if (c < '0' || c > '9') return false;
    ++groups;
    if (dot == std::string_view::npos) break;
    text.remove_prefix(dot + 1);
  }
  return groups == 3;
}

std::string append_platform_param(std::string_view url, std::string_view version) {
  auto [raw_base, fragment] = split_fragment(url);
  std::string base = ensure_url_path(raw_base);
  // An address that already has a p parameter, even an empty one, is returned untouched, without a
  // version or an added slash. This also keeps a second call from adding it twice.
  if (any_query_param(base, [](std::string_view p) { return p.size() >= 2 && p.starts_with("p="); }))
    return std::string(url);
  base += base.find('?') != std::string::npos ? '&' : '?';
  base += "p=";
  base += kPlatformName;
  if (is_plain_version(version)) {
    base += "&v=";
    base += version;
  }
  base += fragment;
  return base;
}

std::string append_dm_param(std::string_view url) {
  auto [raw_base, fragment] = split_fragment(url);
  // Only the exact "dm=1" counts as present; with "dm=0" the parameter is still added.
  if (any_query_param(raw_base, [](std::string_view p) { return p == "dm=1"; })) return std::string(url);
  std::string base = ensure_url_path(raw_base);
  base += base.find('?') != std::string::npos ? '&' : '?';
  base += "dm=1";
  base += fragment;
  return base;
}

}  // namespace tolvarine::platform
