#include "tolvarine/client/ui/widgets/icon_buttons.hpp"

#include "tolvarine/client/paint/icons.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"

namespace tolvarine::client::ui {

Response round_icon_button(toolkit::Context& context, std::string_view key, const IconPainter& icon,
                           toolkit::Color color, float side) {
  const Response r = add_widget(key, {side, side}, Sense::Click);
  hand_cursor_if(r.hovered);
  if (!r.visible || !painter_visible()) return r;
  if (r.hovered) {
    const toolkit::Color tint = palette(PaletteRow::AccentTint, effective_app_theme(context));
    context.paint({toolkit::CircleShape{center(r.rect), side / 2, tint, {}}});
  }
  if (icon) icon(context, r.rect, color);
  return r;
}

Response close_cross_button(toolkit::Context& context, std::string_view key) {
  const toolkit::Color muted = palette(PaletteRow::MutedText, effective_app_theme(context));
  return round_icon_button(context, key, paint::paint_cross_icon, muted, 34);
}

}  // namespace tolvarine::client::ui
