#pragma once
// Which toolbars and furniture the window shows, mirrored from the settings.

#include <optional>
#include <vector>

#include "tolvarine/client/records/favorites.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/core/settings/history_config.hpp"

namespace tolvarine::client::records {

// What the tip pill last chose its tip for.
struct TipCache {
  bool valid = false;
  bool selection = false;
  records::ToolId tool = 0;
  std::uint8_t kind = 0;  // 0 main, 1 music, 2 violin, 3 guitar, 4 piano, 5 favourites
  friend bool operator==(const TipCache&, const TipCache&) = default;
};

struct ToolbarState {
  bool guitar_toolbar_shown = false;
  bool music_toolbar_shown = false;
  bool violin_toolbar_shown = false;
  bool violin_toolbar_grouped = false;
  bool piano_toolbar_shown = false;
  bool piano_toolbar_grouped = false;
  std::optional<core::Point> notation_toolbar_pos;
  bool show_notation_toolbar = true;
  // The notation toolbar's symbols, top to bottom, and its picker.
  std::vector<core::NotationSymbol> notation_items;
  bool notation_picker_open = false;
  records::ToolId notation_armed = records::kNoParkedTool;
  bool show_tip_bar = true;
  bool show_tool_settings = true;
  bool show_bottom_bar = true;
  bool two_page_cover_page = false;
  core::PageViewMode page_view_mode = core::PageViewMode::Single;
  FavoritesState favorites;
  TipCache tip_cache;
};

// Copies the toolbar settings into the state.
void apply_toolbar_prefs(ToolbarState& toolbars, const core::HistoryConfig& settings);
// Copies the remembered layout of the bars and pages from the settings into
// the state, as a start does.
void apply_layout_prefs(ToolbarState& toolbars, const core::HistoryConfig& settings);

}  // namespace tolvarine::client::records
