/*
 * Draws a round button with a painted glyph and returns its response, so the caller acts on the
 * click. The widget is added before anything is painted, and its hover state then picks the
 * colours for the theme.
 */
#include "tolvarine/client/screens/rooms/round_button.hpp"

#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"

namespace tolvarine::client::screens {
using toolkit::Color;
using ui::PaletteRow;

ui::Response round_icon_button(toolkit::Context& context, std::string_view key, const GlyphPainter& glyph,
                               Color glyph_color, float side) {
  ui::Response r = ui::add_widget(key, {side, side}, ui::Sense::Click);
  if (!r.visible) return r;
  ui::hand_cursor_if(r.hovered);
  // With no visible painter the drawing is skipped, but the response is still returned in full.
  if (!ui::painter_visible()) return r;
  const core::AppTheme theme = ui::effective_app_theme(context);
  const auto row = [theme](PaletteRow p) { return ui::palette(p, theme); };
  Color fill, border;
  if (ui::is_dark(theme)) {
    fill = row(PaletteRow::DeepPanel);
    border = row(r.hovered ? PaletteRow::Border : PaletteRow::StrongBorder);
    // Hovering replaces the caller's glyph colour with the theme's accent.
    if (r.hovered) glyph_color = row(PaletteRow::AccentHover);
  } else {
    fill = row(r.hovered ? PaletteRow::Panel : PaletteRow::CardSurface);
    border = row(r.hovered ? PaletteRow::Accent : PaletteRow::Border);
    if (r.hovered) glyph_color = row(PaletteRow::Accent);
  }
  const toolkit::Point c = ui::center(r.rect);
  context.paint({toolkit::CircleShape{c, side / 2, fill, {}}});
  context.paint({toolkit::CircleShape{c, side / 2, {}, {1, border}}});
  // Half the side of the glyph's square: a button 40 wide gives 11.6, so a 23.2 square around the
  // centre.
  const float h = 0.29f * side;
  if (glyph) glyph(context, {c.x - h, c.y - h, c.x + h, c.y + h}, glyph_color);
  return r;
}

}  // namespace tolvarine::client::screens
