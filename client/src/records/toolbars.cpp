/*
 * Copies toolbar and layout preferences from the settings into the live toolbar state. The layout
 * function runs the toolbar function first and adds the panels and page view, so a caller needs
 * only one of the two.
 */
#include "tolvarine/client/records/toolbars.hpp"

#include "tolvarine/core/markup/notation_palette.hpp"

namespace tolvarine::client::records {

void apply_toolbar_prefs(ToolbarState& t, const core::HistoryConfig& s) {
  t.guitar_toolbar_shown = s.show_guitar_toolbar;
  t.music_toolbar_shown = s.show_music_toolbar;
  t.violin_toolbar_shown = s.show_violin_toolbar;
  t.violin_toolbar_grouped = s.violin_toolbar_grouped;
  t.piano_toolbar_shown = s.show_piano_toolbar;
  t.piano_toolbar_grouped = s.piano_toolbar_grouped;
  t.notation_toolbar_pos = s.notation_toolbar_pos;
  // Not a preference: applying the settings also drops an armed notation tool and closes the
  // picker below.
  t.notation_armed = records::kNoParkedTool;
  t.show_notation_toolbar = s.show_notation_toolbar;
  t.notation_items = core::notation_toolbar_symbols(s.notation_toolbar_items);
  t.notation_picker_open = false;
  t.show_tip_bar = s.show_tip_bar;
}

void apply_layout_prefs(ToolbarState& t, const core::HistoryConfig& s) {
  apply_toolbar_prefs(t, s);
  t.show_tool_settings = s.show_tool_settings;
  t.show_bottom_bar = s.show_bottom_bar;
  t.two_page_cover_page = s.two_page_cover_page;
  t.page_view_mode = s.page_view_mode;
}

}  // namespace tolvarine::client::records
