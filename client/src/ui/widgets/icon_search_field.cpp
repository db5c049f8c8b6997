/*
 * Puts an icon, a hint and an outline around the bidirectional text field. An IconSearchLook
 * carries the measures and colours; the two shorter ways in fill one and pass it to the first
 * function, which runs the text field and then paints on top of it. The text belongs to the caller
 * and is handed to the field for editing.
 */
#include "tolvarine/client/ui/widgets/icon_search_field.hpp"

#include <imgui.h>

#include <algorithm>

#include "tolvarine/client/ui/bidi/search_field.hpp"
#include "tolvarine/client/ui/fonts/definitions.hpp"
#include "tolvarine/client/ui/icons/icons.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "tolvarine/client/ui/theme/text_widgets.hpp"
#include "tolvarine/client/ui/widgets/library_widgets.hpp"

namespace tolvarine::client::ui {

using ui::PaletteRow;

ui::Response icon_search_field(toolkit::Context& context, const IconSearchLook& look, float width, std::string& text,
                               std::string_view hint, const IconPainter& icon) {
  ui::SearchFieldInputs in;
  in.font = look.font;
  in.size = look.size;
  in.fixed_id = look.fixed_id;
  in.width = width;
  in.height = look.height;
  // The hint below uses the same inset, so typed text begins where the hint stood.
  in.margin_x = look.text_left;
  in.margin_y = 2;
  // The field's colours and corners stay inside its own scope.
  in.style = [&] {
    // Three colours and two style variables are pushed here and popped once the field has
    // returned, so the counts there must follow any change here. One fill for all three states
    // keeps the background the same under the pointer and while typing.
    const ImVec4 fill = ui::style_color(look.field.fill);
    ImGui::PushStyleColor(ImGuiCol_FrameBg, fill);
    ImGui::PushStyleColor(ImGuiCol_FrameBgHovered, fill);
    ImGui::PushStyleColor(ImGuiCol_FrameBgActive, fill);
    ImGui::PushStyleVar(ImGuiStyleVar_FrameRounding, look.field.rounding);
    ImGui::PushStyleVar(ImGuiStyleVar_FrameBorderSize, 0);
  };
  // Taken before the field moves the cursor, as the response's rectangle is built from it.
  const ImVec2 at = ImGui::GetCursorScreenPos();
  const ui::SearchFieldResponse field = ui::bidi_search_field(context, in, text);
  ImGui::PopStyleVar(2);
  ImGui::PopStyleColor(3);
  // id and clicked are not carried over from the field and keep their defaults.
  ui::Response r;
  r.rect = {at.x, at.y, at.x + width, at.y + look.height};
  r.visible = true;
  r.changed = field.changed;
  r.focused = field.focused;
  r.hovered = field.hovered;
  if (!ui::painter_visible()) return r;
  const float r_corner = look.field.rounding;
  if (look.outlined)
    context.paint({toolkit::RectShape{
        r.rect, {r_corner, r_corner, r_corner, r_corner}, {}, look.field.outline(r.hovered, r.focused)}});
  // The hint over the empty field, where its text would begin.
  if (text.empty() && !hint.empty()) {
    // The height centres the hint: a text 16 high in a field of 28 starts 6 below the top.
    const float height = context.lay_out_text(hint, look.size, look.hint_family).layout.height();
    context.paint({toolkit::TextShape{{r.rect.left + look.text_left, (r.rect.top + r.rect.bottom - height) / 2},
                                      std::string(hint),
                                      look.size,
                                      look.hint_color,
                                      look.hint_family}});
  }
  if (icon) {
    const float half = look.icon_side / 2, cx = r.rect.left + look.icon_centre_x, cy = ui::center(r.rect).y;
    icon(context, {cx - half, cy - half, cx + half, cy + half}, look.icon_color);
  }
  return r;
}

// Takes the hint's colour and the field's style from the theme and leaves the rest, the icon's
// colour included, at the look's defaults.
ui::Response icon_search_field(toolkit::Context& context, float width, std::string& text, std::string_view hint,
                               const IconPainter& icon) {
  const core::AppTheme theme = ui::effective_app_theme(context);
  IconSearchLook look;
  look.hint_color = ui::palette(PaletteRow::MutedText, theme);
  look.field = ui::text_field_style(theme);
  return icon_search_field(context, look, width, text, hint, icon);
}

ui::Response room_search_field(toolkit::Context& context, std::string_view id, float width, std::string& text,
                               std::string_view hint, const IconPainter& icon) {
  const core::AppTheme theme = ui::effective_app_theme(context);
  const ui::FontSelection font = ui::serif_font(context, 12.5f);
  IconSearchLook look;
  look.font = font.font;
  look.size = font.size;
  look.height = 28;
  look.text_left = 24;
  look.icon_side = 12;
  // The icon covers 7 to 19 from the left edge, which leaves 5 free before the text at 24.
  look.icon_centre_x = 13;
  look.icon_color = ui::palette(PaletteRow::MutedText, theme);
  const ui::HintText hint_look = ui::serif_hint_text(context, hint);
  look.hint_color = hint_look.color;
  look.hint_family = hint_look.family;
  look.field = ui::compact_text_field_style(theme);
  // Must come after the whole style is assigned, which would overwrite the fill.
  look.field.fill = ui::palette(PaletteRow::Field, theme);
  look.outlined = false;
  look.fixed_id = std::string(id);
  return icon_search_field(context, look, width, text, hint, icon);
}

// Adapts the icon's centre and size to a function that takes a rectangle. The size is the width
// alone, so the rectangle is expected to be square.
void search_icon(toolkit::Context& context, toolkit::Rect square, toolkit::Color color) {
  ui::paint_search_icon(context, ui::center(square), square.right - square.left, color);
}

}  // namespace tolvarine::client::ui
