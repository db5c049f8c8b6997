/*
 * Lays out the open score's controls from the right edge leftwards and returns the left edge it
 * reached. Close and preferences are not run here: their command names go into the request for the
 * caller. Zoom changes are written to the document at once through one helper, whether they come
 * from the buttons or the percentage field. If enough room is left and a presenter is being
 * followed, a chip shows the viewer's own zoom and can match it to the presenter's.
 */
#include "tolvarine/client/chrome/menus/top_bar.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/chrome/buttons/rail_button.hpp"
#include "tolvarine/client/chrome/menus/menus.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "tolvarine/client/ui/widgets/hover_text.hpp"
#include "tolvarine/client/ui/widgets/status_chip.hpp"

namespace tolvarine::client::chrome {
using ui::PaletteRow;

namespace {

constexpr float kButtonSize = 24;
constexpr float kSpacing = 4;
constexpr float kPercentWidth = 48;
constexpr const char* kChipHover =
    "This zoom is yours — the presenter cannot change it. Click to snap to their current zoom.";

// Keeps a zoom within 0.25 to 5. The argument order matters for a zoom that is no number: the
// comparison in std::max fails and 0.25 is the result.
float held_zoom(float zoom) { return std::min(5.0f, std::max(0.25f, zoom)); }

// The zoom as a whole percentage: a zoom that is no number shows 0, one too
// large for the field its largest value.
std::int32_t zoom_percent(float zoom) {
  // Casting a value outside the integer's range is undefined, so no-number and overflow are dealt
  // with before the cast. A zoom of 1.234 gives 123.
  const double value = std::round(static_cast<double>(zoom) * 100.0);
  if (std::isnan(value)) return 0;
  return static_cast<std::int32_t>(std::clamp(value, -2147483648.0, 2147483647.0));
}

// The zoom percentage: a number dragged 5 per point within 20..500, with
// "%" after it, rounded, on the deep panel with an accent border while in
// use. True when the value changed.
bool zoom_percent_field(toolkit::Context& context, std::int32_t& value) {
  ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(5, 1));
  ImGui::PushStyleVar(ImGuiStyleVar_FrameRounding, 10);
  ImGui::PushStyleVar(ImGuiStyleVar_FrameBorderSize, 1);
  const ImVec4 deep = ui::style_color(ui::palette(context, PaletteRow::DeepPanel));
  ImGui::PushStyleColor(ImGuiCol_FrameBg, deep);
  ImGui::PushStyleColor(ImGuiCol_FrameBgHovered, deep);
  ImGui::PushStyleColor(ImGuiCol_FrameBgActive, deep);
  ImGui::PushStyleColor(ImGuiCol_Text, ui::style_color(ui::palette(context, PaletteRow::BodyText)));
  ImGui::PushID("zoom_percent");
  const ImVec2 at = ImGui::GetCursorScreenPos();
  // In use last frame: the border takes the accent.
  bool& lit = context.memory().data<bool>(ImGui::GetID("lit"));
  // The border colour has to be pushed before the field is drawn, but hovering is known only
  // afterwards, so the accent follows one frame late.
  ImGui::PushStyleColor(ImGuiCol_Border,
                        ui::style_color(ui::palette(context, lit ? PaletteRow::Accent : PaletteRow::Border)));
  ImGui::SetNextItemWidth(kPercentWidth);
  ImGuiWindow* window = ImGui::GetCurrentWindow();
  const float window_scale = window->FontWindowScale;
  const float font = ImGui::GetFont()->FontSize;
  // Scales the text to 12.5 points: a font of 15 gets a scale of about 0.83. A size of 0 gives
  // scale 1 and avoids the division. The window's own scale is put back after the field.
  ImGui::SetWindowFontScale(font > 0 ? 12.5f / font : 1);
  // AlwaysClamp holds typed values to the range too, not just dragged ones.
  const bool changed = ImGui::DragInt("##zoom", &value, 5.0f, 20, 500, "%d%%", ImGuiSliderFlags_AlwaysClamp);
  ImGui::SetWindowFontScale(window_scale);
  lit = ImGui::IsItemHovered() || ImGui::IsItemActive();
  register_chrome_rect(context, "zoom_percent", {at.x, at.y, at.x + kPercentWidth, at.y + 20});
  ImGui::PopID();
  // Three frame fills, the text and the border make five colours; padding, rounding and border
  // size make three variables.
  ImGui::PopStyleColor(5);
  ImGui::PopStyleVar(3);
  return changed;
}

}  // namespace

// The steps are not inverse: 1.0 goes in to 1.2 and back out to 0.96. At the limits, 4.5 goes in
// to 5 and 0.3 out to 0.25.
float zoomed_in(float zoom) { return held_zoom(zoom * 1.2f); }
float zoomed_out(float zoom) { return held_zoom(zoom * 0.8f); }

// Offers the match when the spans differ by more than 1% of the presenter's. Against 2.0, an own
// span of 2.03 is offered it and 2.01 is not. A presenter span that is missing, not finite or not
// positive gives the plain text.
std::string own_zoom_chip_text(float own_span, std::optional<float> presenter_span) {
  if (presenter_span && std::isfinite(*presenter_span) && *presenter_span > 0 &&
      std::abs(own_span - *presenter_span) > 0.01f * *presenter_span)
    return "Your zoom · Match";
  return "Your zoom";
}

float top_bar_controls(app::AppState& state, toolkit::Context& context, float right, float centre_y, float menu_right,
                       TopBarRequest& request) {
  auto& d = state.document;
  // Starts one gap too far right, which the first place() takes back: with right at 1000, the
  // first button spans 976 to 1000.
  float left = right + kSpacing;
  // The next control, `width` wide, to the left of the last one.
  const auto place = [&](float width, float height) {
    left -= kSpacing + width;
    ImGui::SetCursorScreenPos(ImVec2(left, centre_y - height / 2));
  };
  const auto button = [&](IconKind icon, const char* name, const char* title, const char* shortcut, const char* body) {
    place(kButtonSize, kButtonSize);
    const RailResponse r = rail_icon_button(context, {{{}, icon}, name, title, shortcut, body, kButtonSize});
    (void)chrome_tooltip(context, r, title, shortcut, body);
    return r.clicked;
  };
  // The three steps belong together: the new zoom, the time it changed, and the viewer's own span
  // that follows from it.
  const auto zoom_to = [&](float zoom) {
    d.zoom = zoom;
    d.zoom_changed_at = toolkit::Clock::now();
    update_own_zoom_span(state);
  };

  if (button(IconKind::Close, "close_document", "Close", "", "Close this score and go back to the dashboard."))
    request.command = "close lesson score";
  if (button(IconKind::Gear, "preferences", "Preferences", "Ctrl+,", "")) request.command = "preferences";
  place(7, kButtonSize);
  chrome_divider(context, kButtonSize);
  if (button(IconKind::Plus, "zoom_in", "Zoom in", "", "Hold Ctrl (or Cmd) and scroll to zoom smoothly."))
    zoom_to(zoomed_in(d.zoom));
  place(kPercentWidth, 20);
  // The field edits a rounded copy, written back only when changed, so a zoom of 1.234 shown as
  // 123% stays 1.234.
  std::int32_t percent = zoom_percent(d.zoom);
  if (zoom_percent_field(context, percent)) zoom_to(static_cast<float>(percent) / 100.0f);
  if (button(IconKind::Minus, "zoom_out", "Zoom out", "", "Ctrl+0 (or Cmd+0) goes back to 100%."))
    zoom_to(zoomed_out(d.zoom));
  // The chip is left out unless more than 150 points remain between the menus and the last
  // control.
  if (left - menu_right <= 150) return left;

  auto& follow = state.rooms.live.follow;
  // Also guards the dereference of viewer_zoom_span below.
  if (!follow.following_presenter || !follow.viewer_zoom_span) return left;
  const std::optional<float> presenter = follow.followed_span ? std::optional<float>(follow.followed_span->x)
                                                              : std::nullopt;
  const std::string text = own_zoom_chip_text(*follow.viewer_zoom_span, presenter);
  const bool active = text != "Your zoom";
  place(ui::text_extent(text, 12).x + 18, 20);
  const ui::Response chip = ui::status_chip(context, text, active);
  register_chrome_rect(context, "presenter_zoom_chip", chip.rect);
  (void)ui::wide_hover_text(context, chip, kChipHover);
  // Repeats the chip text's checks, so an unusable presenter span is never copied. The click works
  // under the plain text too and then removes a difference within the 1%.
  if (chip.clicked && presenter && std::isfinite(*presenter) && *presenter > 0) {
    follow.viewer_zoom_span = *presenter;
    state.rooms.zoom_span_changed_at.reset();
    publish_own_zoom_span(state);
  }
  return left;
}

}  // namespace tolvarine::client::chrome
