/*
 * Draws round buttons with an icon in the middle, coloured by the theme and by whether the pointer
 * is over them; the close button is the same one with a cross.
 */
#include "tolvarine/client/ui/widgets/icon_buttons.hpp"

#include "tolvarine/client/ui/icons/icons.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"

namespace tolvarine::client::ui {
using toolkit::Color;

Response round_icon_button(toolkit::Context& context, std::string_view key, const IconPainter& glyph, Color glyph_color,
                           float side) {
  Response r = add_widget(key, {side, side}, Sense::Click);
  if (!r.visible) return r;
  hand_cursor_if(r.hovered);
  if (!painter_visible()) return r;
  const core::AppTheme theme = effective_app_theme(context);
  const auto row = [theme](PaletteRow p) { return palette(p, theme); };
  Color fill, border;
  if (is_dark(theme)) {
    fill = row(PaletteRow::DeepPanel);
    border = row(r.hovered ? PaletteRow::Border : PaletteRow::StrongBorder);
    // Hovering replaces the caller's colour, here and in the light themes, so the colour passed in
    // shows only at rest.
    if (r.hovered) glyph_color = row(PaletteRow::AccentHover);
  } else {
    fill = row(r.hovered ? PaletteRow::Panel : PaletteRow::CardSurface);
    border = row(r.hovered ? PaletteRow::Accent : PaletteRow::Border);
    if (r.hovered) glyph_color = row(PaletteRow::Accent);
  }
  const toolkit::Point c = center(r.rect);
  context.paint({toolkit::CircleShape{c, side / 2, fill, {}}});
  context.paint({toolkit::CircleShape{c, side / 2, {}, {1, border}}});
  // Half the side of the icon's square, 9.86 for a button of 34. The square's corners lie 0.41 of
  // the side from the centre, inside the circle's 0.5.
  const float h = 0.29f * side;
  if (glyph) glyph(context, {c.x - h, c.y - h, c.x + h, c.y + h}, glyph_color);
  return r;
}

Response close_cross_button(toolkit::Context& context, std::string_view key) {
  const toolkit::Color muted = palette(context, PaletteRow::MutedText);
  return round_icon_button(context, key, ui::paint_cross_icon, muted, 34);
}

}  // namespace tolvarine::client::ui
