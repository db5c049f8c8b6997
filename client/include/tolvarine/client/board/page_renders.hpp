#pragma once
// The renders of the open PDF's pages: the first, which also reads the page
// sizes, and those the board asks for as the view moves or zooms.

#include <cstdint>
#include <vector>

#include "tolvarine/render/pages/render_worker.hpp"

namespace tolvarine::client {
namespace app {
struct AppState;
}
namespace toolkit {
class Context;
}
}  // namespace tolvarine::client

namespace tolvarine::client::board {

// Takes the bytes of a PDF the document opened, starts the render worker that
// keeps them open, and hands it their first render (the page sizes and the
// pages the board shows first). Throws std::system_error, with nothing
// changed, when the worker's thread cannot start.
void start_page_render_worker(app::AppState& state, toolkit::Context& context, std::vector<std::uint8_t> bytes);
// A new render of the held PDF bytes at the sharp scale (the zoom at the
// screen's pixels per point), from the page the board shows outward, handed
// to the document's render worker; the running one's messages are lost. The
// first render of a document sends the page sizes, a render at a new zoom
// does not. With a plan, only its pages are drawn, at its scales.
void spawn_page_render(app::AppState& state, toolkit::Context& context, bool send_page_sizes,
                       std::vector<render::PagePlan> plan = {});
// Notes the window's pixels per point for this frame's pictures.
void note_screen_scale(app::AppState& state, const toolkit::Context& context);

}  // namespace tolvarine::client::board
