/*
 * Carries an update from check to installation. Jobs on the update threads send events through a
 * channel, updates_step drains it and turns each event into the current state, and
 * apply_update_action turns the user's choice into the next job or the start of the installer.
 * Channel and state sit in an UpdatesRuntime made when first needed; until then readers get Idle
 * and updates_step returns at once, so start_update_check has to be called from elsewhere before
 * rechecks can follow.
 */
#include <cstdio>

#include "tolvarine/base/channel.hpp"
#include "tolvarine/base/worker_threads.hpp"
#include "tolvarine/client/about/about_window.hpp"
#include "tolvarine/client/account/state.hpp"
#include "tolvarine/client/account/updates.hpp"
#include "tolvarine/client/app/state.hpp"
#include "tolvarine/platform/desktop/open_with.hpp"
#include "tolvarine/platform/folders.hpp"
#include "tolvarine/platform/links/service.hpp"
#include "tolvarine/platform/update/updater.hpp"

namespace tolvarine::client::account {

struct UpdatesRuntime {
  // Both optionals are filled in the constructor and not emptied afterwards, so the code
  // dereferences them without a check.
  std::optional<base::Sender<platform::UpdateEvent>> sender;
  std::optional<base::Receiver<platform::UpdateEvent>> receiver;
  platform::UpdateState state = platform::update_state::Idle{};
  UpdatesRuntime() {
    auto [tx, rx] = base::make_channel<platform::UpdateEvent>();
    sender.emplace(std::move(tx));
    receiver.emplace(std::move(rx));
  }
};

namespace {

// The update threads hold only a sender and a repaint handle; the counter
// they end on lives as long as the process, so a download still running
// when the program closes touches nothing that is gone.
base::WorkerThreads& update_threads() {
  static auto* threads = new base::WorkerThreads();
  return *threads;
}

UpdatesRuntime& runtime(app::AppState& state) {
  UpdatesState& updates = updates_state(state);
  if (!updates.runtime) updates.runtime = std::make_shared<UpdatesRuntime>();
  return *updates.runtime;
}

std::string feed_url(const app::AppState& state) {
  const UpdatesState& updates = updates_state(state);
  return updates.feed_url ? *updates.feed_url : platform::update_check_url(platform::process_environment());
}

// The sender is copied: each job gets its own, and the runtime keeps one for later jobs. The
// repaint handle is held by value, so the job does not refer to context.
platform::UpdateLinks links(app::AppState& state, toolkit::Context& context) {
  return {*runtime(state).sender, [handle = context.repaint_handle()] { handle.request_repaint(); }};
}

void start(app::AppState& state, std::string_view name, std::function<void()> work) {
  if (auto started = update_threads().start(name, std::move(work)); !started) {
    // Without the thread nothing was asked; the window says so.
    runtime(state).state = platform::update_state::Failed{"Update failed: " + started.error()};
  }
}

// Starts the installation job: with the offer's address and digest, or
// (on a retry) asking the feed first.
void start_install(app::AppState& state, toolkit::Context& context,
                   std::optional<platform::update_event::UpdateAvailable> known) {
  platform::UpdateJob job;
  job.feed_url = feed_url(state);
  job.known = std::move(known);
  job.test_session = state.test_session;
  // Left at the job's own default unless a folder was set in the updates state.
  if (updates_state(state).package_folder) job.temp_folder = *updates_state(state).package_folder;
  start(state, "update-install",
        [links = links(state, context), job = std::move(job)]() mutable { platform::run_update_install(links, job); });
}

// Only Available and UpToDate carry a version. For other states the result is empty, and
// updates_step then keeps the version it already knew, for instance while a download follows an
// offer.
std::optional<std::string> version_of(const platform::UpdateState& state) {
  if (const auto* offer = std::get_if<platform::update_state::Available>(&state)) return offer->version;
  if (const auto* latest = std::get_if<platform::update_state::UpToDate>(&state)) return latest->latest_version;
  return std::nullopt;
}

}  // namespace

// Creates the record on first use. The const overload cannot, so it returns one shared empty
// record instead.
UpdatesState& updates_state(app::AppState& state) {
  auto& slot = app::record_of<account::AccountUiState>(state).updates;
  if (!slot) slot = std::make_shared<UpdatesState>();
  return *slot;
}

const UpdatesState& updates_state(const app::AppState& state) {
  static const UpdatesState none;
  return app::record_of<account::AccountUiState>(state).updates
             ? *app::record_of<account::AccountUiState>(state).updates
             : none;
}

const platform::UpdateState& update_state(const app::AppState& state) {
  static const platform::UpdateState idle = platform::update_state::Idle{};
  const UpdatesState& updates = updates_state(state);
  return updates.runtime ? updates.runtime->state : idle;
}

bool update_pending(const app::AppState& state) { return platform::newer_release_known(update_state(state)); }

void start_update_check(app::AppState& state, toolkit::Context& context) {
  start(state, "update-check", [links = links(state, context), url = feed_url(state)] {
    platform::run_update_check(links, std::string(platform::kClientVersion), url);
  });
  // Set even when the thread did not start, so the next recheck is measured from this attempt as
  // well.
  updates_state(state).last_check = std::chrono::steady_clock::now();
}

void updates_step(app::AppState& state, toolkit::Context& context) {
  UpdatesState& updates = updates_state(state);
  if (!updates.runtime) return;
  UpdatesRuntime& rt = *updates.runtime;
  // Takes all waiting events, and the last one decides the state. If Available and Downloading
  // wait together, the state ends as Downloading, yet the window still opens because the test is
  // made for each event.
  while (auto event = rt.receiver->try_recv()) {
    rt.state = platform::update_state_of(*event);
    if (std::holds_alternative<platform::update_state::Available>(rt.state)) updates.modal_open = true;
    if (auto version = version_of(rt.state)) {
      // The copy must come before the move in the next line, which leaves version without its
      // value.
      state.latest_known_version = version;
      updates.known_version = std::move(version);
    }
  }
  // Asked after the draining, so the decision rests on the newest state.
  if (platform::update_recheck_due(rt.state, updates.last_check, std::chrono::steady_clock::now()))
    start_update_check(state, context);
  // Wakes the program after an hour (3600 s) even if nothing else redraws, so the recheck test
  // above gets its turn.
  context.request_repaint_after(std::chrono::seconds(3600));
}

// Waits for the threads only; their events stay in the channel until updates_step reads them.
void wait_for_update_jobs() { update_threads().wait_idle(); }

void apply_update_action(app::AppState& state, toolkit::Context& context, UpdateAction action) {
  UpdatesState& updates = updates_state(state);
  switch (action) {
    case UpdateAction::None: return;
    case UpdateAction::Close: updates.modal_open = false; return;
    case UpdateAction::UpdateNow:
      // The offer is needed for the job, so nothing happens if the state is no longer Available.
      // It is passed by value, and later events may replace the state while the job runs.
      if (const auto* offer = std::get_if<platform::update_state::Available>(&update_state(state)))
        start_install(state, context, *offer);
      return;
    case UpdateAction::Retry: start_install(state, context, std::nullopt); return;
    case UpdateAction::InstallAndRestart: {
      // Three outcomes: an error, false when there is no package to start, and true when the
      // installer was launched. Only the last closes the window and the program.
      auto launched = platform::launch_pending_installer(updates.run_installer);
      if (!launched) {
        // The package stays where it is; the user can open it by hand.
        std::fprintf(stderr, "[updater] %s\n", launched.error().c_str());
        runtime(state).state = platform::update_state::Failed{"Update failed: " + launched.error()};
        return;
      }
      if (!*launched) {
        runtime(state).state = platform::update_state::Failed{
            "Update failed: the downloaded package is no longer there"};
        return;
      }
      // The installer has the package; the program ends for it.
      updates.modal_open = false;
      context.close_window();
      return;
    }
    // modal_open is left as it was, so the window and its Retry button are still there afterwards.
    case UpdateAction::OpenDownloads: (void)platform::open_with_default_handler(platform::downloads_page()); return;
  }
}

}  // namespace tolvarine::client::account
