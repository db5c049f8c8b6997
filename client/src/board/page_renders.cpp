#include "tolvarine/client/board/page_renders.hpp"

#include <thread>
#include <utility>

#include "tolvarine/base/channel.hpp"
#include "tolvarine/client/app/shell.hpp"
#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/board/page_plan.hpp"
#include "tolvarine/client/records/board_record.hpp"
#include "tolvarine/render/workers/page_workers.hpp"

namespace tolvarine::client::board {

void start_page_render_worker(app::AppState& state, toolkit::Context& context, std::vector<std::uint8_t> bytes) {
  auto& d = state.document;
  d.blank_score_open = false;
  d.document_blank_color.reset();
  d.pdf_bytes = std::move(bytes);
  d.render_failed = false;
  // The page being read first; the frames after the sizes ask for the rest.
  spawn_page_render(state, context, true, first_pages_to_draw(state));
}

void spawn_page_render(app::AppState& state, toolkit::Context& context, bool send_page_sizes,
                       std::vector<render::PagePlan> plan) {
  auto& d = state.document;
  if (!d.pdf_bytes) return;
  auto [tx, rx] = base::make_channel<app::PdfRenderMsg>();
  // Twice the zoom, so that pages stay sharp on screens of two pixels a point.
  const float scale = d.zoom * 2.0f;
  std::vector<render::PagePlan> plan_kept = plan;
  // A thread that cannot start throws before the running render is dropped.
  std::thread([tx = std::move(tx), copy = *d.pdf_bytes, repaint = context.repaint_handle(), scale, send_page_sizes,
               focus = app::record_of<BoardRecord>(state).render_page_hint, plan = std::move(plan),
               buffers = app::record_of<BoardRecord>(state).page_buffers]() {
    const render::RepaintRequest request = [&repaint] { repaint.request_repaint(); };
    auto rendered = render::open_and_render_pdf(copy, scale, tx, request, send_page_sizes, focus, plan, buffers);
    if (!rendered) {
      (void)tx.send(app::PdfRenderMsg{app::PdfRenderMsg::Error{app::render_error_text(rendered.error())}});
      repaint.request_repaint();
    }
  }).detach();
  d.page_render_rx = std::move(rx);
  app::record_of<BoardRecord>(state).pages_drawing = plan_kept;
  d.page_render_started = toolkit::Clock::now();
}

}  // namespace tolvarine::client::board
