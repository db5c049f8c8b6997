#pragma once
// What the account settings window asks for in a frame, and the one place
// that carries it out. The window returns at most one action a frame; the
// deletion's confirmation over it may add the deletion itself.

#include <string>
#include <variant>

#include "tolvarine/client/toolkit/context.hpp"
#include "tolvarine/core/account/account_calls.hpp"
#include "tolvarine/core/settings/history_config.hpp"
#include "tolvarine/platform/credentials/store.hpp"

namespace tolvarine::client::app {
struct AppState;
}

namespace tolvarine::client::account {

namespace account_action {
// The program's look: stored in the settings, which are saved, and put in
// place before the next frame.
struct ChooseTheme {
  core::AppTheme theme = core::AppTheme::SonataGold;
};
// The text on the clipboard, and "Copied to clipboard." in the window.
struct CopyText {
  std::string text;
};
// The account asked of the service again.
struct RefreshAccount {};
// The session's keeping on this computer changed, on a worker.
struct CredentialRequest {
  platform::CredentialStoreRequest request = platform::CredentialStoreRequest::SaveSession;
};
// The deletion's steps: a code (or the typed address) asked for, the code
// typed checked, and the account deleted with the confirmation the window
// holds.
struct RequestDeletion {};
struct VerifyDeletion {
  std::string code;
};
struct DeleteAccount {
  core::DeletionAnswer confirmation;
};
// The window closed with its fields and notice cleared, and the session
// ended by the account's next step.
struct SignOut {};
struct Close {};
}  // namespace account_action

using AccountAction =
    std::variant<account_action::ChooseTheme, account_action::CopyText, account_action::RefreshAccount,
                 account_action::CredentialRequest, account_action::RequestDeletion, account_action::VerifyDeletion,
                 account_action::DeleteAccount, account_action::SignOut, account_action::Close>;

// Carries the action out at once; the service's answers come back through
// the account's results.
void apply_account_action(app::AppState& state, const AccountAction& action, toolkit::Context& context);

}  // namespace tolvarine::client::account
