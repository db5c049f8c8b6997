/*
 * Draws the timeline's slider and turns the mouse position into a step from 0, before the first
 * mark, to count, the present. It keeps no state of its own: the caller passes the current step in
 * and acts on the returned one, which is empty while the slider is not in use.
 */
#include "tolvarine/client/timeline/slider.hpp"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace tolvarine::client::timeline {
namespace {

struct SliderColors {
  toolkit::Color track, accent, muted, outline;
};

SliderColors slider_colors(core::AppTheme theme) {
  using toolkit::hex_color;
  switch (theme) {
    case core::AppTheme::DarkRosewood:
      return {hex_color(0x2E2721), hex_color(0xD2A05C), hex_color(0x736B62), hex_color(0x1A1613)};
    case core::AppTheme::IvoryWhite:
      return {hex_color(0xDEDEE3), hex_color(0x56565A), hex_color(0x74747A), hex_color(0xFFFFFF)};
    case core::AppTheme::Nocturn:
      return {hex_color(0xBCCEE2), hex_color(0x1C69C4), hex_color(0x6E829C), hex_color(0xF8FBFF)};
    default: return {hex_color(0xC8B69A), hex_color(0x945517), hex_color(0x7D6D5C), hex_color(0xFAF5ED)};
  }
}

}  // namespace

std::optional<std::size_t> timeline_slider(toolkit::Context& context, core::AppTheme theme, std::size_t count,
                                           std::size_t current) {
  context.make_current();
  ImVec2 origin = ImGui::GetCursorScreenPos();
  ImVec2 size(220, 30);
  bool clicked = false, active = false, hovered = false;
  if (count > 0) {
    clicked = ImGui::InvisibleButton("timeline_slider", size);
    active = ImGui::IsItemActive();
  } else {
    // Takes up the same space without reacting to clicks, so the bar keeps its layout when there
    // are no marks.
    ImGui::Dummy(size);
  }
  hovered = ImGui::IsItemHovered();
  bool visible = ImGui::IsItemVisible();
  // The inset of 8 leaves room for the knob, whose radius grows to 7 under the mouse. The track is
  // 204 long.
  float start = origin.x + 8, end = origin.x + size.x - 8, cy = origin.y + size.y / 2;
  float length = end - start;
  if (visible) {
    auto c = slider_colors(theme);
    using namespace toolkit;
    context.paint({LineShape{{start, cy}, {end, cy}, {2, c.track}}});
    if (count > 0) {
      float x = start + static_cast<float>(current) / static_cast<float>(count) * length;
      context.paint({LineShape{{start, cy}, {x, cy}, {2, c.accent}}});
      // Step 0 has a tick too, so there are count + 1. At 80 marks they stand 2.55 apart; beyond
      // that they are left out.
      if (count <= 80)
        for (std::size_t i = 0; i <= count; ++i) {
          float tx = start + static_cast<float>(i) / static_cast<float>(count) * length;
          context.paint({LineShape{{tx, cy - 4}, {tx, cy + 4}, {1, i <= current ? c.accent : c.muted}}});
        }
      context.paint({CircleShape{{x, cy}, hovered ? 7.0f : 6.0f, c.accent, {1, c.outline}}});
    }
  }
  // active covers the frames of a drag, clicked the release that ends it.
  if (count == 0 || !(clicked || active)) return std::nullopt;
  ImVec2 mouse = ImGui::GetIO().MousePos;
  // ImGui uses -FLT_MAX for a mouse position that is not available.
  if (!std::isfinite(mouse.x) || mouse.x <= -FLT_MAX) return std::nullopt;
  float fraction = std::clamp((mouse.x - start) / std::max(length, 1.0f), 0.0f, 1.0f);
  // With 4 marks and the mouse 120 past start, 120 / 204 * 4 is 2.35, which rounds to step 2.
  return static_cast<std::size_t>(std::lround(fraction * static_cast<float>(count)));
}

}  // namespace tolvarine::client::timeline
