/*
 * Lays out the top bar's controls from right to left, all placed through one TopBarRow whose x is
 * the left edge reached so far. Commands run through the registry at once, and zoom changes go
 * through set_document_zoom. At two fixed places the registry runs further controls with the same
 * row, so the order of calls in top_bar_controls is the order on screen, read from the right.
 * Popups are run separately, without a position in the row.
 */
#include "tolvarine/client/chrome/menus/top_bar_controls.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/chrome/buttons/rail_button.hpp"
#include "tolvarine/client/chrome/floating.hpp"
#include "tolvarine/client/chrome/menus/menus.hpp"
#include "tolvarine/client/registry/registry.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "tolvarine/client/ui/widgets/hover_text.hpp"
#include "tolvarine/client/ui/widgets/status_chip.hpp"
#include "tolvarine/client/ui/widgets/widget.hpp"

namespace tolvarine::client::chrome {
using app::AppState;
using toolkit::Color;
using toolkit::Context;
using toolkit::Rect;
using ui::PaletteRow;

namespace {

constexpr float kGap = 4, kPillText = 14, kZoomFieldTextSize = 12.5f;
// Drag field for the zoom in whole percent, drawn at the row's next place.
void zoom_field(AppState& state, Context& context, TopBarRow& at) {
  int value = zoom_percent(state.document.zoom);
  // Measured for the widest value the field accepts, so the controls to its left do not shift as
  // the number changes.
  const float width = ui::text_extent("500%", kZoomFieldTextSize).x + 14;
  at.place(width, kTopBarButton - 4);
  ImGui::PushID("child");
  const core::AppTheme theme = ui::effective_app_theme(context);
  ImGui::PushStyleColor(ImGuiCol_FrameBg, ui::style_color(ui::palette(PaletteRow::CardSurface, theme)));
  ImGui::PushStyleColor(ImGuiCol_FrameBgHovered, ui::style_color(ui::palette(PaletteRow::AccentTint, theme)));
  ImGui::PushStyleColor(ImGuiCol_FrameBgActive, ui::style_color(ui::palette(PaletteRow::AccentTint, theme)));
  ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(4, 2));
  ImGui::SetNextItemWidth(width);
  // The field's text at 12.5 points, whatever the window's font size.
  ImGuiWindow* window = ImGui::GetCurrentWindow();
  const float window_scale = window->FontWindowScale;
  const float font_size = ImGui::GetFont() != nullptr ? ImGui::GetFont()->FontSize : 0;
  // Skipped for a missing or zero font size, which could not be divided by. The saved scale is
  // restored below in either case.
  if (font_size > 0) ImGui::SetWindowFontScale(kZoomFieldTextSize / font_size);
  const bool changed = ImGui::DragInt("##zoom_percent", &value, 5.0f, 20, 500, "%d%%", ImGuiSliderFlags_AlwaysClamp);
  ImGui::SetWindowFontScale(window_scale);
  // ImGui reports the rect of the last item, so it has to be read before another item is added.
  const ImVec2 lo = ImGui::GetItemRectMin(), hi = ImGui::GetItemRectMax();
  register_rect(context, "zoom_percent", {lo.x, lo.y, hi.x, hi.y});
  ImGui::PopStyleVar();
  ImGui::PopStyleColor(3);
  ImGui::PopID();
  // Writes only on a change; otherwise showing the rounded percentage would round the document's
  // zoom as well.
  if (changed) set_document_zoom(state, static_cast<float>(value) / 100.0f);
}

}  // namespace

// Moves x left by the control's width, and by a gap unless the control is the row's first. From
// 1000, widths of 30 and 30 give 970 and then 936. The cursor is set so that the control is
// centred on the row's height.
void TopBarRow::place(float width, float height) {
  if (!first) x -= kGap;
  first = false;
  x -= width;
  ImGui::SetCursorScreenPos(ImVec2(x, centre - height / 2));
}

// Takes its place whether or not it is enabled, so the neighbours do not move when that changes.
RailResponse top_bar_button(Context& context, TopBarRow& at, ui::IconKind icon, const char* id, const char* label,
                            const char* shortcut, const char* hover, bool selected, bool enabled) {
  at.place(kTopBarButton, kTopBarButton);
  RailButton b;
  b.icon = ui::RailIcon{"", icon};
  b.name = id;
  b.title = label;
  b.shortcut = shortcut;
  b.body = hover;
  b.size = kTopBarButton;
  b.selected = selected;
  b.enabled = enabled;
  return rail_icon_button(context, b);
}

// A clickable text glyph, 12 wider than its text and at least as tall as the buttons. The click
// area is a widget of that size, with the glyph painted in its middle.
ui::Response top_bar_glyph(Context& context, TopBarRow& at, const char* id, std::string_view glyph, Color color,
                           bool struck, std::string_view hover) {
  const toolkit::Point extent = ui::text_extent(glyph, kPillText);
  const toolkit::Point size{extent.x + 12, std::max(extent.y + 4, kTopBarButton)};
  at.place(size.x, size.y);
  const ui::Response r = ui::add_widget(id, size, ui::Sense::Click);
  ui::hand_cursor_if(r.hovered);
  if (ui::painter_visible()) {
    const Rect& b = r.rect;
    const toolkit::Point text{(b.left + b.right - extent.x) / 2, (b.top + b.bottom - extent.y) / 2};
    context.paint({toolkit::TextShape{text, std::string(glyph), kPillText, color}});
    if (struck) {
      const float y = (b.top + b.bottom) / 2;
      // The strike runs 1 point past the text at both ends, in the glyph's own colour.
      context.paint({toolkit::LineShape{{text.x - 1, y}, {text.x + extent.x + 1, y}, {1.5f, color}}});
    }
  }
  (void)ui::wide_hover_text(context, r, hover);
  return r;
}

// The limit is applied after the step, so a step near the end lands exactly on it. A zoom that is
// no number becomes kMinZoom, because std::max returns its first argument when the comparison
// fails.
float zoomed_in(float zoom) { return std::min(chrome::kMaxZoom, std::max(chrome::kMinZoom, zoom * 1.2f)); }
float zoomed_out(float zoom) { return std::min(chrome::kMaxZoom, std::max(chrome::kMinZoom, zoom * 0.8f)); }

int zoom_percent(float zoom) {
  const double v = std::round(static_cast<double>(zoom) * 100);
  // Must come before the range tests: comparisons with no-number are false, so it would pass both
  // and reach an undefined cast. Infinite zooms are caught by the range tests.
  if (std::isnan(v)) return 0;
  if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(v);
}

float top_bar_controls(AppState& state, Context& context, float menu_right, float right, float centre_y) {
  TopBarRow at{right, centre_y, menu_right};
  // Closing uses a different command for a room than for a plain score. The rest of the row is
  // still laid out in this frame, on the state as the command leaves it.
  if (top_bar_button(context, at, ui::IconKind::Close, "close_document", "Close", "",
                     "Close this score and go back to the dashboard.")
          .clicked)
    (void)registry::run_command(app::is_room(state.document) ? "close lesson score" : "close score", state, context);
  if (top_bar_button(context, at, ui::IconKind::Gear, "preferences", "Preferences", "Ctrl+,", "").clicked)
    (void)registry::run_command("preferences", state, context);
  registry::registry().run_top_bar_controls(kTopBarLeadPlace, state, context, at);
  at.place(7, kTopBarButton);
  chrome_divider(context, kTopBarButton);
  // The zoom is read from the state at each control, so a step here is already seen by the field
  // that follows.
  if (top_bar_button(context, at, ui::IconKind::Plus, "zoom_in", "Zoom in", "",
                     "Hold Ctrl and scroll to zoom smoothly.")
          .clicked)
    set_document_zoom(state, zoomed_in(state.document.zoom));
  zoom_field(state, context, at);
  if (top_bar_button(context, at, ui::IconKind::Minus, "zoom_out", "Zoom out", "", "Ctrl+0 goes back to 100%.").clicked)
    set_document_zoom(state, zoomed_out(state.document.zoom));

  // Runs after the zoom controls, and so to their left; the x returned afterwards tells the caller
  // where the row ends.
  registry::registry().run_top_bar_controls(kTopBarScorePlace, state, context, at);
  return at.x;
}

// The callbacks are handed a row of zeros, so its coordinates carry no position for them to use.
void top_bar_popups(AppState& state, Context& context) {
  TopBarRow none{0, 0, 0};
  registry::registry().run_top_bar_controls(kTopBarPopupsPlace, state, context, none);
}

}  // namespace tolvarine::client::chrome
