#pragma once
// The editors shown over one page, each frame after the page's tools have
// taken their input: the instrument diagram editors, the comment fields and
// the barre's fret dial. An editor is shown on the page its state names
// while the page is not being dragged, and writes the markup document when
// it closes.

#include <cstdint>

#include "tolvarine/base/geometry.hpp"
#include "tolvarine/client/toolkit/context.hpp"
#include "tolvarine/core/records/values.hpp"

namespace tolvarine::client::app {
struct AppState;
}

namespace tolvarine::client::overlays {

struct OverlayInput {
  base::Rect page_rect;  // the whole page on the screen: normalised points map onto it
  base::Rect clip_rect;  // the part of the page shown
  float zoom = 1;        // screen points per PDF point
  std::uint16_t page_index = 0;
  bool page_dragged = false;
  base::Rect board_clip;  // the board's visible part, which the notation picker stays in
};

// True when an overlay wrote to the markup document.
bool show_page(app::AppState& state, toolkit::Context& context, const OverlayInput& input);

// A position of the page on the screen.
base::Point on_screen(const OverlayInput& input, core::Point pos);

// A press and release of the primary button this frame that did not move
// far enough to be a drag.
bool clicked_this_frame();

// Where a panel of the given size anchored at `anchor` goes: moved left and
// up to fit inside the clip, but never beyond its top-left corner.
base::Point place_in_clip(base::Point anchor, base::Point size, base::Rect clip);

}  // namespace tolvarine::client::overlays
