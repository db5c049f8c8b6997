#include "tolvarine/client/account/account.hpp"
#include "tolvarine/client/account/audio_qr.hpp"
#include "tolvarine/client/account/updates.hpp"
#include "tolvarine/client/comments/comment_popup.hpp"
#include "tolvarine/client/exports/pdf_export.hpp"
#include "tolvarine/client/registry/registry.hpp"

namespace tolvarine::client::account {
namespace {

// The sign-in window, and the user-name prompt that may follow it; the
// update window.
void account_windows(app::AppState& s, toolkit::Context& c) {
  account::sign_in_window(s, c);
  account::username_prompt(s, c);
  account::update_window(s, c);
}

}  // namespace

void register_account(registry::Registry& r) {
  // An update check or download still asking the feed ends too (within its
  // time-out): at exit the network library's tables are gone.
  r.document_step(registry::DocumentMoment::Exit, [](app::AppState&) { account::wait_for_update_jobs(); });

  using registry::FrameOutputs;
  // The account's results, then what waits on the service: the update
  // check and the export's audio QR links; and the author a comment's
  // "Unblock" named.
  r.stage("account", [](app::AppState& s, toolkit::Context& c, FrameOutputs&) {
    account::account_step(s, c);
    if (auto name = comments::take_comment_unblock(s)) account::unblock_user(s, c, *name);
    account::updates_step(s, c);
    account::audio_qr_step(s, c);
  });
  // The account's windows.
  r.window({"sign in", [](app::AppState& s, toolkit::Context& c) { account_windows(s, c); },
            [](const app::AppState& s) {
              return account::ui_state(s).sign_in_open || account::username_prompt_open(s) ||
                     account::updates_state(s).modal_open;
            }});
  r.window({"account settings", account::account_window,
            [](const app::AppState& s) { return account::ui_state(s).account_window_open; }});
  // Without a score the home screen draws the same windows (a bar's
  // feedback card needs a score).
  r.stage("account windows", [](app::AppState& s, toolkit::Context& c, FrameOutputs&) {
    account_windows(s, c);
    account::account_window(s, c);
  });
  r.command({"sign in", [](app::AppState& s, toolkit::Context&) {
               if (!account::signed_in(s)) account::ui_state(s).sign_in_open = true;
             }});
  r.command({"sign out", [](app::AppState& s, toolkit::Context&) { account::ui_state(s).sign_out_requested = true; }});
  r.command({exports::kExportWithAudioQrCommand, account::export_with_audio_qr});
  r.preference_page("Account & Rooms", account::rooms_preferences_page);
  r.menu_rows(registry::Menu::File, [](app::AppState& s, toolkit::Context&, std::vector<chrome::MenuEntry>& out) {
    account::account_menu_rows(s, out);
  });
}

}  // namespace tolvarine::client::account
