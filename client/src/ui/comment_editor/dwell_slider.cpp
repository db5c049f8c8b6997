/*
 * Draws the slider that sets a dwell time, tinted to match a comment sign, and the two range
 * labels that go with it. The slider works in seconds within the minimum and maximum dwell time,
 * and a move also updates the value in milliseconds. The labels take their width from
 * CalcItemWidth, ImGui's width for the next item, so they line up with the slider when drawn under
 * the same width setting.
 */
#include "tolvarine/client/ui/comment_editor/dwell_slider.hpp"

#include <imgui.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

#include "tolvarine/client/ui/widgets/hover_text.hpp"
#include "tolvarine/client/ui/widgets/widget.hpp"
#include "tolvarine/core/markup/comment_signs.hpp"

namespace tolvarine::client::ui {

void dwell_time_slider(toolkit::Context& context, toolkit::Color accent, std::uint8_t kind, float& seconds,
                       std::uint32_t& ms) {
  // The track of each kind, Eyes to Breath.
  static constexpr std::array<toolkit::Color, 5> kTracks = {
      {{140, 106, 61, 255}, {163, 110, 23, 255}, {136, 30, 30, 255}, {32, 29, 26, 255}, {158, 152, 142, 255}}};
  // Numbers outside 1 to 5 take the nearest track: 0 uses the first, 9 the fifth, at index 4.
  const toolkit::Color track = kTracks[std::clamp<std::uint8_t>(kind, 1, 5) - 1];
  ImGui::PushStyleColor(ImGuiCol_FrameBg, ui::style_color(track));
  // At rest the handle has the track's colour. With the three states in the loop this makes five
  // pushed colours, matching the pop below.
  ImGui::PushStyleColor(ImGuiCol_SliderGrab, ui::style_color(track));
  for (ImGuiCol col : {ImGuiCol_FrameBgHovered, ImGuiCol_FrameBgActive, ImGuiCol_SliderGrabActive})
    ImGui::PushStyleColor(col, ui::style_color(accent));
  // The empty format hides the number, and AlwaysClamp also holds values typed with Ctrl+click to
  // the range.
  const bool changed = ImGui::SliderFloat("##dwell_seconds", &seconds, kMinDwellSeconds, kMaxDwellSeconds, "",
                                          ImGuiSliderFlags_AlwaysClamp);
  ImGui::PopStyleColor(5);
  const ui::Response r = ui::last_item_response_of(changed);
  // The filled part of the track, left of the handle.
  const ImGuiStyle& style = ImGui::GetStyle();
  // ImGui keeps the handle 2 away from the frame's ends, so its centre travels between these pads.
  const float pad = style.GrabMinSize / 2 + 2;
  const float t = std::clamp((seconds - kMinDwellSeconds) / (kMaxDwellSeconds - kMinDwellSeconds), 0.0f, 1.0f);
  // The left edge of the handle. For a width of 200 and a handle of 12, pad is 8; halfway gives 8
  // + 92 - 6 = 94, so the handle covers 94 to 106.
  const float handle = r.rect.left + pad + t * (r.rect.width() - 2 * pad) - style.GrabMinSize / 2;
  if (handle > r.rect.left && ui::painter_visible())
    ImGui::GetWindowDrawList()->AddRectFilled({r.rect.left, r.rect.top}, {handle, r.rect.bottom},
                                              ImGui::GetColorU32(ui::style_color(accent)), style.FrameRounding,
                                              ImDrawFlags_RoundCornersLeft);
  ui::hover_text(context, r, "How long the reader must stay on this page");
  // Without a move the milliseconds stay exactly as they were, with no rounding through the float.
  if (changed) ms = core::alarm_ms_of_seconds(seconds);
}

void dwell_range_labels(toolkit::Context& context, toolkit::Color color) {
  constexpr float kSize = 9.5f;
  const auto label = [](float seconds) {
    char text[16];
    std::snprintf(text, sizeof text, "%.1f s", static_cast<double>(seconds));
    return std::string(text);
  };
  const std::string low = label(kMinDwellSeconds), high = label(kMaxDwellSeconds);
  const ImVec2 at = ImGui::GetCursorScreenPos();
  const float width = ImGui::CalcItemWidth();
  const toolkit::Point low_extent = ui::text_extent(low, kSize), high_extent = ui::text_extent(high, kSize);
  const float height = std::max(low_extent.y, high_extent.y);
  // The space is taken before the painting test, so the layout is the same whether or not the
  // labels are painted.
  ImGui::Dummy(ImVec2(width, height));
  if (!ui::painter_visible()) return;
  context.paint({toolkit::TextShape{{at.x, at.y}, low, kSize, color}});
  // Shifted left by its own width, so the label ends at the slider's right edge.
  context.paint({toolkit::TextShape{{at.x + width - high_extent.x, at.y}, high, kSize, color}});
}

}  // namespace tolvarine::client::ui
