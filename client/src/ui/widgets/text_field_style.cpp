/*
 * Builds the look of text fields from the theme's palette. The compact style starts from the
 * normal one and changes only the rounding, from 12 to 6, so a new colour reaches both.
 */
#include "tolvarine/client/ui/widgets/text_field_style.hpp"

#include "tolvarine/client/ui/theme/palette.hpp"

namespace tolvarine::client::ui {

TextFieldStyle text_field_style(core::AppTheme theme) {
  const auto row = [theme](PaletteRow r) { return palette(r, theme); };
  TextFieldStyle s;
  s.fill = row(PaletteRow::DeepPanel);
  s.inactive = {1, row(PaletteRow::Border)};
  s.hovered = {1, row(PaletteRow::Accent)};
  s.active = {1, row(PaletteRow::AccentHover)};
  s.selection = {1, row(PaletteRow::Accent)};
  s.rounding = 12;
  return s;
}

TextFieldStyle compact_text_field_style(core::AppTheme theme) {
  TextFieldStyle s = text_field_style(theme);
  s.rounding = 6;
  return s;
}

}  // namespace tolvarine::client::ui
