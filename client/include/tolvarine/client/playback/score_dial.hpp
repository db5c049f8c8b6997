#pragma once
// The handle of the score dial: while the score plays, the playhead on the
// page can be grabbed (on its bar or on the head above it) and dragged over
// the shown pages; the step under the pointer is previewed and playback goes
// on from there on release.

#include <cstdint>
#include <optional>

#include "tolvarine/base/geometry.hpp"
#include "tolvarine/client/tools/canvas_context.hpp"

namespace tolvarine::client::app {
struct AppState;
}

namespace tolvarine::client::playback {

// The grab zone of the playhead on this page, on the screen; none when the
// playhead is on another page or nothing plays.
std::optional<base::Rect> score_dial_zone(app::AppState& state, const tools::CanvasContext& canvas);

// The page and normalised point of the page rectangle holding `at`, else of
// the nearest one (clamped onto it); `rects` are the pages in page order.
std::optional<std::pair<std::uint64_t, base::Point>> nearest_page_rect(std::span<const base::Rect> rects,
                                                                       base::Point at);

// Whether the page canvas (id `canvas_id`) must take the pointer for the
// dial when no tool does: a drag of the dial runs, a press began on its
// handle here, or the pointer is over the handle on this page.
bool score_dial_wants_pointer(app::AppState& state, const tools::CanvasContext& canvas, std::uint32_t canvas_id);

// The dial's part of the page canvas (id `canvas_id`); true when it holds
// the page this frame, so that the hover pick and the tools leave it alone.
bool score_dial_step(app::AppState& state, toolkit::Context& context, const tools::CanvasContext& canvas,
                     std::uint32_t canvas_id);

}  // namespace tolvarine::client::playback
