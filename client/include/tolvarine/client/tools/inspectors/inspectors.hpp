#pragma once
// The panels the page overlays open over a piano keyboard or a violin
// fingerboard: the diagram drawn large, clicks on it setting the fingers,
// and (for the keyboard) a row of buttons. Each panel takes exactly its
// size at the cursor, changes the overlays' editor copy in place and sets
// `done` when "Done" is clicked.

#include "tolvarine/base/geometry.hpp"
#include "tolvarine/client/toolkit/context.hpp"
#include "tolvarine/core/records/piano.hpp"
#include "tolvarine/core/records/violin.hpp"

namespace tolvarine::client::app {
struct AppState;
}

namespace tolvarine::client::tools {

struct InspectorResponse {
  base::Rect rect;
  bool hovered = false;
  bool clicked = false;
};

InspectorResponse piano_keyboard_inspector(app::AppState& state, toolkit::Context& context, base::Point size,
                                           core::PianoKeyboardData& keyboard, float scale, bool& done);
InspectorResponse violin_fingerboard_inspector(app::AppState& state, toolkit::Context& context, base::Point size,
                                               core::ViolinFingerboardData& fingerboard, float scale, bool& done);

}  // namespace tolvarine::client::tools
