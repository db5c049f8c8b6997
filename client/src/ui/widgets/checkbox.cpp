/*
 * Draws checkboxes and radio buttons over areas claimed through add_widget. Each control claims
 * its area first, reads the response, and paints only when both the area and the painter are
 * visible. The checkbox flips the caller's bool itself, while the radio only reports a click and
 * leaves the selection to its caller.
 */
#include "tolvarine/client/ui/widgets/checkbox.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>

#include "tolvarine/client/ui/fonts/definitions.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "tolvarine/client/ui/theme/serif_label.hpp"

namespace tolvarine::client::ui {

using toolkit::Point;

Response themed_checkbox(toolkit::Context& context, bool& checked, const CheckboxLabel& label) {
  const core::AppTheme theme = effective_app_theme(context);
  const auto row = [theme](PaletteRow r) { return faded(palette(r, theme)); };
  constexpr float kBox = 18, kGap = 8;
  const float size = label.size.value_or(13);
  const toolkit::Color text_color = faded(label.color.value_or(palette(PaletteRow::BodyText, theme)));
  const FontSelection serif = label.serif ? serif_font(context, size) : FontSelection{};
  const std::string_view family = serif.serif ? kSerif : std::string_view{};
  const TextLines lines = wrap_text(label.text, size, ImGui::GetContentRegionAvail().x - kBox - kGap, serif.font);
  // An empty label counts as height 0, so the 18-point box alone sets the height of the row.
  const float label_height = label.text.empty() ? 0 : lines.extent.y;
  const Point extent{lines.extent.x + kBox + kGap, std::max(label_height, kBox)};
  const std::string key = "##checkbox" + label.text;
  Response r = add_widget(key, extent, Sense::Click);
  // The flip comes before the visibility return and before painting, so the box shows its new
  // state in the same frame. MarkItemEdited lets ImGui's own item-edited queries see the change.
  if (r.clicked) {
    checked = !checked;
    r.changed = true;
    ImGui::MarkItemEdited(r.id);
  }
  if (!r.visible) return r;
  const float a = animate_bool(context, r.id, checked);
  if (!painter_visible()) return r;
  const float left = r.rect.left, top = r.rect.top + (r.rect.height() - kBox) / 2;
  const toolkit::Rect box{left, top, left + kBox, top + kBox};
  const toolkit::Color fill = row(checked ? PaletteRow::Accent : PaletteRow::CardSurface);
  const toolkit::Color outline = row(checked || r.hovered ? PaletteRow::Accent : PaletteRow::Border);
  context.paint({toolkit::RectShape{box, {4, 4, 4, 4}, fill, {1, outline}}});
  // The tick is two strokes, each taking half of the animation: at a = 0.25 half of the short
  // stroke is drawn, at 0.75 the short one is whole and half of the long one follows it.
  if (a > 0) {
    const toolkit::Stroke tick{2, row(PaletteRow::OnAccentText)};
    const Point p1{left + 0.24f * kBox, top + 0.53f * kBox}, p2{left + 0.43f * kBox, top + 0.72f * kBox},
        p3{left + 0.77f * kBox, top + 0.30f * kBox};
    const auto along = [](Point from, Point to, float f) {
      return Point{from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f};
    };
    context.paint({toolkit::LineShape{p1, along(p1, p2, std::min(2 * a, 1.0f)), tick}});
    if (a > 0.5f) context.paint({toolkit::LineShape{p2, along(p2, p3, 2 * (a - 0.5f)), tick}});
  }
  if (!label.text.empty()) {
    const float cy = (r.rect.top + r.rect.bottom) / 2;
    paint_lines_in(context, lines, {left + kBox + kGap, cy - label_height / 2}, size, text_color, family);
  }
  return r;
}

Response themed_checkbox_enabled(toolkit::Context& context, bool& checked, const CheckboxLabel& label, bool enabled) {
  // Called even when enabled, so that EndDisabled has its partner. Passing false does not lift a
  // disabled block opened further out.
  ImGui::BeginDisabled(!enabled);
  Response r = themed_checkbox(context, checked, label);
  ImGui::EndDisabled();
  return r;
}

bool themed_radio(toolkit::Context& context, std::string_view label, bool selected, float width) {
  // Taken before add_widget moves the cursor on, since the circle and the text are placed from it.
  const ImVec2 at = ImGui::GetCursorScreenPos();
  const Response r = add_widget(label, {width, 22}, Sense::Click);
  if (r.visible && painter_visible()) {
    const toolkit::Color accent = faded(palette(context, PaletteRow::Accent));
    const Point centre{at.x + 8, at.y + 11};
    context.paint(
        {toolkit::CircleShape{centre, 7, {}, {1.5f, selected ? accent : faded(palette(context, PaletteRow::Border))}}});
    if (selected) context.paint({toolkit::CircleShape{centre, 3.5f, accent, {}}});
    const TextLines lines = wrap_text(label, 13, 0);
    paint_lines(context, lines, {at.x + 24, at.y + (22 - lines.extent.y) / 2}, 13,
                faded(palette(context, PaletteRow::BodyText)));
  }
  hand_cursor_if(r.hovered);
  return r.clicked;
}

}  // namespace tolvarine::client::ui
