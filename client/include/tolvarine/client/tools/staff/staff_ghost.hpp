#pragma once
// The staff tool's ghost: the armed note or rest drawn translucent at the
// pointer, where a click would write it.

#include <optional>
#include <string_view>

#include "tolvarine/client/toolkit/context.hpp"
#include "tolvarine/client/tools/canvas_context.hpp"
#include "tolvarine/core/settings/tools.hpp"

namespace tolvarine::client::tools {

// The music-font glyph of an armed value, stem up for a note.
std::string_view staff_value_glyph(const core::StaffArmed& armed);
// The glyph the ghost shows: with the staff tool active, over a bar or once
// the user armed a value or the rest; none otherwise.
std::optional<std::string_view> staff_ghost_glyph(const app::AppState& state, bool over_bar);

// Draws the ghost over the hovered page unless the pointer is on a bar's
// body, handles or play control, a badge was drawn this frame or a staff
// drag runs; the glyph's rectangle, also kept in the frame's badge slot.
std::optional<base::Rect> staff_ghost(app::AppState& state, toolkit::Context& context, const CanvasContext& canvas);

}  // namespace tolvarine::client::tools
