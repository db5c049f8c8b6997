/*
 * Carries the email account calls: sign-in, sign-up, code verification, resending, and password
 * recovery. Each posts a JSON object through post_form, then maps the status and body to an
 * outcome or a text for the user. Calls that end signed in take two requests, because the first
 * reply holds only a session id, with which fetch_account then gets the full session. Sign-in and
 * sign-up return a three-way outcome so that an unverified address is kept apart from a failure;
 * the others return a plain result.
 */
#include "tolvarine/core/account/email_sign_in.hpp"

#include "tolvarine/base/unicode.hpp"

namespace tolvarine::core {

namespace {

// The status of a sign-up whose address an account holds already.
constexpr int kStatusConflict = 409;

// Only a failure to reach the service becomes an error here. A reply with a refusing status is
// returned as a value, since callers need its status and body to choose their message.
HttpResult post_form(HttpTransport& transport, std::string_view base_url, std::string_view path, std::string body) {
  HttpRequest request;
  request.method = "POST";
  request.url = std::string(base_url) + std::string(path);
  request.json_body = std::move(body);
  auto answer = transport.send(request);
  if (!answer) return tl::unexpected(service_unreachable("the sign-in service", answer.error()));
  return answer;
}

// A 2xx reply's "session_id" completed into a session; `no_session` when
// the reply carries none.
Result<SessionReply, std::string> session_from_reply(HttpTransport& transport, std::string_view base_url,
                                                     const JsonValue& reply, std::string_view no_session) {
  auto id = json_text(reply, "session_id");
  if (!id) return tl::unexpected(std::string(no_session));
  // The session id serves as the token for this second request, so a sign-in can still fail here
  // after the service has accepted the credentials.
  return fetch_account(transport, base_url, *id);
}

EmailAuthOutcome outcome_of(Result<SessionReply, std::string> session) {
  if (!session) return EmailAuthFailed{std::move(session).error()};
  return std::move(*session);
}

}  // namespace

EmailAuthOutcome email_sign_in(HttpTransport& transport, std::string_view base_url, std::string_view email,
                               std::string_view password) {
  auto answer = post_form(transport, base_url, "/api/auth/email/login",
                          json_text_object({{"email", email}, {"password", password}}));
  if (!answer) return EmailAuthFailed{answer.error()};
  if (!is_success_status(answer->status)) {
    // Searches the whole body, so the marker is found whether it stands alone or inside a longer
    // text. This must come before the general body check, which would otherwise show the marker to
    // the user as an error.
    if (answer->body.find("email_not_verified") != std::string::npos) return VerificationNeeded{std::string(email)};
    // Any other non-blank body is shown to the user word for word; the fixed text covers only a
    // blank one.
    if (!base::is_blank(answer->body)) return EmailAuthFailed{answer->body};
    return EmailAuthFailed{"Invalid credentials."};
  }
  auto reply = decode_json_body(answer->body);
  if (!reply) return EmailAuthFailed{reply.error()};
  return outcome_of(session_from_reply(transport, base_url, *reply, "Sign-in returned no session."));
}

EmailAuthOutcome email_sign_up(HttpTransport& transport, std::string_view base_url, std::string_view email,
                               std::string_view username, std::string_view password,
                               std::string_view password_confirmation) {
  auto answer = post_form(transport, base_url, "/api/auth/email/signup",
                          json_text_object({{"email", email},
                                            {"password", password},
                                            {"password_confirmation", password_confirmation},
                                            {"username", username}}));
  if (!answer) return EmailAuthFailed{answer.error()};
  // The second field is true only for a 409. email_sign_up_job relies on it to decide whether to
  // try signing in with the same details.
  if (!is_success_status(answer->status)) return EmailAuthFailed{answer->body, answer->status == kStatusConflict};
  auto reply = decode_json_body(answer->body);
  if (!reply) return EmailAuthFailed{reply.error()};
  // A missing key gives an empty optional, which does not equal true, so such a reply is taken to
  // hold a session. When verification is needed, the address in the reply is preferred over the
  // one typed in.
  if (json_bool(*reply, "verification_required") == true)
    return VerificationNeeded{std::string(json_text(*reply, "email").value_or(email))};
  return outcome_of(session_from_reply(transport, base_url, *reply, "Sign-up returned no session."));
}

// Compares the trimmed answer as a whole, unlike the search in email_sign_in. Anything unknown, an
// empty answer included, is reported as a wrong code, so the service's own wording is not shown.
std::string verification_error_text(std::string_view answer) {
  answer = base::trim(answer);
  if (answer == "too_many_attempts") return "Too many attempts on that code. Send yourself a new one.";
  if (answer == "verification_expired") return "That code has expired. Send yourself a new one.";
  return "That code is not right. Check the email and try again.";
}

// A correct code also signs the user in: the reply is completed into a session just as after a
// sign-in.
Result<SessionReply, std::string> verify_email_code(HttpTransport& transport, std::string_view base_url,
                                                    std::string_view email, std::string_view code) {
  auto answer = post_form(transport, base_url, "/api/auth/email/verify",
                          json_text_object({{"code", code}, {"email", email}}));
  if (!answer) return tl::unexpected(answer.error());
  if (!is_success_status(answer->status)) return tl::unexpected(verification_error_text(answer->body));
  auto reply = decode_json_body(answer->body);
  if (!reply) return tl::unexpected(reply.error());
  return session_from_reply(transport, base_url, *reply, "Verification returned no session.");
}

Result<void, std::string> resend_email_code(HttpTransport& transport, std::string_view base_url,
                                            std::string_view email) {
  auto answer = post_form(transport, base_url, "/api/auth/email/resend", json_text_object({{"email", email}}));
  // Only a failure to reach the service is an error; the status of the reply is not looked at.
  if (!answer) return tl::unexpected(answer.error());
  return {};
}

Result<void, std::string> send_password_recovery(HttpTransport& transport, std::string_view base_url,
                                                 std::string_view email) {
  auto answer = post_form(transport, base_url, "/api/auth/email/forgot-password", json_text_object({{"email", email}}));
  if (!answer) return tl::unexpected(answer.error());
  if (is_success_status(answer->status)) return {};
  // The service's own text wins over the fixed message, and the blank check prevents an empty
  // error from reaching the screen.
  if (!base::is_blank(answer->body)) return tl::unexpected(answer->body);
  return tl::unexpected(std::string("Could not send recovery instructions. Try again shortly."));
}

std::string reset_error_text(std::string_view answer) {
  answer = base::trim(answer);
  // Tested after trimming, so an answer made only of white space also gets the general message.
  if (answer.empty()) return "Could not reset your password. Please try again.";
  if (answer == "invalid_code") return "That code is not right. Check the email and try again.";
  if (answer == "reset_expired") return "That code has expired. Send yourself a new one.";
  if (answer == "too_many_attempts") return "Too many attempts on that code. Send yourself a new one.";
  // Unknown answers are passed on, unlike in verification_error_text, so a refusal for some other
  // reason, such as one about the new password, keeps its wording.
  return std::string(answer);
}

Result<SessionReply, std::string> reset_password_with_code(HttpTransport& transport, std::string_view base_url,
                                                           std::string_view email, std::string_view code,
                                                           std::string_view new_password,
                                                           std::string_view new_password_confirmation) {
  auto answer = post_form(transport, base_url, "/api/auth/email/reset-password/code",
                          json_text_object({{"code", code},
                                            {"email", email},
                                            {"new_password", new_password},
                                            {"new_password_confirmation", new_password_confirmation}}));
  if (!answer) return tl::unexpected(answer.error());
  if (!is_success_status(answer->status)) return tl::unexpected(reset_error_text(answer->body));
  auto reply = decode_json_body(answer->body);
  if (!reply) return tl::unexpected(reply.error());
  // A successful reset needs no separate sign-in, as its reply leads to a session, which
  // password_reset_job reports as SignedIn.
  return session_from_reply(transport, base_url, *reply, "The reset returned no session.");
}

}  // namespace tolvarine::core
