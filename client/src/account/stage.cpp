/*
 * Drives the account side of the client, one account_step at a time: replies are polled, the first
 * step restores a sign-in, window state is tidied, the sync runs, and a requested sign-out comes
 * last. The client, the sync and their worker threads share one runtime, which account_client
 * builds on first use and keeps in the UI state. Functions that need it call account_client first
 * or check for null. Changed settings are altered in memory and then saved, and a failed save is
 * reported in the status line.
 */
#include <cstdio>

#include "tolvarine/base/worker_threads.hpp"
#include "tolvarine/client/account/account.hpp"
#include "tolvarine/client/account/state.hpp"
#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/chrome/rail/favorites.hpp"
#include "tolvarine/client/records/toolbars.hpp"
#include "tolvarine/core/account/account_sync.hpp"
#include "tolvarine/core/account/dev_sign_in.hpp"
#include "tolvarine/core/account/service.hpp"
#include "tolvarine/core/settings/file.hpp"
#include "tolvarine/core/tools/favorites.hpp"
#include "tolvarine/platform/account/account_client.hpp"
#include "tolvarine/platform/folders.hpp"
#include "tolvarine/platform/http/curl_transport.hpp"

namespace tolvarine::client::account {

// The sync's job starter captures this, so the object must keep its address. The deleted copy
// operations also rule out an implicit move, and make_shared leaves it in one place.
struct AccountRuntime {
  base::WorkerThreads workers;  // before the client and the sync: they go first
  std::function<std::string()> base_url;
  platform::AccountClient client;
  core::AccountSync sync;
  // setup is handed to the client as an lvalue and not moved, because its transport is read again
  // for the sync.
  explicit AccountRuntime(platform::AccountClientSetup setup)
      : base_url(setup.base_url), client(setup, workers), sync(setup.transport, [this](std::function<void()> job) {
          (void)workers.start("account-sync", std::move(job));
        }) {}
  // A request still under way ends (within its time-out) before the client,
  // the sync and the count of workers go, and so before the process ends.
  ~AccountRuntime() { workers.wait_idle(); }
  AccountRuntime(const AccountRuntime&) = delete;
  AccountRuntime& operator=(const AccountRuntime&) = delete;
};

namespace {

// A store already set in the state is used as it is; otherwise one is made on the first call and
// kept there.
platform::CredentialStore& credential_store(app::AppState& state) {
  if (!state.credentials) state.credentials = std::make_unique<platform::MemoryCredentialStore>();
  return *state.credentials;
}

// The session changed: the name is kept in the settings, an open sign-in
// window closes.
void session_changed(app::AppState& state) {
  // This stands before the null check, so the sign-in window closes even when the change left no
  // session.
  ui_state(state).sign_in_open = false;
  const core::SessionReply* session = signed_in(state);
  if (!session) return;
  // The typed passwords and codes are not kept past the sign-in.
  ui_state(state).sign_in_form = SignInForm{};
  std::string name = core::user_display_name(*session);
  // A session with the name already in the settings ends here without writing the file. After a
  // sign-out the old name stays, since the null session returned earlier.
  if (state.history.config.username == name) return;
  state.history.config.username = std::move(name);
  if (auto saved = core::save_history_config(state.history); !saved)
    app::set_status_text(state, "The settings could not be saved: " + saved.error());
}

}  // namespace

AccountUiState& ui_state(app::AppState& state) { return app::record_of<account::AccountUiState>(state); }

const AccountUiState& ui_state(const app::AppState& state) { return app::record_of<account::AccountUiState>(state); }

// The transport, base URL and browser hooks in the UI state are read only while the runtime is
// being built, so they must be set before the first call. The returned reference lives as long as
// ui.runtime.
platform::AccountClient& account_client(app::AppState& state, toolkit::Context& context) {
  AccountUiState& ui = ui_state(state);
  if (!ui.runtime) {
    platform::AccountClientSetup setup;
    setup.transport = ui.transport ? ui.transport : platform::curl_transport();
    if (ui.base_url) {
      setup.base_url = ui.base_url;
    } else {
      const bool test_session = state.test_session;
      // The flag is copied so that the lambda holds no reference to state, and the URL is worked
      // out anew on each call.
      setup.base_url = [test_session] { return core::service_base_url(platform::process_environment(), test_session); };
    }
    setup.open_browser = ui.open_browser;
    setup.repaint = [handle = context.repaint_handle()] { handle.request_repaint(); };
    setup.test_session = state.test_session;
    ui.runtime = std::make_shared<AccountRuntime>(std::move(setup));
  }
  return ui.runtime->client;
}

// Null both before the runtime exists and while the client has no session, so callers need not
// tell the two apart. It does not build the runtime.
const core::SessionReply* signed_in(const app::AppState& state) {
  return ui_state(state).runtime ? ui_state(state).runtime->client.session() : nullptr;
}

// Blocks the caller until the workers are idle. A session change is still taken up only by the
// next account_step, which polls the client.
void wait_for_jobs(app::AppState& state) {
  if (ui_state(state).runtime) ui_state(state).runtime->workers.wait_idle();
}

void close_account_window(app::AppState& state) {
  ui_state(state).account_window_open = false;
  reset_panel_form(ui_state(state).panel_form);
  // The flag and the form belong to the UI state and are reset in any case; the rest is in the
  // client's state and exists only with a runtime.
  if (!ui_state(state).runtime) return;
  // A deletion begun in the window starts again from its request; the
  // replies to what it asked are no longer awaited.
  core::AccountState& account = ui_state(state).runtime->client.state();
  core::end_account_panel_round(account);
  account.panel_notice.reset();
  account.deletion_status.reset();
  account.deletion_code_sent = false;
  account.deletion_code.clear();
  account.panel_wait_started.reset();
}

// Clears field by field, so a field added to AccountPanelForm must be reset here too or its value
// outlives the closed window.
void reset_panel_form(AccountPanelForm& form) {
  form.first.clear();
  form.second.clear();
  form.message.reset();
  for (auto& flag : form.flags) flag = 0;
  form.further = 0;
  form.deletion_confirm_open = false;
}

void account_step(app::AppState& state, toolkit::Context& context) {
  platform::AccountClient& client = account_client(state, context);
  platform::CredentialStore& store = credential_store(state);
  // Taken once, so the poll, the restore and the sync step all work with the same time.
  const auto now = core::AccountClock::now();
  // Polling goes first so that the rest of the step sees the session as the replies left it.
  if (client.poll(store, now)) session_changed(state);

  AccountUiState& ui = ui_state(state);
  if (!ui.first_frame_done) {
    ui.first_frame_done = true;
    // The passwordless sign-in exists in the test builds only.
    if (auto persona = core::dev_persona_from_env(platform::process_environment())) {
      std::fprintf(stderr, "%s\n", persona->log_line.c_str());
      state.credentials = std::make_unique<platform::MemoryCredentialStore>();
      client.dev_persona_sign_in(persona->persona);
    } else {
      client.restore(store, now);
    }
  }

  core::AccountState& account = client.state();
  if (account.account_window_reset_pending) {
    account.account_window_reset_pending = false;
    // This clears the deletion status and code but not deletion_summary, which is read just below.
    close_account_window(state);
    // The deleted account is signed out at once; what the service reported
    // of it stays readable in the status line.
    if (account.deletion_summary && !account.deletion_summary->empty()) {
      std::string text;
      // Rows "A" and "B" become "A B": the space is added only once text holds something.
      for (const auto& row : *account.deletion_summary) text += (text.empty() ? "" : " ") + row;
      app::set_status_text(state, std::move(text));
    }
    account.deletion_summary.reset();
    ui.sign_out_requested = true;
  }
  // Repeated on each step while the window is closed, so a message set in the meantime is not
  // waiting when it opens again.
  if (!ui.account_window_open) {
    account.panel_notice.reset();
    ui.panel_form.message.reset();
    account.pending_panel_message.reset();
    account.deletion_confirm_requested = false;
  }
  if (ui.account_window_open && !signed_in(state)) close_account_window(state);

  // The favourites, symbol overrides and blocked users the service keeps
  // for the account.
  AccountRuntime& runtime = *ui.runtime;
  // Passed on before the sync step, so that the step already knows of the change.
  if (app::record_of<records::ToolbarState>(state).favorites.push_pending) {
    app::record_of<records::ToolbarState>(state).favorites.push_pending = false;
    runtime.sync.favorites_changed();
  }
  // The step also runs with a null session while nobody is signed in. What it wants done comes
  // back as effects, handled in the lines below.
  const core::SyncEffects effects = runtime.sync.step(state.history.config, signed_in(state), runtime.base_url(), now);
  if (effects.favorites_changed)
    app::record_of<records::ToolbarState>(state).favorites.names = core::effective_favorite_names(state.history.config);
  if (effects.block_error) app::set_status_text(state, *effects.block_error);
  if (effects.save_settings)
    if (auto saved = core::save_history_config(state.history); !saved)
      app::set_status_text(state, "The settings could not be saved: " + saved.error());

  if (ui.sign_out_requested) {
    ui.sign_out_requested = false;
    client.sign_out(store);
    close_account_window(state);
  }
}

// The account_client call is there for its effect: it makes sure the runtime exists before it is
// dereferenced. The settings are saved only when the sync's block_user returns true, while
// unblock_user saves each time.
void block_user(app::AppState& state, toolkit::Context& context, std::string_view name) {
  (void)account_client(state, context);
  AccountRuntime& runtime = *ui_state(state).runtime;
  if (runtime.sync.block_user(state.history.config, name, signed_in(state), runtime.base_url()))
    if (auto saved = core::save_history_config(state.history); !saved)
      app::set_status_text(state, "The settings could not be saved: " + saved.error());
}

void unblock_user(app::AppState& state, toolkit::Context& context, std::string_view name) {
  (void)account_client(state, context);
  AccountRuntime& runtime = *ui_state(state).runtime;
  runtime.sync.unblock_user(state.history.config, name, signed_in(state), runtime.base_url());
  if (auto saved = core::save_history_config(state.history); !saved)
    app::set_status_text(state, "The settings could not be saved: " + saved.error());
}

}  // namespace tolvarine::client::account
