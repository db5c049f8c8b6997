#include <imgui.h>
#include <imgui_internal.h>
#include <imgui_stdlib.h>

#include <unicode/unistr.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <string>

#include "tolvarine/base/unicode.hpp"
#include "tolvarine/client/about/about_window.hpp"
#include "tolvarine/client/account/account.hpp"
#include "tolvarine/client/account/account_action.hpp"
#include "tolvarine/client/account/account_menu.hpp"
#include "tolvarine/client/chrome/menus/menus.hpp"
#include "tolvarine/client/frame/windows.hpp"
#include "tolvarine/client/registry/registry.hpp"
#include "tolvarine/client/toolkit/editor_text.hpp"
#include "tolvarine/client/toolkit/keys.hpp"
#include "tolvarine/client/ui/icons/icons.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "tolvarine/client/ui/theme/text_widgets.hpp"
#include "tolvarine/client/ui/widgets/controls.hpp"
#include "tolvarine/client/ui/widgets/frames.hpp"
#include "tolvarine/client/ui/widgets/hover_text.hpp"
#include "tolvarine/client/ui/widgets/icon_buttons.hpp"
#include "tolvarine/client/ui/widgets/widget.hpp"
#include "tolvarine/core/account/account_calls.hpp"
#include "tolvarine/platform/account/account_client.hpp"

namespace tolvarine::client::account {
namespace {

using ui::PaletteRow;

using ui::space;

}  // namespace

toolkit::Color avatar_colour(std::string_view name, core::AppTheme theme) {
  return ui::palette(static_cast<PaletteRow>(core::avatar_palette_row(name)), theme);
}

std::string name_initials(std::string_view name) {
  // The pieces between white space, hyphens, full stops, at signs and
  // underscores; the first character of the first two, upper-cased.
  std::vector<std::string_view> firsts;
  std::size_t i = 0;
  while (i < name.size() && firsts.size() < 2) {
    const char c = name[i];
    if (std::isspace(static_cast<unsigned char>(c)) || c == '-' || c == '.' || c == '@' || c == '_') {
      ++i;
      continue;
    }
    std::size_t length = 1;
    while (i + length < name.size() && (static_cast<unsigned char>(name[i + length]) & 0xC0) == 0x80) ++length;
    firsts.push_back(name.substr(i, length));
    while (i < name.size()) {
      const char d = name[i];
      if (std::isspace(static_cast<unsigned char>(d)) || d == '-' || d == '.' || d == '@' || d == '_') break;
      ++i;
    }
  }
  if (firsts.empty()) return "?";
  std::string out;
  for (const std::string_view first : firsts) {
    std::string upper;
    icu::UnicodeString::fromUTF8(icu::StringPiece(first.data(), static_cast<std::int32_t>(first.size())))
        .toUpper()
        .toUTF8String(upper);
    out += upper;
  }
  return out;
}

void signed_in_header_row(toolkit::Context& context, std::string_view name, core::AppTheme theme) {
  const ui::Response square = ui::add_widget("##account_avatar", {32, 32}, ui::Sense::Hover);
  const toolkit::Point centre = ui::center(square.rect);
  const toolkit::Color colour = avatar_colour(name, theme);
  const std::string initials = name_initials(name);
  if (ui::painter_visible()) {
    context.paint({toolkit::CircleShape{centre, 15, ui::palette(PaletteRow::Panel, theme), {1.5f, colour}}});
    const toolkit::Point extent = ui::text_extent(initials, 12);
    context.paint({toolkit::TextShape{{centre.x - extent.x / 2, centre.y - extent.y / 2}, initials, 12, colour}});
  }
  ImGui::SameLine(0, 10);
  ImGui::BeginGroup();
  // "@" and the account's user name; an account without one yet is nobody
  // in particular.
  const std::string_view user = base::trim(name);
  (void)ui::text_label(context, user.empty() ? std::string("Anonymous") : "@" + std::string(user), 13,
                       ui::palette(PaletteRow::StrongText, theme));
  (void)ui::text_label(context, "Signed in", 11, ui::palette(PaletteRow::MutedText, theme));
  ImGui::EndGroup();
}

namespace {

// A section's heading in the window: the title at 15 points, the subtitle
// at 12 below it, then 8 points of space.
void account_section_heading(toolkit::Context& context, std::string_view title, std::string_view subtitle,
                             toolkit::Color title_color, toolkit::Color subtitle_color) {
  (void)ui::text_label(context, title, 15, title_color);
  (void)ui::text_label(context, subtitle, 12, subtitle_color, ImGui::GetContentRegionAvail().x);
  space(8);
}

// A pointer button went down this frame outside the window and outside
// the account button.
bool pressed_outside(const toolkit::Rect& window, const std::optional<toolkit::Rect>& button) {
  bool pressed = false;
  for (int b = 0; b < ImGuiMouseButton_COUNT; ++b) pressed |= ImGui::IsMouseClicked(b);
  const ImVec2 at = ImGui::GetIO().MousePos;
  if (!pressed || !ImGui::IsMousePosValid(&at)) return false;
  const toolkit::Point p{at.x, at.y};
  return !window.contains(p) && !(button && button->contains(p));
}

// A label over a one-line field as wide as the column.
void panel_field(toolkit::Context& context, core::AppTheme theme, const char* label, const char* id,
                 std::string& text) {
  (void)ui::text_label(context, label, 12, ui::palette(PaletteRow::MutedText, theme));
  space(4);
  ImGui::SetNextItemWidth(std::min(320.0f, ImGui::GetContentRegionAvail().x));
  (void)toolkit::edit_in_editor_form(text, [&](std::string& t) { return ImGui::InputText(id, &t); });
  space(8);
}

bool panel_button(toolkit::Context& context, core::AppTheme theme, std::string_view label, bool enabled = true) {
  ui::ButtonStyle style = about::secondary_button_style(theme);
  if (!enabled) style.text_color = ui::palette(PaletteRow::FaintText, theme);
  ui::TextButton button = ui::themed_text_button(label, style);
  button.min_size = {120, 34};
  return button.show(context).clicked && enabled;
}

// The account's deletion in the window: the request, then the mailed code
// (or the typed e-mail) the service asks for. A request or a code to check
// becomes the frame's action; true when the user asks to delete the account
// now (the confirmation then shows over the window).
bool deletion_rows(toolkit::Context& context, core::AppTheme theme, const core::AccountState& account,
                   AccountPanelForm& form, std::uint64_t wait_left, std::optional<AccountAction>& action) {
  const bool busy = account.panel_busy;
  if (!account.deletion_status) {
    if (panel_button(context, theme, "Delete account...", !busy)) action = account_action::RequestDeletion{};
    return false;
  }
  if (std::holds_alternative<core::DeletionByCode>(*account.deletion_status) && !account.deletion_code_sent) {
    panel_field(context, theme, "Code", "##deletion_code", form.second);
    const bool ready = core::is_six_digit_code(base::trim(form.second));
    if (panel_button(context, theme, "Confirm code", ready && !busy))
      action = account_action::VerifyDeletion{std::string(base::trim(form.second))};
    ImGui::SameLine(0, 8);
    const std::string again = wait_left > 0 ? "Send again (" + std::to_string(wait_left) + "s)" : "Send again";
    if (panel_button(context, theme, again, wait_left == 0 && !busy)) action = account_action::RequestDeletion{};
    return false;
  }
  if (std::holds_alternative<core::DeletionByTypedEmail>(*account.deletion_status)) {
    panel_field(context, theme, "E-mail", "##deletion_email", form.second);
    return panel_button(context, theme, "Delete account", !base::is_blank(form.second) && !busy);
  }
  // The code was accepted; the confirmation is up or was given up.
  return panel_button(context, theme, "Delete account", !busy);
}

enum class ConfirmAnswer : unsigned char { Open, Confirmed, Cancelled };

// The account deletion's last question, over the account window.
ConfirmAnswer show_account_deletion_confirm(toolkit::Context& context) {
  const core::AppTheme theme = ui::effective_app_theme(context);
  ConfirmAnswer answer = ConfirmAnswer::Open;
  if (frame::begin_modal(context, "account_deletion_confirm", theme, 380)) {
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(0, 0));
    (void)ui::text_label(context, "Delete your account?", 15, ui::palette(PaletteRow::StrongText, theme));
    space(8);
    (void)ui::text_label(
        context, "Your account, your profile and what the service keeps for you are removed. This cannot be undone.",
        12, ui::palette(PaletteRow::MutedText, theme), 340);
    space(16);
    if (panel_button(context, theme, "Delete")) answer = ConfirmAnswer::Confirmed;
    ImGui::SameLine(0, 8);
    if (panel_button(context, theme, "Cancel")) answer = ConfirmAnswer::Cancelled;
    ImGui::PopStyleVar();
  }
  frame::end_modal();
  return answer;
}

// The deletion itself, with the confirmation the service asked for: the
// typed e-mail, or the mailed code it accepted. None before the service
// asked for one.
std::optional<AccountAction> confirmed_deletion(const core::AccountState& account, const AccountPanelForm& form) {
  if (!account.deletion_status) return std::nullopt;
  if (std::holds_alternative<core::DeletionByTypedEmail>(*account.deletion_status))
    return account_action::DeleteAccount{core::TypedEmail{std::string(base::trim(form.second))}};
  return account_action::DeleteAccount{core::MailedCode{account.deletion_code}};
}

// The confirmation given up: the form starts clean, and a deletion reply
// still under way no longer changes the window.
void give_up_deletion(AccountPanelForm& form, core::AccountState& account) {
  reset_panel_form(form);
  core::end_account_panel_round(account);
}

}  // namespace

std::optional<toolkit::Rect> stored_button_rect(toolkit::Context& context) {
  if (const auto* rect = context.memory().find<toolkit::Rect>(ImHashStr(kAccountButtonRectKey))) return *rect;
  return std::nullopt;
}

void store_button_rect(toolkit::Context& context, const toolkit::Rect& rect) {
  context.memory().data<toolkit::Rect>(ImHashStr(kAccountButtonRectKey)) = rect;
}

void forget_button_rect(toolkit::Context& context) { context.memory().forget(ImHashStr(kAccountButtonRectKey)); }

bool panel_header(toolkit::Context& context, toolkit::Color color) {
  constexpr float kClose = 34, kTitle = 16;
  const ImVec2 at = ImGui::GetCursorScreenPos();
  const float width = ImGui::GetContentRegionAvail().x;
  const toolkit::Point extent = ui::text_extent("Settings", kTitle);
  ImGui::SetCursorScreenPos(ImVec2(at.x, at.y + (kClose - extent.y) / 2));
  (void)ui::text_label(context, "Settings", kTitle, color);
  ImGui::SetCursorScreenPos(ImVec2(std::max(at.x + extent.x + 12, at.x + width - kClose), at.y));
  const ui::Response close = ui::round_icon_button(context, "##account_panel_close", ui::paint_cross_icon,
                                                   ui::palette(context, PaletteRow::MutedText), kClose);
  (void)ui::hover_text(context, close, "Close (Esc)");
  ImGui::SetCursorScreenPos(ImVec2(at.x, at.y + kClose));
  ImGui::Dummy(ImVec2(0, 0));
  return close.clicked;
}

void account_window(app::AppState& state, toolkit::Context& context) {
  AccountUiState& panel = ui_state(state);
  if (!panel.account_window_open) return;
  const core::SessionReply* session = signed_in(state);
  if (!session) return;
  platform::AccountClient& client = account_client(state, context);
  core::AccountState& account = client.state();
  const core::AppTheme theme = ui::effective_app_theme(context);
  const bool escape = toolkit::key_pressed(context, toolkit::Key::Escape);
  bool profile = false;
  bool delete_now = false;
  // The window's action of this frame; a later one replaces an earlier one.
  std::optional<AccountAction> action;
  AccountPanelForm& form = panel.panel_form;
  // What the client left for the window: a message for the form (a fresh
  // one empties the code typed for the last), and the confirmation.
  if (account.pending_panel_message) {
    form.message = std::move(*account.pending_panel_message);
    account.pending_panel_message.reset();
    form.flags[1] = form.flags[2] = 1;
    form.second.clear();
  }
  if (account.deletion_confirm_requested) {
    account.deletion_confirm_requested = false;
    form.deletion_confirm_open = true;
  }
  const std::uint64_t wait_left = panel_wait_seconds_left(account, core::AccountClock::now());
  if (wait_left > 0) context.request_repaint_after(std::chrono::seconds(1));
  // 600 by 440 points, its top-right corner 8 points under the account
  // button's bottom-right corner; without the button, in the screen's
  // top-right corner.
  context.make_current();
  const std::optional<toolkit::Rect> button = stored_button_rect(context);
  const toolkit::Rect screen = context.input().screen;
  const base::Point corner = button ? base::Point{button->right, button->bottom + kAccountWindowGap}
                                    : base::Point{screen.right - 24, screen.top + 80};
  std::optional<toolkit::Rect> window_rect;
  if (frame::begin_fixed_window(kAccountWindowId, frame::modal_frame_style(theme), corner, {1, 0},
                                {kAccountWindowSize.x, kAccountWindowSize.y})) {
    window_rect = toolkit::Rect{ImGui::GetWindowPos().x, ImGui::GetWindowPos().y,
                                ImGui::GetWindowPos().x + ImGui::GetWindowSize().x,
                                ImGui::GetWindowPos().y + ImGui::GetWindowSize().y};
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(0, 0));
    if (panel_header(context, ui::palette(PaletteRow::StrongText, theme))) action = account_action::Close{};
    space(16);
    account_section_heading(context, "Account", "Who you are on Tolvarine, and the way out.",
                            ui::palette(PaletteRow::StrongText, theme), ui::palette(PaletteRow::MutedText, theme));
    // The header row: the avatar beside the account's name.
    signed_in_header_row(context, core::user_display_name(*session), theme);
    space(8);
    (void)ui::text_label(context, session->email, 12, ui::palette(PaletteRow::MutedText, theme));
    space(16);
    if (const auto& notice = account.panel_notice) {
      (void)ui::text_label(context, notice->text, 13,
                           ui::palette(notice->error ? PaletteRow::Red : PaletteRow::BodyText, theme),
                           ImGui::GetContentRegionAvail().x);
      space(12);
    }
    if (form.message && form.flags[1] && form.flags[2]) {
      (void)ui::text_label(context, *form.message, 13, ui::palette(PaletteRow::BodyText, theme),
                           ImGui::GetContentRegionAvail().x);
      space(12);
    }
    if (panel_button(context, theme, "Edit profile", !account.panel_busy)) profile = true;
    ImGui::SameLine(0, 8);
    if (panel_button(context, theme, "Sign out")) action = account_action::SignOut{};
    // The deletion's button ends the row; its later steps go under it.
    if (account.deletion_status) space(12);
    else ImGui::SameLine(0, 8);
    delete_now = deletion_rows(context, theme, account, form, wait_left, action);
    space(24);
    account_section_heading(context, "Appearance", "The look of boards, toolbars and sheets.",
                            ui::palette(PaletteRow::StrongText, theme), ui::palette(PaletteRow::MutedText, theme));
    std::optional<DashboardAction> chosen;
    theme_list(context, chosen);
    if (chosen) action = account_action::ChooseTheme{std::get<dashboard_action::SetTheme>(*chosen).theme};
    ImGui::PopStyleVar();
  }
  frame::end_modal();
  if (profile) {
    account.panel_busy = true;
    client.open_profile();
  }
  if (delete_now) form.deletion_confirm_open = true;
  if (action) {
    apply_account_action(state, *action, context);
    // Signed out or closed: nothing of the window is left this frame.
    if (!panel.account_window_open) return;
  }
  // The confirmation over the window takes Escape and the presses first.
  if (form.deletion_confirm_open) {
    switch (show_account_deletion_confirm(context)) {
      case ConfirmAnswer::Confirmed:
        form.deletion_confirm_open = false;
        if (auto deletion = confirmed_deletion(account, form)) apply_account_action(state, *deletion, context);
        break;
      case ConfirmAnswer::Cancelled: give_up_deletion(form, account); break;
      case ConfirmAnswer::Open:
        if (escape) give_up_deletion(form, account);
        break;
    }
    return;
  }
  // A press elsewhere closes the window and does nothing else: what it
  // landed on is not clicked when the button comes up. The account button
  // toggles the window itself.
  bool close = escape;
  if (window_rect && pressed_outside(*window_rect, button)) {
    close = true;
    ImGui::ClearActiveID();
  }
  if (close) apply_account_action(state, account_action::Close{}, context);
}

void account_menu_rows(app::AppState& state, std::vector<chrome::MenuEntry>& out) {
  const core::SessionReply* session = signed_in(state);
  if (!session) {
    chrome::MenuEntry sign_in;
    sign_in.label = "Sign in...";
    sign_in.action = [](app::AppState& s, toolkit::Context& c) { (void)registry::run_command("sign in", s, c); };
    out.push_back(std::move(sign_in));
    out.push_back(chrome::menu_separator_entry());
    return;
  }
  chrome::MenuEntry name;
  name.label = core::signed_in_as_text(*session);
  name.hover = "Account settings";
  name.action = [](app::AppState& s, toolkit::Context&) { ui_state(s).account_window_open = true; };
  out.push_back(std::move(name));
  chrome::MenuEntry sign_out;
  sign_out.label = "Sign out";
  sign_out.action = [](app::AppState& s, toolkit::Context&) { ui_state(s).sign_out_requested = true; };
  out.push_back(std::move(sign_out));
  out.push_back(chrome::menu_separator_entry());
}

}  // namespace tolvarine::client::account
