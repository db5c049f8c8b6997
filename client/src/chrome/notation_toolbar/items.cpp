/*
 * Keeps the list of symbols on the notation bar and arms one of them for a single use. The list
 * edits return false when they change nothing, which lets callers save only after a real change.
 * Arming parks the active tool in one_shot_return_tool and disarming brings it back; kNoParkedTool
 * in that field means that nothing is armed.
 */
#include "tolvarine/client/chrome/notation_toolbar/items.hpp"

#include <algorithm>

#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/client/records/toolbars.hpp"
#include "tolvarine/client/tools/canvas_context.hpp"
#include "tolvarine/client/tools/stamps/notation.hpp"
#include "tolvarine/core/markup/notation_palette.hpp"
#include "tolvarine/core/markup/notation_symbols.hpp"
#include "tolvarine/core/settings/file.hpp"

namespace tolvarine::client::chrome {

// Joins the names with commas and no trailing one; an empty bar gives an empty string.
std::string notation_toolbar_items_text(const NotationItems& items) {
  std::string out;
  for (const core::NotationSymbol s : items) {
    if (!out.empty()) out += ',';
    out += core::variant_name(s);
  }
  return out;
}

bool notation_toolbar_contains(const NotationItems& items, core::NotationSymbol symbol) {
  return std::find(items.begin(), items.end(), symbol) != items.end();
}

// Refuses a symbol when the bar is full or already holds it, so adding through here keeps symbols
// unique.
bool push_notation_toolbar_item(NotationItems& items, core::NotationSymbol symbol) {
  if (items.size() >= core::kNotationToolbarLimit || notation_toolbar_contains(items, symbol)) return false;
  items.push_back(symbol);
  return true;
}

bool remove_notation_toolbar_item(NotationItems& items, core::NotationSymbol symbol) {
  return std::erase(items, symbol) > 0;
}

// The target is the symbol's final index, counted after its removal: moving 0 to 2 in A B C D
// gives B C A D.
bool move_notation_toolbar_item(NotationItems& items, std::size_t from, std::size_t to) {
  if (from == to || from >= items.size() || to >= items.size()) return false;
  const core::NotationSymbol s = items[from];
  items.erase(items.begin() + static_cast<std::ptrdiff_t>(from));
  items.insert(items.begin() + static_cast<std::ptrdiff_t>(to), s);
  return true;
}

void remember_notation_toolbar_items(app::AppState& state) {
  auto& history = app::record_of<core::LoadedSettings>(state);
  history.config.notation_toolbar_items = notation_toolbar_items_text(
      app::record_of<records::ToolbarState>(state).notation_items);
  (void)core::save_history_config(history);
}

void toggle_notation_toolbar_item(app::AppState& state, core::NotationSymbol symbol) {
  auto& items = app::record_of<records::ToolbarState>(state).notation_items;
  if (notation_toolbar_contains(items, symbol)) {
    if (!remove_notation_toolbar_item(items, symbol)) return;
    // A symbol taken off the bar must not stay armed, so the parked tool is restored.
    if (armed_notation(state) == symbol) disarm_notation(state);
  } else if (!push_notation_toolbar_item(items, symbol)) {
    return;
  }
  remember_notation_toolbar_items(state);
}

std::optional<core::NotationSymbol> armed_notation(const app::AppState& state) {
  if (app::record_of<records::ToolState>(state).stamps.notation.one_shot_return_tool == records::kNoParkedTool)
    return std::nullopt;
  return tools::one_shot_notation(state);
}

void arm_notation(app::AppState& state, core::NotationSymbol symbol) {
  if (tools::editing_locked(state)) return;
  auto& e = app::record_of<records::ToolState>(state).stamps.notation;
  // Parks a tool only if none is parked. Switching from one armed symbol to another would
  // otherwise park the notation tool and lose the user's own.
  if (e.one_shot_return_tool == records::kNoParkedTool)
    e.one_shot_return_tool = app::record_of<records::ToolState>(state).active_tool;
  e.one_shot_symbol = static_cast<std::uint8_t>(symbol);
  // Any open notation editor is closed and its cells dropped before the tool changes.
  e.target = records::NotationEditorClosed{};
  e.cells.reset();
  app::record_of<records::ToolState>(state).stamps.settings_target.reset();
  app::record_of<records::ToolState>(state).active_tool = app::record_of<records::ToolState>(state).previous_tool =
      records::kNotationTool;
}

// Does nothing if no tool is parked, so callers needn't check first.
void disarm_notation(app::AppState& state) {
  auto& e = app::record_of<records::ToolState>(state).stamps.notation;
  if (e.one_shot_return_tool == records::kNoParkedTool) return;
  app::record_of<records::ToolState>(state).active_tool = app::record_of<records::ToolState>(state).previous_tool =
      e.one_shot_return_tool;
  e.one_shot_return_tool = records::kNoParkedTool;
  e.one_shot_symbol = 255;
}

}  // namespace tolvarine::client::chrome
