/*
 * Opens, draws and carries out the small menu for a bar on the page. The open menu is a single
 * BarMenuRequest in the inspector record: open_bar_menu sets it, bar_menu_window draws it each
 * frame, and a choice or a press outside clears it. The entries that lead to the fixer enter the
 * tool first, then pick the tab, and all but Lines then press the remembered point.
 */
#include "tolvarine/client/bar_fixer/inspector/bar_menu.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <utility>

#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/bar_fixer/commands.hpp"
#include "tolvarine/client/bar_fixer/handover.hpp"
#include "tolvarine/client/bar_fixer/inspector/record.hpp"
#include "tolvarine/client/bar_fixer/press.hpp"
#include "tolvarine/client/bar_fixer/review_commands.hpp"
#include "tolvarine/client/frame/input_queries.hpp"
#include "tolvarine/client/frame/overlay_cards.hpp"
#include "tolvarine/client/playback/score_playback.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/core/tools/tool.hpp"

namespace tolvarine::client::bar_fixer {
namespace {

// The index of the chosen entry is cast straight to BarMenuEntry, so this order must match the
// enum.
constexpr const char* kEntries[] = {"Fix This Bar", "Play Bar", "What is this?", "Lines"};

bool stamp_tool(records::ToolId tool) {
  using core::Tool;
  return tool == core::tool_byte(Tool::ZelkStamp) || tool == core::tool_byte(Tool::LhStamp) ||
         tool == core::tool_byte(Tool::StringStamp);
}

// A sign or font picked earlier is dropped with the change of tab, so the new tab starts without a
// selection.
void show_tab(app::AppState& state, std::uint8_t tab) {
  auto& fields = app::record_of<bar_fixer::InspectorRecord>(state);
  fields.inspector_tab = tab;
  fields.selected_sign.reset();
  fields.selected_font.reset();
}

// "Play Bar": the bar under the point through the score's player, the tool
// kept; a read score whose bar has nothing to play says so.
void play_bar_at(app::AppState& state, const BarMenuRequest& request) {
  const auto bar = bar_fixer::bar_at(state, request.page, request.point.x, request.point.y);
  // With no bar, no reading or a reading job present this ends silently; the message below appears
  // only when the player finds nothing to play.
  if (!bar || !state.document.reading || state.document.reading_job) return;
  if (!playback::play_selection(state, bar->bar, bar->bar, 0))
    app::set_status_text(state, "\u26A0\uFE0F Nothing here can play");
}

// The menu's point pressed as the tab now shown takes a tap there.
void press_at(app::AppState& state, const std::optional<BarMenuRequest>& request) {
  if (request) (void)bar_fixer::bar_fixer_press(state, nullptr, request->page, request->point.x, request->point.y, 0);
}

}  // namespace

bool open_bar_menu(app::AppState& state, std::uint64_t page, base::Point point, base::Point screen) {
  if (stamp_tool(app::record_of<records::ToolState>(state).active_tool) || bar_fixer::call_values(state).read_only)
    return false;
  if (!bar_fixer::bar_at(state, page, point.x, point.y)) return false;
  // The page and point are kept rather than the bar found, because the press after a choice needs
  // the exact spot. The screen point serves only to place the card.
  app::record_of<bar_fixer::InspectorRecord>(state).bar_menu = BarMenuRequest{page, point, screen};
  return true;
}

void enter_bar_fixer(app::AppState& state) {
  // enter_tool resets the tab, the selected note and the drag, so a fixer that is already active
  // must not enter again.
  if (app::record_of<records::ToolState>(state).active_tool != records::kBarFixerTool) bar_fixer::enter_tool(state);
}

void choose_bar_menu_entry(app::AppState& state, BarMenuEntry entry) {
  // Taking the request out closes the menu before any entry acts, and the local copy still
  // supplies the point.
  const auto request = std::exchange(app::record_of<bar_fixer::InspectorRecord>(state).bar_menu, std::nullopt);
  switch (entry) {
    case BarMenuEntry::FixThisBar:
      enter_bar_fixer(state);
      show_tab(state, 0);
      press_at(state, request);
      break;
    case BarMenuEntry::WhatIsThis:
      enter_bar_fixer(state);
      // enter_tool sets the tab back to 0, so the tab has to be chosen after it. The press comes
      // last because its effect depends on the tab shown.
      show_tab(state, 1);
      press_at(state, request);
      break;
    case BarMenuEntry::Lines:
      enter_bar_fixer(state);
      show_tab(state, 3);
      break;
    case BarMenuEntry::PlayBar:
      if (request) play_bar_at(state, *request);
      break;
  }
}

void bar_menu_window(app::AppState& state, toolkit::Context& context) {
  // This is a reference into the record, and choose_bar_menu_entry empties what it refers to. It
  // must not be read after that call, hence the return.
  const auto& request = app::record_of<bar_fixer::InspectorRecord>(state).bar_menu;
  if (!request) return;
  const frame::CardArea area{kBarMenuId, frame::CardAnchor::Fixed, request->screen, frame::CardOrder::Foreground};
  const auto chosen = frame::show_menu_card(context, area, ui::current_app_theme(context), kEntries);
  if (chosen) {
    choose_bar_menu_entry(state, static_cast<BarMenuEntry>(*chosen));
    context.request_repaint();
    return;
  }
  // A press inside the menu leaves it open so that the click can still choose an entry. If the
  // menu's window cannot be found, the press counts as outside.
  if (frame::read_pointer_snapshot(context).any_pressed) {
    const ImGuiWindow* menu = ImGui::FindWindowByName(kBarMenuId);
    if (!menu || !menu->Rect().Contains(ImGui::GetIO().MousePos))
      app::record_of<bar_fixer::InspectorRecord>(state).bar_menu.reset();
  }
}

}  // namespace tolvarine::client::bar_fixer
