/*
 * Runs account calls and turns each result into an AuthEvent for whoever reads the sender. A job
 * takes its links and strings by value, so it owns what it works on even when it outlives the code
 * that started it. The usual path is one call through the shared transport, one event chosen from
 * the result, then an optional repaint. Refresh and invitations differ, since some of their
 * failures send no event. The last function reports to its caller directly and sends nothing.
 */
#include "tolvarine/core/account/auth_jobs.hpp"

#include "tolvarine/base/unicode.hpp"

namespace tolvarine::core {

namespace {

// The event goes out before the repaint, so that a screen redrawn by that call can already find
// it. The repaint callback may be empty, and calling an empty one would throw, hence the test.
void deliver(const AuthJobLinks& links, AuthEvent event) {
  links.sender.send(std::move(event));
  if (links.repaint) links.repaint();
}

// Tries the session first, then the verification case. The closing std::get throws on any other
// alternative, so a new kind of outcome needs its own branch above it. code_sent is only passed
// along, and has no effect on a session or a failure.
AuthEvent from_outcome(EmailAuthOutcome outcome, bool code_sent) {
  if (auto* session = std::get_if<SessionReply>(&outcome)) return auth_event::SignedIn{std::move(*session)};
  if (auto* verify = std::get_if<VerificationNeeded>(&outcome))
    return auth_event::VerificationNeeded{verify->email, code_sent};
  return auth_event::Failed{std::get<EmailAuthFailed>(outcome).text};
}

}  // namespace

void email_sign_in_job(AuthJobLinks links, std::string email, std::string password) {
  // The flag is false because signing in does not itself send a code, so an unverified address
  // must not be told that one is on its way.
  deliver(links, from_outcome(email_sign_in(*links.transport, links.base_url, email, password), false));
}

void email_sign_up_job(AuthJobLinks links, std::string email, std::string username, std::string password,
                       std::string password_confirmation) {
  EmailAuthOutcome outcome = email_sign_up(*links.transport, links.base_url, email, username, password,
                                           password_confirmation);
  // The address is taken, maybe by the account this sign-up made before,
  // still waiting for its code: signing in with the same password says so,
  // and the code's screen then offers a new code (none was sent now), as a
  // sign-in of an unverified address does. The same password of an account
  // already verified simply signs in; any other answer leaves the refusal.
  if (const auto* failed = std::get_if<EmailAuthFailed>(&outcome); failed && failed->address_taken) {
    // Runs only for a refusal marked address_taken; a weak password or a lost connection goes
    // straight to the final deliver.
    EmailAuthOutcome signed_in = email_sign_in(*links.transport, links.base_url, email, password);
    // A second failure is dropped on purpose: falling through keeps the first outcome, so the user
    // reads why the sign-up was refused and not a message about wrong credentials.
    if (!std::holds_alternative<EmailAuthFailed>(signed_in))
      return deliver(links, from_outcome(std::move(signed_in), false));
  }
  // Here true is right for a verification outcome, because it comes from the sign-up itself. For a
  // failure the flag is ignored.
  deliver(links, from_outcome(std::move(outcome), true));
}

void verify_code_job(AuthJobLinks links, std::string email, std::string code) {
  auto session = verify_email_code(*links.transport, links.base_url, email, code);
  if (session) deliver(links, auth_event::SignedIn{std::move(*session)});
  else deliver(links, auth_event::Failed{std::move(session).error()});
}

void resend_code_job(AuthJobLinks links, std::string email) {
  auto sent = resend_email_code(*links.transport, links.base_url, email);
  if (sent) deliver(links, auth_event::CodeResent{});
  else deliver(links, auth_event::Failed{std::move(sent).error()});
}

void send_recovery_job(AuthJobLinks links, std::string email) {
  // The trimmed, lower-case form is used for the request and also handed back in RecoverySent, so
  // the receiver holds the exact spelling that was submitted. It may be moved into the event only
  // once the call has returned.
  std::string normalized = base::to_lower(base::trim(email));
  auto sent = send_password_recovery(*links.transport, links.base_url, normalized);
  if (sent) deliver(links, auth_event::RecoverySent{std::move(normalized)});
  else deliver(links, auth_event::Failed{std::move(sent).error()});
}

// Sends the address exactly as given, without the trimming and lower-casing of send_recovery_job.
// Failures become ResetFailed and not Failed, the same event that password_reset_job uses.
void resend_recovery_job(AuthJobLinks links, std::string email) {
  auto sent = send_password_recovery(*links.transport, links.base_url, email);
  if (sent) deliver(links, auth_event::RecoveryResent{});
  else deliver(links, auth_event::ResetFailed{std::move(sent).error()});
}

void password_reset_job(AuthJobLinks links, std::string email, std::string code, std::string new_password,
                        std::string confirmation) {
  auto session = reset_password_with_code(*links.transport, links.base_url, email, code, new_password, confirmation);
  if (session) deliver(links, auth_event::SignedIn{std::move(*session)});
  else deliver(links, auth_event::ResetFailed{std::move(session).error()});
}

// Has three results: a fresh account, a sign-out when the error equals kSignedOutMarker, and
// silence for any other error. The silent case keeps a passing network failure from being reported
// as a sign-out.
void account_refresh_job(AuthJobLinks links, std::string token) {
  auto session = fetch_account(*links.transport, links.base_url, token);
  if (session) links.sender.send(auth_event::AccountRefreshed{std::move(*session)});
  else if (session.error() == kSignedOutMarker) links.sender.send(auth_event::SignedOut{});
  // Stands outside the branches, so the repaint is requested even when no event was sent.
  if (links.repaint) links.repaint();
}

void save_username_job(AuthJobLinks links, std::string token, std::string username) {
  auto saved = save_username(*links.transport, links.base_url, token, username);
  if (saved) deliver(links, auth_event::UsernameSaved{std::move(*saved)});
  else deliver(links, auth_event::UsernameFailed{std::move(saved).error()});
}

// The round number is returned unchanged with success and failure alike, letting the receiver tell
// an answer to the current attempt from a late one to an earlier attempt.
void request_deletion_code_job(AuthJobLinks links, std::string token, std::uint64_t round) {
  auto asked = request_deletion_code(*links.transport, links.base_url, token);
  if (asked) deliver(links, auth_event::DeletionCodeSent{std::move(*asked), round});
  else deliver(links, auth_event::AccountActionFailed{std::move(asked).error(), round});
}

void verify_deletion_code_job(AuthJobLinks links, std::string token, std::string code, std::uint64_t round) {
  auto verified = verify_deletion_code(*links.transport, links.base_url, token, code);
  if (verified) deliver(links, auth_event::DeletionCodeVerified{round});
  else deliver(links, auth_event::AccountActionFailed{std::move(verified).error(), round});
}

void delete_account_job(AuthJobLinks links, std::string token, DeletionAnswer answer, std::uint64_t round) {
  auto deleted = delete_account(*links.transport, links.base_url, token, answer);
  // Success carries what the service returned but no round; only the failure is tied to one.
  if (deleted) deliver(links, auth_event::AccountDeleted{std::move(*deleted)});
  else deliver(links, auth_event::AccountActionFailed{std::move(deleted).error(), round});
}

void invitations_job(AuthJobLinks links, std::string token) {
  auto list = fetch_invitations(*links.transport, links.base_url, token);
  // A failed fetch sends nothing and asks for no repaint, so the receiver gets no sign of it.
  if (list) deliver(links, auth_event::InvitationsLoaded{std::move(*list)});
}

void providers_job(AuthJobLinks links) {
  // There is no failure branch because the fetch returns default flags when it cannot get an
  // answer.
  deliver(links, auth_event::Providers{fetch_sign_in_providers(*links.transport, links.base_url)});
}

void dev_sign_in_job(AuthJobLinks links, std::string persona) {
  auto session = dev_sign_in(*links.transport, links.base_url, persona);
  if (session) deliver(links, auth_event::SignedIn{std::move(*session)});
  else deliver(links, auth_event::Failed{std::move(session).error()});
}

// Works in two steps: the service first makes a handoff address, then the opener is given it. A
// failure in the first step returns early, so the browser is not touched. The result is returned
// as an event, leaving the sending to open_profile_job.
AuthEvent open_public_profile(HttpTransport& transport, std::string_view base_url, std::string_view token,
                              const BrowserOpener& opener, bool test_session) {
  auto url = create_profile_handoff(transport, base_url, token, test_session);
  if (!url) return auth_event::ProfileOpenFailed{std::move(url).error()};
  if (auto opened = opener(*url); !opened)
    return auth_event::ProfileOpenFailed{"Could not open your browser: " + opened.error()};
  return auth_event::ProfileOpened{};
}

void open_profile_job(AuthJobLinks links, std::string token, BrowserOpener opener, bool test_session) {
  deliver(links, open_public_profile(*links.transport, links.base_url, token, opener, test_session));
}

// Folds the three sign-in outcomes into a session or a text. An unverified address counts as an
// error here, since the caller has no event through which to ask for a code.
Result<SessionReply, std::string> cross_test_sign_in(HttpTransport& transport, std::string_view base_url,
                                                     std::string_view email, std::string_view password) {
  auto outcome = email_sign_in(transport, base_url, email, password);
  if (auto* session = std::get_if<SessionReply>(&outcome)) return std::move(*session);
  if (auto* verify = std::get_if<VerificationNeeded>(&outcome))
    return tl::unexpected(verify->email + " has not verified its address");
  return tl::unexpected(std::get<EmailAuthFailed>(outcome).text);
}

}  // namespace tolvarine::core
