#include "tolvarine/client/ui/comment_editor/dwell_slider.hpp"

#include <imgui.h>

#include <algorithm>
#include <array>

#include "tolvarine/client/ui/widgets/hover_text.hpp"
#include "tolvarine/client/ui/widgets/widget.hpp"
#include "tolvarine/core/markup/comment_signs.hpp"

namespace tolvarine::client::screens {

void dwell_time_slider(toolkit::Context& context, toolkit::Color accent, std::uint8_t kind, float& seconds,
                       std::uint32_t& ms) {
  // The track of each kind, Eyes to Breath.
  static constexpr std::array<toolkit::Color, 5> kTracks = {
      {{140, 106, 61, 255}, {163, 110, 23, 255}, {136, 30, 30, 255}, {32, 29, 26, 255}, {158, 152, 142, 255}}};
  const toolkit::Color track = kTracks[std::clamp<std::uint8_t>(kind, 1, 5) - 1];
  ImGui::SetNextItemWidth(ImGui::GetContentRegionAvail().x);
  ImGui::PushStyleColor(ImGuiCol_FrameBg, ui::style_color(track));
  ImGui::PushStyleColor(ImGuiCol_SliderGrab, ui::style_color(track));
  for (ImGuiCol col : {ImGuiCol_FrameBgHovered, ImGuiCol_FrameBgActive, ImGuiCol_SliderGrabActive})
    ImGui::PushStyleColor(col, ui::style_color(accent));
  const bool changed = ImGui::SliderFloat("##dwell_seconds", &seconds, 1.0f, 10.0f, "", ImGuiSliderFlags_AlwaysClamp);
  ImGui::PopStyleColor(5);
  const ui::Response r = ui::last_item_response_of(changed);
  // The filled part of the track, left of the handle.
  const ImGuiStyle& style = ImGui::GetStyle();
  const float pad = style.GrabMinSize / 2 + 2;
  const float t = std::clamp((seconds - 1.0f) / 9.0f, 0.0f, 1.0f);
  const float handle = r.rect.left + pad + t * (r.rect.width() - 2 * pad) - style.GrabMinSize / 2;
  if (handle > r.rect.left && ui::painter_visible())
    ImGui::GetWindowDrawList()->AddRectFilled({r.rect.left, r.rect.top}, {handle, r.rect.bottom},
                                              ImGui::GetColorU32(ui::style_color(accent)), style.FrameRounding,
                                              ImDrawFlags_RoundCornersLeft);
  ui::hover_text(context, r, "How long the reader must stay on this page");
  if (changed) ms = core::alarm_ms_of_seconds(seconds);
}

}  // namespace tolvarine::client::screens
