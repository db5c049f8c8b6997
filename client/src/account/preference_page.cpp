/*
 * Draws the preferences page for the account, the markup flash and the blocked people, anew each
 * frame. The account buttons only set flags in the shared UI state for other code to act on. A
 * flash choice goes straight into the loaded settings and is saved at once. An unblock click is
 * remembered while the list is drawn and carried out after it.
 */
#include <imgui.h>

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <utility>

#include "tolvarine/client/about/about_window.hpp"
#include "tolvarine/client/account/account.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "tolvarine/client/ui/theme/text_widgets.hpp"
#include "tolvarine/client/ui/widgets/controls.hpp"
#include "tolvarine/client/ui/widgets/widget.hpp"
#include "tolvarine/core/account/account_state.hpp"
#include "tolvarine/core/settings/file.hpp"

namespace tolvarine::client::account {
namespace {

using ui::PaletteRow;
using ui::space;

void heading(toolkit::Context& context, std::string_view title, float above) {
  space(above);
  (void)ui::small_accent_label(context, title);
  space(6);
}

// The width is a minimum, so the label can be given more room; the row of account buttons uses the
// default of 150.
bool button(toolkit::Context& context, std::string_view label, core::AppTheme theme, float width = 150) {
  ui::TextButton b = ui::themed_text_button(label, about::secondary_button_style(theme));
  b.min_size = {width, 32};
  return b.show(context).clicked;
}

}  // namespace

// The account, the rooms' markup flash and the people blocked.
void rooms_preferences_page(app::AppState& state, toolkit::Context& context) {
  auto& history = app::record_of<core::LoadedSettings>(state);
  const core::AppTheme theme = ui::effective_app_theme(context);
  auto& config = history.config;
  // Never below 200, so wrapped text keeps a usable width: 150 available points still give 200.
  const float width = std::max(ImGui::GetContentRegionAvail().x, 200.0f);
  // Vertical spacing is zero, which leaves the gaps between rows to the space() calls; the 8
  // applies between items on one line.
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(8, 0));
  heading(context, "ACCOUNT", 0);
  if (const core::SessionReply* session = signed_in(state)) {
    signed_in_header_row(context, core::user_display_name(*session), theme);
    space(6);
    (void)ui::text_label(context, session->email, 12, ui::palette(PaletteRow::MutedText, theme));
    space(10);
    if (button(context, "Account Settings\u2026", theme)) ui_state(state).account_window_open = true;
    ImGui::SameLine();
    if (button(context, "Sign Out", theme)) ui_state(state).sign_out_requested = true;
  } else {
    (void)ui::text_label(context, "Sign in to join rooms, invite people and share your marks.", 13,
                         ui::palette(PaletteRow::BodyText, theme), width);
    space(10);
    if (button(context, "Sign In\u2026", theme)) ui_state(state).sign_in_open = true;
  }

  heading(context, "ROOMS", 22);
  (void)ui::text_label(context, "Markup Flash", 13, ui::palette(PaletteRow::StrongText, theme));
  space(2);
  (void)ui::text_label(context,
                       "Collaborative Markup Flash: how a collaborator's new mark is shown. Vibrant flashes the "
                       "screen's edge and the mark, Subtle the mark only.",
                       11.5f, ui::palette(PaletteRow::MutedText, theme), width);
  space(8);
  constexpr std::array<std::pair<std::string_view, core::MarkupArrivalFlashStyle>, 3> kFlashes = {{
      {"Vibrant", core::MarkupArrivalFlashStyle::vibrant},
      {"Subtle", core::MarkupArrivalFlashStyle::subtle},
      {"Off", core::MarkupArrivalFlashStyle::off},
  }};
  for (std::size_t i = 0; i < kFlashes.size(); ++i) {
    if (i > 0) ImGui::SameLine(0, 6);
    const auto& [label, style] = kFlashes[i];
    // The second test skips a needless write to disk when the chip already chosen is clicked
    // again.
    if (ui::choice_chip(context, label, config.markup_arrival_flash_style == style).clicked &&
        config.markup_arrival_flash_style != style) {
      // Changed in memory before the save, so a failed save still leaves the new style in force
      // and only reports the problem.
      config.markup_arrival_flash_style = style;
      if (auto saved = core::save_history_config(history); !saved)
        app::set_status_text(state, "Could not save the settings: " + saved.error());
    }
  }

  heading(context, "BLOCKED PEOPLE", 22);
  if (config.blocked_users.empty())
    (void)ui::text_label(context, "Nobody is blocked.", 13, ui::palette(PaletteRow::MutedText, theme));
  std::optional<std::string> unblock;
  for (const std::string& name : config.blocked_users) {
    // Every row has a button labelled "Unblock"; the name in the ID stack keeps their ImGui IDs
    // apart.
    ImGui::PushID(name.c_str());
    (void)ui::text_label(context, name, 13, ui::palette(PaletteRow::BodyText, theme));
    // Keeps the buttons in one column, 100 points from the right edge: a width of 500 gives 400,
    // while a width of 200 gives 160 rather than 100.
    ImGui::SameLine(std::max(width - 100, 160.0f));
    if (button(context, "Unblock", theme, 100)) unblock = name;
    ImGui::PopID();
    space(4);
  }
  // Balances the push at the top; no path between the two may return early.
  ImGui::PopStyleVar();
  // After the list, which the unblocking changes.
  if (unblock) unblock_user(state, context, *unblock);
}

}  // namespace tolvarine::client::account
