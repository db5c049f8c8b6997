/*
 * Asks the service who a bearer token belongs to and turns the JSON reply into a SessionReply.
 * fetch_account sorts out transport and status failures first, then passes the reply to
 * session_reply_from_json with the token it was called with as the fallback.
 */
#include "tolvarine/core/account/session.hpp"

namespace tolvarine::core {

std::optional<SessionReply> session_reply_from_json(const JsonValue& reply,
                                                    const std::optional<std::string>& fallback_token) {
  SessionReply session;
  // The fallback serves only when the reply gives no token text. A token that is present but empty
  // is not replaced, and the reply is then refused below.
  if (auto token = json_text(reply, "token")) session.token = std::string(*token);
  else if (fallback_token) session.token = *fallback_token;
  else return std::nullopt;
  if (session.token.empty()) return std::nullopt;
  session.email = std::string(json_text(reply, "email").value_or(""));
  if (auto name = json_text(reply, "display_name"); name && !name->empty()) session.display_name = std::string(*name);
  session.username = std::string(json_text(reply, "username").value_or(""));
  session.needs_username = json_bool(reply, "needs_username").value_or(false);
  return session;
}

Result<SessionReply, std::string> fetch_account(HttpTransport& transport, std::string_view base_url,
                                                std::string_view token) {
  HttpRequest request;
  request.url = std::string(base_url) + "/api/user/me";
  request.headers.push_back(bearer_header(token));
  auto answer = transport.send(request);
  if (!answer) return tl::unexpected(service_unreachable("the account service", answer.error()));
  if (answer->status == 401 || answer->status == 403) return tl::unexpected(std::string(kSignedOutMarker));
  if (!is_success_status(answer->status))
    return tl::unexpected("The account service answered " + status_with_reason(answer->status));
  auto reply = decode_json_body(answer->body);
  if (!reply) return tl::unexpected(reply.error());
  // A success status is not enough: a missing or false "authenticated" gives the same
  // kSignedOutMarker as a 401 or 403, so callers have one value to test for being signed out.
  if (json_bool(*reply, "authenticated") != true) return tl::unexpected(std::string(kSignedOutMarker));
  auto session = session_reply_from_json(*reply, std::string(token));
  if (!session) return tl::unexpected(std::string("Malformed account response."));
  return std::move(*session);
}

}  // namespace tolvarine::core
