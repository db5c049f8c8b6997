/*
 * Runs the overlays of one page in a fixed order and holds the helpers that map page points to the
 * screen, tell clicks from drags and fit boxes into the clip.
 */
#include "tolvarine/client/overlays/page_overlays.hpp"

#include <imgui.h>

#include <algorithm>
#include <cmath>

#include "tolvarine/client/overlays/barre_dial.hpp"
#include "tolvarine/client/overlays/chord_builder/overlay.hpp"
#include "tolvarine/client/overlays/comment_fields.hpp"
#include "tolvarine/client/overlays/diagram_editors.hpp"
#include "tolvarine/client/overlays/notation/picker.hpp"
#include "tolvarine/client/overlays/piano_guide_dial.hpp"
#include "tolvarine/client/records/overlay_state.hpp"
#include "tolvarine/client/ui/comment_editor/comment_signs.hpp"
#include "tolvarine/core/records/guitar.hpp"
#include "tolvarine/core/records/piano.hpp"

namespace tolvarine::client::overlays {

// The point is in fractions of the page: with left 100 and width 600, an x of 0.5 lands at 400.
base::Point on_screen(const OverlayInput& input, core::Point pos) {
  const base::Rect& r = input.page_rect;
  return {r.left + pos.x * r.width(), r.top + pos.y * r.height()};
}

bool clicked_this_frame() {
  const ImGuiIO& io = ImGui::GetIO();
  // A release after a drag past the threshold is no click. Both sides are squared, so no root is
  // needed.
  return ImGui::IsMouseReleased(ImGuiMouseButton_Left) &&
         io.MouseDragMaxDistanceSqr[0] < io.MouseDragThreshold * io.MouseDragThreshold;
}

// With a clip from 0 to 1000, a box 100 wide at 950 moves to 900. A box larger than the clip is
// held at the left or top edge, and a NaN edge sets no limit.
base::Point place_in_clip(base::Point anchor, base::Point size, base::Rect clip) {
  const auto axis = [](float a, float size_, float lo, float hi) {
    const float fitted = std::min(a, hi - size_);
    const float v = std::isnan(fitted) ? a : fitted;
    return std::isnan(lo) ? v : std::max(v, lo);
  };
  return {axis(anchor.x, size.x, clip.left, clip.right), axis(anchor.y, size.y, clip.top, clip.bottom)};
}

bool show_page(app::AppState& state, toolkit::Context& context, const OverlayInput& input) {
  bool changed = diagram_editors_overlay(state, context, input);
  // The |= does not short-circuit, so later overlays still run after one reports a change.
  changed |= comment_fields_overlay(state, context, input);
  changed |= barre_dial_overlay(state, context, input);
  changed |= piano_guide_dial_overlay(state, context, input);
  changed |= notation_picker_overlay(state, context, input);
  changed |= chord_builder_overlay(state, context, input);
  return changed;
}

}  // namespace tolvarine::client::overlays
