/*
 * Passes clicks and drags on the page to the bar fixer while its tool is the active one. The
 * result tells the caller whether a press or the start of a drag changed something; later drag
 * moves and the end of a drag don't set it.
 */
#include "tolvarine/client/bar_fixer/page_input.hpp"

#include <imgui.h>

#include <chrono>

#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/bar_fixer/press.hpp"
#include "tolvarine/client/records/tool_state.hpp"

namespace tolvarine::client::bar_fixer {
namespace {

std::int64_t now_ms() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

}  // namespace

bool bar_fixer_page_input(app::AppState& state, toolkit::Context& context, const tools::CanvasContext& canvas) {
  if (app::record_of<records::ToolState>(state).active_tool != records::kBarFixerTool) return false;
  const tools::CanvasResponse& r = canvas.response;
  bool changed = false;
  if (r.clicked) {
    // With no press point the click is dropped.
    if (const auto at = canvas.press_point()) {
      const base::Point p = canvas.normalised(*at);
      changed |= bar_fixer::bar_fixer_press(state, &context, canvas.page_index, p.x, p.y, now_ms());
    }
  }
  if (r.drag_started) {
    if (const auto at = canvas.press_point()) {
      const base::Point p = canvas.normalised(*at);
      bar_fixer::pointer_down(state, &context, canvas.page_index, p.x, p.y);
      changed = true;
    }
  } else if (r.dragged && r.interact_pos) {
    // Only the vertical position is passed on, so sideways movement has no effect.
    bar_fixer::bar_fixer_drag(state, &context, canvas.normalised(*r.interact_pos).y);
  }
  if (r.drag_stopped) {
    bar_fixer::drag_end(state, &context);
  } else if (bar_fixer::bar_fixer_dragging(state)) {
    // Set again in every frame of the drag, because ImGui resets the cursor at the start of each
    // frame.
    ImGui::SetMouseCursor(ImGuiMouseCursor_ResizeNS);
  }
  return changed;
}

}  // namespace tolvarine::client::bar_fixer
