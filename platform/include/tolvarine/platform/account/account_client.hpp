#pragma once
// The account client the frame holds: every sign-in and account action
// starts its job on a worker thread of its own, and the frame's poll applies
// what came back to the state the sign-in window, the account menu and the
// account panel are drawn from. A changed session is saved to the
// credential store; signing out clears it.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "tolvarine/core/account/account_state.hpp"
#include "tolvarine/platform/account/sign_in_listener.hpp"
#include "tolvarine/platform/credentials/store.hpp"

namespace tolvarine::base {
class WorkerThreads;
}

namespace tolvarine::platform {

// The start of the panel's notice when the credential store refused a
// request; the store's own words follow.
inline constexpr std::string_view kCredentialStoreFailed = "The sign-in kept on this computer could not be changed: ";

struct AccountClientSetup {
  std::shared_ptr<core::HttpTransport> transport;
  std::function<std::string()> base_url;  // taken afresh for every job
  std::function<void()> repaint;
  core::BrowserOpener open_browser;  // the system's browser when empty
  bool test_session = false;
};

class AccountClient {
 public:
  AccountClient(AccountClientSetup setup, base::WorkerThreads& workers);

  const core::AccountState& state() const { return state_; }
  core::AccountState& state() { return state_; }
  const core::SessionReply* session() const { return core::signed_in_session(state_); }

  // Takes every event that is ready; true when the signed-in session
  // changed (it is then saved to the store).
  bool poll(CredentialStore& store, core::AccountClock::time_point now);
  // The first frame: the stored session, refreshed from the service.
  void restore(CredentialStore& store, core::AccountClock::time_point now);
  // Clears the store and the session (whatever the store answers).
  void sign_out(CredentialStore& store);

  void fetch_providers();
  // Only when no browser sign-in is waiting.
  void start_browser_sign_in(const std::string& provider, core::AccountClock::time_point now);
  void retry_browser_sign_in(core::AccountClock::time_point now);
  void sign_in_with_password(std::string email, std::string password);
  void sign_up(std::string email, std::string username, std::string password, std::string confirmation);
  void verify_email_code(std::string email, std::string code);
  void resend_verification_email(std::string email);
  void send_recovery_code(std::string email);
  void resend_recovery_code(std::string email);
  void reset_password(std::string email, std::string code, std::string password, std::string confirmation);
  void dev_persona_sign_in(std::string persona);
  // Signed in only.
  void refresh_account();
  void fetch_invitations();
  void set_account_username(std::string username);
  void open_profile();
  void request_deletion_code();
  void verify_deletion_code(std::string code);
  void delete_account(core::DeletionAnswer answer);
  // The request on a worker thread of its own, which shares the store; a
  // failure comes back as the panel's error notice.
  void run_credential_request(std::shared_ptr<CredentialStore> store, CredentialStoreRequest request);

 private:
  AccountClient(AccountClientSetup setup, base::WorkerThreads& workers,
                std::pair<base::Sender<core::AuthEvent>, base::Receiver<core::AuthEvent>> channel);
  core::AuthJobLinks links();
  void run(std::string_view name, std::function<void()> job);

  AccountClientSetup setup_;
  base::WorkerThreads& workers_;
  base::Sender<core::AuthEvent> sender_;
  base::Receiver<core::AuthEvent> receiver_;
  core::AccountState state_;
};

}  // namespace tolvarine::platform
