#pragma once
// The pointer input of the stamp, instrument and staff tools on one page:
// each section acts only for its own tool. Fingering tools: a tap places the
// tool's tap value, a flick places the choice it points at (the dial shows
// once the press has lasted 125 ms), a secondary click places a cross.

#include <optional>

#include "tolvarine/client/toolkit/context.hpp"
#include "tolvarine/client/tools/canvas_context.hpp"

namespace tolvarine::client::tools {

// True when the markup document changed, placed fingering stamps aside.
bool stamp_tool_input(app::AppState& state, toolkit::Context& context, const CanvasContext& canvas);

// One frame of a fingering tool (right hand, left hand, string number) on
// the canvas's page; `now` is the input clock in seconds. Whether it placed
// a stamp.
bool fingering_tool_frame(app::AppState& state, toolkit::Context& context, const CanvasContext& canvas, core::Tool tool,
                          double now);

// Writes a fingering stamp of the tool with the value at the screen point
// (normalised to the page and kept on it), as one undo step; it becomes the
// item the tool settings edit. Its id.
std::string place_fingering_stamp(app::AppState& state, const CanvasContext& canvas, core::Tool tool, base::Point at,
                                  std::uint8_t value);

// Whether a press this frame belongs to the stamp tool: the canvas took
// nothing under it and nothing is pressed. A primary press on paper drops
// the item pressed before, as a click on paper does; a secondary click
// with an item pressed is refused.
bool stamp_press_is_free(app::AppState& state, const CanvasContext& canvas);

// What the canvas and the pointer say this frame: the current position (the
// interaction position, else the pointer's latest), the anchor of a press
// (its origin, else the interaction position, else the current position),
// and whether a press ended (any button released or the drag stopped).
struct StampPointer {
  std::optional<base::Point> current;
  std::optional<base::Point> anchor;
  bool released = false;
};
StampPointer stamp_pointer(const CanvasContext& canvas);

}  // namespace tolvarine::client::tools
