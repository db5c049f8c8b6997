/*
 * Shows one usage tip at a time in a floating pill near the board's top left and remembers which
 * tips were closed on a toolbar. show_tip_pill checks whether the pill is due, picks a tip when
 * the tool, selection or toolbar context changes, finds a place and draws the row; clicks come
 * back as flags and change the state after the window ends. The picker, the badge test and the
 * drawing share tip_index, which is reduced modulo the list from tips_to_show. Closing stores the
 * toolbar's current tips in the ledger, so later additions count as new.
 */
#include "tolvarine/client/chrome/pills/tip_pill.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <random>

#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/chrome/board_scroll.hpp"
#include "tolvarine/client/chrome/buttons/rail_button.hpp"
#include "tolvarine/client/chrome/floating.hpp"
#include "tolvarine/client/chrome/instrument_toolbars.hpp"
#include "tolvarine/client/chrome/tips.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/client/records/toolbars.hpp"
#include "tolvarine/client/registry/registry.hpp"
#include "tolvarine/client/toolkit/shadow.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "tolvarine/client/ui/widgets/hover_text.hpp"
#include "tolvarine/client/ui/widgets/widget.hpp"

namespace tolvarine::client::chrome {
namespace {

// Tips of each tool id 0 to 39: every tool has at least two.
constexpr std::uint8_t kTipCounts[] = {8, 5, 5, 3, 5, 5, 5, 4, 5, 2, 2, 2, 5, 5, 5, 8, 5, 5, 2, 3,
                                       3, 5, 5, 5, 3, 5, 5, 5, 3, 3, 3, 2, 3, 2, 2, 2, 2, 2, 2, 2};

using toolkit::Color;
using toolkit::Point;
using toolkit::Rect;
using ui::PaletteRow;

std::vector<std::uint8_t> pinned_tools(const app::AppState& state) {
  std::vector<std::uint8_t> out;
  for (core::Tool tool : core::tools_from_names(app::record_of<records::ToolbarState>(state).favorites.names))
    out.push_back(core::tool_byte(tool));
  return out;
}

// Uses find, so a lookup does not create an entry; null means this toolbar has no record yet. The
// pointer refers into the ledger itself, so don't hold it across a change to the ledger.
const core::TipLedgerEntry* ledger_entry(const app::AppState& state) {
  const auto& ledger = state.history.config.tip_ledger;
  const auto it = ledger.find(std::string(chrome::shown_toolbar_name(state)));
  return it == ledger.end() ? nullptr : &it->second;
}

// The light bulb in its 18-point box: an accent disc, the filament and the
// base in the on-accent colour.
ui::Response tip_bulb(toolkit::Context& context) {
  const ui::Response r = ui::add_widget("tip_bulb", {18, 18}, ui::Sense::Hover);
  if (r.visible && ui::painter_visible()) {
    const Point c = ui::center(r.rect);
    const Color on = ui::palette(context, PaletteRow::OnAccentText);
    context.paint({toolkit::CircleShape{c, 9, ui::palette(context, PaletteRow::Accent), {}}});
    context.paint({toolkit::PathShape{
        {{c.x - 2.5f, c.y + 1}, {c.x - 1, c.y - 2.5f}, {c.x + 1, c.y - 2.5f}, {c.x + 2.5f, c.y + 1}},
        false,
        {},
        {1.2f, on}}});
    context.paint({toolkit::LineShape{{c.x - 2, c.y + 3.5f}, {c.x + 2, c.y + 3.5f}, {1.4f, on}}});
    context.paint({toolkit::LineShape{{c.x - 1.2f, c.y + 5.5f}, {c.x + 1.2f, c.y + 5.5f}, {1.4f, on}}});
  }
  ui::hover_text(context, r, "Tip");
  return r;
}

constexpr ImGuiWindowFlags kPillFlags = kFloatingAreaFlags;

// The pill around its text: the bulb, the "New" badge, the two buttons,
// the gaps and the padding; one row's height; the narrowest text it wraps to.
constexpr float kPillFrameWidth = 150;
constexpr float kPillRowHeight = 34;
constexpr float kMinTipWidth = 160;

// A window's rectangle as the last frame placed it, while it is shown.
std::optional<Rect> shown_window_rect(const char* name) {
  const ImGuiWindow* w = ImGui::FindWindowByName(name);
  if (!w || !w->WasActive) return std::nullopt;
  return Rect{w->Pos.x, w->Pos.y, w->Pos.x + w->Size.x, w->Pos.y + w->Size.y};
}

}  // namespace

std::vector<std::string> current_toolbar_tips(const app::AppState& state) {
  return chrome::tips_for_context(chrome::shown_toolbar_context(state), pinned_tools(state));
}

bool toolbar_tips_due(const app::AppState& state) {
  return app::record_of<records::ToolbarState>(state).show_tip_bar &&
         !chrome::query_toolbar_tips(state, pinned_tools(state));
}

// Tips are new only relative to a ledger entry: a toolbar without one yields none, and one with an
// entry yields the current tips missing from its seen set.
std::vector<std::string> new_toolbar_tips(const app::AppState& state) {
  const core::TipLedgerEntry* entry = ledger_entry(state);
  if (!entry) return {};
  std::vector<std::string> out;
  for (auto& tip : current_toolbar_tips(state))
    if (!entry->seen.contains(tip)) out.push_back(std::move(tip));
  return out;
}

// New tips go first because choose_tip sets the index to 0 to show one. A tip of the active tool
// that is already listed is skipped, so stepping through the list doesn't repeat it.
std::vector<std::string> tips_to_show(const app::AppState& state) {
  std::vector<std::string> out = new_toolbar_tips(state);
  for (const char* tip : chrome::tips_of_tool(app::record_of<records::ToolState>(state).active_tool))
    if (std::find(out.begin(), out.end(), tip) == out.end()) out.emplace_back(tip);
  return out;
}

// Must index the same list with the same modulo as show_tip_pill, or the badge could belong to
// another tip.
bool current_tip_is_new(const app::AppState& state) {
  const std::vector<std::string> tips = tips_to_show(state);
  if (tips.empty()) return false;
  const std::vector<std::string> fresh = new_toolbar_tips(state);
  return std::find(fresh.begin(), fresh.end(), tips[state.tip_index % tips.size()]) != fresh.end();
}

void close_toolbar_tips(app::AppState& state) {
  const std::vector<std::string> tips = current_toolbar_tips(state);
  auto& entry = state.history.config.tip_ledger[std::string(chrome::shown_toolbar_name(state))];
  // Replaces the set instead of adding to it, so tips no longer offered here drop out and would
  // count as new if they came back.
  entry.seen = std::set<std::string>(tips.begin(), tips.end());
  entry.open = false;
  if (auto saved = core::save_history_config(state.history); !saved)
    app::set_status_text(state, "Could not save the settings: " + saved.error());
}

// Called whenever the pill is drawn, but moves the index only when the cached tool, selection
// state or toolbar context differs. Without that check a step to the next tip would be overwritten
// by the following call.
void choose_tip(app::AppState& state) {
  const records::TipCache now{true, app::record_of<records::ToolState>(state).selection.has_value(),
                              app::record_of<records::ToolState>(state).active_tool,
                              chrome::shown_toolbar_context(state)};
  if (app::record_of<records::ToolbarState>(state).tip_cache == now) return;
  app::record_of<records::ToolbarState>(state).tip_cache = now;
  if (!new_toolbar_tips(state).empty()) {
    state.tip_index = 0;
    return;
  }
  // A tool id beyond the table counts as one tip, which keeps the random range and the modulo
  // valid. The count comes from the table, not from the tips_to_show list, so readers of tip_index
  // reduce it again by the list's own size.
  const std::uint64_t n = now.tool < std::size(kTipCounts) ? kTipCounts[now.tool] : 1;
  thread_local std::mt19937_64 random{std::random_device{}()};
  std::uint64_t r = std::uniform_int_distribution<std::uint64_t>(0, n - 1)(random);
  // Steps past the slot already in use: with n = 5 and tip_index 7 the old slot is 2, so a drawn 2
  // becomes 3. With n = 1 it stays 0.
  if (r == state.tip_index % n) r = (r + 1) % n;
  state.tip_index = r;
}

TipRowResult tip_bar_row(toolkit::Context& context, const std::string& tip, bool is_new, float width_limit) {
  TipRowResult out;
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(8, 2));
  ImGui::BeginGroup();
  (void)tip_bulb(context);
  if (is_new) {
    ImGui::SameLine();
    const Point text = ui::text_extent("New", 10.5f);
    const ui::Response badge = ui::add_widget("tip_new", {text.x + 10, 16}, ui::Sense::Hover);
    if (badge.visible && ui::painter_visible()) {
      context.paint({toolkit::RectShape{badge.rect, {8, 8, 8, 8}, ui::palette(context, PaletteRow::Accent), {}}});
      context.paint({toolkit::TextShape{{badge.rect.left + 5, badge.rect.top + (16 - text.y) / 2},
                                        "New",
                                        10.5f,
                                        ui::palette(context, PaletteRow::OnAccentText)}});
    }
    ui::hover_text(context, badge, "New since you last closed the tips here");
  }
  ImGui::SameLine();
  // The bulb is drawn above; the tips' own bulb character has no glyph in
  // the bar's fonts.
  std::string_view shown = tip;
  constexpr std::string_view kBulb = "\U0001F4A1";
  // size() counts bytes, so the whole encoded character goes at once. A tip stored as bulb, space,
  // words is shown from its first word, and one without the bulb loses only leading spaces.
  if (shown.starts_with(kBulb)) shown.remove_prefix(kBulb.size());
  while (shown.starts_with(' ')) shown.remove_prefix(1);
  const ui::TextLines lines = ui::wrap_text(std::string(shown), 12, width_limit);
  const ui::Response text = ui::add_widget("tip_text", lines.extent, ui::Sense::Click);
  register_rect(context, "tip_text", text.rect);
  if (text.visible && ui::painter_visible())
    ui::paint_lines(context, lines, {text.rect.left, text.rect.top}, 12, ui::palette(context, PaletteRow::BodyText));
  ui::hand_cursor_if(text.hovered);
  if (text.clicked) out.next = true;
  ImGui::SameLine();
  RailButton next{{"", ui::IconKind::ChevronRight}, "tip_next", "Another tip", "", "", 22, false, true};
  if (rail_icon_button(context, next).clicked) out.next = true;
  ImGui::SameLine();
  RailButton close{{"", ui::IconKind::Cross},
                   "tip_close",
                   "Close the tip bar",
                   "",
                   "Closed on this toolbar until it has a new tip. View > Tip Bar brings it back.",
                   22,
                   false,
                   true};
  if (rail_icon_button(context, close).clicked) out.close = true;
  ImGui::EndGroup();
  ImGui::PopStyleVar();
  return out;
}

std::vector<toolkit::Shape> tip_pill_background(Rect pill, core::AppTheme theme) {
  const bool dark = theme == core::AppTheme::DarkRosewood;
  // Half the height gives round ends: a pill 34 high gets a radius of 17, and the highlight runs
  // from left + 17 to right - 17, along the straight part of the top edge.
  const float r = pill.height() / 2;
  const Color accent = ui::palette(PaletteRow::Accent, theme);
  const Color fill = ui::mix_opaque(ui::palette(PaletteRow::CardSurface, theme), accent, 0.10f);
  const Color outline = ui::mix_opaque(ui::palette(PaletteRow::Border, theme), accent, 0.55f);
  const Color shadow{0, 0, 0, static_cast<std::uint8_t>(dark ? 96 : 28)};
  const Color highlight = dark ? Color{66, 66, 66, 14} : Color{143, 143, 143, 70};
  return {{toolkit::soft_shadow_mesh(pill, r, {{0, 4}, 14, 0, shadow})},
          {toolkit::RectShape{pill, {r, r, r, r}, fill, {1, outline}}},
          {toolkit::LineShape{{pill.left + r, pill.top + 1}, {pill.right - r, pill.top + 1}, {1, highlight}}}};
}

bool tip_pill_shown(const app::AppState& state) {
  const bool locked = registry::timeline_view(state).position.has_value();
  // While the timeline view has a position the pill is hidden, except with the passage audition
  // tool.
  if (app::record_of<records::ToolState>(state).active_tool != records::kPassageAuditionTool && locked) return false;
  // The last test also protects show_tip_pill, which takes the index modulo the number of tips.
  return !state.shell.fullscreen && toolbar_tips_due(state) && !tips_to_show(state).empty();
}

TipPillPlace tip_pill_place(toolkit::Context& context, Rect board, std::optional<Rect> settings) {
  TipPillPlace place{board.left + 12, settings ? settings->bottom + 4 : board.top + 12, 0};
  std::optional<Rect> rail = find_rect(context, "tool_rail");
  if (!rail) rail = shown_window_rect("tool_rail");
  // A rail within 20 of the board's left edge that starts above the bottom of the pill's row
  // pushes the pill to its right. The 34 here and the 150 and 160 below equal kPillRowHeight,
  // kPillFrameWidth and kMinTipWidth, so change them together.
  if (rail && std::abs(rail->left - board.left) <= 20 && rail->top < place.top + 34) place.left = rail->right + 6;
  place.width_limit = std::max(board.right - place.left - 12 - 150, 160.0f);
  // The setlist bar, drawn later in the frame, stands where the last frame
  // put it: the pill's text wraps to end before it, or where that leaves too
  // little room, the pill goes below it.
  if (const std::optional<Rect> bar = shown_window_rect("setlist_bar");
      bar && bar->top < place.top + kPillRowHeight && bar->bottom > place.top) {
    // With the pill at left 12, a bar starting at 500 leaves 330 for the text and caps the width
    // there. One starting at 300 leaves 130, under the minimum of 160, so the pill moves below the
    // bar and keeps its earlier limit.
    const float room = bar->left - 8 - place.left - kPillFrameWidth;
    if (room >= kMinTipWidth) place.width_limit = std::min(place.width_limit, room);
    else place.top = bar->bottom + 4;
  }
  return place;
}

void show_tip_pill(app::AppState& state, toolkit::Context& context, Rect board) {
  if (!tip_pill_shown(state)) return;
  // Must come before tip_index is read, since it may set a new one for the tool just chosen.
  choose_tip(state);
  const std::vector<std::string> tips = tips_to_show(state);
  const std::string& tip = tips[state.tip_index % tips.size()];
  const bool is_new = current_tip_is_new(state);
  const TipPillPlace place = tip_pill_place(context, board, find_rect(context, "settings_pill"));
  ImGui::SetNextWindowPos(ImVec2(place.left, place.top), ImGuiCond_Always);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(kTipPillPaddingX, kTipPillPaddingY));
  TipRowResult result;
  if (ImGui::Begin("tip_pill", nullptr, kPillFlags)) {
    ui::BehindContent behind(context);
    result = tip_bar_row(context, tip, is_new, place.width_limit);
    const ImVec2 p = ImGui::GetWindowPos(), s = ImGui::GetWindowSize();
    const Rect card{p.x, p.y, p.x + s.x, p.y + s.y};
    // The card's size is taken after the row is laid out, so its background is painted last,
    // through the object that places it under the content.
    behind.paint({toolkit::CompositeShape{tip_pill_background(card, ui::effective_app_theme(context))}});
    register_rect(context, "tip_pill", card);
  }
  ui::fade_window_drawing(chrome_fade(context));
  ImGui::End();
  ImGui::PopStyleVar();
  if (result.next) {
    // With 4 tips, index 3 wraps to 0. A repaint is requested because this frame has already drawn
    // the old tip.
    state.tip_index = tips.empty() ? 0 : (state.tip_index + 1) % tips.size();
    context.request_repaint();
  }
  if (result.close) {
    close_toolbar_tips(state);
    context.request_repaint();
  }
}

}  // namespace tolvarine::client::chrome
