/*
 * Connects the magic pen to the client's registry in three places: a frame stage for the press
 * bookkeeping, a page input for the dials and gestures on the canvas, and a tool settings page.
 * The two steps share no call; they meet in the press state.
 */
#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/chrome/tool_settings/widgets.hpp"
#include "tolvarine/client/magic_pen/dial.hpp"
#include "tolvarine/client/magic_pen/frame_step.hpp"
#include "tolvarine/client/magic_pen/settings_page.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/client/registry/registry.hpp"
#include "tolvarine/client/tools/page_inputs.hpp"

namespace tolvarine::client::magic_pen {

void register_magic_pen(registry::Registry& r) {
  r.stage("magic pen", [](app::AppState& s, toolkit::Context& c, registry::FrameOutputs&) {
    magic_pen::magic_pen_frame_step(s, c);
  });
  r.page_input(tools::kMagicPenInput, magic_pen::magic_pen_canvas);
  // Its options, then below them the section of the item it placed last.
  r.tool_settings_page(core::tool_byte(core::Tool::MagicPen),
                       [](app::AppState& state, toolkit::Context& context, bool& panel_changed) {
                         {
                           // Scoped so that this row is ended before the divider and the target's
                           // own row begin.
                           chrome::PageRow row;
                           magic_pen::options_page(state, context, row, panel_changed);
                         }
                         bool changed = false;
                         if (const std::optional<core::MarkupKind> target =
                                 app::record_of<records::ToolState>(state).canvas_press.magic_pen_item;
                             target && magic_pen::has_target_section(*target)) {
                           chrome::section_divider(context);
                           chrome::PageRow row;
                           // The argument order matters: a restyled item is reported through
                           // panel_changed, while changed receives the pick of a barre label. The
                           // page's return value therefore speaks of the label alone.
                           magic_pen::target_section(state, context, row, *target, panel_changed, changed);
                         }
                         return changed;
                       });
}

}  // namespace tolvarine::client::magic_pen
