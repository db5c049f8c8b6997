#include "tolvarine/client/board/page_renders.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "tolvarine/base/channel.hpp"
#include "tolvarine/client/app/shell.hpp"
#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/board/page_plan.hpp"
#include "tolvarine/client/records/board_record.hpp"
#include "tolvarine/render/workers/page_workers.hpp"

namespace tolvarine::client::board {

namespace {

// The window's framebuffer scale, within what a screen can have.
float screen_pixels_per_point(const toolkit::Context& context) {
  const float ppp = context.input().pixels_per_point;
  return std::isfinite(ppp) ? std::clamp(ppp, 0.5f, 4.0f) : 1.0f;
}

}  // namespace

void note_screen_scale(app::AppState& state, const toolkit::Context& context) {
  app::record_of<records::BoardRecord>(state).pixels_per_point = screen_pixels_per_point(context);
}

void start_page_render_worker(app::AppState& state, toolkit::Context& context, std::vector<std::uint8_t> bytes) {
  auto& d = state.document;
  auto& b = app::record_of<records::BoardRecord>(state);
  // A thread that cannot start throws before anything is changed.
  auto worker = std::make_shared<render::PageRenderWorker>(bytes);
  b.render_worker = std::move(worker);
  note_screen_scale(state, context);
  d.blank_score_open = false;
  d.document_blank_color.reset();
  d.pdf_bytes = std::move(bytes);
  b.render_worker->set_made_for(*d.pdf_bytes);
  d.render_failed = false;
  // The page being read first; the frames after the sizes ask for the rest.
  spawn_page_render(state, context, true, first_pages_to_draw(state));
}

void spawn_page_render(app::AppState& state, toolkit::Context& context, bool send_page_sizes,
                       std::vector<render::PagePlan> plan) {
  auto& d = state.document;
  auto& b = app::record_of<records::BoardRecord>(state);
  if (!d.pdf_bytes) return;
  // Bytes put in place without a worker of their own get one.
  if (!b.render_worker || !b.render_worker->made_for(*d.pdf_bytes)) {
    b.render_worker = std::make_shared<render::PageRenderWorker>(*d.pdf_bytes);
    b.render_worker->set_made_for(*d.pdf_bytes);
  }
  auto [tx, rx] = base::make_channel<app::PdfRenderMsg>();
  b.pages_drawing = plan;
  render::PageRenderJob job{
      std::move(tx),           [repaint = context.repaint_handle()] { repaint.request_repaint(); },
      sharp_page_scale(state), send_page_sizes,
      b.render_page_hint,      std::move(plan),
      b.page_buffers,          [](const render::Error& error) { return app::render_error_text(error); }};
  b.render_worker->submit(std::move(job));
  d.page_render_rx = std::move(rx);
  d.page_render_started = toolkit::Clock::now();
}

}  // namespace tolvarine::client::board
