/*
 * Draws the favourites bar inside the tool rail, with its add and arrange buttons, the picker of
 * tools to pin and the hint for an empty bar, and keeps the pinned names in step with the
 * settings. show_favorites_bar runs within the rail's window and registers the add button's
 * rectangle; favorites_stage runs later, finds that rectangle and places the picker or hint beside
 * the rail. Both work on the favorites record in ToolbarState, which holds the names and the
 * arranging and picker_open flags. A change to the names is followed by commit_favorites, which
 * copies them to the config and writes it.
 */
#include "tolvarine/client/chrome/rail/favorites.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "tolvarine/client/app/shell_record.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/chrome/buttons/rail_button.hpp"
#include "tolvarine/client/chrome/floating.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/client/records/toolbars.hpp"
#include "tolvarine/client/toolkit/keys.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "tolvarine/client/ui/theme/text_widgets.hpp"
#include "tolvarine/client/ui/widgets/hover_text.hpp"
#include "tolvarine/core/settings/file.hpp"
#include "tolvarine/core/tools/favorites.hpp"

namespace tolvarine::client::chrome {
namespace {

using records::ToolId;
using toolkit::Color;
using toolkit::Point;
using toolkit::Rect;
using ui::PaletteRow;

// Pairs the drag source with the drop target: ImGui hands a payload over only when the type
// strings match, so both sides must use this constant.
constexpr const char* kPayload = "favorite";

// A byte that maps to no tool gets the name of Tool::None. The result goes into widget names, so
// two unknown bytes would share one name.
std::string variant_name(ToolId tool) {
  return std::string(core::tool_variant_name(core::tool_from_byte(tool).value_or(core::Tool::None)));
}

// Wall-clock time, because the value is saved in the settings and must still mean something in a
// later run; a steady clock's origin would not carry over.
std::int64_t now_ms() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// The "favorites:tool:" prefix keeps this button's name apart from the "tool:" button the rail can
// show for the same tool in the same window. It starts unselected; show_favorites_bar sets the
// selection itself.
RailButton favorite_button(ToolId tool, float size) {
  const ui::RailEntry e = ui::rail_entry(tool);
  return {e.icon,
          "favorites:tool:" + variant_name(tool),
          std::string(e.label),
          std::string(e.key),
          std::string(e.description),
          size,
          false,
          true};
}

// A favourite in arrange mode: a drag source carrying its shown position, a
// drop target for the others, and its unpin badge.
struct ArrangeResult {
  // Source and target positions, filled only in the frame where the payload is delivered.
  std::optional<std::pair<std::size_t, std::size_t>> drop;
  bool remove = false;
};
// Changes no state itself: a removal or move is returned, so that show_favorites_bar can apply it
// once its loop over the buttons is done.
ArrangeResult arrange_favorite(toolkit::Context& context, ToolId tool, std::size_t position, float size) {
  ArrangeResult out;
  RailButton b = favorite_button(tool, size);
  b.shortcut.clear();
  b.body = "Drag to move it; the corner removes it.";
  // ImGui records the dragged item's id as the payload's SourceId. Computing the id from the same
  // name in the same window tells whether this very favourite is the one being carried.
  const ImGuiID id = ImGui::GetCurrentWindow()->GetID(b.name.c_str());
  const ImGuiPayload* carried = ImGui::GetDragDropPayload();
  const bool dragged = carried && carried->SourceId == id;
  // The badge claims its corner before the favourite under it.
  const ImVec2 at = ImGui::GetCursorScreenPos();
  // The button is not laid out yet, so its rectangle is predicted from the cursor. It has to match
  // the size by size widget added below, or the badge would sit off its corner.
  const Rect item{at.x, at.y, at.x + size, at.y + size};
  out.remove = favorite_remove_badge(context, item, tool, !dragged);
  ui::Response r;
  if (dragged) {
    // Reusing the name keeps the item's id, so BeginDragDropSource below still recognises its
    // source while the drag goes on, and the neighbours do not shift.
    r = ui::add_widget(b.name, {size, size}, ui::Sense::Click);  // the place stays, empty
    register_rect(context, b.name, r.rect);
  } else {
    r = rail_icon_button(context, b);
    if (r.hovered) ImGui::SetMouseCursor(ImGuiMouseCursor_Hand);
  }
  if (ImGui::BeginDragDropSource(ImGuiDragDropFlags_None)) {
    // ImGui copies the payload bytes, so pointing at a parameter is fine. What is drawn before
    // EndDragDropSource goes into the drag's tooltip, which makes the button here the picture that
    // follows the pointer.
    ImGui::SetDragDropPayload(kPayload, &position, sizeof position);
    (void)rail_icon_button(context, b);
    ImGui::EndDragDropSource();
  }
  if (ImGui::BeginDragDropTarget()) {
    // AcceptBeforeDelivery returns the payload while it merely hovers, which the insertion line
    // needs; IsDelivery then marks the release. The default frame is turned off because that line
    // takes its place.
    if (const ImGuiPayload* p = ImGui::AcceptDragDropPayload(
            kPayload, ImGuiDragDropFlags_AcceptBeforeDelivery | ImGuiDragDropFlags_AcceptNoDrawDefaultRect)) {
      const std::size_t from = *static_cast<const std::size_t*>(p->Data);
      if (p->IsDelivery()) {
        out.drop = std::pair{from, position};
      } else if (from != position && ui::painter_visible()) {
        // The line shows where the carried tool would land. Dragging from 3 over 1 draws it above
        // slot 1, since the tool moves up; from 0 over 2 draws it below slot 2.
        const float y = from >= position ? r.rect.top - 1 : r.rect.bottom + 1;
        context.paint({toolkit::LineShape{
            {r.rect.left + 3, y}, {r.rect.right - 3, y}, {2.5f, ui::palette(context, PaletteRow::Accent)}}});
      }
    }
    ImGui::EndDragDropTarget();
  }
  return out;
}

// Label, text and selected look come from the value read before the click, so a toggle shows from
// the next frame. The last field stays true while arranging, even with nothing pinned.
void arrange_button(app::AppState& state, toolkit::Context& context, float size, bool any_shown) {
  auto& fav = app::record_of<records::ToolbarState>(state).favorites;
  const bool on = fav.arranging;
  RailButton b{{"", ui::IconKind::Arrange},
               "favorites:arrange",
               on ? "Done" : "Arrange",
               "",
               on ? "Finish moving and removing tools." : "Move or remove your favourite tools.",
               size,
               on,
               any_shown || on};
  if (rail_icon_button(context, b).clicked) fav.arranging = !fav.arranging;
}

// A text line laid out at its size and painted in `color`.
void text_line(toolkit::Context& context, std::string_view text, float size, Color color) {
  const Point extent = ui::text_extent(text, size);
  // Id 0 is ImGui's id for an item without an identity, so several text lines can share it without
  // clashing.
  const ui::Response r = ui::add_widget_id(0, extent, ui::Sense::Hover);
  if (r.visible && ui::painter_visible())
    context.paint({toolkit::TextShape{{r.rect.left, r.rect.top}, std::string(text), size, color}});
}

constexpr ImGuiWindowFlags kCardFlags = kFloatingCardFlags;

}  // namespace

// Arranging and the picker start switched off. The saved dirty mark is carried over, so a change
// still marked when the settings were written is not forgotten on the next start.
records::FavoritesState favorites_from_settings(const core::HistoryConfig& config) {
  return {core::effective_favorite_names(config), false, false, config.favorite_tools_dirty};
}

// Call it after editing fav.names. It copies the list into the config, derives a new change time
// from the previous one and the clock, marks the list dirty and saves.
void commit_favorites(app::AppState& state) {
  auto& history = app::record_of<core::LoadedSettings>(state);
  auto& config = history.config;
  auto& fav = app::record_of<records::ToolbarState>(state).favorites;
  config.favorite_tools = fav.names;
  config.favorite_tools_changed_at_ms = core::next_favorites_change_time(config.favorite_tools_changed_at_ms, now_ms());
  config.favorite_tools_dirty = true;
  // A failed write is reported in the status text, but the new list stays in memory and the push
  // is still requested.
  if (auto saved = core::save_history_config(history); !saved)
    app::set_status_text(state, "Could not save your favourites: " + saved.error());
  fav.push_pending = true;
}

// Draws one button per known favourite, then the add and arrange buttons. Edits found on the way
// are collected and applied after the loop, so the list stays the same while it is being drawn.
void show_favorites_bar(app::AppState& state, toolkit::Context& context, float size) {
  auto& tools = app::record_of<records::ToolState>(state);
  auto& fav = app::record_of<records::ToolbarState>(state).favorites;
  const std::vector<core::Tool> shown = core::tools_from_names(fav.names);
  // Read once, so that the whole row is drawn in one mode.
  const bool arranging = fav.arranging;
  std::optional<ToolId> remove;
  std::optional<std::pair<std::size_t, std::size_t>> drop;
  for (std::size_t i = 0; i < shown.size(); ++i) {
    const ToolId tool = core::tool_byte(shown[i]);
    if (!arranging) {
      RailButton b = favorite_button(tool, size);
      b.selected = tools.active_tool == tool;
      if (rail_icon_button(context, b).clicked && !fav.arranging) {
        auto& active = tools.active_tool;
        // Clicking the active tool puts it away: 0 means that no tool is active.
        active = active == tool ? 0 : tool;
      }
      continue;
    }
    const ArrangeResult r = arrange_favorite(context, tool, i, size);
    if (r.remove) remove = tool;
    if (r.drop) drop = r.drop;
  }
  // At most one edit per frame, with a removal winning over a drop, so there is a single save. A
  // drop onto its own place is ignored.
  if (remove) {
    if (core::remove_favorite_name(fav.names, *core::tool_key(core::Tool(*remove)))) commit_favorites(state);
  } else if (drop && drop->first != drop->second) {
    if (core::move_favorite(fav.names, drop->first, drop->second)) commit_favorites(state);
  }
  if (favorites_add_button(context, size, fav.picker_open, shown.empty()).clicked) fav.picker_open = !fav.picker_open;
  arrange_button(state, context, size, !shown.empty());
  // The names are read again because the removal above may have emptied the list. Arranging then
  // ends, which also cancels a click on Arrange while nothing is pinned.
  if (core::tools_from_names(fav.names).empty()) fav.arranging = false;
}

// Reports the click and leaves the toggling to the caller. The rectangle it registers as
// "favorites:add" is what favorites_stage looks for; without it neither picker nor hint appears.
ui::Response favorites_add_button(toolkit::Context& context, float size, bool picker_open, bool bar_empty) {
  const ui::Response r = ui::add_widget("favorites:add", {size, size}, ui::Sense::Click);
  register_rect(context, "favorites:add", r.rect);
  // An open picker counts as hovered, so the button stays lit while its picker is showing.
  const float t = ui::animate_bool(context, ImHashStr("hover", 0, r.id), r.hovered || picker_open, 0.15f);
  float pulse = 0;
  if (bar_empty && !picker_open) {
    // Swings between 0 and 0.6, starting from 0.3 at time 0, with a period of 2 pi / 2.2, about
    // 2.9 seconds. It runs only while the bar is empty and the picker closed.
    pulse = static_cast<float>((std::sin(2.2 * context.input().time) * 0.5 + 0.5) * 0.6);
    // Asks for about 30 frames a second; with no input and no such request the pulse would stand
    // still.
    context.request_repaint_after(std::chrono::milliseconds(33));
  }
  const float glow = std::max(t, pulse);
  if (r.visible && ui::painter_visible()) {
    const core::AppTheme theme = ui::effective_app_theme(context);
    const float k = r.pressed ? 0.92f : 1.0f;
    const Point c = ui::center(r.rect);
    // The body shrinks about its centre when pressed: at 36 pixels wide the half-width goes from
    // 17 to about 15.6.
    const float half = r.rect.width() / 2 * k - 1;
    const Rect body{c.x - half, c.y - half, c.x + half, c.y + half};
    paint_selected(context, body, half, t, 8 + 10 * glow, 0.45f * glow + 0.55f);
    const float arm = 0.22f * body.width(), width = std::max(0.08f * body.width(), 1.6f);
    const toolkit::Stroke plus{width, swatch_color(theme, true, r.hovered)};
    context.paint({toolkit::LineShape{{c.x - arm, c.y}, {c.x + arm, c.y}, plus}});
    context.paint({toolkit::LineShape{{c.x, c.y - arm}, {c.x, c.y + arm}, plus}});
  }
  ui::hand_cursor_if(r.hovered);
  // The caller flips picker_open after the button was drawn, so another frame is needed to show
  // the change.
  if (r.clicked) context.request_repaint();
  chrome_tooltip(context, r, "Add a tool", {}, "Pin any tool to your Favorites bar.");
  return r;
}

// Call it before the favourite's own button so that it gets the click first. With `offered` false
// nothing is drawn and no hover text shows, but the corner is still sensed and a click still
// returned.
bool favorite_remove_badge(toolkit::Context& context, Rect item, ToolId tool, bool offered) {
  const std::string name = "favorites:remove:" + variant_name(tool);
  // The centre lies 4.5 inside the top-right corner with a radius of 6.5, so the badge sticks out
  // by 2. For an item of 36 at the origin it spans 25 to 38 across and -2 to 11 down; the sensed
  // area adds 2 on each side.
  const Point c{item.right - 4.5f, item.top + 4.5f};
  const Rect badge{c.x - 6.5f, c.y - 6.5f, c.x + 6.5f, c.y + 6.5f};
  register_rect(context, name, badge);
  const AheadResponse a = sense_ahead(ImGui::GetCurrentWindow()->GetID(name.c_str()),
                                      {badge.left - 2, badge.top - 2, badge.right + 2, badge.bottom + 2});
  const float s = ui::animate_bool(context, ImHashStr("hover", 0, a.id), a.hovered, 0.1f);
  if (offered) {
    if (ui::painter_visible()) {
      context.paint({toolkit::CircleShape{
          c, 6.5f + s, ui::palette(context, PaletteRow::Red), {1, ui::palette(context, PaletteRow::CardSurface)}}});
      context.paint({toolkit::LineShape{{c.x - 2.6f, c.y}, {c.x + 2.6f, c.y}, {1.6f, toolkit::rgb(255, 255, 255)}}});
    }
    // sense_ahead returns its own type, so the few fields the hover text needs are copied into a
    // Response by hand.
    ui::Response over;
    over.id = a.id;
    over.rect = badge;
    over.hovered = a.hovered;
    ui::hover_text(context, over, "Remove from Favorites");
    ui::hand_cursor_if(a.hovered);
  }
  if (a.clicked) context.request_repaint();
  return a.clicked;
}

// A pinned tool's row senses hover alone, is drawn faint and carries a check mark; the others can
// be clicked and carry a plus.
ui::Response favorites_picker_row(toolkit::Context& context, ToolId tool, bool pinned) {
  const ui::RailEntry e = ui::rail_entry(tool);
  const std::string name = "favorites:pick:" + variant_name(tool);
  const ui::Response r = ui::add_widget(name, {210, 30}, pinned ? ui::Sense::Hover : ui::Sense::Click);
  register_rect(context, name, r.rect);
  // A row scrolled out of view has already taken its space and registered its rectangle, so just
  // the animation and painting are skipped.
  if (!r.visible) return r;
  const float h = ui::animate_bool(context, ImHashStr("hover", 0, r.id), r.hovered && !pinned, 0.12f);
  ui::hand_cursor_if(r.hovered && !pinned);
  if (!ui::painter_visible()) return r;
  const Color accent = ui::palette(context, PaletteRow::Accent);
  const Color faint = ui::palette(context, PaletteRow::FaintText);
  if (h > 0) context.paint({toolkit::RectShape{r.rect, {10, 10, 10, 10}, scaled_color(accent, 0.14f * h), {}}});
  const float cy = (r.rect.top + r.rect.bottom) / 2;
  const float ix = r.rect.left + 17;
  // A 16 by 16 box centred 17 from the left edge; the label then starts at 17 + 8 + 9 = 34.
  const Rect icon{ix - 8, cy - 8, ix + 8, cy + 8};
  ui::paint_rail_icon(context, e.icon, icon, pinned ? faint : accent, 13);
  const Point label = ui::text_extent(e.label, 13);
  context.paint({toolkit::TextShape{{icon.right + 9, cy - label.y / 2},
                                    std::string(e.label),
                                    13,
                                    pinned ? faint : ui::palette(context, PaletteRow::StrongText)}});
  const float x = r.rect.right - 17;
  if (!pinned) {
    // The plus goes from 0.4 of the accent at rest to the full colour when hovered.
    const toolkit::Stroke plus{1.4f, scaled_color(accent, 0.6f * h + 0.4f)};
    context.paint({toolkit::LineShape{{x - 4.5f, cy}, {x + 4.5f, cy}, plus}});
    context.paint({toolkit::LineShape{{x, cy - 4.5f}, {x, cy + 4.5f}, plus}});
  } else {
    // Maps a unit square onto a 14 by 14 box centred on (x, cy), so (0.5, 0.5) is the middle and
    // the first point of the check lands 4.48 to the left of it.
    auto at = [&](float u, float v) { return Point{x - 7 + 14 * u, cy - 7 + 14 * v}; };
    context.paint(
        {toolkit::PathShape{{at(0.18f, 0.52f), at(0.42f, 0.74f), at(0.82f, 0.28f)}, false, {}, {1.8f, accent}}});
  }
  return r;
}

// Leaves `chosen` untouched when no row was clicked, so the caller's empty optional means no
// choice.
void favorites_picker_list(toolkit::Context& context, const PickerEntries& entries, std::optional<ToolId>& chosen) {
  for (const auto& [tool, pinned] : entries)
    if (favorites_picker_row(context, tool, pinned).clicked && !pinned) chosen = tool;
}

void favorites_picker_body(toolkit::Context& context, float max_height, const PickerEntries& entries,
                           std::optional<ToolId>& chosen) {
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(2, 2));
  ImGui::Dummy(ImVec2(0, 4));
  ImGui::Indent(8);
  ui::small_accent_label(context, "Add a tool");
  ImGui::Unindent(8);
  ImGui::Dummy(ImVec2(0, 2));
  const float n = static_cast<float>(entries.size());
  // Rows are 30 high with gaps of 2, matching the item spacing pushed above: five entries need 150
  // + 8 = 158. No entries would give -2, hence the floor at 0. A longer list is cut at max_height
  // and scrolls.
  const float height = std::min(max_height, std::max(n * 30 + (n - 1) * 2, 0.0f));
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
  // The width leaves room for a scrollbar beside the 210-wide rows, so it does not cover them.
  // EndChild has to be called even when BeginChild returns false.
  if (ImGui::BeginChild("favorites_picker_list", ImVec2(210 + ImGui::GetStyle().ScrollbarSize, height), false))
    favorites_picker_list(context, entries, chosen);
  ImGui::EndChild();
  ImGui::PopStyleVar(2);
}

// Spacing between items on one line is set to 0, so the 8-wide dummies are exact side margins. The
// group turns both text lines into one item, which puts the right margin beside the wider of them.
void favorites_hint_text(toolkit::Context& context) {
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(2, 2));
  ImGui::Dummy(ImVec2(0, 2));
  ImGui::Dummy(ImVec2(8, 0));
  ImGui::SameLine(0, 0);
  ImGui::BeginGroup();
  text_line(context, "Your favourites", 13, ui::palette(context, PaletteRow::StrongText));
  text_line(context, "Pin the tools you use most, one click each.", 12, ui::palette(context, PaletteRow::BodyText));
  ImGui::EndGroup();
  ImGui::SameLine(0, 0);
  ImGui::Dummy(ImVec2(8, 0));
  ImGui::Dummy(ImVec2(0, 2));
  ImGui::PopStyleVar();
}

// Keeps the order of tool_key_order and pairs each tool with whether it is pinned. PassageAudition
// is left out unless its setting is on, even if it is among the favourites.
PickerEntries favorites_picker_entries(const app::AppState& state) {
  const std::vector<core::Tool> shown = core::tools_from_names(
      app::record_of<records::ToolbarState>(state).favorites.names);
  PickerEntries out;
  for (core::Tool tool : core::tool_key_order()) {
    if (tool == core::Tool::PassageAudition &&
        !app::record_of<core::LoadedSettings>(state).config.enable_experimental_audition)
      continue;
    out.emplace_back(core::tool_byte(tool), std::find(shown.begin(), shown.end(), tool) != shown.end());
  }
  return out;
}

// Belongs after the rail has been drawn, because it places its windows by the rectangles
// registered there.
void favorites_stage(app::AppState& state, toolkit::Context& context, Rect available) {
  auto& fav = app::record_of<records::ToolbarState>(state).favorites;
  const std::optional<Rect> add = find_rect(context, "favorites:add");
  if (!app::record_of<core::LoadedSettings>(state).config.show_favorites_toolbar ||
      app::record_of<app::ShellRecord>(state).fullscreen || !add) {
    // Without the bar there is no button to close the picker with, so it is closed here and does
    // not reappear by itself when the bar returns.
    fav.picker_open = false;
    return;
  }
  const std::optional<Rect> rail = find_rect(context, "tool_rail");
  const float x = (rail ? rail->right : add->right) + 6;
  if (fav.picker_open) {
    const float y = rail ? rail->top : add->top;
    // Takes the space left below, held between 120 and 420: with 800 at the bottom and y at 100,
    // 652 becomes 420; with y at 650, 102 becomes 120.
    const float max_height = std::clamp(available.bottom - y - 48, 120.0f, 420.0f);
    std::optional<ToolId> chosen;
    ImGui::SetNextWindowPos(ImVec2(x, y), ImGuiCond_Always);
    if (ImGui::Begin("favorites_picker", nullptr, kCardFlags)) {
      favorites_picker_body(context, max_height, favorites_picker_entries(state), chosen);
      const ImVec2 p = ImGui::GetWindowPos(), s = ImGui::GetWindowSize();
      register_rect(context, "favorites_picker", {p.x, p.y, p.x + s.x, p.y + s.y});
    }
    ImGui::End();
    if (chosen) {
      context.request_repaint();
      // Saved only if the list took the name. The picker stays open after a choice, so several
      // tools can be pinned in a row.
      if (core::add_favorite_name(fav.names, *core::tool_key(core::Tool(*chosen)))) commit_favorites(state);
    }
    const Rect picker = find_rect(context, "favorites_picker").value_or(Rect{});
    const bool pressed = ImGui::IsMouseClicked(ImGuiMouseButton_Left) || ImGui::IsMouseClicked(ImGuiMouseButton_Right);
    const Point m{ImGui::GetIO().MousePos.x, ImGui::GetIO().MousePos.y};
    // Presses on the add button are left out because its own click toggles picker_open: closing
    // here on the press would let that click open the picker again.
    if ((pressed && !picker.contains(m) && !add->contains(m)) || toolkit::key_pressed(context, toolkit::Key::Escape))
      fav.picker_open = false;
  } else if (core::tools_from_names(fav.names).empty()) {
    // Reached with the picker closed and nothing pinned, so the hint and the picker do not show
    // together.
    ImGui::SetNextWindowPos(ImVec2(x, add->top - 4), ImGuiCond_Always);
    if (ImGui::Begin("favorites_hint", nullptr, kCardFlags)) {
      favorites_hint_text(context);
      const ImVec2 p = ImGui::GetWindowPos(), s = ImGui::GetWindowSize();
      register_rect(context, "favorites_hint", {p.x, p.y, p.x + s.x, p.y + s.y});
    }
    ImGui::End();
  }
}

}  // namespace tolvarine::client::chrome
