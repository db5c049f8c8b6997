/*
 * Draws a choice chip as a text button, dimmed while ImGui's disabled state is in force, and
 * returns the button's response.
 */
#include "tolvarine/client/ui/widgets/toggle.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <cstdint>
#include <string>

#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/text_widgets.hpp"

namespace tolvarine::client::ui {

ui::Response create_room_toggle(toolkit::Context& context, std::string_view label, bool selected) {
  constexpr float kTextSize = 15, kRounding = 6;
  constexpr std::uint8_t kDisabledOpacity = 0x66;
  ui::ButtonStyle style = ui::choice_chip_style(ui::effective_app_theme(context), selected, kTextSize);
  // A surrounding BeginDisabled sets this flag. The style's colours then get an alpha of 0x66, 102
  // of 255 or 40 percent.
  if (GImGui->CurrentItemFlags & ImGuiItemFlags_Disabled)
    for (toolkit::Color* c : {&style.fill, &style.text_color, &style.stroke_color})
      *c = ui::with_alpha(*c, kDisabledOpacity);
  ui::Response r = ui::TextButton{std::string(label), style, kRounding, {}}.show(context);
  ui::hand_cursor_if(r.hovered);
  return r;
}

}  // namespace tolvarine::client::ui
