#pragma once
// Taps and double clicks that place, open and select items: a new comment
// or the recording of a new audio note at a free spot, the fretboard and
// violin fingerboard editors for a new diagram, a stored diagram, keyboard
// or text opened for editing, and a tap on any item, which selects it for
// the mover and does what the item's feature registered for its kind.

#include <cstdint>
#include <optional>
#include <string_view>

#include "tolvarine/client/tools/canvas_context.hpp"
#include "tolvarine/core/markup/comment_signs.hpp"

namespace tolvarine::client::tools {

// True when the markup document changed.
bool item_taps(app::AppState& state, toolkit::Context& context, const CanvasContext& canvas);
// The mover's double clicks on barres and comments and the notation tool's
// on notation stamps.
void markup_double_clicks(app::AppState& state, const CanvasContext& canvas);

// Opens the field of a new comment at a normalised point of a page: empty,
// public, without a sign, focused.
void open_new_comment(app::AppState& state, std::uint16_t page, core::Point pos);

// Opens the fretboard editor on a new diagram at (x, y) with the tool's
// starting fret, fret count, tuning, size and colour; an open one is dropped.
void begin_fretboard_diagram(app::AppState& state, std::uint16_t page, float x, float y);
// Opens a stored fingerboard; the tool takes its scale, colour and
// instrument. False when it cannot be read.
bool open_violin_fingerboard_editor(app::AppState& state, std::string_view id);
// Opens a stored keyboard; the tool takes its octaves, labels, hand, scale
// and colour. False when it cannot be read.
bool open_piano_keyboard_editor(app::AppState& state, std::string_view id);

}  // namespace tolvarine::client::tools
