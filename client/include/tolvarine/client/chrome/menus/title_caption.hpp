#pragma once
// The score's name as the window shows it: in the top row beside the menus,
// and in full screen, where that row and the window's title are hidden, in
// a caption at the top centre.

#include <string>

#include "tolvarine/client/toolkit/context.hpp"

namespace tolvarine::client::app {
struct AppState;
}

namespace tolvarine::client::chrome {

// The name shown for the open score: the joined room's name, else the
// score's file name without its extension; empty without one.
std::string document_title(const app::AppState& state);

// In full screen, the score's name in a caption at the top centre: for a
// few seconds after full screen begins, and while the pointer rests by the
// top edge. It takes no input.
inline constexpr double kTitleCaptionSeconds = 3.0;
inline constexpr float kTitleCaptionRevealBand = 40;  // points from the top edge
void show_title_caption(app::AppState& state, toolkit::Context& context);

}  // namespace tolvarine::client::chrome
