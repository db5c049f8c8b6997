/*
 * Puts the app into the bar fixer tool with a fresh view state and, when the session has a
 * selected bar, turns the document to that bar and highlights it. hand_bar_to_fixer first lets a
 * callback work on the session and goes on to show_bar_in_fixer only when that succeeds. From
 * there enter_tool runs before reveal_bar. The order works because enter_tool clears the selected
 * note, the preview and the drag but leaves selected_bar alone, so the callback's choice is still
 * there to reveal.
 */
#include "tolvarine/client/bar_fixer/handover.hpp"

#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/bar_fixer/commands.hpp"
#include "tolvarine/client/bar_fixer/inspector/record.hpp"
#include "tolvarine/client/bar_fixer/record.hpp"
#include "tolvarine/client/records/board_record.hpp"
#include "tolvarine/client/records/tool_state.hpp"

namespace tolvarine::client::bar_fixer {

void enter_tool(app::AppState& state) {
  auto& tool = app::record_of<records::ToolState>(state).active_tool;
  // return_to_audition is written only on a real change of tool. Entering again while the fixer is
  // active keeps the earlier answer, which would otherwise be lost.
  if (tool != records::kBarFixerTool)
    app::record_of<bar_fixer::InspectorRecord>(state).return_to_audition = tool == records::kPassageAuditionTool;
  tool = records::kBarFixerTool;
  app::record_of<bar_fixer::BarFixerRecord>(state).bar_player.reset();
  app::record_of<bar_fixer::BarFixerRecord>(state).bar_progress = {0.0f, 0.0f};
  app::record_of<bar_fixer::BarFixerRecord>(state).bar_playback_mark = 0.0f;
  core::BarFixerSession& s = app::record_of<bar_fixer::BarFixerRecord>(state).session;
  s.open = true;
  s.comparing_printed = false;
  s.selected_note.reset();
  s.slur_tool.reset();
  s.status_message.reset();
  s.preview_notes.reset();
  s.drag = {};
  s.reach_previous_bar = false;
  s.reach_next_bar = false;
  auto& inspector = app::record_of<bar_fixer::InspectorRecord>(state);
  inspector.inspector_tab = 0;
  inspector.bar_menu.reset();
  inspector.selected_sign.reset();
  inspector.selected_font.reset();
}

void reveal_bar(app::AppState& state, const core::BarLocation& bar) {
  // A scroll still waiting is redirected even when the page already matches, since it could
  // otherwise carry the view to its old target.
  if (state.document.current_page != bar.page || app::record_of<records::BoardRecord>(state).scroll_to_page) {
    state.document.current_page = bar.page;
    app::record_of<records::BoardRecord>(state).scroll_to_page = bar.page;
  }
  auto& highlight = app::record_of<bar_fixer::BarFixerRecord>(state).bar_highlight;
  highlight.reset();
  const auto& reading = state.document.reading;
  // The old highlight is already cleared, so an index past the end leaves none.
  if (!reading || bar.page >= reading->pages.size()) return;
  const score_reader::PageNotation& page = reading->pages[bar.page];
  if (bar.measure >= page.measures.size() || bar.staff >= page.staves.size()) return;
  const score_reader::Measure& m = page.measures[bar.measure];
  const score_reader::Staff& staff = page.staves[bar.staff];
  // The box reaches one staff height beyond each edge: a staff from 100 to 140 gives h = 40 and a
  // box from 60 to 180.
  const float h = staff.bottom - staff.top;
  highlight = BarHighlight{bar, {m.x0, staff.top - h, m.x1, staff.bottom + h}};
}

bool hand_bar_to_fixer(app::AppState& state,
                       const std::function<bool(core::BarFixerSession&, core::BarFixerHost&)>& choose) {
  if (!with_bar_fixer_session(state, nullptr, choose)) return false;
  show_bar_in_fixer(state);
  return true;
}

void show_bar_in_fixer(app::AppState& state) {
  enter_tool(state);
  // The panel places itself again beside the bar.
  auto& inspector = app::record_of<bar_fixer::InspectorRecord>(state);
  inspector.placed_bar.reset();
  inspector.placing = false;
  inspector.placing_rect.reset();
  if (const auto& bar = app::record_of<bar_fixer::BarFixerRecord>(state).session.selected_bar) reveal_bar(state, *bar);
}

}  // namespace tolvarine::client::bar_fixer
