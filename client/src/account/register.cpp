#include "tolvarine/client/account/account.hpp"
#include "tolvarine/client/registry/registry.hpp"

namespace tolvarine::client {

void register_account(registry::Registry& r) {
  using registry::FrameOutputs;
  r.stage("account", [](app::AppState& s, toolkit::Context& c, FrameOutputs&) { account::account_step(s, c); });
  // The sign-in window, and the user-name prompt that may follow it.
  r.window(
      {"sign in",
       [](app::AppState& s, toolkit::Context& c) {
         account::sign_in_window(s, c);
         account::username_prompt(s, c);
       },
       [](const app::AppState& s) { return account::ui_state(s).sign_in_open || account::username_prompt_open(s); }});
  r.window({"account settings", account::account_window,
            [](const app::AppState& s) { return account::ui_state(s).account_window_open; }});
  r.command({"sign in", [](app::AppState& s, toolkit::Context&) {
               if (!account::signed_in(s)) account::ui_state(s).sign_in_open = true;
             }});
  r.command({"sign out", [](app::AppState& s, toolkit::Context&) { account::ui_state(s).sign_out_requested = true; }});
  r.menu_rows(registry::Menu::File, [](app::AppState& s, toolkit::Context&, std::vector<chrome::MenuEntry>& out) {
    account::account_menu_rows(s, out);
  });
}

}  // namespace tolvarine::client
