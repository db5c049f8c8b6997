#pragma once
// The account's cluster at the end of the dashboard's greeting row. Signed
// in: a green presence dot, "Signed in as " and the account's name,
// "Settings" and a "Sign out" link. A guest: a menu of the five themes and
// "Sign in". The buttons write the user's choice into the dashboard's slot;
// the dashboard carries it out after the frame.

#include <optional>
#include <string_view>
#include <variant>

#include "tolvarine/client/toolkit/context.hpp"
#include "tolvarine/core/account/session.hpp"
#include "tolvarine/core/settings/history_config.hpp"

namespace tolvarine::client::account {

namespace dashboard_action {
struct OpenAccountSettings {
  bool operator==(const OpenAccountSettings&) const = default;
};
struct SignOut {
  bool operator==(const SignOut&) const = default;
};
struct SignIn {
  bool operator==(const SignIn&) const = default;
};
struct SetTheme {
  core::AppTheme theme;
  bool operator==(const SetTheme&) const = default;
};
}  // namespace dashboard_action
using DashboardAction = std::variant<dashboard_action::OpenAccountSettings, dashboard_action::SignOut,
                                     dashboard_action::SignIn, dashboard_action::SetTheme>;

// The five themes, one row of 30 each: a swatch of the row's theme, its
// name, and a tick on the theme in use; a click writes the row's theme into
// `slot` (and closes the popup it is in, if any).
void theme_list(toolkit::Context& context, std::optional<DashboardAction>& slot);

// Draws the cluster at the right end of the current row (`account` null for
// a guest), in core::account_menu_width; a click writes its choice into
// `slot`, replacing what was there.
void account_menu(toolkit::Context& context, const core::SessionReply* account, std::optional<DashboardAction>& slot);

}  // namespace tolvarine::client::account
