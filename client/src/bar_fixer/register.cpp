#include "tolvarine/client/bar_fixer/bar_fixer_marks.hpp"
#include "tolvarine/client/bar_fixer/commands.hpp"
#include "tolvarine/client/bar_fixer/handover.hpp"
#include "tolvarine/client/bar_fixer/inspector/bar_menu.hpp"
#include "tolvarine/client/bar_fixer/inspector/panel_window.hpp"
#include "tolvarine/client/bar_fixer/page_input.hpp"
#include "tolvarine/client/bar_fixer/press.hpp"
#include "tolvarine/client/bar_fixer/reading_marks.hpp"
#include "tolvarine/client/bar_fixer/review_commands.hpp"
#include "tolvarine/client/bar_fixer/sound.hpp"
#include "tolvarine/client/frame/shortcuts.hpp"
#include "tolvarine/client/registry/page_marks.hpp"
#include "tolvarine/client/registry/registry.hpp"
#include "tolvarine/client/tools/canvas_context.hpp"
#include "tolvarine/client/tools/page_inputs.hpp"
#include "tolvarine/client/tools/selection.hpp"

namespace tolvarine::client::bar_fixer {

void register_bar_fixer(registry::Registry& r) {
  // The bar's and the tapped note's players, stepped after the other note
  // players and stopped when another sound starts.
  r.stage("bar fixer players",
          [](app::AppState& s, toolkit::Context& c, registry::FrameOutputs&) { bar_fixer::step_players(s, c); });
  r.document_step(registry::DocumentMoment::SoundStarting, bar_fixer::stop_players);
  // A bar brought here from elsewhere, and the session's work the others ask
  // for, under the commands' call protocol.
  r.bar_fixer_part({[](app::AppState& s, const registry::BarSessionWork& work) {
                      return bar_fixer::with_bar_fixer_session(s, nullptr, work);
                    },
                    bar_fixer::hand_bar_to_fixer});
  r.stage("bar fixer", [](app::AppState& s, toolkit::Context&, registry::FrameOutputs&) {
    bar_fixer::sync_open(s);
    bar_fixer::refresh_session(s);
  });
  registry::add_page_layer({2, "score patches of the bar fixer", bar_fixer::paint_stored_score_patches});
  registry::add_page_layer({36, "bar fixer marks of its bars view", bar_fixer::paint_marks});
  registry::add_page_layer(
      {37, "bar fixer marks of its sign, symbol and system views", bar_fixer::paint_reading_correction_marks});
  r.window({"bar fixer panel", bar_fixer::bar_fixer_panel_window});
  r.window({"bar menu", bar_fixer::bar_menu_window});
  r.page_input(tools::kBarFixerInput, bar_fixer::bar_fixer_page_input);
  // A context click on a bar of a read score asks for the bar menu.
  r.page_input(tools::kBarMenuInput, [](app::AppState& s, toolkit::Context&, const tools::CanvasContext& canvas) {
    if (canvas.hover_point)
      (void)bar_fixer::open_bar_menu(s, canvas.page_index, canvas.normalised(*canvas.hover_point), *canvas.hover_point);
    return false;
  });
  r.stage("bar fixer keys", [](app::AppState& s, toolkit::Context& c, registry::FrameOutputs& out) {
    if (!out.modal_open && !frame::keyboard_busy(s, c)) bar_fixer::bar_fixer_keys(s, c);
  });
  // Under the bar fixer the Delete key erases what is selected in the bar.
  r.command({registry::kDeleteCommand, [](app::AppState& s, toolkit::Context& c) {
               if (bar_fixer::delete_key(s, &c) || tools::delete_selection(s)) c.request_repaint();
             }});
  // While the bar fixer is the tool, undo and redo walk its own history.
  r.command({registry::kUndoCommand,
             [](app::AppState& s, toolkit::Context& c) { (void)bar_fixer::undo_redo_command(s, &c, true); }});
  r.command({registry::kRedoCommand,
             [](app::AppState& s, toolkit::Context& c) { (void)bar_fixer::undo_redo_command(s, &c, false); }});
}

}  // namespace tolvarine::client::bar_fixer
