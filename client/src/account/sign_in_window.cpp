/*
 * Draws the sign-in window and the prompt for a user name. For sign-in, the content function picks
 * a screen from the account's session state, and from the form's view while signed out, and
 * returns one SignInAction. That action is applied after the modal has ended, either to the
 * account client or to the form. Typed text lives in the SignInForm of the UI state and so
 * survives from frame to frame. The name prompt works the same way, with an outcome that is either
 * a name or a request to sign out.
 */
#include <imgui.h>
#include <imgui_stdlib.h>

#include <algorithm>

#include "tolvarine/base/unicode.hpp"

#include "tolvarine/client/about/about_window.hpp"
#include "tolvarine/client/account/account.hpp"
#include "tolvarine/client/frame/windows.hpp"
#include "tolvarine/client/toolkit/editor_text.hpp"
#include "tolvarine/client/toolkit/keys.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "tolvarine/client/ui/theme/text_widgets.hpp"
#include "tolvarine/client/ui/widgets/buttons.hpp"
#include "tolvarine/client/ui/widgets/controls.hpp"
#include "tolvarine/client/ui/widgets/fields.hpp"
#include "tolvarine/client/ui/widgets/frames.hpp"
#include "tolvarine/client/ui/widgets/text_field_style.hpp"
#include "tolvarine/client/ui/widgets/widget.hpp"
#include "tolvarine/core/account/account_calls.hpp"
#include "tolvarine/platform/account/account_client.hpp"

namespace tolvarine::client::account {
namespace {

using ui::PaletteRow;
namespace st = core::session_state;

constexpr float kWidth = 372;  // the 420-point window less its margins
constexpr float kBody = 13.5f;

using ui::space;

void body(toolkit::Context& context, std::string_view text, PaletteRow row = PaletteRow::BodyText) {
  (void)ui::text_label(context, text, kBody, ui::palette(context, row), kWidth);
}

// A label over a one-line field of the window's width; a password field
// shows dots. Answers whether Enter ended the typing in it.
bool field(toolkit::Context& context, const char* label, const char* id, std::string& text, bool secret = false) {
  const core::AppTheme theme = ui::effective_app_theme(context);
  (void)ui::text_label(context, label, 12, ui::palette(PaletteRow::MutedText, theme));
  space(4);
  const ui::TextFieldStyle look = ui::text_field_style(theme);
  // Three style variables and four colours are pushed from here on; the pop counts below have to
  // match them.
  ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(12, 9));
  ImGui::PushStyleVar(ImGuiStyleVar_FrameRounding, look.rounding);
  ImGui::PushStyleVar(ImGuiStyleVar_FrameBorderSize, 0);
  // Idle, hovered and active share one fill, so ImGui's own frame does not change; the outline
  // painted afterwards shows the state instead.
  ImGui::PushStyleColor(ImGuiCol_FrameBg, ui::style_color(look.fill));
  ImGui::PushStyleColor(ImGuiCol_FrameBgHovered, ui::style_color(look.fill));
  ImGui::PushStyleColor(ImGuiCol_FrameBgActive, ui::style_color(look.fill));
  ImGui::PushStyleColor(ImGuiCol_Text, ui::style_color(ui::palette(PaletteRow::StrongText, theme)));
  ImGui::SetNextItemWidth(kWidth);
  const ImGuiInputTextFlags flags = secret ? ImGuiInputTextFlags_Password : 0;
  (void)toolkit::edit_in_editor_form(text, [&](std::string& t) { return ImGui::InputText(id, &t, flags); });
  // These queries describe the last item submitted, so they have to follow the input before
  // anything else is drawn.
  const bool hovered = ImGui::IsItemHovered(), typing = ImGui::IsItemActive();
  // A field is also deactivated by a click elsewhere or by Tab; the key test singles out Enter.
  const bool entered = ImGui::IsItemDeactivated() && toolkit::key_pressed(context, toolkit::Key::Enter);
  const ImVec2 a = ImGui::GetItemRectMin(), b = ImGui::GetItemRectMax();
  ImGui::PopStyleColor(4);
  ImGui::PopStyleVar(3);
  const float r = look.rounding;
  if (ui::painter_visible())
    context.paint({toolkit::RectShape{{a.x, a.y, b.x, b.y}, {r, r, r, r}, {}, look.outline(hovered, typing)}});
  space(10);
  return entered;
}

bool primary(toolkit::Context& context, std::string_view label) {
  return ui::large_glow_pill(context, label, {kWidth, 0}).clicked;
}

bool secondary(toolkit::Context& context, std::string_view label, bool enabled = true) {
  ui::ButtonStyle style = about::secondary_button_style(ui::effective_app_theme(context));
  if (!enabled) style.text_color = ui::palette(context, PaletteRow::FaintText);
  ui::TextButton button = ui::themed_text_button(label, style);
  button.min_size = {kWidth, 34};
  // A disabled button is still drawn, in a fainter text colour, and its click is dropped here.
  return button.show(context).clicked && enabled;
}

bool link(toolkit::Context& context, std::string_view label) {
  return ui::text_label(context, label, 13, ui::palette(context, PaletteRow::Accent), 0, ui::Sense::Click).clicked;
}

// Draws the form's current view and returns what was chosen. Links between views just change
// form.view, so the new view appears on the next frame.
SignInAction signed_out_view(toolkit::Context& context, const core::AccountState& account, SignInForm& form) {
  SignInAction action = SignInAction::None;
  switch (form.view) {
    case SignInForm::View::SignIn:
      if (account.providers.email) {
        // Enter in either field signs in, as the button does.
        bool entered = field(context, "E-mail", "##sign_in_email", form.email);
        // The |= always calls field(). Written with a short-circuiting ||, the second field would
        // vanish on the frame Enter is pressed in the first.
        entered |= field(context, "Password", "##sign_in_password", form.password, true);
        // The button comes first in the condition so that it is drawn even when Enter has already
        // decided the action.
        if (primary(context, "Sign in") || entered) action = SignInAction::EmailSignIn;
        space(10);
        if (link(context, "Forgot your password?")) {
          form.view = SignInForm::View::Recover;
          // Tells Close that the recovery view was visited, so it clears the account error even if
          // no code is awaited.
          form.marker = true;
        }
        space(6);
        // The typed e-mail and password carry over, since the views share the same form fields.
        if (link(context, "New here? Create an account")) form.view = SignInForm::View::SignUp;
        space(16);
      }
      // The two sign-in routes in their own dark looks, in every theme.
      if (account.providers.google &&
          ui::provider_sign_in_button(context, std::nullopt, "Continue with Google", ui::google_button_style()).clicked)
        action = SignInAction::Google;
      if (account.providers.apple_web) {
        space(8);
        if (ui::provider_sign_in_button(context, std::nullopt, "Sign in with Apple", ui::apple_button_style()).clicked)
          action = SignInAction::Apple;
      }
      break;
    case SignInForm::View::SignUp: {
      bool entered = field(context, "E-mail", "##sign_up_email", form.email);
      entered |= field(context, "User name", "##sign_up_username", form.username);
      entered |= field(context, "Password", "##sign_up_password", form.password, true);
      entered |= field(context, "Repeat the password", "##sign_up_confirmation", form.confirmation, true);
      // Filled in by new_password_sendable when an attempt is held back, and so first seen on the
      // frame after it.
      if (form.password_problem) {
        body(context, *form.password_problem, PaletteRow::Red);
        space(10);
      }
      if (primary(context, "Create account") || entered) action = SignInAction::SignUp;
      space(10);
      if (link(context, "Already have an account? Sign in")) {
        form.view = SignInForm::View::SignIn;
        form.password_problem.reset();  // the sign-up's own words stay with it
      }
      break;
    }
    case SignInForm::View::Recover:
      body(context, "We will e-mail you a six-digit code to set a new password.");
      space(12);
      // The field's answer is ignored: Enter does not send the code here, only the button does.
      field(context, "E-mail", "##recover_email", form.email);
      if (primary(context, "Send the code")) action = SignInAction::SendRecovery;
      space(10);
      if (link(context, "Back to sign in")) action = SignInAction::BackToForm;
      break;
  }
  return action;
}

// What the code's screen says of the code: sent just now, or asked for by
// a sign-in of an address still unverified (no new code went out then).
std::string email_code_text(const st::AwaitingEmailCode& wait) {
  if (wait.code_sent) return "We sent a six-digit code to " + wait.email + ". Enter it here to finish.";
  return wait.email + " is not verified yet. Enter the six-digit code we e-mailed you, or send a new one.";
}

// A new password goes to the service only when it is long enough and typed
// the same twice; otherwise the form says why.
bool new_password_sendable(SignInForm& form) {
  // The length limit is decided in core::check_new_password; the message below only words it, so
  // the two have to agree.
  switch (core::check_new_password(form.password, form.confirmation)) {
    case core::NewPassword::TooShort: form.password_problem = "Use at least 8 characters for the password."; break;
    case core::NewPassword::Mismatch: form.password_problem = "The passwords do not match."; break;
    case core::NewPassword::Ok: form.password_problem.reset(); break;
  }
  // The problem is empty only after Ok, so it serves both as the answer and as the text the form
  // shows.
  return !form.password_problem;
}

std::string resend_label(std::uint64_t seconds) {
  // With 0 seconds left the label is "Send a new code"; with 42 it is "Send a new code in 42 s".
  return seconds == 0 ? "Send a new code" : "Send a new code in " + std::to_string(seconds) + " s";
}

}  // namespace

// Draws one frame of the window and returns at most one action. The account is only read here; the
// form may change as fields are edited and views switched.
SignInAction sign_in_window_content(toolkit::Context& context, const core::AccountState& account, SignInForm& form,
                                    std::uint64_t resend_seconds) {
  SignInAction action = SignInAction::None;
  std::string_view title = "Sign in";
  // The session is tested too, because form.view can still be SignUp after the session has moved
  // on to another state.
  if (std::holds_alternative<st::SignedOut>(account.session) && form.view == SignInForm::View::SignUp)
    title = "Create an account";
  if (form.view == SignInForm::View::Recover || std::holds_alternative<st::AwaitingRecoveryCode>(account.session))
    title = "Reset your password";
  // Tested last so that it wins: awaiting the e-mail code shows this title whatever view the form
  // still holds.
  if (std::holds_alternative<st::AwaitingEmailCode>(account.session)) title = "Check your e-mail";
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(0, 0));
  // 420 points wide with the margins; as tall as the content of the moment.
  ImGui::Dummy(ImVec2(kWidth, 0));
  if (ui::themed_modal_frame(context, title)) action = SignInAction::Close;
  space(16);
  // The branches are chosen by type at compile time and there is no final else, so a session state
  // added later would compile and draw an empty body until it gets a branch.
  std::visit(
      [&](const auto& session) {
        using T = std::decay_t<decltype(session)>;
        if constexpr (std::is_same_v<T, st::SignedOut>) {
          // None must not overwrite the Close that the frame's title row may already have set.
          if (auto chosen = signed_out_view(context, account, form); chosen != SignInAction::None) action = chosen;
        } else if constexpr (std::is_same_v<T, st::SignedIn>) {
          body(context, "You are signed in.");
        } else if constexpr (std::is_same_v<T, st::BrowserSignIn>) {
          body(context, "Finish signing in in your browser. This window follows when you are done.");
          space(16);
          if (secondary(context, "Open the browser again")) action = SignInAction::RetryBrowser;
          space(8);
          if (secondary(context, "Cancel")) action = SignInAction::Close;
        } else if constexpr (std::is_same_v<T, st::Failed>) {
          body(context, session.text, PaletteRow::Red);
          space(16);
          if (secondary(context, "Try again")) action = SignInAction::DismissError;
        } else if constexpr (std::is_same_v<T, st::AwaitingEmailCode>) {
          body(context, email_code_text(session));
          space(12);
          const bool entered = field(context, "Code", "##email_code", form.code);
          if (session.error) {
            body(context, *session.error, PaletteRow::Red);
            space(10);
          }
          if (primary(context, "Verify") || entered) action = SignInAction::VerifyCode;
          space(10);
          // The button stays visible during the countdown and begins to work when it reaches zero.
          if (secondary(context, resend_label(resend_seconds), resend_seconds == 0)) action = SignInAction::ResendCode;
          space(10);
          if (link(context, "Back")) action = SignInAction::BackToForm;
        } else if constexpr (std::is_same_v<T, st::AwaitingRecoveryCode>) {
          body(context, "We sent a six-digit code to " + session.email + ".");
          space(12);
          // Enter in these three fields does not submit; the new password is set through the
          // button.
          field(context, "Code", "##recovery_code", form.code);
          field(context, "New password", "##recovery_password", form.password, true);
          field(context, "Repeat the new password", "##recovery_confirmation", form.confirmation, true);
          // Two separate messages can appear: the form's own check of the password here, and the
          // error held by the session below.
          if (form.password_problem) {
            body(context, *form.password_problem, PaletteRow::Red);
            space(10);
          }
          if (session.error) {
            body(context, *session.error, PaletteRow::Red);
            space(10);
          }
          // While the reset is running the button reads "Saving..." and its clicks are ignored, so
          // a second request cannot be started from it.
          if (primary(context, session.busy ? "Saving..." : "Set the new password") && !session.busy)
            action = SignInAction::ResetPassword;
          space(10);
          if (secondary(context, resend_label(resend_seconds), resend_seconds == 0))
            action = SignInAction::ResendRecovery;
          space(10);
          if (link(context, "Back to sign in")) action = SignInAction::BackToForm;
        }
      },
      account.session);
  ImGui::PopStyleVar();
  return action;
}

// Carries out one action on the client, the session or the form. Actions that belong to a code
// screen do nothing with the service unless the session is in that state.
void apply_sign_in_action(app::AppState& state, toolkit::Context& context, SignInAction action) {
  platform::AccountClient& client = account_client(state, context);
  core::AccountState& account = client.state();
  SignInForm& form = ui_state(state).sign_in_form;
  const auto now = core::AccountClock::now();
  // Both pointers look into the session variant: null when it holds another state, and dangling
  // once it is given a different one.
  const auto* code_wait = std::get_if<st::AwaitingEmailCode>(&account.session);
  const auto* recovery_wait = std::get_if<st::AwaitingRecoveryCode>(&account.session);
  switch (action) {
    case SignInAction::None: return;
    case SignInAction::Google: return client.start_browser_sign_in("google", now);
    case SignInAction::Apple: return client.start_browser_sign_in("apple", now);
    case SignInAction::EmailSignIn: return client.sign_in_with_password(form.email, form.password);
    case SignInAction::SignUp:
      if (!new_password_sendable(form)) return;
      return client.sign_up(form.email, form.username, form.password, form.confirmation);
    case SignInAction::VerifyCode:
      if (code_wait) {
        // The earlier error goes before the new attempt. It is reset through the variant because
        // code_wait points to const.
        std::get<st::AwaitingEmailCode>(account.session).error.reset();
        client.verify_email_code(code_wait->email, form.code);
      }
      // Emptied after each attempt, so another try starts with a blank field.
      form.code.clear();
      return;
    case SignInAction::ResendCode:
      if (code_wait) client.resend_verification_email(code_wait->email);
      return;
    case SignInAction::DismissError: return core::clear_account_error(account);
    case SignInAction::SendRecovery: return client.send_recovery_code(form.email);
    case SignInAction::ResendRecovery:
      if (recovery_wait) client.resend_recovery_code(recovery_wait->email);
      return;
    case SignInAction::ResetPassword:
      // The password is checked only while a recovery code is awaited; if it fails, nothing is
      // sent and busy stays unset.
      if (recovery_wait && new_password_sendable(form)) {
        // A copy, so the address handed to the client does not depend on the session keeping its
        // present state.
        const std::string email = recovery_wait->email;
        // Set before the call, while the session is known to hold this state; std::get throws if
        // it holds another.
        std::get<st::AwaitingRecoveryCode>(account.session).busy = true;
        client.reset_password(email, form.code, form.password, form.confirmation);
      }
      return;
    case SignInAction::BackToForm: {
      // Moved out before the form is replaced and put back after it, so the address survives while
      // the passwords and the code are dropped.
      std::string email = std::move(form.email);
      form = SignInForm{};
      form.email = std::move(email);
    }
      return core::clear_account_error(account);
    case SignInAction::Close:
      ui_state(state).sign_in_open = false;
      // Closing gives up a browser sign-in. A wait for an e-mail code is left as it is, so opening
      // the window again returns to the code screen.
      if (std::holds_alternative<st::BrowserSignIn>(account.session)) account.session = st::SignedOut{};
      // An abandoned password recovery is cleared too, whether its code was already awaited or
      // only the recovery view was opened.
      if (recovery_wait || form.marker) {
        form.marker = false;
        core::clear_account_error(account);
      }
      return;
    case SignInAction::RetryBrowser: return client.retry_browser_sign_in(now);
  }
}

void sign_in_window(app::AppState& state, toolkit::Context& context) {
  if (!ui_state(state).sign_in_open) return;
  platform::AccountClient& client = account_client(state, context);
  if (!ui_state(state).providers_asked) {
    // Set before the request, so the providers are asked for once and not on each frame the window
    // is open.
    ui_state(state).providers_asked = true;
    client.fetch_providers();
  }
  const core::AccountState& account = client.state();
  const std::uint64_t resend = core::resend_seconds_left(account, core::AccountClock::now());
  // Without input no frame might come, and the countdown would stand still; two repaints a second
  // keep the label within half a second of the clock.
  if (resend > 0) context.request_repaint_after(std::chrono::milliseconds(500));
  frame::show_shield(context, std::string(kSignInWindowId) + "_shield");
  SignInAction action = SignInAction::None;
  if (frame::begin_modal(context, kSignInWindowId, ui::effective_app_theme(context)))
    action = sign_in_window_content(context, account, ui_state(state).sign_in_form, resend);
  // Called whether or not begin_modal returned true.
  frame::end_modal();
  // Escape overrides an action chosen in the same frame.
  if (toolkit::key_pressed(context, toolkit::Key::Escape)) action = SignInAction::Close;
  // Applied only now because an action may replace the session, and the content above draws from a
  // reference into it.
  apply_sign_in_action(state, context, action);
}

bool username_prompt_open(const app::AppState& state) {
  const core::SessionReply* session = signed_in(state);
  return session && session->needs_username;
}

// Picks one message by priority: the service's refusal, then nothing for a blank name, then the
// rule the name breaks. An untouched empty field therefore shows no error, and the dialog prints
// the general rule instead.
std::optional<std::string> name_dialog_message(std::string_view typed_name,
                                               const std::optional<std::string>& server_message) {
  if (server_message) return *server_message;
  if (base::is_blank(typed_name)) return std::nullopt;
  if (auto rule = core::validate_username(typed_name)) return std::string(*rule);
  return std::nullopt;
}

// The typed name and the outcome in the inputs refer to the caller's variables; edits and the
// final choice travel back through them.
void choose_name_body(toolkit::Context& context, ChooseNameInputs in) {
  const core::AppTheme theme = ui::effective_app_theme(context);
  const toolkit::Color heading = ui::palette(PaletteRow::StrongText, theme);
  const toolkit::Color text = ui::palette(PaletteRow::MutedText, theme);
  constexpr float kInner = 332;  // the 380-point window less its margins
  ImGui::Dummy(ImVec2(kInner, 0));
  (void)ui::text_label(context, "Choose your name", 18, heading);
  space(8);
  (void)ui::text_label(context,
                       "Teachers and other players use this name to find you and invite you to a room. It has to be "
                       "yours alone.",
                       13, text, kInner);
  space(12);
  // The name field, centred in its row.
  const float width = std::min(kInner, 320.0f);
  // With the 332-point inner width and a 320-point field, the cursor moves 6 points to the right.
  ImGui::SetCursorPosX(ImGui::GetCursorPosX() + (kInner - width) / 2);
  const ui::Response field = ui::hinted_row(context, "username_field", width, 44, in.typed_name, 12, 15, "your_name",
                                            text, ui::text_field_style(theme));
  const bool enter = field.lost_focus && toolkit::key_pressed(context, toolkit::Key::Enter);
  space(4);
  if (auto message = name_dialog_message(in.typed_name, in.server_message))
    (void)ui::text_label(context, *message, 12, toolkit::Color{214, 106, 84, 255}, kInner);
  else (void)ui::text_label(context, core::kUsernameRule, 15, text, kInner);
  space(12);
  // "Continue" (or Enter) with a name the rule accepts; "Sign out".
  const bool can_continue = !in.busy && !core::validate_username(in.typed_name);
  ImGui::BeginDisabled(!can_continue);
  const bool clicked = ui::large_glow_pill(context, "Continue").clicked;
  ImGui::EndDisabled();
  // can_continue is tested again because BeginDisabled stops the button but not the Enter key. The
  // name goes out trimmed.
  if (can_continue && (clicked || enter)) in.outcome = ChooseNameOutcome{core::trim_username_input(in.typed_name)};
  ImGui::SameLine(0, 8);
  const ui::ButtonStyle plain{{0, 0, 0, 0}, text, {0, 0, 0, 0}, 14, false};
  // An outcome without a name means sign out. This button lies outside the disabled block, so it
  // works while a name is being sent.
  if (ui::TextButton{"Sign out", plain, 8, {0, 44}}.show(context).clicked) in.outcome = ChooseNameOutcome{};
}

void username_prompt(app::AppState& state, toolkit::Context& context) {
  if (!username_prompt_open(state)) return;
  platform::AccountClient& client = account_client(state, context);
  const core::SessionReply session = *client.session();
  AccountUiState& ui = ui_state(state);
  // Filled anew for each account: its user name, else its address's name.
  if (ui.username_input_key != session.email) {
    ui.username_input_key = session.email;
    // An address with "mira" before the @ suggests "mira"; with no @ at all, find returns npos and
    // the whole text is taken.
    ui.username_input = !session.username.empty() ? session.username : session.email.substr(0, session.email.find('@'));
  }
  core::AccountState& account = client.state();
  // Taken after the prefill, so only an edit made in this frame's field counts as a change.
  const std::string before = ui.username_input;
  std::optional<ChooseNameOutcome> outcome;
  frame::show_shield(context, std::string(kUsernamePromptId) + "_shield");
  if (frame::begin_modal(context, kUsernamePromptId, ui::effective_app_theme(context), 380))
    choose_name_body(context,
                     {ui.username_input, account.username_prompt_error, account.username_prompt_busy, outcome});
  frame::end_modal();
  // The service's refusal goes once the name is edited.
  if (ui.username_input != before) account.username_prompt_error.reset();
  if (!outcome) return;
  // Signing out is only requested through the flag, as the other sign-out controls do.
  if (!outcome->name) ui.sign_out_requested = true;
  else client.set_account_username(*outcome->name);
}

}  // namespace tolvarine::client::account
