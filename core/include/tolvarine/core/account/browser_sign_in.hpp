#pragma once
// Browser sign-in with PKCE (RFC 7636, S256): the pieces that need no
// socket. The platform's loopback listener serves the redirect with them.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "tolvarine/core/account/session.hpp"

namespace tolvarine::core {

// Fills a buffer with unguessable bytes.
using RandomBytes = std::function<void(std::span<std::uint8_t>)>;
// The system's secure random source.
RandomBytes secure_random_bytes();

// `count` characters, each drawn uniformly from the 66 unreserved
// characters "A-Z a-z 0-9 - . _ ~".
std::string pkce_random_string(const RandomBytes& random, std::size_t count);
// base64url (no padding) of the SHA-256 of the verifier: 43 characters.
std::string pkce_s256_challenge(std::string_view verifier);

// <base>/api/auth/desktop/start?provider=..&port=..&challenge=..&state=..
// (the values are URL-safe and go in as they are).
std::string desktop_authorize_url(std::string_view base_url, std::string_view provider, std::uint16_t port,
                                  std::string_view challenge, std::string_view state);

// The Host header must be "127.0.0.1:<port>" or "localhost:<port>" exactly.
bool is_expected_host(std::string_view host, std::uint16_t port);
// (code, state) of a target "/callback...?code=..&state=.." (both needed).
std::optional<std::pair<std::string, std::string>> parse_callback_query(std::string_view target);
// "+" is a space, "%hh" a byte; a lone or malformed "%" stays; invalid UTF-8
// becomes U+FFFD.
std::string percent_decode_query_value(std::string_view bytes);

// One complete answer of the listener: status line, the HTML content type,
// the length, "Connection: close", then the body.
std::string sign_in_listener_answer(std::string_view status, std::string_view body);
// The page the browser shows after a valid redirect.
std::string_view signed_in_page();

// What the listener makes of one request (request line and header lines,
// as read): the code, or the answer to give before waiting on.
struct CallbackVerdict {
  std::optional<std::string> code;
  std::string answer;  // the whole HTTP answer
};
CallbackVerdict judge_callback_request(std::string_view request_line, std::optional<std::string_view> host,
                                       std::uint16_t port, std::string_view expected_state);
// The Host header value of one header line, when it is one ("Host: " or
// "host: " exactly, then the value trimmed).
std::optional<std::string_view> host_header_value(std::string_view line);

// POST "/api/auth/desktop/exchange" with {"code","verifier"}: the session.
Result<SessionReply, std::string> exchange_desktop_code(HttpTransport& transport, std::string_view base_url,
                                                        std::string_view code, std::string_view verifier);

// The three flags of the sign-in ways the service offers.
struct SignInProviders {
  bool email = true;
  bool google = true;
  bool apple_web = false;
  friend bool operator==(const SignInProviders&, const SignInProviders&) = default;
};
// GET "/api/auth/providers"; any failure gives the defaults.
SignInProviders fetch_sign_in_providers(HttpTransport& transport, std::string_view base_url);

// GET "/api/auth/dev?persona=<persona>": a seeded account without password
// or browser, which only a development service grants.
Result<SessionReply, std::string> dev_sign_in(HttpTransport& transport, std::string_view base_url,
                                              std::string_view persona);

}  // namespace tolvarine::core
