/*
 * Draws the precision slider, a rail for whole values from 80 to 100 with a painted fill and a
 * percentage after it. The caller owns three values: `working` follows the knob every frame,
 * `kept` takes a value only when the knob moves to a new one, and `changed` is then set. Nothing
 * here sets `changed` back to false, so that is left to the caller.
 */
#include "tolvarine/client/exports/precision_slider.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <string>

#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "tolvarine/client/ui/widgets/hover_text.hpp"

namespace tolvarine::client::exports {

PrecisionSliderLook precision_slider_look(core::AppTheme theme) {
  using ui::PaletteRow;
  const auto row = [theme](ui::PaletteRow r) { return ui::palette(r, theme); };
  // The rail at rest and while hovered or dragged: fixed warm browns in
  // Dark Rosewood, the theme's rows elsewhere.
  const bool rosewood = theme == core::AppTheme::DarkRosewood;
  const toolkit::Color idle = rosewood ? toolkit::hex_color(0x3A3127) : row(ui::PaletteRow::StrongBorder);
  const toolkit::Color active = rosewood ? toolkit::hex_color(0x483D30) : row(ui::PaletteRow::AccentHover);
  return {idle, active, row(ui::PaletteRow::Accent),
          row(ui::is_dark(theme) ? ui::PaletteRow::AccentHover : ui::PaletteRow::Accent)};
}

ui::Response export_precision_slider(toolkit::Context& context, std::uint8_t& working, bool enabled, std::uint8_t& kept,
                                     bool& changed) {
  const PrecisionSliderLook look = precision_slider_look(ui::effective_app_theme(context));
  // Six colours are pushed from here on and `PopStyleColor(6)` takes them off; the two must change
  // together.
  ImGui::PushStyleColor(ImGuiCol_FrameBg, ui::style_color(look.idle));
  ImGui::PushStyleColor(ImGuiCol_FrameBgHovered, ui::style_color(look.active));
  ImGui::PushStyleColor(ImGuiCol_FrameBgActive, ui::style_color(look.active));
  ImGui::PushStyleColor(ImGuiCol_SliderGrab, ui::style_color(look.idle));
  ImGui::PushStyleColor(ImGuiCol_SliderGrabActive, ui::style_color(look.active));
  ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(0, 0, 0, 0));  // the value shows as the label after it
  ImGui::BeginDisabled(!enabled);
  ImGui::SetNextItemWidth(376);
  // The clamped copy is written back to `working` even if nothing moved: 70 comes back as 80,
  // while `kept` stays as it was.
  std::uint8_t value = std::clamp<std::uint8_t>(working, 80, 100);
  const std::uint8_t low = 80, high = 100;
  const bool moved = ImGui::SliderScalar("##precision", ImGuiDataType_U8, &value, &low, &high, "%u",
                                         ImGuiSliderFlags_AlwaysClamp);
  // Reads the last item, so it has to come before anything else is laid out.
  ui::Response r = ui::last_item_response_of(moved);
  ImGui::EndDisabled();
  ImGui::PopStyleColor(6);
  working = value;
  // The filled part of the rail, up to the knob.
  if (ui::painter_visible()) {
    // At 90, `t` is 0.5, and on a rail 376 wide the fill ends 374 * 0.5 + 1 = 188 from the left.
    // It ends 1 inside the rail at 80 and at 100.
    const float t = static_cast<float>(value - low) / static_cast<float>(high - low);
    const float x = r.rect.left + (r.rect.width() - 2) * t + 1;
    context.paint({toolkit::RectShape{{r.rect.left, r.rect.top, x, r.rect.bottom},
                                      {ImGui::GetStyle().FrameRounding, ImGui::GetStyle().FrameRounding,
                                       ImGui::GetStyle().FrameRounding, ImGui::GetStyle().FrameRounding},
                                      ui::faded(look.selection),
                                      {}}});
  }
  if (moved && working != kept) {
    kept = working;
    changed = true;
  }
  if (enabled) {
    ImGui::SameLine();
    // Shows `kept`, not `working`. A disabled slider has no label.
    const std::string text = std::to_string(kept) + "%";
    const toolkit::Point extent = ui::text_extent(text, 13);
    const ImVec2 at = ImGui::GetCursorScreenPos();
    // Painting takes no room in the layout, so this reserves the label's space.
    ImGui::Dummy(ImVec2(extent.x, std::max(extent.y, r.rect.height())));
    context.paint({toolkit::TextShape{{at.x, at.y + (r.rect.height() - extent.y) / 2}, text, 13, look.label}});
  }
  return r;
}

}  // namespace tolvarine::client::exports
