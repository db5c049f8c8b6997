#pragma once
// The page-render worker as the frame sees it: a new render once the zoom has
// settled, the worker's messages, and the watch that gives up on a worker
// that never answers.

#include "tolvarine/client/toolkit/context.hpp"

namespace tolvarine::client::app {
struct AppState;
}

namespace tolvarine::client::frame {

inline constexpr auto kZoomSettle = std::chrono::milliseconds(500);
inline constexpr auto kRenderHangLimit = std::chrono::seconds(10);
inline constexpr const char* kRepairedPdfText =
    "This PDF is damaged: it was opened from what could be read, and pages may be missing";
inline constexpr const char* kRenderHungText = "Failed to load PDF: the page renderer stopped responding";

// Takes every message without waiting; `now` is the frame's time.
void watch_page_render(app::AppState& state, toolkit::Context& context, toolkit::Clock::time_point now);
// Starts the renders the pages now in view or about the page read want:
// the watch's last step, run again once the board has placed this frame's
// pages, so that a page jumped to is asked for in the frame that shows it
// (not a frame later).
void start_page_renders(app::AppState& state, toolkit::Context& context);

}  // namespace tolvarine::client::frame
