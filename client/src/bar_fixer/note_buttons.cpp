/*
 * Draws the bar card's buttons for erasing, removing, playing a note and choosing a glyph. Each
 * places its widget first, then paints its face by hand only if it is visible, and returns the
 * Response for the caller to act on. Those that can be disabled wrap all of this in BeginDisabled
 * and EndDisabled, which must stay paired on every path. No state is held here: the hover fade is
 * kept by the context under the widget's id.
 */
#include "tolvarine/client/bar_fixer/note_buttons.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include "tolvarine/client/chrome/buttons/rail_button.hpp"
#include "tolvarine/client/chrome/buttons/repair_buttons.hpp"
#include "tolvarine/client/paint/ink_text.hpp"
#include "tolvarine/client/ui/icons/rail_icons.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "tolvarine/client/ui/widgets/hover_text.hpp"

namespace tolvarine::client::bar_fixer {
namespace {

using toolkit::Color;
using toolkit::Shape;
using ui::PaletteRow;

constexpr Color kNearWhite = toolkit::rgb(251, 247, 238);
// A code point from the private use area, which has this meaning only in a SMuFL font, so it is
// drawn with "smufl".
constexpr char kQuarterNote[] = "\uE1D5";

Shape filled(std::vector<base::Point> points, Color color) {
  toolkit::PathShape path;
  path.closed = true;
  path.fill = color;
  path.points = std::move(points);
  return {std::move(path)};
}

// The pill of the bar card's buttons at the cursor: its fill darkening with
// the hover, its rectangle kept under the label.
ui::Response card_pill(toolkit::Context& context, std::string_view label, toolkit::Point size,
                       const chrome::RepairButtonColors& colors) {
  // Paints only the background. Callers draw their icon after this returns, so that it lies on top
  // of the fill.
  const ui::Response r = ui::add_widget(label, size, ui::Sense::Click);
  chrome::remember_button_rect(context, label, r.rect);
  const float hover = ui::animate_bool(context, ImHashStr("hover", 0, r.id), r.hovered, 0.12f);
  ui::hand_cursor_if(r.hovered);
  if (r.visible && ui::painter_visible())
    context.paint({toolkit::RectShape{r.rect,
                                      {11, 11, 11, 11},
                                      ui::faded(chrome::scaled_color(colors.fill, 1 - 0.12f * hover)),
                                      {1, ui::faded(colors.outline)}}});
  return r;
}

}  // namespace

ui::Response erase_button(toolkit::Context& context, bool enabled) {
  const Color warning = ui::palette(context, PaletteRow::Red);
  ImGui::BeginDisabled(!enabled);
  // The colour handed in by the tool button is ignored in favour of the warning red, which is
  // captured by value.
  const ui::Response r = chrome::repair_tool_button(context, "Erase", false, [warning](toolkit::Rect square, Color) {
    return ui::icon_shapes(ui::IconKind::Eraser, square, ui::faded(warning));
  });
  ImGui::EndDisabled();
  return r;
}

ui::Response remove_button(toolkit::Context& context, std::string_view key, bool enabled) {
  const Color text = ui::palette(context, PaletteRow::BodyText);
  ImGui::BeginDisabled(!enabled);
  // Several of these buttons can share the label "Remove", so the key goes into the id to tell
  // them apart. Keys must differ within one parent. Both ends of the key are passed because a
  // string_view need not end in a null character.
  ImGui::PushID(key.data(), key.data() + key.size());
  const ui::Response r = ui::add_widget("Remove", {20, 20}, ui::Sense::Click);
  ImGui::PopID();
  chrome::remember_button_rect(context, "Remove", r.rect);
  // Since r.id includes the key, hovering one button doesn't fade the others.
  const float hover = ui::animate_bool(context, ImHashStr("hover", 0, r.id), r.hovered, 0.12f);
  ui::hand_cursor_if(r.hovered);
  if (r.visible && ui::painter_visible()) {
    const base::Point c = ui::center(r.rect);
    const float radius = 10;
    // The disc behind the minus runs from 12 to 32 percent opaque: 255 * 0.12 + 0.5 is cut to 31
    // at rest, and 255 * 0.32 + 0.5 to 82 at full hover.
    const auto alpha = static_cast<std::uint8_t>(255 * (0.12f + 0.2f * hover) + 0.5f);
    context.paint({toolkit::CircleShape{c, radius, ui::faded(ui::with_alpha(text, alpha)), {}}});
    context.paint({toolkit::CircleShape{c, radius, {}, {1, ui::faded(text)}}});
    // The minus is as long as the radius, from 5 left of the centre to 5 right of it.
    context.paint({toolkit::LineShape{{c.x - radius / 2, c.y}, {c.x + radius / 2, c.y}, {2, ui::faded(text)}}});
  }
  ui::hover_text(context, r, "Remove");
  ImGui::EndDisabled();
  return r;
}

ui::Response play_note_button(toolkit::Context& context, bool enabled) {
  const core::AppTheme theme = ui::effective_app_theme(context);
  ImGui::BeginDisabled(!enabled);
  // The face is drawn rather than measured, so the size is fixed, and the offsets below are chosen
  // for a width of 40.
  const ui::Response r = card_pill(context, "Play this note", {40, 22},
                                   chrome::repair_button_colors(ui::current_app_theme(context), false));
  if (r.visible && ui::painter_visible()) {
    const Color muted = ui::faded(ui::palette(PaletteRow::MutedText, theme));
    // The triangle is placed around x, 13 in from the left edge, and reaches from 9.85 to 17.05.
    // The note is anchored at 28, clear of the triangle.
    const float x = r.rect.left + 13, y = ui::center(r.rect).y;
    context.paint(filled({{x - 3.15f, y - 4.5f}, {x + 4.05f, y}, {x - 3.15f, y + 4.5f}}, muted));
    paint::text_ink_anchored(context, nullptr, x + 15, y, {}, kQuarterNote, {18, "smufl"}, muted);
  }
  // Called before EndDisabled, so the hover text is handled under the same disabled state as the
  // button.
  ui::hover_text(context, r, "Play this note. Press again for the next one.");
  ImGui::EndDisabled();
  return r;
}

// The label serves as the widget's id and its hover text, while the glyph is only painted. Two
// buttons may therefore share a glyph but need different labels. The size changes the glyph alone,
// and the pill stays 28 by 22.
ui::Response glyph_button(toolkit::Context& context, std::string_view label, std::string_view glyph, float size,
                          bool selected) {
  const chrome::RepairButtonColors colors = chrome::repair_button_colors(ui::current_app_theme(context), selected);
  const ui::Response r = card_pill(context, label, {28, 22}, colors);
  if (r.visible && ui::painter_visible()) {
    const base::Point c = ui::center(r.rect);
    paint::text_ink_anchored(context, nullptr, c.x, c.y, {}, glyph, {size, "smufl"}, ui::faded(colors.icon));
  }
  ui::hover_text(context, r, label);
  return r;
}

}  // namespace tolvarine::client::bar_fixer
