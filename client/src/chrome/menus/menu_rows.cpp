/*
 * Paints popup menu rows over ImGui: clickable entries, separators and submenu entries. They share
 * one width per popup, kept in the context's memory under the window's id; an entry that needs
 * more raises it and asks for another frame, so that rows already laid out catch up.
 * MenuStyleScope, built inside the popup before its rows, applies that width and the styles. ImGui
 * still handles layout, clicks and the opening of submenus, while labels, icons, ticks and
 * chevrons are painted here at fixed offsets from the row's edges.
 */
#include "tolvarine/client/chrome/menus/menu_rows.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>

#include "tolvarine/client/chrome/buttons/rail_button.hpp"
#include "tolvarine/client/ui/texts.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "tolvarine/client/ui/widgets/hover_text.hpp"

namespace tolvarine::client::chrome {
namespace {

using toolkit::Color;
using toolkit::Point;
using toolkit::Rect;
using ui::PaletteRow;

// Shared by plain and submenu entries, whose heights must agree for the rows to line up.
constexpr float kRowHeight = 28;
constexpr float kMinMenuWidth = 220;

toolkit::CornerRadius round_all(float r) { return {r, r, r, r}; }

// The id the popup's width is kept under: its window's.
unsigned area_id() { return ImGui::GetCurrentWindow()->ID; }

}  // namespace

std::string ctrl_shortcut(std::string_view key) { return "Ctrl+" + std::string(key); }

// Looks the width up without creating an entry. Nothing stored gives 0, which the callers'
// std::max then ignores.
float remembered_menu_width(toolkit::Context& context) {
  const float* w = context.memory().find<float>(area_id());
  return w ? *w : 0.0f;
}

// Must run with the popup as the current window, because both the width's key and the cursor are
// taken from that window.
MenuStyleScope::MenuStyleScope(toolkit::Context& context) {
  ImGuiWindow* window = ImGui::GetCurrentWindow();
  // At least the remembered width, and 220.
  const float width = std::max(remembered_menu_width(context), kMinMenuWidth);
  // ImGui sizes an auto-fitting window by the furthest point its contents reach, so moving that
  // point reserves the width before a row exists.
  window->DC.CursorMaxPos.x = std::max(window->DC.CursorMaxPos.x, window->DC.CursorStartPos.x + width);
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(0, 2));
  ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(10, 5));
  ImGui::PushStyleVar(ImGuiStyleVar_FrameRounding, 6);
  ImGui::PushStyleColor(ImGuiCol_Text, ui::style_color(ui::palette(context, PaletteRow::BodyText)));
  // The three header states share the fill that themed_menu_button paints under a hovered row, so
  // submenu rows, which ImGui fills itself, look the same.
  const ImVec4 fill = ui::style_color(ui::palette(context, PaletteRow::Panel));
  ImGui::PushStyleColor(ImGuiCol_Header, fill);
  ImGui::PushStyleColor(ImGuiCol_HeaderHovered, fill);
  ImGui::PushStyleColor(ImGuiCol_HeaderActive, fill);
}

MenuStyleScope::~MenuStyleScope() {
  // The counts must match the constructor's pushes: text and three header colours, then spacing,
  // padding and rounding.
  ImGui::PopStyleColor(4);
  ImGui::PopStyleVar(3);
}

// Measures the row, raises the popup's width if needed, lets ImGui lay out an item of that size
// and paints over its rect. The caller acts on the returned response.
ui::Response themed_menu_button(toolkit::Context& context, bool enabled, const ThemedMenuItem& item) {
  const Point label = ui::text_extent(item.label, 13);
  const Point shortcut = item.shortcut.empty() ? Point{} : ui::text_extent(item.shortcut, 11.5f);
  // The label starts 28 in, the shortcut has 28 before it and 10 is kept on the right. A label 80
  // wide with a shortcut 40 wide needs 80 + 28 + 68 + 10 = 186; without the shortcut it needs 118.
  const float needed = label.x + 28 + (item.shortcut.empty() ? 0 : shortcut.x + 28) + 10;
  const unsigned area = area_id();
  float& remembered = context.memory().data<float>(area, 0.0f);
  // The width grows here and never shrinks. Rows above this one were laid out with the old value,
  // hence the repaint.
  if (needed > remembered) {
    remembered = needed;
    context.request_repaint();
  }
  const float width = std::max({needed, remembered, ImGui::GetContentRegionAvail().x});
  if (!enabled) ImGui::BeginDisabled();
  ui::Response r = ui::add_widget(item.label, {width, kRowHeight}, ui::Sense::Click);
  register_rect(context, "menu:" + std::string(item.label), r.rect);
  if (!enabled) {
    // A disabled row reports no interaction, so the caller runs nothing, and the hover fill and
    // hand cursor below stay off too.
    r.hovered = r.clicked = r.pressed = false;
  }
  if (r.visible && ui::painter_visible()) {
    const Rect& b = r.rect;
    const float cy = (b.top + b.bottom) / 2;
    const bool has_icon = !item.icon.glyph.empty() || item.icon.painter != ui::IconKind::None;
    const Color accent = ui::palette(context, PaletteRow::Accent);
    const Color muted = ui::palette(context, PaletteRow::MutedText);
    Color text = r.hovered ? ui::palette(context, PaletteRow::StrongText) : ui::palette(context, PaletteRow::BodyText);
    Color icon = muted;
    // The tick is drawn where the icon would be, so an icon displaces it.
    bool tick = item.tick && !has_icon;
    // A selected row gets the tint in place of the hover fill, ignores item.color, and is ticked
    // when it has no icon even if item.tick is false.
    if (item.selected) {
      context.paint({toolkit::RectShape{b, round_all(6), ui::faded(ui::palette(context, PaletteRow::AccentTint)), {}}});
      text = item.danger ? ui::palette(context, PaletteRow::Red) : accent;
      icon = accent;
      tick = !has_icon;
    } else {
      if (r.hovered) context.paint({toolkit::RectShape{b, round_all(6), ui::palette(context, PaletteRow::Panel), {}}});
      // Danger comes before the item's own colour, and both override the stronger hover text.
      if (item.danger) text = ui::palette(context, PaletteRow::Red);
      else if (item.color) text = *item.color;
    }
    if (has_icon) {
      // A 14-point square centred 14 from the row's left edge, the same centre as the tick's. For
      // a row from 100 to 128, cy is 114 and the cell runs from 107 to 121.
      const Rect cell{b.left + 7, cy - 7, b.left + 21, cy + 7};
      ui::paint_rail_icon(context, item.icon, cell, ui::faded(icon), 13);
    }
    if (tick) {
      const toolkit::Stroke s{1.6f, ui::faded(accent)};
      context.paint({toolkit::PathShape{
          {{b.left + 9.5f, cy}, {b.left + 12.5f, cy + 3}, {b.left + 18.5f, cy - 3.5f}}, false, {}, s}});
    }
    context.paint({toolkit::TextShape{{b.left + 28, cy - label.y / 2}, std::string(item.label), 13, ui::faded(text)}});
    if (!item.shortcut.empty())
      context.paint({toolkit::TextShape{
          {b.right - 10 - shortcut.x, cy - shortcut.y / 2}, std::string(item.shortcut), 11.5f, ui::faded(muted)}});
  }
  // Stands outside the painting branch so that it pairs with BeginDisabled for a row scrolled out
  // of view as well.
  if (!enabled) ImGui::EndDisabled();
  ui::hand_cursor_if(r.hovered);
  return r;
}

void menu_separator(toolkit::Context& context) {
  const float width = std::max(ImGui::GetContentRegionAvail().x, remembered_menu_width(context));
  const ui::Response r = ui::add_widget_id(0, {width, 7}, ui::Sense::Hover);
  if (!r.visible || !ui::painter_visible()) return;
  const float cy = (r.rect.top + r.rect.bottom) / 2;
  context.paint({toolkit::RectShape{
      {r.rect.left + 10, cy - 0.5f, r.rect.right - 10, cy + 0.5f}, {}, ui::palette(context, PaletteRow::Border), {}}});
}

// The space before a submenu entry's label, after the row's inner margin.
constexpr float kSubmenuLeading = 18;

// BeginMenu supplies the hovering, opening and placing of the submenu, while its own row is made
// invisible and repainted to match themed_menu_button. The cursor is shifted before the call and
// set again after it, so the next row starts where it would after a plain entry.
ui::Response themed_submenu(toolkit::Context& context, std::string_view label, const std::function<void()>& contents) {
  // Taken from the surrounding BeginDisabled state, as there is no parameter for it; here it
  // decides just the label's colour.
  const bool enabled = !(ImGui::GetCurrentContext()->CurrentItemFlags & ImGuiItemFlags_Disabled);
  const std::string text(label);
  const Point extent = ui::text_extent(text, 13);
  // The margins add up to the 66 used for the remembered width below: a label 80 wide needs 146.
  const float width = std::max(
      {extent.x + 28 + 10 + 28, remembered_menu_width(context), ImGui::GetContentRegionAvail().x});
  float& remembered = context.memory().data<float>(area_id(), 0.0f);
  if (extent.x + 66 > remembered) {
    remembered = extent.x + 66;
    context.request_repaint();
  }
  ImGuiWindow* window = ImGui::GetCurrentWindow();
  const ImVec2 at = ImGui::GetCursorScreenPos();
  const ImVec2 spacing = ImGui::GetStyle().ItemSpacing;
  // Saved so that the window's extent can be rebuilt after BeginMenu from the 28-point row alone.
  const float max_y = window->DC.CursorMaxPos.y;
  // The toolkit's row is as tall as its label and reaches half the item
  // spacing above and below it: a spacing that fills up the row height gives
  // the submenu row the height of the others, starting at the cursor.
  const float fill = std::max(kRowHeight - ImGui::GetFontSize(), 0.0f);
  // With a font size of 13, fill is 15 and the cursor drops by 7. ImGui then reaches 7 up and 8
  // down from the label, which covers exactly 28. A font of 28 or more leaves fill at 0.
  window->DC.CursorPos.y = at.y + std::floor(fill / 2);
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(spacing.x, fill));
  // The toolkit's label and arrow are transparent; ours are painted.
  for (ImGuiCol c : {ImGuiCol_Text, ImGuiCol_TextDisabled}) ImGui::PushStyleColor(c, ImVec4(0, 0, 0, 0));
  ImGui::PushID(text.c_str());
  // The row's label and chevron go to this menu's layer: an open submenu
  // is the current window once BeginMenu returns.
  ImDrawList* row_layer = ImGui::GetWindowDrawList();
  // A label as wide as ours, so that the toolkit measures the row alike.
  const bool open = ImGui::BeginMenu((text + "##sub").c_str());
  // Popped before contents() runs, or the submenu's rows would inherit the transparent text and
  // the enlarged spacing.
  ImGui::PopStyleColor(2);
  ImGui::PopStyleVar();
  ui::Response r = ui::last_item_response();
  // Replaces ImGui's measured rect with the full row, which the registration and the painting
  // below rely on.
  r.rect = {at.x, at.y, at.x + width, at.y + kRowHeight};
  register_rect(context, "menu:" + text, r.rect);
  // The next row follows as it would any other.
  window->DC.CursorPos.y = at.y + kRowHeight + spacing.y;
  // Goes through the saved window pointer, because the current window is the submenu while that is
  // open.
  window->DC.CursorMaxPos.y = std::max(max_y, at.y + kRowHeight);
  if (ui::painter_visible()) {
    const float cy = (r.rect.top + r.rect.bottom) / 2;
    const float right = r.rect.right;
    // After the row's leading space, in line with the other entries' labels,
    // and cut with "…" before the chevron.
    const float label_left = at.x + 10 + kSubmenuLeading;
    // In a row from 0 to 200 the label may run from 28 to 178, and the chevron starts at 184.5.
    // The floor of 1 keeps the cut width positive in a very narrow row.
    context.paint({toolkit::TextShape{{label_left, cy - extent.y / 2},
                                      ui::truncate_to_width(text, 13, std::max(1.0f, right - 22 - label_left)),
                                      13,
                                      ui::palette(context, enabled ? PaletteRow::BodyText : PaletteRow::FaintText)}},
                  row_layer);
    context.paint({toolkit::PathShape{{{right - 15.5f, cy - 3.5f}, {right - 12, cy}, {right - 15.5f, cy + 3.5f}},
                                      false,
                                      {},
                                      {1.4f, ui::palette(context, PaletteRow::MutedText)}}},
                  row_layer);
  }
  if (open) {
    // Runs with the submenu as the current window, so its rows remember a width of their own.
    // EndMenu may be called only when BeginMenu returned true.
    contents();
    ImGui::EndMenu();
  }
  // The id was pushed on the parent window, so it can be popped only after EndMenu has made that
  // window current again.
  ImGui::PopID();
  return r;
}

// Works while the popup's rows are being laid out, since ImGui closes the popup it is currently
// inside. From a submenu the parent menus close as well.
void close_menus() { ImGui::CloseCurrentPopup(); }

}  // namespace tolvarine::client::chrome
