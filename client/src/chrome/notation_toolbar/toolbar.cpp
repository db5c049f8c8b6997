/*
 * Draws the floating notation bar and its picker each frame and carries out what the user did
 * there. notation_toolbar_body only collects clicks, drags and removals in an outcome;
 * run_notation_toolbar applies them after the window has ended, so the symbol list doesn't change
 * while the slots are being walked. The picker works from its own copy of the list and toggles a
 * symbol once its window has ended. The dragged slot and the appear times are kept in widget
 * memory between frames rather than in the app state. Number keys and Escape are handled
 * separately in notation_toolbar_keys.
 */
#include "tolvarine/client/chrome/notation_toolbar/toolbar.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "tolvarine/client/app/shell_record.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/chrome/buttons/rail_button.hpp"
#include "tolvarine/client/chrome/floating.hpp"
#include "tolvarine/client/chrome/notation_toolbar/items.hpp"
#include "tolvarine/client/paint/marks/notation_stamps.hpp"
#include "tolvarine/client/records/toolbars.hpp"
#include "tolvarine/client/toolkit/keys.hpp"
#include "tolvarine/client/tools/canvas_context.hpp"
#include "tolvarine/client/ui/cards/shapes.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/gradients.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "tolvarine/client/ui/theme/text_widgets.hpp"
#include "tolvarine/core/markup/notation_palette.hpp"
#include "tolvarine/core/markup/notation_symbols.hpp"
#include "tolvarine/core/settings/file.hpp"

namespace tolvarine::client::chrome {
namespace {

using core::NotationSymbol;
using toolkit::Color;
using ui::PaletteRow;

// Shared by the grip, the slots, the separator and both buttons, so they form one column.
constexpr float kWidth = 36;
constexpr ImGuiWindowFlags kAreaFlags = kFloatingAreaFlags;

// Widget names are built from the symbol and not from its position, so a slot keeps its identity
// and its animations when the bar is reordered. This relies on a symbol standing on the bar only
// once.
std::string key_of(NotationSymbol s) { return std::string(core::variant_name(s)); }

Color row(core::AppTheme theme, PaletteRow r) { return ui::palette(r, theme); }

// The index of the slot being dragged, kept in the widget memory.
ImGuiID drag_id() { return ImHashStr("notation_toolbar:drag"); }
std::optional<std::size_t> dragged_slot() {
  // The value -1 stands for no drag. Dear ImGui keeps this storage per window, so the getter and
  // the setter must both be called while the bar's window is current.
  const int v = ImGui::GetStateStorage()->GetInt(drag_id(), -1);
  return v < 0 ? std::nullopt : std::optional<std::size_t>(static_cast<std::size_t>(v));
}
void set_dragged_slot(std::optional<std::size_t> i) {
  ImGui::GetStateStorage()->SetInt(drag_id(), i ? static_cast<int>(*i) : -1);
}

// When each symbol came onto the bar, in seconds of the input clock; kept
// in the widget memory.
using AppearTimes = std::vector<std::pair<NotationSymbol, double>>;
constexpr double kAppearSeconds = 0.22;
unsigned appear_times_id() { return ImHashStr("notation_toolbar:appear"); }

// How far each item of the bar has appeared, 0 to 1 (easing out), with the
// times brought up to date: a symbol new to the bar starts now, except on
// the bar's first frame, where everything is there already.
std::vector<float> appear_amounts(toolkit::Context& context, const NotationItems& items) {
  const double now = context.input().time;
  // Must be asked before the data call below, after which the entry exists and the first frame
  // could no longer be recognized.
  const bool first = context.memory().find<AppearTimes>(appear_times_id()) == nullptr;
  AppearTimes& times = context.memory().data<AppearTimes>(appear_times_id());
  // Forgetting symbols that left the bar makes them appear afresh when they are added again.
  std::erase_if(times, [&](const auto& t) { return !notation_toolbar_contains(items, t.first); });
  std::vector<float> out;
  bool appearing = false;
  for (const NotationSymbol s : items) {
    auto it = std::find_if(times.begin(), times.end(), [&](const auto& t) { return t.first == s; });
    // On the first frame the start is set 0.22 seconds back, which makes the amount 1 at once and
    // skips the animation.
    if (it == times.end()) it = times.emplace(times.end(), s, first ? now - kAppearSeconds : now);
    const float w = static_cast<float>(std::clamp((now - it->second) / kAppearSeconds, 0.0, 1.0));
    appearing = appearing || w < 1;
    // A cubic ease-out: halfway through, after 0.11 seconds, w is 0.5 and the amount is already
    // 0.875.
    out.push_back(1 - (1 - w) * (1 - w) * (1 - w));
  }
  // New frames are requested only while some symbol is still growing, so the bar comes to rest
  // afterwards.
  if (appearing) context.request_repaint();
  return out;
}

void paint_slot(toolkit::Context& context, const ui::Response& r, NotationSymbol symbol, std::size_t index, bool armed,
                float appear, bool dragged) {
  const core::AppTheme theme = ui::effective_app_theme(context);
  // The slot's id seeds both hashes, which gives hover and armed separate animation values for
  // each slot. Both are advanced before the visibility test, so they keep up even when nothing is
  // painted.
  const float h = ui::animate_bool(context, ImHashStr("hover", 0, r.id), r.hovered || dragged, 0.12f);
  const float a = ui::animate_bool(context, ImHashStr("armed", 0, r.id), armed, 0.18f);
  if (!r.visible || !ui::painter_visible()) return;
  // The slot shrinks slightly while pressed, but not during a drag, when the button is held all
  // the time.
  const float p = r.pressed && !dragged ? 0.94f : 1.0f;
  const base::Point c = ui::center(r.rect);
  // Fully appeared and not pressed, this is 18 - 1 = 17, a 34 unit body in a 36 unit slot. At
  // amount 0 it is 18 * 0.4 - 1 = 6.2, so a new symbol grows from a small square.
  const float half = kWidth / 2 * p * (0.4f + 0.6f * appear) - 1;
  const toolkit::Rect body{c.x - half, c.y - half, c.x + half, c.y + half};
  // The armed look takes precedence over the hover look and fades out with its own animation after
  // disarming, before the plain hover tint can show.
  if (a > 0) {
    paint_glow(context, body, 10, 8 + 8 * h, (0.45f * h + 0.55f) * a);
    const auto [top, bottom] = ui::accent_glow_color(theme, h);
    for (auto& shape : ui::gradient_rect_mesh(body, 10, top, bottom)) context.paint(std::move(shape));
    context.paint({toolkit::RectShape{body, {10, 10, 10, 10}, {}, {1, scaled_color(selected_border_color(theme), a)}}});
  } else if (h > 0) {
    const Color accent = row(theme, PaletteRow::Accent);
    context.paint({toolkit::RectShape{
        body, {10, 10, 10, 10}, scaled_color(accent, 0.14f * h), {1, scaled_color(accent, 0.55f * h)}}});
  }
  const Color glyph = scaled_color(swatch_color(theme, armed, r.hovered || dragged), appear);
  paint::notation_glyph_fitted(context, nullptr, {body.left + 3, body.top + 3, body.right - 3, body.bottom - 3}, symbol,
                               glyph);
  // Numbers count from 1 to match the keys handled in notation_toolbar_keys.
  const std::string number = std::to_string(index + 1);
  const toolkit::Point extent = ui::text_extent(number, 9.5f);
  context.paint({toolkit::TextShape{
      {body.right - 4 - extent.x, body.bottom - 2 - extent.y},
      number,
      9.5f,
      armed ? scaled_color(glyph, 0.85f) : scaled_color(row(theme, PaletteRow::MutedText), appear)}});
  if (dragged)
    context.paint({toolkit::RectShape{{body.left - 1, body.top - 1, body.right + 1, body.bottom + 1},
                                      {10, 10, 10, 10},
                                      {},
                                      {1.5f, row(theme, PaletteRow::Accent)}}});
}

// The remove badge of a slot; true when it was clicked.
bool remove_badge(toolkit::Context& context, const toolkit::Rect& slot, NotationSymbol symbol, bool offered) {
  const core::AppTheme theme = ui::effective_app_theme(context);
  const base::Point c{slot.right - 3.5f, slot.top + 3.5f};
  const std::string name = "notation_toolbar:remove:" + key_of(symbol);
  // The badge is placed over the slot's corner and the cursor is put back afterwards, so the slot
  // that follows lands where it would have been without a badge.
  const ImVec2 saved = ImGui::GetCursorScreenPos();
  ImGui::SetCursorScreenPos(ImVec2(c.x - 8.5f, c.y - 8.5f));
  // The area that takes the pointer is 17 units square, a little larger than the drawn disc of
  // radius 6.5.
  const ui::Response r = ui::add_widget(name, {17, 17}, ui::Sense::Click);
  ImGui::SetCursorScreenPos(saved);
  const float s = ui::animate_bool(context, r.id, offered || r.hovered, 0.12f);
  // The widget is submitted even when the badge is hidden, so that hovering can bring it up. While
  // it is fully hidden, a click is not reported.
  if (s <= 0) return false;
  register_rect(context, name, {c.x - 6.5f, c.y - 6.5f, c.x + 6.5f, c.y + 6.5f});
  if (ui::painter_visible()) {
    const float radius = (r.hovered ? 7.5f : 6.5f) * s;
    context.paint(
        {toolkit::CircleShape{c, radius, row(theme, PaletteRow::Red), {1, row(theme, PaletteRow::CardSurface)}}});
    context.paint({toolkit::LineShape{{c.x - 2.6f * s, c.y}, {c.x + 2.6f * s, c.y}, {1.6f, {255, 255, 255, 255}}}});
  }
  ui::hand_cursor_if(r.hovered);
  chrome_tooltip(context, r, "Remove", "",
                 "Take " + std::string(core::notation_symbol_info(symbol).label) + " off the bar.");
  return r.clicked;
}

// Lays out the slots and records at most one click, one removal and one reorder. It changes only
// the stored drag index; the symbol list itself is left to the caller.
void slots(app::AppState& state, toolkit::Context& context, NotationToolbarOutcome& out) {
  const auto& items = app::record_of<records::ToolbarState>(state).notation_items;
  const std::optional<NotationSymbol> armed = armed_notation(state);
  // Read once before the loop, so all slots are painted from the same drag state. A drag that
  // starts in this pass shows on the dragged slot from the next frame.
  const std::optional<std::size_t> dragging = dragged_slot();
  const std::vector<float> appear = appear_amounts(context, items);
  std::vector<toolkit::Rect> rects;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const NotationSymbol s = items[i];
    const std::string name = "notation_toolbar:item:" + key_of(s);
    // The badge over the slot's corner comes first, so that it takes the
    // press there.
    const ImVec2 at = ImGui::GetCursorScreenPos();
    const toolkit::Rect slot{at.x, at.y, at.x + kWidth, at.y + kWidth};
    const ImVec2 m = ImGui::GetIO().MousePos;
    // The margin of 3 units keeps the badge offered when the pointer is just outside the slot's
    // edge, where part of the badge lies.
    const bool near = m.x >= slot.left - 3 && m.x <= slot.right + 3 && m.y >= slot.top - 3 && m.y <= slot.bottom + 3;
    if (remove_badge(context, slot, s, near && !dragging)) out.removed = s;
    const ui::Response r = ui::add_widget(name, {kWidth, kWidth}, ui::Sense::Click);
    rects.push_back(r.rect);
    register_rect(context, name, r.rect);
    paint_slot(context, r, s, i, armed == s, appear[i], dragging == i);
    // IsItemActive refers to the last submitted item, so no other widget may come between the slot
    // and this test. IsMouseDragging waits for the drag threshold, which keeps a plain click from
    // starting a reorder.
    if (!dragging && ImGui::IsItemActive() && ImGui::IsMouseDragging(ImGuiMouseButton_Left)) set_dragged_slot(i);
    if (r.clicked) out.clicked = s;
    ui::hand_cursor_if(r.hovered);
    chrome_tooltip(context, r, core::notation_symbol_info(s).label, std::to_string(i + 1),
                   "Click, then click the score to stamp it; your tool comes back after. Drag to reorder.");
  }
  const std::optional<std::size_t> source = dragged_slot();
  // The stored index can outlive its slot if the list became shorter during a drag; such an index
  // is dropped before it is used on rects.
  if (!source || *source >= rects.size()) {
    if (source) set_dragged_slot(std::nullopt);
    return;
  }
  std::size_t target = *source;
  if (ImGui::IsMousePosValid()) {
    const float y = ImGui::GetIO().MousePos.y;
    // The target is the first slot whose bottom lies below the pointer, or the last slot when
    // there is none. With bottoms at 36, 75 and 114, a pointer at y 50 gives slot 1 and one at y
    // 200 gives slot 2.
    target = rects.size() - 1;
    for (std::size_t i = 0; i < rects.size(); ++i)
      if (rects[i].bottom > y) {
        target = i;
        break;
      }
  }
  if (target != *source && ui::painter_visible()) {
    const toolkit::Rect& t = rects[target];
    // The line goes above the target when moving up and below it when moving down, because the
    // target is the final index and the slots in between shift by one.
    const float y = target < *source ? t.top - 1.5f : t.bottom + 1.5f;
    context.paint({toolkit::LineShape{
        {t.left + 3, y}, {t.right - 3, y}, {2.5f, row(ui::effective_app_theme(context), PaletteRow::Accent)}}});
  }
  // The drag also ends if no button is down, which covers a release that this window did not get
  // to see.
  if (ImGui::IsMouseReleased(ImGuiMouseButton_Left) || !ImGui::IsAnyMouseDown()) {
    set_dragged_slot(std::nullopt);
    if (target != *source) out.reorder = std::pair{*source, target};
    // The release that ends a drag could also count as a click on the slot, which would arm the
    // symbol, so the click is discarded.
    out.clicked.reset();
  }
}

// The round plus button. With pulse set, its glow swells and fades to draw attention to an empty
// bar.
ui::Response add_button(toolkit::Context& context, bool pulse) {
  const core::AppTheme theme = ui::effective_app_theme(context);
  const ui::Response r = ui::add_widget("notation_toolbar:add", {kWidth, 28}, ui::Sense::Click);
  register_rect(context, "notation_toolbar:add", r.rect);
  const float h = ui::animate_bool(context, r.id, r.hovered, 0.15f);
  float d = 0;
  if (pulse) {
    // The sine is mapped to 0 to 1 and scaled to 0.6, so the pulse stays weaker than a full hover.
    // One cycle takes 2 * pi / 2.2, about 2.9 seconds.
    d = static_cast<float>((std::sin(2.2 * context.input().time) * 0.5 + 0.5) * 0.6);
    // Asks for about 30 frames a second, and only while the pulse runs.
    context.request_repaint_after(std::chrono::milliseconds(33));
  }
  if (r.visible && ui::painter_visible()) {
    const base::Point c = ui::center(r.rect);
    const float radius = r.pressed ? 10.8f : 12;
    // The pulse breathes in the glow; the disc itself answers the pointer.
    const float t = std::max(h, d);
    const toolkit::Rect disc{c.x - radius, c.y - radius, c.x + radius, c.y + radius};
    paint_glow(context, disc, radius, 6 + 8 * t, 0.5f * t + 0.5f);
    const auto [top, bottom] = ui::accent_glow_color(theme, h);
    for (auto& shape : ui::gradient_rect_mesh(disc, radius, top, bottom)) context.paint(std::move(shape));
    context.paint({toolkit::CircleShape{c, radius, {}, {1, selected_border_color(theme)}}});
    const float arm = 0.22f * 2 * radius, width = std::max(0.08f * 2 * radius, 1.6f);
    const Color plus = swatch_color(theme, true, r.hovered);
    context.paint({toolkit::LineShape{{c.x - arm, c.y}, {c.x + arm, c.y}, {width, plus}}});
    context.paint({toolkit::LineShape{{c.x, c.y - arm}, {c.x, c.y + arm}, {width, plus}}});
  }
  ui::hand_cursor_if(r.hovered);
  chrome_tooltip(context, r, "Add a notation", "", "Choose which notations the bar holds, up to nine.");
  return r;
}

// The cross that hides the bar. It only reports the click; run_notation_toolbar puts the parked
// tool back and saves the setting.
ui::Response close_button(toolkit::Context& context) {
  const core::AppTheme theme = ui::effective_app_theme(context);
  const ui::Response r = ui::add_widget("notation_toolbar:close", {kWidth, 24}, ui::Sense::Click);
  register_rect(context, "notation_toolbar:close", r.rect);
  const float h = ui::animate_bool(context, r.id, r.hovered, 0.12f);
  if (r.visible && ui::painter_visible()) {
    const base::Point c = ui::center(r.rect);
    const Color red = row(theme, PaletteRow::Red);
    if (h > 0) context.paint({toolkit::CircleShape{c, 10, scaled_color(red, 0.16f * h), {}}});
    Color cross = ui::mix(row(theme, PaletteRow::MutedText), red, h);
    // The cross is kept fully opaque whatever alpha the mix of the two colors gives.
    cross.a = 255;
    context.paint({toolkit::LineShape{{c.x - 4, c.y - 4}, {c.x + 4, c.y + 4}, {1.6f, cross}}});
    context.paint({toolkit::LineShape{{c.x - 4, c.y + 4}, {c.x + 4, c.y - 4}, {1.6f, cross}}});
  }
  ui::hand_cursor_if(r.hovered);
  chrome_tooltip(context, r, "Hide the Notation Toolbar", "",
                 "Bring it back from View ▸ Notation Toolbar, or middle-click the page.");
  return r;
}

// The picker's cell of one symbol; true when clicked.
bool picker_cell(toolkit::Context& context, NotationSymbol s, bool on_bar, bool enabled) {
  const core::AppTheme theme = ui::effective_app_theme(context);
  const std::string name = "notation_toolbar:pick:" + key_of(s);
  // A disabled cell still senses hovering, so its tooltip can explain that the bar is full.
  const ui::Response r = ui::add_widget(name, {34, 34}, enabled ? ui::Sense::Click : ui::Sense::Hover);
  register_rect(context, name, r.rect);
  const float h = ui::animate_bool(context, r.id, r.hovered && enabled, 0.12f);
  if (r.visible && ui::painter_visible()) {
    const toolkit::Rect inner{r.rect.left + 1.5f, r.rect.top + 1.5f, r.rect.right - 1.5f, r.rect.bottom - 1.5f};
    const Color accent = row(theme, PaletteRow::Accent);
    Color glyph = accent;
    if (on_bar) {
      Color edge = scaled_color(accent, 0.7f);
      edge.a = 179;
      context.paint({toolkit::RectShape{inner, {8, 8, 8, 8}, scaled_color(accent, 0.22f + 0.1f * h), {1, edge}}});
      glyph = row(theme, PaletteRow::StrongText);
    } else if (h > 0) {
      context.paint({toolkit::RectShape{inner, {8, 8, 8, 8}, scaled_color(accent, 0.14f * h), {}}});
    }
    // Overrides the colors chosen above. The picker passes enabled as true for symbols on the bar,
    // so there this affects only those that can't be added.
    if (!enabled) glyph = row(theme, PaletteRow::FaintText);
    paint::notation_glyph_fitted(context, nullptr, inner, s, glyph);
    if (on_bar) {
      const base::Point c{inner.right - 5, inner.top + 5};
      const Color surface = row(theme, PaletteRow::CardSurface);
      context.paint({toolkit::CircleShape{c, 4.5f, accent, {}}});
      context.paint({toolkit::PathShape{
          {{c.x - 2.2f, c.y}, {c.x - 0.6f, c.y + 1.6f}, {c.x + 2.2f, c.y - 1.6f}}, false, {}, {1.2f, surface}}});
    }
  }
  ui::hand_cursor_if(r.hovered && enabled);
  chrome_tooltip(context, r, core::notation_symbol_info(s).label, "",
                 on_bar    ? "On the bar. Click to take it off."
                 : enabled ? "Click to add it to the bar."
                           : "The bar is full: take one off first.");
  return enabled && r.clicked;
}

}  // namespace

// Stands between the two unnamed namespaces because it needs external linkage, while the picker
// below stays local.
void notation_picker_header(toolkit::Context& context, std::size_t count) {
  ImGui::Dummy(ImVec2(0, 8));
  (void)ui::small_accent_label(context, "Add a notation");
  ImGui::Dummy(ImVec2(0, 8));
  (void)ui::text_label(context, std::to_string(count) + " of " + std::to_string(core::kNotationToolbarLimit),
                       ImGui::GetFontSize(), row(ui::effective_app_theme(context), PaletteRow::MutedText));
}

namespace {

// Shows the picker to the right of the bar, applies a click to the bar's list, and closes on
// Escape or on a press outside.
void picker(app::AppState& state, toolkit::Context& context, const base::Rect& bar) {
  auto& toolbars = app::record_of<records::ToolbarState>(state);
  const float bottom = context.input().screen.bottom;
  // Keeps 80 units free below, within 120 to 440. With the bar's top at 200, a screen bottom of
  // 900 gives 620, cut to 440; 500 gives 220; 300 gives 20, raised to 120.
  const float height = std::clamp(bottom - bar.top - 80, 120.0f, 440.0f);
  ImGui::SetNextWindowPos(ImVec2(bar.right + 6, bar.top));
  ImGui::SetNextWindowSizeConstraints(ImVec2(0, 0), ImVec2(FLT_MAX, height));
  // A copy, so the count and the marks of all cells come from the same list.
  const NotationItems items = toolbars.notation_items;
  const bool can_add = items.size() < core::kNotationToolbarLimit;
  std::optional<NotationSymbol> clicked;
  std::optional<base::Rect> area;
  // The padding is needed only when Begin reads it. It is popped in both branches, so the contents
  // get the usual style and the style stack stays balanced.
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(8, 8));
  if (ImGui::Begin("notation_toolbar_picker", nullptr, kAreaFlags & ~ImGuiWindowFlags_NoBackground)) {
    ImGui::PopStyleVar();
    const core::AppTheme theme = ui::effective_app_theme(context);
    notation_picker_header(context, items.size());
    // Group 7 is listed first and the others follow by number. A group missing from this list
    // would not be shown in the picker.
    static constexpr std::array<std::uint8_t, 13> kOrder{7, 0, 1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12};
    for (const std::uint8_t category : kOrder) {
      ImGui::Dummy(ImVec2(0, 8));
      ImGui::TextColored(ui::style_color(row(theme, PaletteRow::MutedText)), "%s",
                         std::string(core::notation_group_name(category)).c_str());
      ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(4, 4));
      std::size_t n = 0;
      for (const NotationSymbol s : core::notation_section_symbols(category)) {
        // Eight cells to a row: numbers 0, 8 and 16 start a new line and the others continue the
        // current one.
        if (n++ % 8 != 0) ImGui::SameLine();
        const bool on_bar = notation_toolbar_contains(items, s);
        // Symbols already on the bar stay clickable when it is full, since taking one off is the
        // way to make room.
        if (picker_cell(context, s, on_bar, on_bar || can_add)) clicked = s;
      }
      ImGui::PopStyleVar();
    }
    const ImVec2 p = ImGui::GetWindowPos(), sz = ImGui::GetWindowSize();
    area = base::Rect{p.x, p.y, p.x + sz.x, p.y + sz.y};
    register_rect(context, "notation_toolbar_picker", *area);
  } else {
    ImGui::PopStyleVar();
  }
  // Dear ImGui requires End after Begin even when Begin returned false, so it stands outside the
  // branch.
  ImGui::End();
  if (clicked) toggle_notation_toolbar_item(state, *clicked);
  bool outside = false;
  const ImVec2 m = ImGui::GetIO().MousePos;
  const std::optional<base::Rect> add = find_rect(context, "notation_toolbar:add");
  for (int b = 0; b < ImGuiMouseButton_COUNT; ++b)
    if (ImGui::IsMouseClicked(b)) {
      const auto inside = [&](const std::optional<base::Rect>& r) { return r && r->contains({m.x, m.y}); };
      // A press on the add button doesn't count as outside, because that button toggles the picker
      // itself and closing it here would work against the toggle. Without an area, as when Begin
      // returned false, only the add button is exempt.
      if (!inside(area) && !inside(add)) outside = true;
    }
  if (outside || ImGui::IsKeyPressed(ImGuiKey_Escape)) toolbars.notation_picker_open = false;
}

}  // namespace

// Fills the bar's window from grip to close button and returns what happened. The caller must
// apply the outcome, because the symbol list and the bar's position are left unchanged here.
NotationToolbarOutcome notation_toolbar_body(app::AppState& state, toolkit::Context& context) {
  auto& toolbars = app::record_of<records::ToolbarState>(state);
  NotationToolbarOutcome out;
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(2, 3));
  const GripResponse grip = toolbar_grip(context, "notation_toolbar:grip", kWidth, 14, "Move the toolbar",
                                         "Drag to put it anywhere. Double-click to dock it beside the tools.");
  out.grip_drag = grip.drag_delta;
  out.grip_drag_stopped = grip.drag_stopped;
  out.grip_double_clicked = grip.double_clicked;
  slots(state, context, out);
  {
    const ui::Response sep = ui::add_widget("notation_toolbar:separator", {kWidth, 7}, ui::Sense::Hover);
    if (sep.visible && ui::painter_visible()) {
      const base::Point c = ui::center(sep.rect);
      context.paint({toolkit::RectShape{{c.x - 13, c.y - 0.5f, c.x + 13, c.y + 0.5f},
                                        {},
                                        row(ui::effective_app_theme(context), PaletteRow::Border),
                                        {}}});
    }
  }
  const auto& items = toolbars.notation_items;
  // A full bar has no add button at all. The size is tested first, so the widget isn't even
  // submitted then.
  if (items.size() < core::kNotationToolbarLimit &&
      add_button(context, items.empty() && !toolbars.notation_picker_open).clicked)
    out.add_toggled = true;
  if (close_button(context).clicked) out.close_clicked = true;
  ImGui::PopStyleVar();
  return out;
}

// Lets Escape drop the armed symbol and the keys 1 to 9 arm the symbols in bar order. Nothing is
// consumed while a modal is open, editing is locked or a widget wants the keyboard.
void notation_toolbar_keys(app::AppState& state, toolkit::Context& context, bool modal_open) {
  if (modal_open || tools::editing_locked(state) || toolkit::widget_wants_keyboard(context)) return;
  // Comes before the tests of the bar, so Escape also works when the bar is hidden or in
  // fullscreen. The armed symbol is checked first, which leaves Escape to others when nothing is
  // armed.
  if (armed_notation(state) && toolkit::consume_key_exact(context, {}, toolkit::Key::Escape)) disarm_notation(state);
  const auto& bar = app::record_of<records::ToolbarState>(state);
  if (!bar.show_notation_toolbar || app::record_of<app::ShellRecord>(state).fullscreen ||
      !toolkit::no_modifiers(context))
    return;
  for (std::size_t k = 1; k <= bar.notation_items.size() && k <= 9; ++k) {
    // Relies on the digit keys being numbered in sequence from Num0: k = 3 gives the key 3, which
    // arms item 2 of the list.
    const auto key = static_cast<toolkit::Key>(static_cast<std::uint16_t>(toolkit::Key::Num0) + k);
    if (!toolkit::consume_key_exact(context, {}, key)) continue;
    const NotationSymbol s = bar.notation_items[k - 1];
    // Pressing the key of the armed symbol again keeps it armed, whereas a click on its slot
    // disarms it. The key is consumed in both cases.
    if (armed_notation(state) != s) arm_notation(state, s);
  }
}

// Places and draws the bar, then applies the outcome of the frame. The changes come after End so
// that the window is complete before the list, the position or the visibility is altered.
void run_notation_toolbar(app::AppState& state, toolkit::Context& context, base::Rect available) {
  auto& history = app::record_of<core::LoadedSettings>(state);
  auto& bar = app::record_of<records::ToolbarState>(state);
  if (!bar.show_notation_toolbar || app::record_of<app::ShellRecord>(state).fullscreen ||
      tools::editing_locked(state)) {
    // Closed here too, so the picker doesn't come back by itself once the bar is shown again.
    bar.notation_picker_open = false;
    return;
  }
  // Placement: where the grip left it, else beside the rail (or in from
  // the corner), below a pill over that spot.
  const ImGuiWindow* last = ImGui::FindWindowByName("notation_toolbar");
  // Before the window exists a width of 44 is assumed, which is the 36 of the column plus the
  // padding of 4 on both sides.
  const float width = last ? last->Size.x : 44;
  base::Point corner;
  // A place chosen by the user is taken as it is; only the docked place makes way for the pills.
  if (bar.notation_toolbar_pos) {
    corner = {bar.notation_toolbar_pos->x, bar.notation_toolbar_pos->y};
  } else {
    if (const auto rail = find_rect(context, "tool_rail")) corner = {rail->right + 8, rail->top};
    else corner = {available.left + 12, available.top + 12};
    // Only the horizontal overlap is tested. A corner at y 12 under a pill whose bottom is at 50
    // moves to 56, and max keeps the lower place when both pills overlap.
    for (const char* pill : {"settings_pill", "tip_pill"})
      if (const auto r = find_rect(context, pill))
        if (r->left <= corner.x + width && r->right >= corner.x) corner.y = std::max(corner.y, r->bottom + 6);
  }
  ImGui::SetNextWindowPos(ImVec2(corner.x, corner.y));
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(4, 4));
  ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0);
  NotationToolbarOutcome out;
  std::optional<base::Rect> area;
  if (ImGui::Begin("notation_toolbar", nullptr, kAreaFlags)) {
    ImGui::PopStyleVar(2);
    // The card behind the bar needs the final window size, which is known only after the body.
    // This object lets it be painted late and still lie beneath the content.
    ui::BehindContent behind(context);
    out = notation_toolbar_body(state, context);
    const ImVec2 p = ImGui::GetWindowPos(), s = ImGui::GetWindowSize();
    area = base::Rect{p.x, p.y, p.x + s.x, p.y + s.y};
    if (ui::painter_visible())
      behind.paint({toolkit::CompositeShape{ui::raised_card_shapes(*area, 0, ui::effective_app_theme(context), 14)}});
    register_rect(context, "notation_toolbar", *area);
  } else {
    ImGui::PopStyleVar(2);
  }
  ImGui::End();

  auto& settings = history.config;
  if (out.grip_drag) {
    // The movement is added to the window's own position, or to the corner when the window was
    // just created. The first drag thus turns a docked bar into a freely placed one from the next
    // frame on.
    const base::Point from = last ? base::Point{last->Pos.x, last->Pos.y} : corner;
    bar.notation_toolbar_pos = core::Point{from.x + out.grip_drag->x, from.y + out.grip_drag->y};
  }
  // The place is saved when the drag stops and only if it differs, which avoids writing the
  // settings on each frame of the drag.
  if (out.grip_drag_stopped && bar.notation_toolbar_pos && settings.notation_toolbar_pos != bar.notation_toolbar_pos) {
    settings.notation_toolbar_pos = bar.notation_toolbar_pos;
    (void)core::save_history_config(history);
  }
  // Clearing the position docks the bar again on the next frame. The settings are written only if
  // they held a place.
  if (out.grip_double_clicked) {
    bar.notation_toolbar_pos.reset();
    if (settings.notation_toolbar_pos) {
      settings.notation_toolbar_pos.reset();
      (void)core::save_history_config(history);
    }
  }
  if (out.clicked) {
    // Clicking the armed symbol's slot disarms it; clicking another one switches to that symbol.
    if (armed_notation(state) == out.clicked) disarm_notation(state);
    else arm_notation(state, *out.clicked);
  }
  // A removal takes precedence over a reorder from the same frame, whose indexes were counted
  // before the removal.
  if (out.removed) {
    if (remove_notation_toolbar_item(bar.notation_items, *out.removed)) {
      if (armed_notation(state) == out.removed) disarm_notation(state);
      remember_notation_toolbar_items(state);
    }
  } else if (out.reorder && move_notation_toolbar_item(bar.notation_items, out.reorder->first, out.reorder->second)) {
    remember_notation_toolbar_items(state);
  }
  if (out.add_toggled) bar.notation_picker_open = !bar.notation_picker_open;
  if (out.close_clicked) {
    // The parked tool is given back first, so hiding the bar doesn't leave a symbol armed.
    disarm_notation(state);
    bar.show_notation_toolbar = bar.notation_picker_open = false;
    settings.show_notation_toolbar = false;
    (void)core::save_history_config(history);
  } else if (bar.notation_picker_open && area) {
    picker(state, context, *area);
  }
}

}  // namespace tolvarine::client::chrome
