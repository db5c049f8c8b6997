/*
 * Carries out one AccountAction by handing it to whoever owns the matter: the theme to the
 * application, text to the clipboard, requests to the account client, and closing to the window's
 * own state. The branch is chosen at compile time for each alternative of the variant.
 */
#include "tolvarine/client/account/account_action.hpp"

#include "tolvarine/client/account/account.hpp"
#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/app/theme_choice.hpp"
#include "tolvarine/platform/account/account_client.hpp"

namespace tolvarine::client::account {

void apply_account_action(app::AppState& state, const AccountAction& action, toolkit::Context& context) {
  namespace act = account_action;
  platform::AccountClient& client = account_client(state, context);
  std::visit(
      [&](const auto& a) {
        using A = std::decay_t<decltype(a)>;
        if constexpr (std::is_same_v<A, act::ChooseTheme>) {
          app::choose_theme(state, context, a.theme);
        } else if constexpr (std::is_same_v<A, act::CopyText>) {
          context.copy_text(a.text);
          core::note_panel_copy(client.state(), core::AccountClock::now());
        } else if constexpr (std::is_same_v<A, act::RefreshAccount>) {
          client.refresh_account();
        } else if constexpr (std::is_same_v<A, act::CredentialRequest>) {
          client.run_credential_request(state.credentials, a.request);
        } else if constexpr (std::is_same_v<A, act::RequestDeletion>) {
          client.request_deletion_code();
        } else if constexpr (std::is_same_v<A, act::VerifyDeletion>) {
          client.verify_deletion_code(a.code);
        } else if constexpr (std::is_same_v<A, act::DeleteAccount>) {
          client.delete_account(a.confirmation);
        } else if constexpr (std::is_same_v<A, act::SignOut>) {
          close_account_window(state);
          // Leaves only a request, so the session is not ended at this point. account_window,
          // which calls this, stops for the frame once it finds its window closed.
          ui_state(state).sign_out_requested = true;
        } else {
          // An alternative added to the variant without a branch above stops the build here
          // instead of quietly closing the window.
          static_assert(std::is_same_v<A, act::Close>);
          close_account_window(state);
        }
      },
      action);
}

}  // namespace tolvarine::client::account
