#include "tolvarine/client/frame/page_render.hpp"

#include "tolvarine/client/app/shell.hpp"

namespace tolvarine::client::frame {
using app::AppState;

namespace {

// A render that failed: the document stays open, editable and savable (its
// bytes are kept for the annotation file), but no render starts from these
// bytes again.
void render_failed(AppState& state, std::string text) {
  auto& d = state.document;
  d.page_render_rx.reset();
  d.page_render_started.reset();
  d.render_failed = true;
  app::set_status_text(state, std::move(text));
}

}  // namespace

void watch_page_render(AppState& state, toolkit::Context& context, toolkit::Clock::time_point now) {
  auto& d = state.document;
  // A new render once the zoom has settled.
  if (d.zoom_changed_at && now - *d.zoom_changed_at > kZoomSettle) {
    d.zoom_changed_at.reset();
    if (d.pdf_bytes && !d.render_failed) {
      app::spawn_page_render(state, context);
      d.page_render_started = now;
    }
  }
  // The watch covers the time until the worker's first message.
  if (d.page_render_rx && d.page_render_started && now - *d.page_render_started > kRenderHangLimit) {
    render_failed(state, kRenderHungText);
    return;
  }
  while (d.page_render_rx) {
    auto msg = d.page_render_rx->try_recv();
    if (!msg) {
      if (msg.error() == base::RecvError::Disconnected) render_failed(state, "Failed to load PDF: thread panicked");
      return;
    }
    d.page_render_started.reset();
    if (auto* sizes = std::get_if<app::PageSizeMsg>(&*msg)) d.page_sizes = std::move(sizes->sizes);
    if (std::holds_alternative<app::RenderDone>(*msg)) d.page_render_rx.reset();
    if (auto* error = std::get_if<app::RenderError>(&*msg))
      render_failed(state, "Failed to load PDF: " + error->message);
  }
}

}  // namespace tolvarine::client::frame
