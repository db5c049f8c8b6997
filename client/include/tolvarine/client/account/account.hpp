#pragma once
// The account in the program: the frame's account step (results taken,
// the stored session restored, sign-out carried out), the sign-in window,
// the account window with its signed-in header, and the account rows of the
// File menu.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tolvarine/client/account/state.hpp"
#include "tolvarine/client/toolkit/context.hpp"
#include "tolvarine/core/account/account_state.hpp"
#include "tolvarine/core/settings/history_config.hpp"

namespace tolvarine::client::app {
struct AppState;
}

namespace tolvarine::client::chrome {
struct MenuEntry;
}

namespace tolvarine::client::account {

inline constexpr const char* kSignInWindowId = "sign_in";
inline constexpr const char* kAccountWindowId = "account_settings";
// The account settings window's size, and its gap under the account button.
inline constexpr toolkit::Point kAccountWindowSize{600, 440};
inline constexpr float kAccountWindowGap = 8;
// Where the dashboard's account button keeps the rectangle it was drawn in
// (the toolkit's frame memory).
inline constexpr const char* kAccountButtonRectKey = "account_button_rect";
std::optional<toolkit::Rect> stored_button_rect(toolkit::Context& context);
void store_button_rect(toolkit::Context& context, const toolkit::Rect& rect);
// No rect until the button is drawn again (the hero clears it each frame).
void forget_button_rect(toolkit::Context& context);

// The account's record of this application state.
AccountUiState& ui_state(app::AppState& state);
const AccountUiState& ui_state(const app::AppState& state);

// The account client of the state, made on first use.
platform::AccountClient& account_client(app::AppState& state, toolkit::Context& context);
// The signed-in session, or null (also before the client is made).
const core::SessionReply* signed_in(const app::AppState& state);
// Waits until every job started so far has answered (for the tests).
void wait_for_jobs(app::AppState& state);

// Once per frame: results taken and a changed session acted upon, the
// first frame's restore, the account window's reset and the sign-out.
void account_step(app::AppState& state, toolkit::Context& context);

// What the user chose in the sign-in window this frame.
enum class SignInAction : std::uint8_t {
  None,
  Google,
  Apple,
  EmailSignIn,
  SignUp,
  VerifyCode,
  ResendCode,
  DismissError,
  SendRecovery,
  ResendRecovery,
  ResetPassword,
  BackToForm,
  Close,
  RetryBrowser,
};
// The window's content for this session; edits the form in place.
SignInAction sign_in_window_content(toolkit::Context& context, const core::AccountState& account, SignInForm& form,
                                    std::uint64_t resend_seconds);
// Carries out the action at once.
void apply_sign_in_action(app::AppState& state, toolkit::Context& context, SignInAction action);
void sign_in_window(app::AppState& state, toolkit::Context& context);

// The account window: its header; the "Account" section with the
// signed-in row, the panel's notice, the profile and sign-out buttons and
// the deletion's steps; the "Appearance" section with the five themes, a
// click storing one. What the user chose is carried out after the window
// is drawn (apply_account_action), the deletion's confirmation after that.
void account_window(app::AppState& state, toolkit::Context& context);
// The window's header: "Settings" at 16 points in `color` and the round
// close button at the right ("Close (Esc)"); true when it was clicked.
bool panel_header(toolkit::Context& context, toolkit::Color color);
// Closes it: the panel form reset and its notice cleared.
void close_account_window(app::AppState& state);
void reset_panel_form(AccountPanelForm& form);

// The prompt a newly signed-in account without a user name answers: a
// name saved, or cancelled (signed out).
inline constexpr const char* kUsernamePromptId = "username_prompt";
// The line under the name field: the service's refusal, else the user-name
// rule when the typed name breaks it; none for an empty or valid name.
std::optional<std::string> name_dialog_message(std::string_view typed_name,
                                               const std::optional<std::string>& server_message);
// What the prompt's body answered: a name to send (normalised), or signing
// out (no name).
struct ChooseNameOutcome {
  std::optional<std::string> name;
};
struct ChooseNameInputs {
  std::string& typed_name;
  const std::optional<std::string>& server_message;
  bool busy = false;
  std::optional<ChooseNameOutcome>& outcome;
};
// "Choose your name": the field, the message line, "Continue" (or Enter)
// while the name is valid and nothing is on its way, and "Sign out".
void choose_name_body(toolkit::Context& context, ChooseNameInputs inputs);
bool username_prompt_open(const app::AppState& state);
void username_prompt(app::AppState& state, toolkit::Context& context);

// Blocking and unblocking a name: the settings change at once and the
// service is told while signed in; a refusal shows in the status line.
void block_user(app::AppState& state, toolkit::Context& context, std::string_view name);
void unblock_user(app::AppState& state, toolkit::Context& context, std::string_view name);

// The avatar's colour: the palette row a name hashes to.
toolkit::Color avatar_colour(std::string_view name, core::AppTheme theme);
// Up to two initials of a name, upper-cased; "?" without letters.
std::string name_initials(std::string_view name);
// The avatar beside the name over "Signed in".
void signed_in_header_row(toolkit::Context& context, std::string_view name, core::AppTheme theme);

// The Preferences window's "Account & Rooms" page: the account (sign in, or
// the signed-in name with its settings and sign-out), the rooms' markup
// flash and the people blocked, each with "Unblock".
void rooms_preferences_page(app::AppState& state, toolkit::Context& context);

// The File menu's account rows: "Sign in..." for a guest; "Signed in as
// <name>" (opening the account window) and "Sign out" when signed in.
void account_menu_rows(app::AppState& state, std::vector<chrome::MenuEntry>& out);

}  // namespace tolvarine::client::account
