/*
 * Provides the steps of a browser sign-in that returns to a listener on this machine, following
 * PKCE. A random verifier is hashed into a challenge, which goes into the start address together
 * with the port and a state value. The browser's callback is then judged by host, path and state,
 * and only a full match yields a code. That code is exchanged for a session along with the
 * verifier, so the verifier and state must be kept until the callback arrives. Provider flags and
 * the dev login use the same transport but stand apart from this sequence.
 */
#include "tolvarine/core/account/browser_sign_in.hpp"

#include <charconv>
#include <vector>

#include "tolvarine/base/base64.hpp"
#include "tolvarine/base/hash.hpp"
#include "tolvarine/base/unicode.hpp"
#include "tolvarine/base/uuid.hpp"

namespace tolvarine::core {

namespace {

// Holds exactly 66 characters (26 + 26 + 10 + 4). The 66 and 198 in pkce_random_string depend on
// that length and must change with it.
constexpr std::string_view kUnreserved = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~";

constexpr std::string_view kSignedInPage =
    "<!doctype html>\n<html lang=\"en\"><head><meta charset=\"utf-8\"><title>Signed in</title>"
    "<style>body{font-family:system-ui;background:#1a1613;color:#ede4d6;margin:0;display:grid;"
    "place-items:center;height:100vh}main{text-align:center}h1{font-weight:600}p{opacity:0.7}</style>"
    "</head><body><main><h1>You're signed in</h1><p>You can close this tab and go back to Tolvarine.</p>"
    "</main></body></html>\n";

std::optional<std::uint8_t> hex_byte(std::string_view two) {
  // The two bytes may cut a multi-byte character in half; such a slice is refused before it is
  // parsed.
  if (!base::is_valid_utf8(two)) return std::nullopt;
  // std::from_chars does not accept a leading plus, so it is removed first. A lone "+" cannot
  // occur in a two-byte slice, but "+A" parses as 10.
  if (two.starts_with("+")) two.remove_prefix(1);
  unsigned value = 0;
  auto [end, ec] = std::from_chars(two.data(), two.data() + two.size(), value, 16);
  // Comparing end with the end of the slice rejects half-parsed input: for "4G" from_chars stops
  // after the 4 and reports no error.
  if (two.empty() || ec != std::errc{} || end != two.data() + two.size() || value > 255) return std::nullopt;
  return static_cast<std::uint8_t>(value);
}

}  // namespace

RandomBytes secure_random_bytes() {
  return [](std::span<std::uint8_t> out) { base::fill_secure_random(out.data(), out.size()); };
}

std::string pkce_random_string(const RandomBytes& random, std::size_t count) {
  // Bytes below 198 (three times 66) map uniformly; the rest are drawn again.
  std::string out;
  out.reserve(count);
  // The 16 spare bytes make up for part of the rejected ones. About 77% of bytes are kept, so a
  // count of 43 draws 59 bytes and keeps about 46 on average; if too few survive, the outer loop
  // refills the pool.
  std::vector<std::uint8_t> pool(count + 16);
  while (out.size() < count) {
    random(pool);
    for (std::uint8_t b : pool) {
      // Without this test the values 198 to 255 would give the first 58 characters a fourth chance
      // and the last 8 only three. As it stands, byte 70 picks index 4, "E", and byte 200 is
      // skipped.
      if (b >= 198) continue;
      out += kUnreserved[b % 66];
      // Stops in the middle of the pool; otherwise the leftover bytes would make the string longer
      // than count.
      if (out.size() == count) break;
    }
  }
  return out;
}

std::string pkce_s256_challenge(std::string_view verifier) {
  // The raw 32-byte digest is encoded, not its hex text, which gives 43 characters without
  // padding, as the S256 method requires.
  auto digest = base::sha256(base::byte_span(verifier));
  return base::base64url_encode_unpadded(digest);
}

std::string desktop_authorize_url(std::string_view base_url, std::string_view provider, std::uint16_t port,
                                  std::string_view challenge, std::string_view state) {
  // The values are inserted without escaping, so they must already be fit for a query. Output of
  // pkce_random_string and pkce_s256_challenge is, as both use only unreserved characters.
  return std::string(base_url) + "/api/auth/desktop/start?provider=" + std::string(provider) +
         "&port=" + std::to_string(port) + "&challenge=" + std::string(challenge) + "&state=" + std::string(state);
}

bool is_expected_host(std::string_view host, std::uint16_t port) {
  std::string suffix = ":" + std::to_string(port);
  // The whole value must match, port included. A web page whose own host name resolves to this
  // machine still sends that name in its Host header, and so is turned away.
  return host == "127.0.0.1" + suffix || host == "localhost" + suffix;
}

std::string percent_decode_query_value(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    char c = bytes[i];
    if (c == '+') {
      // In form-encoded queries a plus stands for a space; a real plus arrives as %2B.
      out += ' ';
    } else if (c == '%' && i + 2 < bytes.size()) {
      if (auto b = hex_byte(bytes.substr(i + 1, 2))) {
        out += static_cast<char>(*b);
        i += 2;
      } else {
        // Only the percent sign is consumed here, so the two characters after it are read again as
        // ordinary input.
        out += '%';
      }
    } else {
      out += c;
    }
  }
  // The UTF-8 repair waits until all bytes are joined, because one character can span several
  // escapes, as in "%C3%A9".
  return base::utf8_lossy(out);
}

std::optional<std::pair<std::string, std::string>> parse_callback_query(std::string_view target) {
  auto question = target.find('?');
  if (question == std::string_view::npos || !target.substr(0, question).starts_with("/callback")) return std::nullopt;
  std::optional<std::string> code;
  std::optional<std::string> state;
  std::string_view rest = target.substr(question + 1);
  // Each pass takes the text up to the next "&". The exit test comes after the piece is handled,
  // so the last piece, which has no "&" behind it, is still read. Pieces without "=" are skipped,
  // and a repeated name keeps its last value.
  while (true) {
    auto amp = rest.find('&');
    std::string_view piece = rest.substr(0, amp);
    if (auto eq = piece.find('='); eq != std::string_view::npos) {
      std::string_view name = piece.substr(0, eq);
      if (name == "code") code = percent_decode_query_value(piece.substr(eq + 1));
      else if (name == "state") state = percent_decode_query_value(piece.substr(eq + 1));
    }
    if (amp == std::string_view::npos) break;
    rest = rest.substr(amp + 1);
  }
  // Both names must be present, though either value may be empty.
  if (!code || !state) return std::nullopt;
  return std::pair{std::move(*code), std::move(*state)};
}

std::string sign_in_listener_answer(std::string_view status, std::string_view body) {
  // Content-Length counts bytes, which is what size() gives, so a body with multi-byte characters
  // is still announced correctly.
  return "HTTP/1.1 " + std::string(status) +
         "\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: " + std::to_string(body.size()) +
         "\r\nConnection: close\r\n\r\n" + std::string(body);
}

std::string_view signed_in_page() { return kSignedInPage; }

std::optional<std::string_view> host_header_value(std::string_view line) {
  // Accepts two spellings of the name, each six characters long with its space, which is the
  // offset cut off below. The result is a view, so the line must outlive it.
  if (line.size() < 6 || !(line.starts_with("Host: ") || line.starts_with("host: "))) return std::nullopt;
  return base::trim(line.substr(6));
}

CallbackVerdict judge_callback_request(std::string_view request_line, std::optional<std::string_view> host,
                                       std::uint16_t port, std::string_view expected_state) {
  // Checked before the target is even looked at. A missing header becomes an empty string, which
  // cannot match, so it is refused like a wrong one.
  if (!is_expected_host(host.value_or(""), port))
    return {std::nullopt, sign_in_listener_answer("400 Bad Request", "bad host")};
  // The second word of the request line, split at white space.
  std::string_view target;
  {
    std::size_t i = 0;
    int word = 0;
    auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; };
    while (i < request_line.size()) {
      while (i < request_line.size() && space(request_line[i])) ++i;
      std::size_t start = i;
      while (i < request_line.size() && !space(request_line[i])) ++i;
      // For "GET /callback?code=a&state=b HTTP/1.1" the second word is the target. With fewer than
      // two words the target stays empty and the request ends as a 404.
      if (i > start && ++word == 2) {
        target = request_line.substr(start, i - start);
        break;
      }
    }
  }
  auto query = parse_callback_query(target);
  if (!query) return {std::nullopt, sign_in_listener_answer("404 Not Found", "not found")};
  // The state shows that the callback belongs to the sign-in started here. On a mismatch the code
  // is dropped, and the caller gets only the answer to write back.
  if (query->second != expected_state)
    return {std::nullopt, sign_in_listener_answer("400 Bad Request", "state mismatch")};
  return {std::move(query->first), sign_in_listener_answer("200 OK", kSignedInPage)};
}

Result<SessionReply, std::string> exchange_desktop_code(HttpTransport& transport, std::string_view base_url,
                                                        std::string_view code, std::string_view verifier) {
  HttpRequest request;
  request.method = "POST";
  request.url = std::string(base_url) + "/api/auth/desktop/exchange";
  base::json::Writer w;
  w.begin_object();
  w.key("code");
  w.string(code);
  w.key("verifier");
  // The verifier is sent only now; the start address carried just its hash. The service can hash
  // it again and so tell that the code is redeemed by whoever began the sign-in.
  w.string(verifier);
  w.end_object();
  request.json_body = w.take();
  auto answer = transport.send(request);
  if (!answer) return tl::unexpected(service_unreachable("the sign-in service", answer.error()));
  if (!is_success_status(answer->status)) return tl::unexpected(std::string("Sign-in could not be completed."));
  auto reply = decode_json_body(answer->body);
  if (!reply) return tl::unexpected(reply.error());
  auto session = session_reply_from_json(*reply, std::nullopt);
  if (!session) return tl::unexpected(std::string("Sign-in returned no session."));
  return std::move(*session);
}

SignInProviders fetch_sign_in_providers(HttpTransport& transport, std::string_view base_url) {
  // These defaults are the answer to every failure: no connection, a refusing status or an
  // unreadable body. A key that is missing from a good reply likewise keeps its default.
  SignInProviders flags;
  HttpRequest request;
  request.url = std::string(base_url) + "/api/auth/providers";
  auto answer = transport.send(request);
  if (!answer || !is_success_status(answer->status)) return flags;
  auto reply = decode_json_body(answer->body);
  if (!reply) return flags;
  flags.email = json_bool(*reply, "email").value_or(flags.email);
  flags.google = json_bool(*reply, "google").value_or(flags.google);
  flags.apple_web = json_bool(*reply, "apple_web").value_or(flags.apple_web);
  return flags;
}

Result<SessionReply, std::string> dev_sign_in(HttpTransport& transport, std::string_view base_url,
                                              std::string_view persona) {
  HttpRequest request;
  request.url = std::string(base_url) + "/api/auth/dev?persona=" + std::string(persona);
  auto answer = transport.send(request);
  if (!answer) return tl::unexpected("Could not reach the dev login: " + answer.error());
  // A refusal is reported with its status and names the server setting to look at, since this text
  // is meant for developers.
  if (!is_success_status(answer->status))
    return tl::unexpected("Dev login refused (" + status_with_reason(answer->status) +
                          "). Is ALLOW_DEV_LOGIN set on auth_server?");
  auto reply = decode_json_body(answer->body);
  if (!reply) return tl::unexpected(reply.error());
  auto session = session_reply_from_json(*reply, std::nullopt);
  if (!session) return tl::unexpected(std::string("Dev login returned no session."));
  return std::move(*session);
}

}  // namespace tolvarine::core
