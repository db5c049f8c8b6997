/*
 * Lays out and paints captions, list rows and card titles in the colours of the current theme, and
 * supplies colours and hint styles to go with them. The widgets painted here take their place
 * through add_widget, which gives back a rectangle, and paint into it only if the painter is
 * visible. Selection and enabling come in from the caller and clicks go back in the Response, so
 * nothing is kept here between frames.
 */
#include "tolvarine/client/ui/widgets/library_widgets.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "tolvarine/base/unicode.hpp"
#include "tolvarine/client/ui/fonts/definitions.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/grain.hpp"
#include "tolvarine/client/ui/theme/text_widgets.hpp"

namespace tolvarine::client::ui {

using toolkit::Color;
using toolkit::Point;
using toolkit::Rect;

// Puts a thin space between code points, not bytes, and none at either end: "ABC" grows from 3
// bytes to 9, as U+2009 takes 3 in UTF-8. A single letter or an empty text gains nothing.
std::string letter_spaced(std::string_view text) {
  std::string out;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const char32_t c = base::next_scalar(text, pos);
    if (!out.empty()) base::append_utf8(out, U'\u2009');
    base::append_utf8(out, c);
  }
  return out;
}

Rect caption_chip(toolkit::Context& context, std::string_view text) {
  constexpr float kIndent = 8, kSize = 11;
  const core::AppTheme theme = effective_app_theme(context);
  const std::string spaced = letter_spaced(text);
  const Point extent = text_extent(spaced, kSize);
  // The indent, then the caption on the same row, centred on it.
  ImGui::Dummy(ImVec2(kIndent, extent.y));
  ImGui::SameLine(0, 0);
  // The pill lies under the caption but is measured from the caption's rectangle, which is known
  // only once the item is added. The slot keeps its place in the paint order until then, and stays
  // unfilled in the other themes.
  toolkit::ShapeSlot background = context.reserve_slot();
  const Response caption = add_widget(spaced.empty() ? std::string_view("##caption") : spaced, extent, Sense::Hover);
  // A clipped caption gives an empty rectangle, not its place in the layout.
  if (!caption.visible) return {};
  const Rect& rect = caption.rect;
  if (!painter_visible()) return rect;
  if (theme == core::AppTheme::Spruce) {
    // Reaches 8 to the left, just over the indent left free above.
    const Rect pill{rect.left - 8, rect.top - 4, rect.right + 8, rect.bottom + 4};
    // Half the height rounds the ends fully: a caption 13 high gives a pill of 21 and a radius of
    // 10.5. Taller pills stop at 12.
    const float radius = std::min(pill.height() / 2, 12.0f);
    const toolkit::CornerRadius round{radius, radius, radius, radius};
    // The order counts: the fill, the grain on it, the highlight, and the border last so that it
    // lies over the others. The highlight stops a radius short of each end, where the top edge
    // begins to curve.
    toolkit::CompositeShape shapes;
    shapes.shapes.push_back({toolkit::RectShape{pill, round, {250, 245, 237, 255}, {}}});
    for (auto& g : ui::paint_grain_strokes(pill, radius, 0, {1.0f, true, false, false}))
      shapes.shapes.push_back(std::move(g));
    shapes.shapes.push_back({toolkit::LineShape{{pill.left + radius, pill.top + 1},
                                                {pill.right - radius, pill.top + 1},
                                                {1, toolkit::premultiplied(110, 110, 110, 40)}}});
    shapes.shapes.push_back({toolkit::RectShape{pill, round, {}, {1, {216, 200, 176, 255}}}});
    context.fill_slot(background, {std::move(shapes)});
  }
  paint_text(context, {rect.left, rect.top}, spaced, kSize, palette(PaletteRow::Accent, theme));
  return rect;
}

HintText serif_hint_text(toolkit::Context& context, std::string_view text) {
  HintText hint;
  hint.text = std::string(text);
  hint.color = palette(context, PaletteRow::MutedText);
  // Italic serif comes first, then upright serif; with neither, family keeps its default.
  if (context.family(std::string(kSerifItalic))) hint.family = std::string(kSerifItalic);
  else if (serif_font(context, hint.size).serif) hint.family = std::string(kSerif);
  return hint;
}

// Dark themes get a translucent accent through which the background shows. The others get an
// opaque colour 14 percent of the way from card to accent: a channel of 250 with an accent of 150
// gives 236.
Color list_row_selected_fill(core::AppTheme theme) {
  const Color accent = palette(PaletteRow::Accent, theme);
  if (is_dark(theme)) return toolkit::premultiplied(accent.r, accent.g, accent.b, 45);
  const Color card = palette(PaletteRow::CardSurface, theme);
  auto blend = [](std::uint8_t c, std::uint8_t a) {
    return static_cast<std::uint8_t>(std::clamp(std::lround(c + (a - c) * 0.14), 0L, 255L));
  };
  return {blend(card.r, accent.r), blend(card.g, accent.g), blend(card.b, accent.b), 255};
}

Response themed_list_row(toolkit::Context& context, std::string_view label, bool selected, float width) {
  const core::AppTheme theme = effective_app_theme(context);
  const auto row = [theme](PaletteRow r) { return palette(r, theme); };
  // Zero, negative and NaN widths all mean the rest of the line.
  if (!(width > 0)) width = ImGui::GetContentRegionAvail().x;
  // Painted even while clipped away: the draw list clips it, and a window
  // sizing itself in its first frame still holds its rows.
  Response r = add_widget(label, {width, 34}, Sense::Click);
  hand_cursor_if(r.hovered);
  if (!painter_visible()) return r;
  const bool dark = is_dark(theme);
  Color fill{}, text = row(PaletteRow::BodyText);
  toolkit::Stroke outline{};
  // Selection is tested first, so hovering does not change the look of a selected row.
  if (selected) {
    fill = list_row_selected_fill(theme);
    outline = {1, row(PaletteRow::Accent)};
    text = row(dark ? PaletteRow::AccentHover : PaletteRow::Accent);
  } else if (r.hovered) {
    fill = row(PaletteRow::Panel);
    outline = {1, row(PaletteRow::Border)};
    text = row(PaletteRow::StrongText);
  }
  const toolkit::Rect& b = r.rect;
  const float cy = (b.top + b.bottom) / 2;
  if (selected || r.hovered) context.paint({toolkit::RectShape{b, {8, 8, 8, 8}, fill, outline}});
  if (selected)
    context.paint({toolkit::RectShape{
        {b.left + 4, cy - 7, b.left + 7, cy + 7}, {1.5f, 1.5f, 1.5f, 1.5f}, row(PaletteRow::Accent), {}}});
  const toolkit::Point extent = text_extent(label, 14);
  // A selected row's text starts 3 further right, clear of the bar that ends 7 from the edge.
  context.paint(
      {toolkit::TextShape{{b.left + (selected ? 15.0f : 12.0f), cy - extent.y / 2}, std::string(label), 14, text}});
  return r;
}

PaletteColours palette_colours(core::AppTheme theme) {
  PaletteColours out;
  // Picks the theme's column and keeps the table's row order.
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = ThemePalette[i][theme_index(theme)];
  return out;
}

void card_title_row(toolkit::Context& context, std::string_view title, const CardIconPainter& icon) {
  const core::AppTheme theme = effective_app_theme(context);
  const Response box = add_widget("card_title_icon", {26, 26}, Sense::Hover);
  if (box.visible && painter_visible() && icon) icon(context, box.rect, palette_colours(theme));
  ImGui::SameLine(0, 8);
  // The title centred on the icon's row.
  const toolkit::Point extent = text_extent(title, 17);
  // With a title 20 high this is 3 below the icon's top.
  ImGui::SetCursorScreenPos(ImVec2(ImGui::GetCursorScreenPos().x, box.rect.top + (26 - extent.y) / 2));
  (void)text_label(context, title, 17, palette(PaletteRow::StrongText, theme));
  // Goes back to the left edge, below whichever of icon and title reaches lower; otherwise what
  // follows could start beside the icon.
  ImGui::SetCursorScreenPos(ImVec2(box.rect.left, std::max(box.rect.bottom, ImGui::GetCursorScreenPos().y)));
  space(4);
}

Response enabled_pill_button(toolkit::Context& context, bool enabled, std::string_view label) {
  ImGui::BeginDisabled(!enabled);
  Response r = small_glow_pill(context, label);
  ImGui::EndDisabled();
  // The disabled scope covers only the button's own call; clearing the flag here makes sure that a
  // disabled button reports no click.
  if (!enabled) r.clicked = false;
  return r;
}

}  // namespace tolvarine::client::ui
