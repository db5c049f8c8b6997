/*
 * Paints the rows that lists and panels are built from: pills, tool checklist rows and section
 * headings. Each one claims an area with add_widget, then paints its parts around the vertical
 * middle of the returned rect. Clicks are only reported in the response, so the caller owns what
 * is selected or ticked and passes it in again on the next frame. A checklist row takes its texts
 * and its colours from two separate lookups before it paints.
 */
#include "tolvarine/client/ui/widgets/controls.hpp"

#include <imgui.h>
#include <imgui_internal.h>
#include <algorithm>
#include <string>

#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "tolvarine/client/ui/widgets/library_widgets.hpp"

namespace tolvarine::client::ui {

using toolkit::Color;
using ui::PaletteRow;

// Only builds the description of a button and paints nothing. The label is copied, so the view
// need not outlive the call.
ui::TextButton themed_text_button(std::string_view label, const ui::ButtonStyle& style) {
  return {std::string(label), style, 17, {0, 34}};
}

// The label is also the widget's id source, so rows with equal labels need an ImGui id pushed
// around each, as run_dropdown does with the row index. Selection is tested before hover, so a
// selected pill looks the same under the mouse.
ui::Response labelled_pill(toolkit::Context& context, std::string_view label, bool selected) {
  const core::AppTheme theme = ui::effective_app_theme(context);
  const auto row = [theme](PaletteRow r) { return ui::palette(r, theme); };
  const float width = ImGui::GetContentRegionAvail().x;
  ui::Response r = ui::add_widget(label, {width, 28}, ui::Sense::Click);
  if (!r.visible) return r;
  ui::hand_cursor_if(r.hovered);
  if (!ui::painter_visible()) return r;
  Color fill{}, text = row(PaletteRow::BodyText);
  toolkit::Stroke outline{};
  if (selected) {
    fill = row(PaletteRow::AccentTint);
    outline = {1, row(PaletteRow::Accent)};
    text = row(PaletteRow::Accent);
  } else if (r.hovered) {
    fill = row(PaletteRow::Panel);
    outline = {1, row(PaletteRow::Border)};
    text = row(PaletteRow::StrongText);
  }
  const toolkit::Rect& b = r.rect;
  context.paint({toolkit::RectShape{b, {6, 6, 6, 6}, fill, outline}});
  const toolkit::Point extent = ui::text_extent(label, 12.5f);
  const float cy = (b.top + b.bottom) / 2;
  context.paint({toolkit::TextShape{{b.left + 10, cy - extent.y / 2}, std::string(label), 12.5f, text}});
  if (selected)
    context.paint({toolkit::PathShape{{{b.right - 18.5f, cy}, {b.right - 15.5f, cy + 3}, {b.right - 9.5f, cy - 3.5f}},
                                      false,
                                      {},
                                      {1.6f, row(PaletteRow::Accent)}}});
  return r;
}

namespace {

// The swatch with a check of the fretboard's row, in the 14-point square:
// a rounded swatch in a faint tint of `color` with its outline, and a
// check across it.
void swatch_with_check(toolkit::Context& context, toolkit::Rect square, Color color) {
  const toolkit::Rect swatch{square.left + 1, square.top + 1, square.right - 1, square.bottom - 1};
  context.paint({toolkit::RectShape{swatch, {3, 3, 3, 3}, ui::with_alpha(color, 56), {1.2f, color}}});
  const float cy = (square.top + square.bottom) / 2;
  // The low corner is shared by both strokes so that they meet. In a 14-point square the check
  // runs from (3.5, 7) through (5.5, 10.5) to (10.5, 3.5).
  const toolkit::Point low{square.left + 5.5f, square.bottom - 3.5f};
  context.paint({toolkit::LineShape{{square.left + 3.5f, cy}, low, {1.5f, color}}});
  context.paint({toolkit::LineShape{low, {square.right - 3.5f, square.top + 3.5f}, {1.5f, color}}});
}

// The row's glyph, name and shortcut letter of a tool; an empty glyph
// stands for the painted fretboard, an empty name for a tool without one.
struct ChecklistLook {
  std::string_view glyph, name, letter;
};
// The views point at string literals, so the result may be kept for as long as the caller likes.
ChecklistLook checklist_look(core::Tool tool) {
  switch (tool) {
    case core::Tool::Eraser: return {"\u2702", "Eraser", "E"};
    case core::Tool::Text: return {"\U0001F524", "Text", "T"};
    case core::Tool::Barre: return {"\u03B2", "Barre", "B"};
    case core::Tool::Comment: return {"\U0001F4AC", "Comment", "C"};
    case core::Tool::Mover: return {"\u2196", "Mover", "V"};
    case core::Tool::Audio: return {"\U0001F50A", "Audio", "A"};
    case core::Tool::ZelkStamp: return {"\u270B", "ZELK", "S"};
    case core::Tool::LhStamp: return {"1", "LH", "F"};
    case core::Tool::StringStamp: return {"\u25CE", "String", "N"};
    case core::Tool::Ligado: return {"~", "Ligado", "L"};
    case core::Tool::FretboardDiagram: return {"", "Fretboard", "G"};
    case core::Tool::NotationStamp: return {"\U0001D110", "Notation", "M"};
    // Any other tool gets a question mark and no name or letter; the row then skips those two
    // texts.
    default: return {"?", "", ""};
  }
}

}  // namespace

// Picks a row's colours from theme, tick and hover. DarkRosewood has fixed colours of its own and
// returns early; the other themes go through the palette. Hover beats the tick for the background,
// and only hover sets background_stroke. For example, a ticked and hovered DarkRosewood row takes
// the hover background but a gold glyph and name, because those two look at both flags.
ToolChecklistColours tool_checklist_colours(core::AppTheme theme, bool ticked, bool hovered) {
  ToolChecklistColours c;
  if (theme == core::AppTheme::DarkRosewood) {
    const Color muted{150, 142, 132, 255}, light{242, 221, 184, 255}, gold{232, 182, 101, 255};
    if (hovered) {
      c.background = Color{51, 42, 32, 140};
      c.background_stroke = Color{90, 74, 56, 255};
    } else if (ticked) {
      c.background = Color{24, 19, 13, 100};
    }
    c.box_fill = ticked ? Color{74, 58, 32, 255} : Color{20, 17, 16, 255};
    c.box_stroke = ticked ? Color{220, 190, 140, 255} : hovered ? Color{90, 74, 56, 255} : Color{46, 39, 33, 255};
    c.tick = Color{245, 225, 180, 255};
    c.glyph = ticked ? (hovered ? gold : Color{210, 160, 92, 255}) : (hovered ? light : muted);
    c.name = ticked ? (hovered ? gold : light) : (hovered ? Color{237, 228, 214, 255} : muted);
    c.letter = hovered ? light : muted;
    return c;
  }
  const auto row = [theme](PaletteRow r) { return ui::palette(r, theme); };
  if (hovered) {
    c.background = row(PaletteRow::Panel);
    c.background_stroke = row(PaletteRow::Border);
  } else if (ticked) {
    c.background = row(PaletteRow::Panel);
  }
  c.box_fill = row(ticked ? PaletteRow::Accent : PaletteRow::CardSurface);
  c.box_stroke = row(ticked ? PaletteRow::AccentHover : PaletteRow::Border);
  c.tick = row(PaletteRow::OnAccentText);
  c.glyph = row(ticked ? (hovered ? PaletteRow::AccentHover : PaletteRow::Accent)
                       : (hovered ? PaletteRow::Accent : PaletteRow::MutedText));
  c.name = row(ticked ? (hovered ? PaletteRow::AccentHover : PaletteRow::Accent)
                      : (hovered ? PaletteRow::Accent : PaletteRow::StrongText));
  c.letter = row(PaletteRow::MutedText);
  return c;
}

ui::Response tool_checklist_row(toolkit::Context& context, core::Tool tool, bool ticked) {
  constexpr float kHeight = 24;
  const ChecklistLook look = checklist_look(tool);
  // In a panel narrower than 240 points the row keeps 240 and runs past the edge rather than
  // squeezing its columns together.
  const float width = std::max(ImGui::GetContentRegionAvail().x, 240.0f);
  // The id comes from the tool's byte, not its name, because every tool that falls to the default
  // look has the same empty name. Two rows for one tool in the same id scope would still share an
  // id.
  ui::Response r = ui::add_widget("tool_checklist_row:" + std::to_string(core::tool_byte(tool)), {width, kHeight},
                                  ui::Sense::Click);
  ui::hand_cursor_if(r.hovered);
  if (!r.visible || !ui::painter_visible()) return r;
  const ToolChecklistColours c = tool_checklist_colours(ui::effective_app_theme(context), ticked, r.hovered);
  const toolkit::Rect& b = r.rect;
  const float cy = (b.top + b.bottom) / 2;
  if (r.hovered || ticked) {
    // The stroke is taken only on hover, matching tool_checklist_colours, which leaves it unset
    // for a row that is merely ticked.
    const toolkit::Stroke stroke = r.hovered ? toolkit::Stroke{1, c.background_stroke} : toolkit::Stroke{};
    context.paint({toolkit::RectShape{b, {4, 4, 4, 4}, c.background, stroke}});
  }
  // The checkbox, 14 points square, 4 points in.
  const toolkit::Rect box{b.left + 4, cy - 7, b.left + 18, cy + 7};
  context.paint({toolkit::RectShape{box, {3, 3, 3, 3}, c.box_fill, {1, c.box_stroke}}});
  if (ticked) {
    const toolkit::Point low{box.left + 5.5f, box.bottom - 3.5f};
    context.paint({toolkit::LineShape{{box.left + 3, cy}, low, {1.5f, c.tick}}});
    context.paint({toolkit::LineShape{low, {box.right - 3, box.top + 3.5f}, {1.5f, c.tick}}});
  }
  // The glyph centred 28 points in, the name from 42, the letter at the end.
  const float glyph_x = b.left + 28;
  if (look.glyph.empty()) {
    // Seven points either way of the glyph's centre make the 14-point square that the swatch
    // expects, in the same colour a text glyph would have.
    swatch_with_check(context, {glyph_x - 7, cy - 7, glyph_x + 7, cy + 7}, c.glyph);
  } else {
    const toolkit::Point extent = ui::text_extent(look.glyph, 12.5f);
    context.paint(
        {toolkit::TextShape{{glyph_x - extent.x / 2, cy - extent.y / 2}, std::string(look.glyph), 12.5f, c.glyph}});
  }
  if (!look.name.empty()) {
    const toolkit::Point extent = ui::text_extent(look.name, 11.5f);
    context.paint({toolkit::TextShape{{b.left + 42, cy - extent.y / 2}, std::string(look.name), 11.5f, c.name}});
  }
  if (!look.letter.empty()) {
    // Measured first so that the letter can end 6 points before the right edge, whatever its
    // width.
    const toolkit::Point extent = ui::text_extent(look.letter, 10);
    context.paint(
        {toolkit::TextShape{{b.right - 6 - extent.x, cy - extent.y / 2}, std::string(look.letter), 10, c.letter}});
  }
  return r;
}

void section_heading(toolkit::Context& context, std::string_view text) {
  const core::AppTheme theme = ui::effective_app_theme(context);
  // This gap of 8, the item spacing and the 18-point area below make up a heading's height.
  // run_dropdown adds up the same numbers to size its list, so a change here must be made there
  // too.
  ImGui::Dummy(ImVec2(0, 8));
  const float width = ImGui::GetContentRegionAvail().x;
  ui::Response r = ui::add_widget(text, {width, 18}, ui::Sense::Hover);
  if (!r.visible || !ui::painter_visible()) return;
  // The spaced text is what gets measured and painted, while the plain text stays the widget's id
  // source.
  const std::string spaced = ui::letter_spaced(text);
  const toolkit::Point extent = ui::text_extent(spaced, 10);
  const float cy = (r.rect.top + r.rect.bottom) / 2;
  context.paint(
      {toolkit::TextShape{{r.rect.left + 10, cy - extent.y / 2}, spaced, 10, ui::palette(PaletteRow::Accent, theme)}});
}

}  // namespace tolvarine::client::ui
