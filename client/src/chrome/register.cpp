/*
 * Adds the controls around the score to the client registry as named stages, one small lambda per
 * control. Each lambda is handed the app state and the drawing context when its stage runs and
 * passes them to a function of the chrome namespace. The stages that need the usable screen work
 * it out anew inside the lambda, not at registration, so they use the state of that call. The
 * lambdas capture nothing and hold no state of their own.
 */
#include "tolvarine/client/app/shell.hpp"
#include "tolvarine/client/chrome/board_scroll.hpp"
#include "tolvarine/client/chrome/menus/menus.hpp"
#include "tolvarine/client/chrome/menus/title_caption.hpp"
#include "tolvarine/client/chrome/pills/page_pill.hpp"
#include "tolvarine/client/chrome/pills/part_picker.hpp"
#include "tolvarine/client/chrome/pills/tip_pill.hpp"
#include "tolvarine/client/chrome/rail/tool_rail.hpp"
#include "tolvarine/client/chrome/status_line.hpp"
#include "tolvarine/client/chrome/tool_settings/panel.hpp"
#include "tolvarine/client/registry/registry.hpp"

namespace tolvarine::client::chrome {

void register_chrome(registry::Registry& r) {
  using app::AppState;
  using chrome::usable_screen;
  using registry::FrameOutputs;
  using toolkit::Context;
  r.stage("chrome fade", [](AppState&, Context& c, FrameOutputs&) { chrome::update_fade(c); });
  r.stage("menu bar", [](AppState& s, Context& c, FrameOutputs&) { chrome::top_menu_row(s, c); });
  r.stage("title caption", [](AppState& s, Context& c, FrameOutputs&) { chrome::show_title_caption(s, c); });
  r.stage("tool rail",
          [](AppState& s, Context& c, FrameOutputs&) { chrome::tool_rail_stage(s, c, usable_screen(s, c)); });
  r.stage("tool settings", [](AppState& s, Context& c, FrameOutputs& out) {
    // The flag is only raised here: a false result leaves whatever was set before.
    if (chrome::tool_settings_panel(s, c, usable_screen(s, c))) out.markup_changed = true;
  });
  r.stage("board pills",
          [](AppState& s, Context& c, FrameOutputs&) { chrome::show_tip_pill(s, c, usable_screen(s, c)); });
  r.stage("page pill", [](AppState& s, Context& c, FrameOutputs&) {
    base::Rect board = usable_screen(s, c);
    // Only the bottom edge goes back to the full screen's; the other three sides stay those of the
    // usable screen.
    board.bottom = c.input().screen.bottom;
    chrome::show_page_pill(s, c, board);
  });
  r.stage("part pill",
          [](AppState& s, Context& c, FrameOutputs&) { chrome::show_part_pill(s, c, usable_screen(s, c)); });
  r.stage("status line", [](AppState& s, Context& c, FrameOutputs&) { chrome::status_line_stage(s, c); });
}

}  // namespace tolvarine::client::chrome
