#pragma once
// Signing in with an e-mail address and a password: sign-in, sign-up, the
// mailed six-digit code, and password recovery. Each call is one POST of a
// JSON object of texts (keys in ascending byte order) without a token; a
// call that gets a session id completes the session with fetch_account.
// The values go out exactly as the caller passes them.

#include <string>
#include <variant>

#include "tolvarine/core/account/session.hpp"

namespace tolvarine::core {

struct VerificationNeeded {
  std::string email;
  friend bool operator==(const VerificationNeeded&, const VerificationNeeded&) = default;
};
struct EmailAuthFailed {
  std::string text;
  // A sign-up refused because an account holds the address already.
  bool address_taken = false;
  friend bool operator==(const EmailAuthFailed&, const EmailAuthFailed&) = default;
};
using EmailAuthOutcome = std::variant<SessionReply, VerificationNeeded, EmailAuthFailed>;

EmailAuthOutcome email_sign_in(HttpTransport& transport, std::string_view base_url, std::string_view email,
                               std::string_view password);
EmailAuthOutcome email_sign_up(HttpTransport& transport, std::string_view base_url, std::string_view email,
                               std::string_view username, std::string_view password,
                               std::string_view password_confirmation);
Result<SessionReply, std::string> verify_email_code(HttpTransport& transport, std::string_view base_url,
                                                    std::string_view email, std::string_view code);
// Any answer is success; only a transport failure fails.
Result<void, std::string> resend_email_code(HttpTransport& transport, std::string_view base_url,
                                            std::string_view email);

Result<void, std::string> send_password_recovery(HttpTransport& transport, std::string_view base_url,
                                                 std::string_view email);
Result<SessionReply, std::string> reset_password_with_code(HttpTransport& transport, std::string_view base_url,
                                                           std::string_view email, std::string_view code,
                                                           std::string_view new_password,
                                                           std::string_view new_password_confirmation);

// The texts shown for a refused code check and a refused reset.
std::string verification_error_text(std::string_view answer);
std::string reset_error_text(std::string_view answer);

}  // namespace tolvarine::core
