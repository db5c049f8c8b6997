/*
 * Draws the account row, which offers a guest the theme and sign-in and a signed-in user the
 * settings and sign-out, and the theme list that the account window shows as well. Choices are not
 * carried out here: a click writes a DashboardAction into the caller's slot, which is left as it
 * was when nothing is clicked. Both rows are first pushed to the right by a width that
 * core::account_menu_width gives, so a change to a row's buttons or gaps has to agree with that
 * function.
 */
#include "tolvarine/client/account/account_menu.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "tolvarine/client/about/about_window.hpp"
#include "tolvarine/client/account/account.hpp"
#include "tolvarine/client/ui/bidi/bidi.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "tolvarine/client/ui/theme/text_widgets.hpp"
#include "tolvarine/client/ui/widgets/buttons.hpp"
#include "tolvarine/client/ui/widgets/controls.hpp"
#include "tolvarine/client/ui/widgets/hover_text.hpp"
#include "tolvarine/client/ui/widgets/widget.hpp"
#include "tolvarine/client/ui/widgets/wrappers.hpp"
#include "tolvarine/core/account/account_state.hpp"

namespace tolvarine::client::account {
namespace {

using toolkit::Color;
using toolkit::Context;
using toolkit::Point;
using ui::PaletteRow;
namespace da = dashboard_action;

// The order of the rows in theme_list; a theme left out here cannot be chosen there.
constexpr core::AppTheme kThemeOrder[] = {core::AppTheme::DarkRosewood, core::AppTheme::IvoryWhite,
                                          core::AppTheme::SonataGold, core::AppTheme::Spruce, core::AppTheme::Nocturn};

// Space that pushes a cluster `width` wide to the row's right end.
void push_right(float width) {
  const float available = ImGui::GetContentRegionAvail().x;
  const float spacing = ImGui::GetStyle().ItemSpacing.x;
  const float w = std::isfinite(available) ? std::min(width, available) : width;
  // With 800 points available, a cluster of 300 and a spacing of 8, the gap is 492 and the cluster
  // ends 8 points before the right edge. A cluster wider than the room gets no gap and starts at
  // the cursor, as it does when the available width is not finite.
  const float gap = std::isfinite(available) ? std::max(0.0f, available - w - spacing) : 0;
  if (gap > 0) {
    ImGui::Dummy(ImVec2(gap, 0));
    ImGui::SameLine(0, 0);
  }
}

ui::Response framed_button(Context& context, std::string_view label, Point min_size) {
  ui::TextButton b = ui::themed_text_button(label, about::secondary_button_style(ui::effective_app_theme(context)));
  b.min_size = min_size;
  return b.show(context);
}

void paint_open_line(Context& context, std::vector<Point> points, float width, Color color) {
  context.paint({toolkit::PathShape{std::move(points), false, {}, {width, color}}});
}

}  // namespace

void theme_list(Context& context, std::optional<DashboardAction>& slot) {
  const core::AppTheme current = ui::effective_app_theme(context);
  // The popover and the account window both show this list; the minimum keeps the rows readable in
  // a narrow container.
  const float width = std::max(ImGui::GetContentRegionAvail().x, 185.0f);
  for (const core::AppTheme theme : kThemeOrder) {
    const std::string_view name = ui::theme_texts(theme).name;
    // The theme's name is also the widget's key, so two themes must not share a name.
    const ui::Response r = ui::add_widget(name, {width, 30}, ui::Sense::Click);
    const bool selected = theme == current;
    if (r.visible && ui::painter_visible()) {
      const float cy = (r.rect.top + r.rect.bottom) / 2;
      // Hovering wins over being selected: the accent is laid on at 36 of 255 under the pointer
      // and at 20 otherwise.
      if (selected || r.hovered)
        context.paint({toolkit::RectShape{r.rect,
                                          {12, 12, 12, 12},
                                          ui::with_alpha(ui::palette(PaletteRow::Accent, current), r.hovered ? 36 : 20),
                                          {}}});
      const Point swatch{r.rect.left + 16, cy};
      // The swatch takes its colours from the listed theme, not the current one, as a preview: a
      // disc in its window colour with a ring in its accent.
      context.paint({toolkit::CircleShape{swatch, 7, ui::palette(PaletteRow::Window, theme), {}}});
      context.paint({toolkit::CircleShape{swatch, 7, {}, {2, ui::palette(PaletteRow::Accent, theme)}}});
      const Color text = ui::palette(selected ? PaletteRow::StrongText : PaletteRow::BodyText, current);
      ui::paint_text(context, {r.rect.left + 32, cy - ui::text_extent(name, 13).y / 2}, name, 13, text);
      if (selected) {
        const float cx = r.rect.right - 20;
        paint_open_line(context, {{cx - 4, cy}, {cx - 1, cy + 3}, {cx + 5, cy - 4}}, 1.6f,
                        ui::palette(PaletteRow::Accent, current));
      }
    }
    ui::hand_cursor_if(r.hovered);
    if (r.clicked) {
      // Clicking the theme already in use is reported too. account_window reads the slot with
      // std::get<SetTheme>, so this list must not write any other action.
      slot = da::SetTheme{theme};
      // Closes the guest's popover; outside a popup ImGui ignores the call.
      ImGui::CloseCurrentPopup();
    }
  }
}

namespace {

void guest_menu(Context& context, std::optional<DashboardAction>& slot) {
  const core::AppTheme theme = ui::effective_app_theme(context);
  push_right(core::account_menu_width(nullptr));
  const ImGuiID popup_id = ImGui::GetID("guest_theme_menu");
  ui::Response button = framed_button(context, ui::theme_texts(theme).name, {145, 34});
  if (button.visible && ui::painter_visible()) {
    const float cx = button.rect.right - 14, cy = (button.rect.top + button.rect.bottom) / 2;
    paint_open_line(context, {{cx - 4, cy - 2}, {cx, cy + 2}, {cx + 4, cy - 2}}, 1.5f,
                    ui::palette(PaletteRow::MutedText, theme));
  }
  // Must run before the toggle: while the popup is open the toolkit does not hover this button,
  // and the click that should close the list would be missed.
  ui::sense_beside_popup(button);
  if (ui::toggle_popup_on_click(context, popup_id, button))
    ui::themed_popover_below(context, popup_id, button, [&] { theme_list(context, slot); });
  ImGui::SameLine(0, 12);
  if (framed_button(context, "Sign in", {92, 34}).clicked) slot = da::SignIn{};
}

void signed_in_menu(Context& context, const core::SessionReply& account, std::optional<DashboardAction>& slot) {
  const core::AppTheme theme = ui::effective_app_theme(context);
  push_right(core::account_menu_width(&account));
  constexpr float kRowHeight = 34, kSize = 13;
  // The presence dot, 8 by 8, and 4 points on the name, on the buttons' middle.
  const std::string name = ui::bidi_display_text(core::signed_in_as_text(account)).str();
  const Point text = ui::text_extent(name, kSize);
  const ui::Response line = ui::add_widget("signed_in_line", {12 + text.x, kRowHeight}, ui::Sense::Hover);
  if (line.visible && ui::painter_visible()) {
    const float cy = (line.rect.top + line.rect.bottom) / 2;
    context.paint({toolkit::CircleShape{{line.rect.left + 4, cy}, 4, ui::palette(PaletteRow::Green, theme), {}}});
    ui::paint_text(context, {line.rect.left + 12, cy - text.y / 2}, name, kSize,
                   ui::palette(PaletteRow::BodyText, theme));
  }
  ImGui::SameLine(0, 8);
  const ui::Response settings = framed_button(context, "Settings", {84, 34});
  (void)ui::wide_hover_text(context, settings, "Account settings");
  // Stored in every frame the row is drawn, not just on a click: the account window hangs from
  // this button's bottom-right corner and does not count a press on the button as one outside.
  store_button_rect(context, settings.rect);
  if (settings.clicked) slot = da::OpenAccountSettings{};
  ImGui::SameLine(0, 8);
  // No fill and no border, so the button reads as a plain link, while its minimum height keeps it
  // on the row's middle.
  const ui::ButtonStyle link{{0, 0, 0, 0}, ui::palette(PaletteRow::MutedText, theme), {0, 0, 0, 0}, 14, false};
  if (ui::TextButton{"Sign out", link, 0, {0, kRowHeight}}.show(context).clicked) slot = da::SignOut{};
}

}  // namespace

void account_menu(Context& context, const core::SessionReply* account, std::optional<DashboardAction>& slot) {
  // Keeps the ids of this row, the theme popup's among them, apart from equal labels elsewhere in
  // the same window. Both branches must come back to the PopID.
  ImGui::PushID("account_menu");
  if (account != nullptr) signed_in_menu(context, *account, slot);
  else guest_menu(context, slot);
  ImGui::PopID();
}

}  // namespace tolvarine::client::account
