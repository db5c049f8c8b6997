/*
 * Draws the round count-in badge: a label in a ringed disc that starts each beat enlarged and
 * settles to its normal size.
 */
#include "tolvarine/client/hands_free/count_in.hpp"

#include <imgui.h>

#include <algorithm>
#include <string>

#include "tolvarine/client/chrome/buttons/rail_button.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "tolvarine/client/ui/widgets/widget.hpp"

namespace tolvarine::client::hands_free {

// The extra size falls off with the square of the time left in the beat: the factor is 1.14 at t =
// 0, 1.035 at 0.5 and 1 at 1. The longer "Go!" gets smaller text to fit the disc, and a heavier
// ring.
CountInBadgeLook count_in_badge_look(std::string_view label, float t) {
  const float c = std::clamp(t, 0.0f, 1.0f);
  const float f = 1 + 0.14f * (1 - c) * (1 - c);
  const bool go = label == "Go!";
  return {kCountInBadgeRadius * f, (go ? 44.0f : 64.0f) * f, go ? 4.0f : 3.0f, go ? 1.0f : 0.7f};
}

void count_in_badge(toolkit::Context& context, toolkit::Point centre, std::string_view label, float t) {
  using toolkit::CircleShape;
  using ui::PaletteRow;
  const CountInBadgeLook look = count_in_badge_look(label, t);
  const core::AppTheme theme = ui::effective_app_theme(context);
  const toolkit::Color green = ui::palette(PaletteRow::Green, theme);
  // The foreground list lies above the ImGui windows. Shapes are painted back to front, so the
  // shadow has to come first and the text last.
  ImDrawList* top = ImGui::GetForegroundDrawList();
  const float r = look.radius;
  context.paint({CircleShape{{centre.x, centre.y + 4}, r + 2, toolkit::Color{0, 0, 0, 40}, {}}}, top);
  context.paint({CircleShape{centre, r, ui::palette(PaletteRow::Panel, theme), {}}}, top);
  context.paint({CircleShape{centre, r, {}, {look.ring_width, chrome::scaled_color(green, look.ring_strength)}}}, top);
  context.paint({CircleShape{centre, r - 7, {}, {1, ui::palette(PaletteRow::Border, theme)}}}, top);
  const toolkit::Point extent = ui::text_extent(label, look.text_size);
  context.paint({toolkit::TextShape{
                    {centre.x - extent.x / 2, centre.y - extent.y / 2}, std::string(label), look.text_size, green}},
                top);
}

}  // namespace tolvarine::client::hands_free
