#pragma once
// The signed-in session as every way of signing in ends with it, and the
// account behind a token ("/api/user/me").

#include <optional>
#include <string>

#include "tolvarine/core/account/http.hpp"

namespace tolvarine::core {

struct SessionReply {
  std::string token;  // never empty
  std::string email;
  std::optional<std::string> display_name;  // an empty text counts as none
  std::string username;
  bool needs_username = false;
  friend bool operator==(const SessionReply&, const SessionReply&) = default;
};

// The record of a reply: its "token" text, else the fallback; none without
// a token or with an empty one. The other fields are read each on its own,
// a wrong type giving the field's default.
std::optional<SessionReply> session_reply_from_json(const JsonValue& reply,
                                                    const std::optional<std::string>& fallback_token);

// The marker of a session the service no longer accepts.
inline constexpr std::string_view kSignedOutMarker = "signed_out";

// GET "/api/user/me" with the token. A 2xx reply whose "authenticated" is
// true gives the record (the token sent standing in for a missing one); a
// 2xx reply that is not authenticated, and a 401 or 403 answer, give
// "signed_out"; any other status is the service's trouble, not the
// session's: "The account service answered <status>".
Result<SessionReply, std::string> fetch_account(HttpTransport& transport, std::string_view base_url,
                                                std::string_view token);

}  // namespace tolvarine::core
