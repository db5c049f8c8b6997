#pragma once
// The page canvas: run once for every page the board shows. It registers
// the page for the board (its rectangle, whether it is visible, the most
// visible page, the page under the pointer) and serves a scroll-to-page
// request aimed at it.

#include <string_view>

#include "tolvarine/client/board/placement.hpp"
#include "tolvarine/client/toolkit/context.hpp"

namespace tolvarine::client::app {
struct AppState;
}

namespace tolvarine::client::tools {

// The features' page inputs (registry::Registry::page_input), in the order
// the canvas reads them: a press while the score plays; the bar menu asked
// for by a context click on no mark (the hover pick's point in
// `CanvasContext::hover_point`); the magic pen; then, unless a dial used up
// the press, the bar fixer first among the tools and the passage audition
// after the range tools.
inline constexpr std::string_view kScorePlaybackInput = "score playback press";
// A press on a masking tape's play button, which is the button's alone.
inline constexpr std::string_view kTapePlayInput = "tape play press";
// Whether the page must take the pointer for the score dial when no tool
// is in hand, and the dial's own part of the page (true: it holds the page
// this frame).
inline constexpr std::string_view kScoreDialPointerInput = "score dial pointer";
inline constexpr std::string_view kScoreDialInput = "score dial";
// A click of the voice note tool at a free spot with no voice note under it:
// a recording starts there.
inline constexpr std::string_view kVoiceNoteRecordingInput = "voice note recording";
inline constexpr std::string_view kBarMenuInput = "bar menu";
inline constexpr std::string_view kMagicPenInput = "magic pen";
inline constexpr std::string_view kBarFixerInput = "bar fixer";
inline constexpr std::string_view kPassageAuditionInput = "passage audition";

// `visible` is the board's viewport in screen points. Scrolls the current
// scroll area.
void page_canvas_ui(app::AppState& state, toolkit::Context& context, const board::PagePlacement& placement,
                    base::Rect visible, board::BoardFrameReport& report);

}  // namespace tolvarine::client::tools
