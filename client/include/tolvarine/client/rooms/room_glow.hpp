#pragma once
// The room glow: an amber frame that lights around the board when another
// member's new mark arrives (the arrival flashes' pulse, with the Vibrant
// flash style), drawn once per frame over everything else, only in a room.

#include <vector>

#include "tolvarine/client/toolkit/context.hpp"

namespace tolvarine::client::app {
struct AppState;
}

namespace tolvarine::client::rooms {

// The frame's opacity for a glow level: level x 0.55 in the dark theme,
// x 0.45 otherwise, the level taken within 0..1.2 and the result within 0..1.
float glow_frame_opacity(float level, bool dark);

// The frame painted inside `rect`'s edges for a glow level: bands as deep as
// the smallest of 28 points, half the width and half the height, amber
// (251, 191, 36) in the dark theme and (245, 158, 11) otherwise, at the
// level's opacity at the edge and clear inwards; nothing at level 0.
std::vector<toolkit::Shape> glow_frame(toolkit::Rect rect, float level, bool dark);

// Once per frame: in a room, the glow at the frame's time on the foreground
// layer, over the board's rectangle (the screen until the board has one).
void draw_room_glow(const app::AppState& state, toolkit::Context& context);

}  // namespace tolvarine::client::rooms
