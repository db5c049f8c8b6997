/*
 * Runs account work as named jobs on worker threads and gathers their results into one state. A
 * job gets copies of what it needs, with links() among them, and reports by sending an event into
 * the channel. State changes happen in the methods themselves or in poll(), which takes the events
 * out on its caller's thread, so replies show only once poll() runs again. Requests that need a
 * session return at once when there is none. sign_out() ends the session directly and also sends
 * an event, so it takes its turn among the job replies.
 */
#include "tolvarine/platform/account/account_client.hpp"

#include "tolvarine/base/worker_threads.hpp"
#include "tolvarine/platform/desktop/open_with.hpp"

namespace tolvarine::platform {

namespace {
// Both ends have to come from one call. The public constructor therefore delegates: as a parameter
// the pair lives long enough for each half to be moved into its own member.
std::pair<base::Sender<core::AuthEvent>, base::Receiver<core::AuthEvent>> new_channel() {
  return base::make_channel<core::AuthEvent>();
}
}  // namespace

AccountClient::AccountClient(AccountClientSetup setup, base::WorkerThreads& workers)
    : AccountClient(std::move(setup), workers, new_channel()) {}

AccountClient::AccountClient(AccountClientSetup setup, base::WorkerThreads& workers,
                             std::pair<base::Sender<core::AuthEvent>, base::Receiver<core::AuthEvent>> channel)
    : setup_(std::move(setup)),
      workers_(workers),
      sender_(std::move(channel.first)),
      receiver_(std::move(channel.second)) {
  // Browser jobs copy this opener, so an unset one is replaced here once instead of in every
  // method that uses it.
  if (!setup_.open_browser) setup_.open_browser = &open_in_browser;
}

// Built anew for each job. The lambdas below call it in their capture list, so base_url() is asked
// on the thread that starts the job and not on the worker.
core::AuthJobLinks AccountClient::links() { return {setup_.transport, setup_.base_url(), sender_, setup_.repaint}; }

void AccountClient::run(std::string_view name, std::function<void()> job) {
  // A thread that cannot start loses only its job; the user may try again.
  (void)workers_.start(name, std::move(job));
}

// Takes every waiting event without blocking, in the order sent, and returns true when at least
// one of them changed the state.
bool AccountClient::poll(CredentialStore& store, core::AccountClock::time_point now) {
  // The call stands left of || so that it runs for each event. With `changed` first, one change
  // would short-circuit the rest, and later events would be taken from the channel without being
  // applied.
  bool changed = false;
  while (auto event = receiver_.try_recv()) changed = core::apply_auth_event(state_, std::move(*event), now) || changed;
  // Runs even when no event came, since a sign-in left open in the browser sends nothing. Coming
  // after the loop, it lets a reply that is already waiting be applied before the attempt can
  // expire.
  core::expire_browser_sign_in(state_, now);
  // Any change while signed in writes the token and email again, not just a new sign-in. A failed
  // write is ignored and the session goes on in memory.
  if (changed)
    if (const auto* session = this->session()) (void)store.save({session->token, session->email});
  return changed;
}

// Signs in from the stored token without waiting for the service; with nothing stored, or a store
// that cannot be read, the state stays as it is.
void AccountClient::restore(CredentialStore& store, core::AccountClock::time_point now) {
  auto stored = store.load();
  if (!stored) return;
  // Only the token and email are known at this point. The session has to be set before
  // refresh_account(), which takes its token from session().
  state_.session = core::session_state::SignedIn{
      core::SessionReply{stored->token, stored->email, std::nullopt, "", false}};
  state_.refreshed_at = now;
  refresh_account();
}

void AccountClient::sign_out(CredentialStore& store) {
  (void)store.clear();
  // Cleared here and not left to the event sent below, so the caller sees the signed-out state as
  // soon as this returns.
  state_.session = core::session_state::SignedOut{};
  state_.invitations.clear();
  state_.panel_notice.reset();
  state_.deletion_status.reset();
  state_.deletion_summary.reset();
  state_.deletion_code_sent = false;
  state_.deletion_code.clear();
  state_.pending_panel_message.reset();
  state_.deletion_confirm_requested = false;
  state_.panel_wait_started.reset();
  state_.username_prompt_error.reset();
  state_.username_prompt_busy = false;
  // A deletion reply still under way was for the session that ends here.
  core::end_account_panel_round(state_);
  // Goes through the same channel as the job replies, so poll() comes to it after whatever was
  // queued earlier.
  sender_.send(core::auth_event::SignedOut{});
  if (setup_.repaint) setup_.repaint();
}

void AccountClient::fetch_providers() {
  run("sign-in-ways", [l = links()] { core::providers_job(l); });
}

void AccountClient::start_browser_sign_in(const std::string& provider, core::AccountClock::time_point now) {
  // A refused start leaves no job behind.
  if (!core::begin_browser_sign_in(state_, provider, now)) return;
  run("browser-sign-in", [l = links(), provider, opener = setup_.open_browser] {
    // 300 seconds bound the wait for the browser's redirect; the exchange of the code afterwards
    // is not part of them.
    browser_sign_in_job(l, provider, {std::chrono::seconds(300), opener});
  });
}

void AccountClient::retry_browser_sign_in(core::AccountClock::time_point now) {
  if (state_.last_provider.empty()) return;
  // A copy, because start_browser_sign_in() takes a reference and hands on the whole state_, which
  // holds last_provider itself.
  std::string provider = state_.last_provider;
  // An attempt still open is put back to signed out, so that the new one does not start on top of
  // it. Other states are left to begin_browser_sign_in() to judge.
  if (std::holds_alternative<core::session_state::BrowserSignIn>(state_.session))
    state_.session = core::session_state::SignedOut{};
  start_browser_sign_in(provider, now);
}

void AccountClient::sign_in_with_password(std::string email, std::string password) {
  // The lambda is mutable so that the job can move the strings out of its own captures instead of
  // copying them again; the same holds for the jobs below.
  run("email-sign-in", [l = links(), email = std::move(email), password = std::move(password)]() mutable {
    core::email_sign_in_job(l, std::move(email), std::move(password));
  });
}

void AccountClient::sign_up(std::string email, std::string username, std::string password, std::string confirmation) {
  run("email-sign-up", [l = links(), email = std::move(email), username = std::move(username),
                        password = std::move(password), confirmation = std::move(confirmation)]() mutable {
    core::email_sign_up_job(l, std::move(email), std::move(username), std::move(password), std::move(confirmation));
  });
}

void AccountClient::verify_email_code(std::string email, std::string code) {
  run("email-code", [l = links(), email = std::move(email), code = std::move(code)]() mutable {
    core::verify_code_job(l, std::move(email), std::move(code));
  });
}

void AccountClient::resend_verification_email(std::string email) {
  run("email-code-again",
      [l = links(), email = std::move(email)]() mutable { core::resend_code_job(l, std::move(email)); });
}

void AccountClient::send_recovery_code(std::string email) {
  // Only the state that already waits for a code has a busy mark; a first request from another
  // state has nothing to set.
  if (auto* waiting = std::get_if<core::session_state::AwaitingRecoveryCode>(&state_.session)) waiting->busy = true;
  run("recovery", [l = links(), email = std::move(email)]() mutable { core::send_recovery_job(l, std::move(email)); });
}

void AccountClient::resend_recovery_code(std::string email) {
  run("recovery-again",
      [l = links(), email = std::move(email)]() mutable { core::resend_recovery_job(l, std::move(email)); });
}

void AccountClient::reset_password(std::string email, std::string code, std::string password,
                                   std::string confirmation) {
  if (auto* waiting = std::get_if<core::session_state::AwaitingRecoveryCode>(&state_.session)) waiting->busy = true;
  run("password-reset", [l = links(), email = std::move(email), code = std::move(code), password = std::move(password),
                         confirmation = std::move(confirmation)]() mutable {
    core::password_reset_job(l, std::move(email), std::move(code), std::move(password), std::move(confirmation));
  });
}

void AccountClient::dev_persona_sign_in(std::string persona) {
  run("dev-sign-in",
      [l = links(), persona = std::move(persona)]() mutable { core::dev_sign_in_job(l, std::move(persona)); });
}

void AccountClient::refresh_account() {
  // The job carries its own copy of the token, so a sign-out in the meantime does not touch what
  // it reads.
  if (const auto* s = session())
    run("account-refresh", [l = links(), token = s->token] { core::account_refresh_job(l, token); });
}

void AccountClient::fetch_invitations() {
  if (const auto* s = session())
    run("invitations", [l = links(), token = s->token] { core::invitations_job(l, token); });
}

void AccountClient::set_account_username(std::string username) {
  const auto* s = session();
  if (!s) return;
  state_.username_prompt_busy = true;
  run("user-name", [l = links(), token = s->token, username = std::move(username)]() mutable {
    core::save_username_job(l, token, std::move(username));
  });
}

void AccountClient::open_profile() {
  const auto* s = session();
  if (!s) return;
  state_.panel_busy = true;
  run("profile", [l = links(), token = s->token, opener = setup_.open_browser, test = setup_.test_session] {
    core::open_profile_job(l, token, opener, test);
  });
}

void AccountClient::request_deletion_code() {
  const auto* s = session();
  if (!s) return;
  state_.panel_busy = true;
  // The round is read now and travels with the request, so that the reply can be matched with the
  // panel round it was asked in.
  run("deletion", [l = links(), token = s->token, round = state_.panel_round] {
    core::request_deletion_code_job(l, token, round);
  });
}

void AccountClient::verify_deletion_code(std::string code) {
  const auto* s = session();
  if (!s) return;
  state_.panel_busy = true;
  // Copied before the lambda below moves `code` away; the other way round an emptied string could
  // be kept.
  state_.deletion_code = code;
  run("deletion-code", [l = links(), token = s->token, code = std::move(code), round = state_.panel_round]() mutable {
    core::verify_deletion_code_job(l, token, std::move(code), round);
  });
}

void AccountClient::delete_account(core::DeletionAnswer answer) {
  const auto* s = session();
  if (!s) return;
  state_.panel_busy = true;
  run("account-deletion",
      [l = links(), token = s->token, answer = std::move(answer), round = state_.panel_round]() mutable {
        core::delete_account_job(l, token, std::move(answer), round);
      });
}

// Saves or clears the store on a worker, unlike poll() and sign_out(), which use it on the calling
// thread. The shared pointer keeps the store alive until the job is done, and `kept` fixes the
// token and email as they are at the request. Clearing needs a session too.
void AccountClient::run_credential_request(std::shared_ptr<CredentialStore> store, CredentialStoreRequest request) {
  const auto* s = session();
  if (!store || !s) return;
  run("credential-store", [l = links(), store = std::move(store), request, kept = StoredCredential{s->token, s->email},
                           round = state_.panel_round] {
    // Success sends no event; a failure sends its text with the round. The repaint follows in both
    // cases.
    const Result<void> done = request == CredentialStoreRequest::SaveSession ? store->save(kept) : store->clear();
    if (!done)
      l.sender.send(core::auth_event::CredentialStoreFailed{std::string(kCredentialStoreFailed) + done.error(), round});
    if (l.repaint) l.repaint();
  });
}

}  // namespace tolvarine::platform
