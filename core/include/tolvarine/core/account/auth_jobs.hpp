#pragma once
// The sign-in and account jobs: each runs one service call on its own
// worker thread, sends exactly one AuthEvent (or none, where a job says so)
// over the account channel and asks the window to repaint. A job owns copies
// of its inputs; it shares only the sender, the transport and the repaint.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "tolvarine/base/channel.hpp"
#include "tolvarine/core/account/account_calls.hpp"
#include "tolvarine/core/account/browser_sign_in.hpp"
#include "tolvarine/core/account/email_sign_in.hpp"

namespace tolvarine::core {

namespace auth_event {
struct SignedIn {
  SessionReply session;
};
struct Failed {
  std::string text;
};
struct VerificationNeeded {
  std::string email;
  // A code was mailed just now (a sign-up); a sign-in of an address not yet
  // verified sends none.
  bool code_sent = true;
};
struct CodeResent {};
struct RecoverySent {
  std::string email;
};
struct RecoveryResent {};
struct ResetFailed {
  std::string text;
};
struct SignedOut {};
struct AccountRefreshed {
  SessionReply session;
};
struct ProfileOpened {};
struct ProfileOpenFailed {
  std::string text;
};
struct InvitationsLoaded {
  std::vector<InvitationRecord> invitations;
};
// The replies of the account panel's deletion steps carry the panel round
// their request was made in (AccountState::panel_round).
struct DeletionCodeSent {
  DeletionConfirmation confirmation;
  std::uint64_t round = 0;
};
struct DeletionCodeVerified {
  std::uint64_t round = 0;
};
struct AccountDeleted {
  std::vector<std::string> summary;
};
struct UsernameSaved {
  std::string username;
};
struct UsernameFailed {
  std::string text;
};
struct AccountActionFailed {
  std::string text;
  std::uint64_t round = 0;
};
struct Providers {
  SignInProviders providers;
};
// The credential store refused what the account panel asked of it.
struct CredentialStoreFailed {
  std::string text;
  std::uint64_t round = 0;
};
}  // namespace auth_event

using AuthEvent =
    std::variant<auth_event::SignedIn, auth_event::Failed, auth_event::VerificationNeeded, auth_event::CodeResent,
                 auth_event::RecoverySent, auth_event::RecoveryResent, auth_event::ResetFailed, auth_event::SignedOut,
                 auth_event::AccountRefreshed, auth_event::ProfileOpened, auth_event::ProfileOpenFailed,
                 auth_event::InvitationsLoaded, auth_event::DeletionCodeSent, auth_event::DeletionCodeVerified,
                 auth_event::AccountDeleted, auth_event::UsernameSaved, auth_event::UsernameFailed,
                 auth_event::AccountActionFailed, auth_event::Providers, auth_event::CredentialStoreFailed>;

// What every job shares with the UI thread. The transport must serve
// several threads at once (each send its own connection).
struct AuthJobLinks {
  std::shared_ptr<HttpTransport> transport;
  std::string base_url;  // taken when the job is started
  base::Sender<AuthEvent> sender;
  std::function<void()> repaint;
};

// Opens an address in the default browser; the failure's text.
using BrowserOpener = std::function<Result<void, std::string>(const std::string& url)>;

// The job bodies. Each blocks on its call; run them on a worker thread.
void email_sign_in_job(AuthJobLinks links, std::string email, std::string password);
void email_sign_up_job(AuthJobLinks links, std::string email, std::string username, std::string password,
                       std::string password_confirmation);
void verify_code_job(AuthJobLinks links, std::string email, std::string code);
void resend_code_job(AuthJobLinks links, std::string email);
// The e-mail is trimmed and lower-cased before it is sent.
void send_recovery_job(AuthJobLinks links, std::string email);
void resend_recovery_job(AuthJobLinks links, std::string email);
void password_reset_job(AuthJobLinks links, std::string email, std::string code, std::string new_password,
                        std::string confirmation);
// "signed_out" sends SignedOut; any other failure sends nothing (the
// session stays) but still asks for a repaint.
void account_refresh_job(AuthJobLinks links, std::string token);
void save_username_job(AuthJobLinks links, std::string token, std::string username);
// The deletion steps; `round` is the panel round of the request, carried
// by the reply.
void request_deletion_code_job(AuthJobLinks links, std::string token, std::uint64_t round);
void verify_deletion_code_job(AuthJobLinks links, std::string token, std::string code, std::uint64_t round);
void delete_account_job(AuthJobLinks links, std::string token, DeletionAnswer answer, std::uint64_t round);
// A failure sends nothing and asks for no repaint.
void invitations_job(AuthJobLinks links, std::string token);
void providers_job(AuthJobLinks links);
void dev_sign_in_job(AuthJobLinks links, std::string persona);
void open_profile_job(AuthJobLinks links, std::string token, BrowserOpener opener, bool test_session);

// The hand-off address opened in the browser.
AuthEvent open_public_profile(HttpTransport& transport, std::string_view base_url, std::string_view token,
                              const BrowserOpener& opener, bool test_session);

// The scripted cross-device test's own sign-in: a session, or a failure
// text ("<e-mail> has not verified its address" for an unverified one).
Result<SessionReply, std::string> cross_test_sign_in(HttpTransport& transport, std::string_view base_url,
                                                     std::string_view email, std::string_view password);

}  // namespace tolvarine::core
