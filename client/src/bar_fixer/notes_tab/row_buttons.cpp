/*
 * Provides two small buttons for a row: a round one with a minus sign that removes, and an eraser
 * in the warning colour. Both return or pass on the widget's response and leave acting on a click
 * to the caller.
 */
#include "tolvarine/client/bar_fixer/notes_tab/row_buttons.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <cmath>

#include "tolvarine/client/bar_fixer/repair_buttons.hpp"
#include "tolvarine/client/chrome/icons/rail_icons.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "tolvarine/client/ui/widgets/hover_text.hpp"

namespace tolvarine::client::bar_fixer {

namespace {
constexpr char kRemove[] = "Remove";
constexpr float kSide = 20;
}  // namespace

ui::Response remove_button(toolkit::Context& context) {
  const ui::Response r = ui::add_widget(kRemove, {kSide, kSide}, ui::Sense::Click);
  remember_button_rect(context, kRemove, r.rect);
  // The animation key mixes the widget's id into the hash, so each button fades by its own state.
  const float hover = ui::animate_bool(context, ImHashStr("hover", 0, r.id), r.hovered, 0.12f);
  if (r.visible && ui::painter_visible()) {
    const toolkit::Color text = ui::palette(ui::PaletteRow::BodyText, ui::effective_app_theme(context));
    const toolkit::Point c = ui::center(r.rect);
    const float radius = kSide / 2;
    const float opacity = 0.12f + 0.20f * hover;
    // The disc's opacity runs from 0.12 to 0.32 with hover, giving an alpha of 31 at rest and 82
    // when fully hovered.
    const toolkit::Color disc = ui::with_alpha(text, static_cast<std::uint8_t>(std::lround(opacity * 255)));
    context.paint({toolkit::CircleShape{c, radius, ui::faded(disc), {1, ui::faded(text)}}});
    context.paint({toolkit::LineShape{{c.x - radius / 2, c.y}, {c.x + radius / 2, c.y}, {2, ui::faded(text)}}});
  }
  ui::hand_cursor_if(r.hovered);
  ui::hover_text(context, r, kRemove);
  return r;
}

ui::Response erase_button(toolkit::Context& context) {
  const toolkit::Color warning = ui::palette(ui::PaletteRow::Red, ui::effective_app_theme(context));
  // The painter ignores the colour it is offered and uses red. It holds warning by reference, so
  // it must not be kept beyond this call.
  return repair_tool_button(context, "Erase", false, [&](toolkit::Rect square, toolkit::Color) {
    return chrome::icon_shapes(chrome::IconKind::Eraser, square, ui::faded(warning));
  });
}

}  // namespace tolvarine::client::bar_fixer
